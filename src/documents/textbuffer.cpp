// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Lossless text in a QPlainTextEdit.
#include "textbuffer.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cstring>

namespace quillet {

namespace {

const char *const lineEndProperty = "quilletLineEnd";

QString lineEndText(LineEnd end)
{
    switch (end) {
    case LineEnd::LF: return QStringLiteral("\n");
    case LineEnd::CRLF: return QStringLiteral("\r\n");
    case LineEnd::CR: return QStringLiteral("\r");
    case LineEnd::PS: return QString(QChar(0x2029));
    case LineEnd::FrameStart: return QString(QChar(0xFDD0));
    case LineEnd::FrameEnd: return QString(QChar(0xFDD1));
    case LineEnd::Default:
    case LineEnd::None: break;
    }
    return {};
}

// The terminator standing at text[pos], and its length.
LineEnd terminatorAt(const QString &text, qsizetype pos, int *length)
{
    *length = 1;
    if (pos >= text.size()) {
        *length = 0;
        return LineEnd::None;
    }
    switch (text.at(pos).unicode()) {
    case u'\r':
        if (pos + 1 < text.size() && text.at(pos + 1) == u'\n') {
            *length = 2;
            return LineEnd::CRLF;
        }
        return LineEnd::CR;
    case u'\n': return LineEnd::LF;
    case 0x2029: return LineEnd::PS;
    case 0xFDD0: return LineEnd::FrameStart;
    case 0xFDD1: return LineEnd::FrameEnd;
    default: break;
    }
    *length = 0;
    return LineEnd::Default;
}

} // namespace

LineEnd blockLineEnd(const QTextBlock &block)
{
    const int state = block.userState();
    return state < 0 ? LineEnd::Default : LineEnd(state & lineEndMask);
}

void setBlockLineEnd(QTextBlock &block, LineEnd end)
{
    const int state = block.userState();
    const int high = state < 0 ? 0 : (state & ~lineEndMask);
    block.setUserState(high | int(end));
}

void setLosslessText(QPlainTextEdit *edit, const QString &text)
{
    QTextDocument *doc = edit->document();
    edit->setPlainText(text);
    qsizetype pos = 0;
    QString first;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        pos += block.length() - 1;
        int length = 0;
        const LineEnd end = terminatorAt(text, pos, &length);
        if (first.isEmpty() && length > 0)
            first = lineEndText(end);
        setBlockLineEnd(block, end);
        pos += length;
    }
    doc->setProperty(lineEndProperty, first.isEmpty() ? QStringLiteral("\n") : first);
    doc->setModified(false);
}

QString defaultLineEnd(const QTextDocument *document)
{
    const QString end = document->property(lineEndProperty).toString();
    return end.isEmpty() ? QStringLiteral("\n") : end;
}

namespace {

// The text written after a block that is not the last one.
QStringView terminatorOf(const QTextBlock &block, const QString &fallback)
{
    const LineEnd end = blockLineEnd(block);
    switch (end) {
    case LineEnd::LF: return u"\n";
    case LineEnd::CRLF: return u"\r\n";
    case LineEnd::CR: return u"\r";
    case LineEnd::Default:
    case LineEnd::None: return fallback;
    case LineEnd::PS: return u"\u2029";
    case LineEnd::FrameStart: return u"\uFDD0";
    case LineEnd::FrameEnd: return u"\uFDD1";
    }
    return fallback;
}

} // namespace

QString losslessText(const QTextDocument *document)
{
    const QString fallback = defaultLineEnd(document);
    // The raw text holds one separator character between blocks where each block's line end
    // belongs. Putting the line ends in its place, moving the text back to front when they
    // need more room, saves building a second copy of a large document.
    QString out = document->toRawText();
    if (out.size() != document->characterCount() - 1) {
        out.clear();
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            out += block.text();
            if (block.next().isValid())
                out += terminatorOf(block, fallback);
        }
        return out;
    }
    const qsizetype rawSize = out.size();
    qsizetype extra = 0;
    for (QTextBlock block = document->begin(); block.isValid() && block.next().isValid(); block = block.next())
        extra += terminatorOf(block, fallback).size() - 1;
    // Block positions are counted here: asking each block for its own costs a walk up
    // the document's tree.
    if (extra == 0) {
        QChar *data = out.data();
        qsizetype separator = -1;
        for (QTextBlock block = document->begin(); block.isValid() && block.next().isValid(); block = block.next()) {
            separator += block.length();
            data[separator] = terminatorOf(block, fallback).at(0);
        }
        return out;
    }
    out.resize(rawSize + extra);
    QChar *data = out.data();
    qsizetype write = rawSize + extra;
    qsizetype readEnd = rawSize;
    for (QTextBlock block = document->lastBlock(); block.isValid(); block = block.previous()) {
        const qsizetype length = block.length() - 1;
        write -= length;
        readEnd -= length;
        if (write != readEnd)
            std::memmove(data + write, data + readEnd, size_t(length) * sizeof(QChar));
        --readEnd;
        const QTextBlock previous = block.previous();
        if (previous.isValid()) {
            const QStringView end = terminatorOf(previous, fallback);
            write -= end.size();
            std::copy(end.begin(), end.end(), data + write);
        }
    }
    return out;
}

void insertPlain(QTextCursor &cursor, const QString &text)
{
    QString normal = text;
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normal.replace(u'\r', u'\n');
    cursor.insertText(normal);
}

} // namespace quillet
