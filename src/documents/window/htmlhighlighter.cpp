// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// HTML syntax colouring of the shown lines.
#include "htmlhighlighter.h"

#include "documents/text/textbuffer.h"

#include <QGuiApplication>
#include <QPalette>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace quillet {

namespace {

constexpr int stateBits = 3;
constexpr int stateMask = ((1 << stateBits) - 1) << lineEndBits;

int storedState(const QTextBlock &block)
{
    const int user = block.userState();
    return user < 0 ? HtmlHighlighter::Text : (user & stateMask) >> lineEndBits;
}

// Keeps the line-end bits (and any above the state) as they are.
void storeState(QTextBlock &block, int state)
{
    const int user = std::max(block.userState(), 0);
    block.setUserState((user & ~stateMask) | (state << lineEndBits));
}

} // namespace

HtmlHighlighter::HtmlHighlighter(QTextDocument *document) : QObject(document), document_(document)
{
    setPalette(QGuiApplication::palette());
    blockCount_ = document->blockCount();
    connect(document, &QTextDocument::contentsChange, this, &HtmlHighlighter::contentsChanged);
}

HtmlHighlighter::Colours HtmlHighlighter::coloursFor(const QPalette &palette)
{
    if (palette.color(QPalette::Base).lightness() < 128)
        return {QColor(0x80, 0xB8, 0xFF), QColor(0xE0, 0xA0, 0xFF), QColor(0x90, 0xE0, 0x90),
                QColor(0xA8, 0xA8, 0xA8), QColor(0xFF, 0xB8, 0x60)};
    return {QColor(0x00, 0x00, 0xA0), QColor(0x80, 0x00, 0x80), QColor(0x00, 0x70, 0x00),
            QColor(0x80, 0x80, 0x80), QColor(0xA0, 0x50, 0x00)};
}

void HtmlHighlighter::setPalette(const QPalette &palette)
{
    const Colours c = coloursFor(palette);
    tagFormat_.setForeground(c.tag);
    attributeFormat_.setForeground(c.attribute);
    valueFormat_.setForeground(c.value);
    commentFormat_.setForeground(c.comment);
    entityFormat_.setForeground(c.entity);
}

HtmlHighlighter::Colours HtmlHighlighter::colours() const
{
    return {tagFormat_.foreground().color(), attributeFormat_.foreground().color(),
            valueFormat_.foreground().color(), commentFormat_.foreground().color(),
            entityFormat_.foreground().color()};
}

int HtmlHighlighter::stateBefore(const QTextBlock &block) const
{
    const QTextBlock previous = block.previous();
    return previous.isValid() ? storedState(previous) : Text;
}

void HtmlHighlighter::followStates(int end)
{
    if (known_ >= end)
        return;
    QTextBlock block = document_->findBlockByNumber(known_);
    int state = stateBefore(block);
    for (; block.isValid() && known_ < end; block = block.next(), ++known_) {
        state = lex(block.text(), state, nullptr);
        storeState(block, state);
    }
}

void HtmlHighlighter::colour(const QTextBlock &first, const QTextBlock &last)
{
    if (!first.isValid() || !last.isValid() || first.document() != document_)
        return;
    followStates(last.blockNumber() + 1);
    QList<QTextLayout::FormatRange> ranges;
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        ranges.clear();
        lex(block.text(), stateBefore(block), &ranges);
        QTextLayout *layout = block.layout();
        if (layout->formats() != ranges) {
            layout->setFormats(ranges);
            colouring_ = true;
            document_->markContentsDirty(block.position(), block.length());
            colouring_ = false;
        }
        if (block == last)
            break;
    }
}

void HtmlHighlighter::contentsChanged(int from, int charsRemoved, int charsAdded)
{
    Q_UNUSED(charsRemoved);
    if (colouring_)
        return; // only colours changed
    const int count = document_->blockCount();
    const int delta = count - blockCount_;
    blockCount_ = count;
    QTextBlock block = document_->findBlock(from);
    if (!block.isValid())
        block = document_->lastBlock();
    const int first = block.blockNumber();
    if (first >= known_)
        return; // no line with a known state changed
    QTextBlock lastChanged = document_->findBlock(from + charsAdded);
    const int last = lastChanged.isValid() ? lastChanged.blockNumber() : count - 1;
    // Lines after the change keep their states, shifted by the lines it made or took; those
    // past the old end of the known states stay unknown.
    const int known = last - delta >= known_ ? last + 1 : known_ + delta;
    int state = stateBefore(block);
    for (int number = first; block.isValid() && number < known; block = block.next(), ++number) {
        const int before = storedState(block);
        state = lex(block.text(), state, nullptr);
        storeState(block, state);
        if (number > last && state == before)
            break; // the rest begin as they did
    }
    known_ = std::min(known, count);
    // The changed lines in their new colours now, as the edit is laid out, rather than once
    // more when they are painted; a large change is left to the painting.
    if (last - first < 64)
        colour(document_->findBlockByNumber(first),
               lastChanged.isValid() ? lastChanged : document_->lastBlock());
}

int HtmlHighlighter::lex(const QString &text, int state, QList<QTextLayout::FormatRange> *ranges) const
{
    // Each piece of the line in its colour; without ranges only the state is followed.
    auto setFormat = [ranges](int start, int count, const QTextCharFormat &format) {
        if (!ranges || count <= 0)
            return;
        if (!ranges->isEmpty()) {
            QTextLayout::FormatRange &previous = ranges->last();
            if (previous.start + previous.length == start && previous.format == format) {
                previous.length += count;
                return;
            }
        }
        ranges->append({start, count, format});
    };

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
                    while (i < n &&
                           (text.at(i).isLetterOrNumber() || text.at(i) == u'-' || text.at(i) == u':'))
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
    return state;
}

} // namespace quillet
