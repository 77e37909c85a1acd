// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// HTML syntax colouring.
#include "htmlhighlighter.h"

#include "textbuffer.h"

namespace quillet {

HtmlHighlighter::HtmlHighlighter(QTextDocument *document) : QSyntaxHighlighter(document)
{
    tagFormat_.setForeground(QColor(0x00, 0x00, 0xA0));
    attributeFormat_.setForeground(QColor(0x80, 0x00, 0x80));
    valueFormat_.setForeground(QColor(0x00, 0x70, 0x00));
    commentFormat_.setForeground(QColor(0x80, 0x80, 0x80));
    entityFormat_.setForeground(QColor(0xA0, 0x50, 0x00));
}

void HtmlHighlighter::highlightBlock(const QString &text)
{
    const int previous = previousBlockState();
    int state = previous < 0 ? Text : (previous >> lineEndBits);
    const int current = currentBlockState();
    const int lineEnd = current < 0 ? 0 : (current & lineEndMask);

    const int n = int(text.size());
    int i = 0;
    while (i < n) {
        switch (state) {
        case InComment: {
            const int end = int(text.indexOf(QLatin1String("-->"), i));
            const int stop = end < 0 ? n : end + 3;
            setFormat(i, stop - i, commentFormat_);
            i = stop;
            if (end >= 0)
                state = Text;
            break;
        }
        case InDoubleQuoted:
        case InSingleQuoted: {
            const QChar quote = state == InDoubleQuoted ? u'"' : u'\'';
            const int end = int(text.indexOf(quote, i));
            const int stop = end < 0 ? n : end + 1;
            setFormat(i, stop - i, valueFormat_);
            i = stop;
            if (end >= 0)
                state = InTag;
            break;
        }
        case InTag: {
            const QChar c = text.at(i);
            if (c == u'>') {
                setFormat(i, 1, tagFormat_);
                ++i;
                state = Text;
            } else if (c == u'"') {
                setFormat(i, 1, valueFormat_);
                ++i;
                state = InDoubleQuoted;
            } else if (c == u'\'') {
                setFormat(i, 1, valueFormat_);
                ++i;
                state = InSingleQuoted;
            } else if (c == u'=' || c == u'/' || c.isSpace()) {
                if (c != u' ')
                    setFormat(i, 1, tagFormat_);
                ++i;
            } else {
                const int start = i;
                while (i < n && !text.at(i).isSpace() && text.at(i) != u'=' && text.at(i) != u'>' &&
                       text.at(i) != u'/' && text.at(i) != u'"' && text.at(i) != u'\'')
                    ++i;
                const bool value = start > 0 && text.at(start - 1) == u'=';
                setFormat(start, i - start, value ? valueFormat_ : attributeFormat_);
            }
            break;
        }
        default: {
            const QChar c = text.at(i);
            if (c == u'<') {
                if (text.mid(i, 4) == QLatin1String("<!--")) {
                    setFormat(i, 4, commentFormat_);
                    i += 4;
                    state = InComment;
                } else {
                    const int start = i++;
                    if (i < n && (text.at(i) == u'/' || text.at(i) == u'!' || text.at(i) == u'?'))
                        ++i;
                    while (i < n && (text.at(i).isLetterOrNumber() || text.at(i) == u'-' || text.at(i) == u':'))
                        ++i;
                    setFormat(start, i - start, tagFormat_);
                    state = InTag;
                }
            } else if (c == u'&') {
                int j = i + 1;
                while (j < n && j - i < 32 && (text.at(j).isLetterOrNumber() || text.at(j) == u'#'))
                    ++j;
                if (j < n && text.at(j) == u';' && j > i + 1) {
                    setFormat(i, j - i + 1, entityFormat_);
                    i = j + 1;
                } else {
                    ++i;
                }
            } else {
                ++i;
                while (i < n && text.at(i) != u'<' && text.at(i) != u'&')
                    ++i;
            }
            break;
        }
        }
    }
    setCurrentBlockState((state << lineEndBits) | lineEnd);
}

} // namespace quillet
