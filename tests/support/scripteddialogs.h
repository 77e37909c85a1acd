// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// File dialogs that answer from a list, for driving Load File, Save File and Save File As
// through a main window without a real dialog; they record what was asked, answer Save
// File's question about a changed file, and count the messages about saving and reading.
#pragma once

#include "documents/files/fileops.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace quillet::testing {

class ScriptedDialogs : public FileDialogs {
public:
    // Answers in the order the dialogs are asked: "<cancel>" cancels, other names are the
    // chosen file (relative ones taken from dir when dir is set); none left cancels.
    QStringList answers;
    QString dir;
    QStringList asked;  // "open:TITLE" or "save:TITLE"
    int errors = 0;     // save error messages
    QStringList limits; // the texts of the read-limit messages

    std::optional<QString> getOpenFileName(QWidget *, FileDialogState &state) override
    {
        asked << QStringLiteral("open:") + state.title;
        return answer(state);
    }
    std::optional<QString> getSaveFileName(QWidget *, FileDialogState &state) override
    {
        asked << QStringLiteral("save:") + state.title;
        return answer(state);
    }
    void showSaveError(QWidget *) override { ++errors; }
    // Save File's question about a file another program changed: answered from replies in
    // order, then with replaceChanged; the files asked about are kept in changed.
    QList<bool> replies;
    bool replaceChanged = true;
    QStringList changed;
    int changedQuestions = 0;
    bool confirmReplaceChanged(QWidget *, const QString &path) override
    {
        ++changedQuestions;
        changed << path;
        return replies.isEmpty() ? replaceChanged : replies.takeFirst();
    }
    void showReadLimit(QWidget *, const QString &text) override { limits << text; }

private:
    std::optional<QString> answer(FileDialogState &state)
    {
        if (answers.isEmpty())
            return std::nullopt;
        QString name = answers.takeFirst();
        if (name == QLatin1String("<cancel>"))
            return std::nullopt;
        if (!dir.isEmpty() && !name.isEmpty() && !name.startsWith(u'/'))
            name = dir + u'/' + name;
        state.fileName = name;
        return name;
    }
};

} // namespace quillet::testing
