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

void TagParagraph(MdiHost &host)
{
    WrapSelection(host, QString(), QStringLiteral("<p>"));
}
void TagRule(MdiHost &host)
{
    WrapSelection(host, QString(), QStringLiteral("<hr>"));
}
void TagLineBreak(MdiHost &host)
{
    WrapSelection(host, QString(), QStringLiteral("<br>"));
}
void TagBold(MdiHost &host)
{
    WrapSelection(host, QStringLiteral("<b>"), QStringLiteral("</b>"));
}
void TagItalic(MdiHost &host)
{
    WrapSelection(host, QStringLiteral("<i>"), QStringLiteral("</i>"));
}
void TagUnderline(MdiHost &host)
{
    WrapSelection(host, QStringLiteral("<u>"), QStringLiteral("</u>"));
}
void TagTitle(MdiHost &host)
{
    WrapSelection(host, QStringLiteral("<title>"), QStringLiteral("</title>"));
}
void TagCenter(MdiHost &host)
{
    WrapSelection(host, QStringLiteral("<center>"), QStringLiteral("</center>"));
}

void TagHeader(MdiHost &host, const QString &name)
{
    WrapSelection(host, QLatin1Char('<') + name + QLatin1Char('>'),
                  QLatin1String("</") + name + QLatin1Char('>'));
}

} // namespace quillet
