// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Lines of the file as opposed to blocks of the text box: a very long line is shown as several
// blocks (pieces), so a file line number is the block number less the joins before it. The
// joins and a summary of the line ends are kept per document and found again only after an edit
// that can add or take away a line break; typing within a line keeps them.
#pragma once

#include "platform/textcodec.h"

#include <QObject>
#include <QString>
#include <vector>

class QTextBlock;
class QTextCursor;
class QTextDocument;

namespace quillet {

class LineIndex : public QObject {
    Q_OBJECT
public:
    // The index of document, made on first use and owned by the document.
    static LineIndex &of(const QTextDocument *document);

    // The file line (from 1) that block shows or is a piece of.
    int fileLine(const QTextBlock &block);
    // The number of lines of the file.
    int lineCount();
    // The column (from 1) of the cursor's position in its file line, in characters (UTF-16
    // units, as the text box counts them); a join is no character.
    static int column(const QTextCursor &cursor);
    // "CR LF", "LF" or "CR" when every line ends so, "mixed" when they differ; a document without
    // any line end names the one its new lines get.
    QString lineEndName();

private:
    explicit LineIndex(QTextDocument *document);
    void contentsChanged(int from, int charsRemoved, int charsAdded);
    void findJoins();

    QTextDocument *document_;
    // Numbers of the blocks that join the one before them, in order.
    std::vector<int> joins_;
    bool joinsKnown_ = false;
    QString lineEndName_;
    int blockCount_ = 0;
    int revision_ = 0;
};

// The name of an encoding as the readout shows it: "UTF-8", "UTF-8 BOM", "Windows-1252".
QString encodingName(TextEncoding encoding);

} // namespace quillet
