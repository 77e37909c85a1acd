// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// What the dialog tests share: the fake MDI host, the settings file in memory, and a way to
// act on the shown builder dialog.
#pragma once

#include "../support/fakehost.h"
#include "../support/memorystore.h"
#include "../support/modalanswer.h"
#include "builder/history.h"
#include "builder/tagbuilder.h"
#include "builder/tagbuilderdialog.h"
#include "documents/window/documentwindow.h"
#include "documents/window/htmledit.h"
#include "documents/window/mdihost.h"

#include <QComboBox>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <functional>
#include <memory>

namespace quillet::testing {

// Launches mode and runs act on the dialog while it is shown modally. act ends the use
// (usually by clicking OK or Cancel); a use it leaves open is cancelled and reported.
inline bool launch(TagBuilder &builder, BuilderMode mode, std::function<void(TagBuilderDialog &)> act)
{
    bool leftOpen = false;
    bool ran = false;
    const ModalAnswer<TagBuilderDialog> answer([&](TagBuilderDialog &d) {
        if (&d != builder.dialog())
            return;
        ran = true;
        act(d);
        if (d.isVisible()) {
            leftOpen = true;
            d.CancelOptions->click();
        }
    });
    builder.OpenTagBuilder(mode);
    return ran && !leftOpen;
}

inline void ok(TagBuilderDialog &d)
{
    d.AcceptOptions->click();
}
inline void cancel(TagBuilderDialog &d)
{
    d.CancelOptions->click();
}

} // namespace quillet::testing
