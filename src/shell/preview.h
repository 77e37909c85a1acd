// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Preview in the web browser: the file a document is saved in, or a private copy of its text
// written for the browser, and the browser started on it. Nothing is written beside the
// document: the copies go into a folder of this program's own in the user's runtime folder,
// and last until the program ends; those an ended program left are removed at the next start.
#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace quillet {

class DocumentWindow;
class RecoveryStore;

// Names a program started on the file instead of the desktop's web browser.
inline const char *const BrowserVariable = "QUILLET_BROWSER";

// The name of the folder in the runtime folder that holds the copies: in it, one folder per
// running program, locked while it runs (the same per-run folders as the recovery journal's).
inline const char *const PreviewFolderName = "quillet-preview";

// text with <base href="file:///FOLDER/"> put right after its <head> tag (at the start when it
// has none), FOLDER being folder as a percent-encoded URL path, so that the document's relative
// links and images work from a copy elsewhere; text as it is when it has a <base> of its own.
QString withBaseFolder(const QString &text, const QString &folder);

class BrowserPreview {
public:
    // runtimeDir is the user's runtime folder, by default $XDG_RUNTIME_DIR (without it, a private
    // temporary folder that Qt makes). The copies that no running program holds are removed now.
    explicit BrowserPreview(const QString &runtimeDir = QString());
    // The program's copies go with their folder.
    ~BrowserPreview();
    BrowserPreview(const BrowserPreview &) = delete;
    BrowserPreview &operator=(const BrowserPreview &) = delete;

    // The file that shows doc as it is now: its own file when it has one and is saved unchanged,
    // else a copy of its text in its encoding, pointed at the document's folder (see
    // withBaseFolder). nullopt when none could be written.
    std::optional<QString> fileFor(DocumentWindow &doc);

    // Starts the browser on path (the program in BrowserVariable when set); false when it could
    // not be started.
    static bool openInBrowser(const QString &path);

    // The copies written so far that still exist.
    QStringList temporaryFiles() const;
    // The folder that holds this program's copies; empty until it is made.
    QString copyFolder() const;

private:
    bool openFolder();
    std::optional<QString> writeCopy(DocumentWindow &doc);

    struct Copy {
        QPointer<DocumentWindow> doc;
        QString path;
    };
    QString runtimeDir_;
    std::unique_ptr<RecoveryStore> store_;
    std::vector<Copy> copies_;
    int nextCopy_ = 1;
};

} // namespace quillet
