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

namespace {

// An element that wraps the selection: <name>selection</name>.
Wrap around(const QString &name)
{
    return {QLatin1Char('<') + name + QLatin1Char('>'), QLatin1String("</") + name + QLatin1Char('>')};
}

// An element with no end tag, put behind the selection: selection<name>.
Wrap behind(const char *name)
{
    return {QString(), QLatin1Char('<') + QLatin1String(name) + QLatin1Char('>')};
}

Wrap around(const char *name)
{
    return around(QString::fromLatin1(name));
}

} // namespace

Wrap fixedTagWrap(FixedTag tag)
{
    switch (tag) {
    case FixedTag::Center:
        return around("center");
    case FixedTag::Title:
        return around("title");
    case FixedTag::HorizontalRule:
        return behind("hr");
    case FixedTag::LineBreak:
        return behind("br");
    case FixedTag::Paragraph:
        return behind("p");
    case FixedTag::Header1:
        return around("h1");
    case FixedTag::Header2:
        return around("h2");
    case FixedTag::Header3:
        return around("h3");
    case FixedTag::Header4:
        return around("h4");
    case FixedTag::Header5:
        return around("h5");
    case FixedTag::Bold:
        return around("b");
    case FixedTag::Italic:
        return around("i");
    case FixedTag::Underline:
        break;
    }
    return around("u");
}

QString fixedTagCaption(FixedTag tag)
{
    const Wrap wrap = fixedTagWrap(tag);
    return QLatin1Char('[') + wrap.before + wrap.after + QLatin1Char(']');
}

void PutFixedTag(MdiHost &host, FixedTag tag)
{
    WrapSelection(host, fixedTagWrap(tag));
}

void TagParagraph(MdiHost &host)
{
    PutFixedTag(host, FixedTag::Paragraph);
}
void TagRule(MdiHost &host)
{
    PutFixedTag(host, FixedTag::HorizontalRule);
}
void TagLineBreak(MdiHost &host)
{
    PutFixedTag(host, FixedTag::LineBreak);
}
void TagBold(MdiHost &host)
{
    PutFixedTag(host, FixedTag::Bold);
}
void TagItalic(MdiHost &host)
{
    PutFixedTag(host, FixedTag::Italic);
}
void TagUnderline(MdiHost &host)
{
    PutFixedTag(host, FixedTag::Underline);
}
void TagTitle(MdiHost &host)
{
    PutFixedTag(host, FixedTag::Title);
}
void TagCenter(MdiHost &host)
{
    PutFixedTag(host, FixedTag::Center);
}

void TagHeader(MdiHost &host, const QString &name)
{
    WrapSelection(host, around(name));
}

} // namespace quillet
