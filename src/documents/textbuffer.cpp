// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Lossless text in a QPlainTextEdit.
#include "textbuffer.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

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

QString losslessText(const QTextDocument *document)
{
    const QString fallback = defaultLineEnd(document);
    // One copy of the raw text, cut at the block separators, is several times faster on a
    // large document than asking every block for its own text.
    const QString raw = document->toRawText();
    const bool rawUsable = raw.size() == document->characterCount() - 1;
    QString out;
    out.reserve(document->characterCount() + document->blockCount());
    qsizetype start = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (rawUsable) {
            const qsizetype length = block.length() - 1;
            out += QStringView(raw).mid(start, length);
            start += length + 1;
        } else {
            out += block.text();
        }
        if (block.next().isValid()) {
            const LineEnd end = blockLineEnd(block);
            switch (end) {
            case LineEnd::LF: out += u'\n'; break;
            case LineEnd::CRLF: out += QLatin1String("\r\n"); break;
            case LineEnd::CR: out += u'\r'; break;
            case LineEnd::Default:
            case LineEnd::None: out += fallback; break;
            default: out += lineEndText(end); break;
            }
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
