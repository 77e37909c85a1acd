// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Preview in the web browser: the file a document is saved in, or a private copy of its text
// written for the browser, and the browser started on it. The copies last until the program
// ends.
#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace quillet {

class DocumentWindow;

// Names a program started on the file instead of the desktop's web browser.
inline const char *const BrowserVariable = "QUILLET_BROWSER";

class BrowserPreview {
public:
    // runtimeDir is where copies of documents without a writable folder go; by default the
    // user's runtime folder.
    explicit BrowserPreview(const QString &runtimeDir = QString());
    ~BrowserPreview();
    BrowserPreview(const BrowserPreview &) = delete;
    BrowserPreview &operator=(const BrowserPreview &) = delete;

    // The file that shows doc as it is now: its own file when it has one and is saved unchanged,
    // else a copy of its text in its encoding, beside the file (so relative links and images work)
    // when that folder can be written, else in the runtime folder. nullopt when none could be
    // written.
    std::optional<QString> fileFor(DocumentWindow &doc);

    // Starts the browser on path (the program in BrowserVariable when set); false when it could
    // not be started.
    static bool openInBrowser(const QString &path);

    // The copies written so far that still exist.
    QStringList temporaryFiles() const;

private:
    std::optional<QString> writeCopy(DocumentWindow &doc, const QString &dir, const QString &pattern);

    struct Copy {
        QPointer<DocumentWindow> doc;
        QString path;
    };
    QString runtimeDir_;
    std::vector<Copy> copies_;
};

} // namespace quillet
