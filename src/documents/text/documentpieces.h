// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The characters of a QTextDocument read in order a piece at a time, without a copy of its
// text where the document's own storage can be reached (Qt's private text storage, built in
// when its headers are there, read when the program runs on the Qt it was built with), else
// from one copy of its raw text.
#pragma once

#include <QString>
#include <QStringView>

#include <optional>

class QTextDocument;

namespace quillet {

class DocumentPieces {
public:
    // Every character of document, block separators included, up to the last block's end.
    explicit DocumentPieces(const QTextDocument *document);
    // The characters from position from on, straight from the document's storage; nothing
    // when the storage cannot be read (no copy is made then).
    static std::optional<DocumentPieces> directFrom(const QTextDocument *document, qsizetype from);

    // The next characters, at most max (> 0) of them, as one view that stays valid while the
    // document is unchanged; empty when none are left.
    QStringView next(qsizetype max);
    void skip(qsizetype count);

    // Whether the pieces come straight from the document's storage.
    bool direct() const { return direct_; }

    // Whether this build reads Qt's private text storage when running on the Qt named by
    // runningQt: only the Qt it was built with, whose storage it knows.
    static bool directAvailable(const char *runningQt);
    // Whether pieces come straight from the storage now: directAvailable(qVersion()) and not
    // turned off, by setDirectAllowed(false) or QUILLET_COPY_TEXT=1 in the environment (the
    // test suite runs with both ways of reading).
    static bool directReadable();
    static void setDirectAllowed(bool allowed);

private:
    DocumentPieces() = default;

    const QTextDocument *document_ = nullptr;
    QString text_;            // the storage read from: the document's own or a copy
    qsizetype at_ = 0;        // where the next character stands in text_
    qsizetype left_ = 0;      // characters left there before the next piece starts
    qsizetype remaining_ = 0; // characters left in all
    unsigned node_ = 0;       // the storage's piece that at_ lies in
    bool direct_ = false;
};

} // namespace quillet
