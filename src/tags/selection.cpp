// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The selection primitive and the fixed tag commands.
#include "selection.h"

#include "documents/window/documentwindow.h"
#include "documents/window/htmledit.h"
#include "documents/window/mdihost.h"
#include "documents/text/textbuffer.h"

#include <QTextCursor>

namespace quillet {

std::optional<QString> SelectedText(const MdiHost &host)
{
    DocumentWindow *doc = activeDocument(host);
    if (!doc)
        return std::nullopt;
    return selectedPlain(doc->txtEdit->textCursor());
}

bool ReplaceSelection(MdiHost &host, const QString &text)
{
    DocumentWindow *doc = activeDocument(host);
    if (!doc)
        return false;
    QTextCursor cursor = doc->txtEdit->textCursor();
    cursor.beginEditBlock();
    insertPlain(cursor, text);
    cursor.endEditBlock();
    doc->txtEdit->setTextCursor(cursor);
    return true;
}

bool WrapSelection(MdiHost &host, const QString &before, const QString &after)
{
    DocumentWindow *doc = activeDocument(host);
    if (!doc)
        return false;
    QTextCursor cursor = doc->txtEdit->textCursor();
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    cursor.beginEditBlock();
    cursor.clearSelection();
    cursor.setPosition(end);
    insertPlain(cursor, after);
    const int afterEnd = cursor.position();
    cursor.setPosition(start);
    insertPlain(cursor, before);
    const int grown = cursor.position() - start;
    cursor.setPosition(afterEnd + grown);
    cursor.endEditBlock();
    doc->txtEdit->setTextCursor(cursor);
    return true;
}

bool WrapSelection(MdiHost &host, const Wrap &wrap)
{
    return WrapSelection(host, wrap.before, wrap.after);
}

void PutFixedTag(MdiHost &host, FixedTag tag)
{
    WrapSelection(host, fixedTagWrap(tag));
}

} // namespace quillet
