// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The tag-builder dialog's launch: one modal dialog in five modes, created on first use and
// afterwards only hidden, then the mode's generator on OK.
#pragma once

#include "builderresults.h"

#include <QPointer>
#include <QString>
#include <memory>

namespace quillet {

class HistoryStore;
class MdiHost;
struct SettingsStore;
class TagBuilderDialog;

enum class BuilderMode { Link, InlineGraphic, List, Form, DocumentSetup };

// The message shown when document setup has a tag to write and no document takes it.
inline const char *const DocumentSetupFailedText =
    QT_TRANSLATE_NOOP("Messages", "Can't setup document. Make sure document is visible on the screen");

class TagBuilder {
public:
    TagBuilder(MdiHost &host, SettingsStore &settings, BuilderResults &results);
    // With another store for the link history (tests).
    TagBuilder(MdiHost &host, HistoryStore &history, BuilderResults &results);
    ~TagBuilder();

    void OpenTagBuilder(BuilderMode mode);

    // The dialog, once it exists (for tests).
    TagBuilderDialog *dialog() const;

private:
    void showMessage(const QString &text);

    MdiHost &host_;
    std::unique_ptr<HistoryStore> ownHistory_;
    HistoryStore &history_;
    BuilderResults &results_;
    QPointer<TagBuilderDialog> dialog_;
};

} // namespace quillet
