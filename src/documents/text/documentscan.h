// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The HTML scanner's index over the text of a document: every line end read as '\n', the
// joins of a line shown in pieces as no character, and the kept states after an edit's place
// forgotten when the edit is made.
#pragma once

#include "documents/text/htmlscan.h"

#include <QObject>

class QTextDocument;

namespace quillet {

class DocumentScan : public QObject {
    Q_OBJECT
public:
    // The index of document, made on first use and owned by the document.
    static DocumentScan &of(const QTextDocument *document);
    HtmlScanIndex &index() { return index_; }

    // The reader of document's text that the index uses.
    static HtmlTextReader readerFor(const QTextDocument *document);

private:
    explicit DocumentScan(QTextDocument *document);
    HtmlScanIndex index_;
};

} // namespace quillet
