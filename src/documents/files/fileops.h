// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Loading files into new document windows and saving document windows to files.
#pragma once

#include "documents/window/documentwindow.h"
#include "filestamp.h"

#include <QString>
#include <functional>
#include <optional>

class QTextDocument;

namespace quillet {

// The open and save dialogs and the save error message; tests put a scripted one in place of
// the real one.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // The chosen full path, or nullopt when the user cancelled. state keeps the name chosen.
    virtual std::optional<QString> getOpenFileName(QWidget *parent, FileDialogState &state) = 0;
    virtual std::optional<QString> getSaveFileName(QWidget *parent, FileDialogState &state) = 0;
    // "There has been an error saving.  Please try again", OK only, captioned "HTML Quillet".
    virtual void showSaveError(QWidget *parent);
    // "<path> was changed by another program since it was opened here. Save and replace it?",
    // Yes and No with No the default, captioned "HTML Quillet". True on Yes.
    virtual bool confirmReplaceChanged(QWidget *parent, const QString &path);
    // Says that a pipe gave more than a document may take and nothing was opened (OK only).
    virtual void showReadLimit(QWidget *parent, const QString &text);
};

// The real dialogs (QFileDialog).
class SystemFileDialogs : public FileDialogs {
public:
    std::optional<QString> getOpenFileName(QWidget *parent, FileDialogState &state) override;
    std::optional<QString> getSaveFileName(QWidget *parent, FileDialogState &state) override;
};

inline const char *const SaveErrorText = QT_TRANSLATE_NOOP("Messages", "There has been an error saving.  Please try again");
// The question before Save File replaces a file another program changed; %1 is its path.
inline const char *const ChangedOnDiskText =
    QT_TRANSLATE_NOOP("Messages", "%1 was changed by another program since it was opened here. Save and replace it?");

class FileCommands {
public:
    FileCommands(MdiHost &host, const DisplaySettings &display, FileDialogs &dialogs);

    // The main window's own dialog.
    FileDialogState mainDialog;
    // Called with the full path of every file loaded or saved (the recent documents).
    std::function<void(const QString &)> fileUsed;

    void mainLoadFile();                          // Load File of the main window
    void documentLoadFile(DocumentWindow &doc);   // Load File of a document window
    void documentSaveFile(DocumentWindow &doc);   // Save File
    void documentSaveFileAs(DocumentWindow &doc); // Save File As

    // Loads the file into a new active document window; nullptr when it cannot be opened.
    // A relative path is taken from the current directory; the caption is the full path.
    // A pipe is read between events, with a progress dialog offering Cancel after half a
    // second; Cancel, or more than documentSizeLimit() bytes, opens nothing.
    DocumentWindow *LoadDocument(const QString &DocumentPath);
    // A file named on the command line: loaded as by LoadDocument, except that a path where no
    // file exists opens an empty window captioned with its full path, so Save File creates it.
    DocumentWindow *openCommandLineFile(const QString &path);

private:
    DocumentWindow *addLoadedWindow();
    void noteUsed(const QString &path);
    // The folder a dialog of doc (of the main window without doc) starts in.
    QString startFolder(const DocumentWindow *doc) const;

    MdiHost &host_;
    const DisplaySettings &display_;
    FileDialogs &dialogs_;
    QString lastFolder_; // of the last file loaded or saved
};

// Writes the text to the file; false when it could not be saved (the old file is then kept).
bool SaveDocument(const QString &DocumentPath, const QString &DocumentText, TextEncoding encoding);
// The same with the text already encoded (see losslessBytes). With stamp, it is set to the
// stamp of what was written.
bool SaveDocument(const QString &DocumentPath, const QByteArray &DocumentBytes, FileStamp *stamp = nullptr);
// The same with the whole text of document, encoded as it is written (see writeLosslessBytes).
bool SaveDocument(const QString &DocumentPath, const QTextDocument *document, TextEncoding encoding,
                  FileStamp *stamp = nullptr);

// True when a caption names no file yet.
bool isUntitled(const QString &caption);

} // namespace quillet
