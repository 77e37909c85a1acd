// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// File dialogs that answer from a list, for driving Load File, Save File and Save File As
// through a main window without a real dialog, and that count the save messages.
#pragma once

#include "documents/files/fileops.h"

#include <QStringList>

namespace faults {

class ScriptedDialogs : public quillet::FileDialogs {
public:
    QStringList answers; // full paths, in the order the dialogs are asked; "<cancel>" cancels
    int errors = 0;

    std::optional<QString> getOpenFileName(QWidget *, quillet::FileDialogState &state) override
    {
        return answer(state);
    }
    std::optional<QString> getSaveFileName(QWidget *, quillet::FileDialogState &state) override
    {
        return answer(state);
    }
    void showSaveError(QWidget *) override { ++errors; }
    // Save File's question about a file another program changed: answered with replaceChanged.
    bool replaceChanged = true;
    int changedQuestions = 0;
    bool confirmReplaceChanged(QWidget *, const QString &) override
    {
        ++changedQuestions;
        return replaceChanged;
    }
    QStringList limits; // the texts of the read-limit messages
    void showReadLimit(QWidget *, const QString &text) override { limits << text; }

private:
    std::optional<QString> answer(quillet::FileDialogState &state)
    {
        if (answers.isEmpty())
            return std::nullopt;
        const QString name = answers.takeFirst();
        if (name == QLatin1String("<cancel>"))
            return std::nullopt;
        state.fileName = name;
        return name;
    }
};

} // namespace faults
