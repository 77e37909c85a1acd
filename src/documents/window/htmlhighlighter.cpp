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
#include <iterator>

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

namespace {

// One line's lexer: a step for each state colours the piece of the line that state reads from
// the position on and gives the state after it.
class LineLexer {
public:
    struct Formats {
        const QTextCharFormat &tag, &attribute, &value, &comment, &entity;
    };
    LineLexer(const QString &text, QList<QTextLayout::FormatRange> *ranges, const Formats &formats)
        : text_(text), n_(int(text.size())), ranges_(ranges), f_(formats)
    {
    }

    int run(int state)
    {
        // The steps by state, in the order of HtmlHighlighter::State; any other state is text.
        using Step = int (LineLexer::*)();
        static constexpr Step steps[] = {&LineLexer::text, &LineLexer::tag, &LineLexer::comment,
                                         &LineLexer::doubleQuoted, &LineLexer::singleQuoted};
        while (i_ < n_) {
            const Step step = state > 0 && state < int(std::size(steps)) ? steps[state] : &LineLexer::text;
            state = (this->*step)();
        }
        return state;
    }

private:
    // Each piece of the line in its colour; without ranges only the state is followed.
    void setFormat(int start, int count, const QTextCharFormat &format)
    {
        if (!ranges_ || count <= 0)
            return;
        if (!ranges_->isEmpty()) {
            QTextLayout::FormatRange &previous = ranges_->last();
            if (previous.start + previous.length == start && previous.format == format) {
                previous.length += count;
                return;
            }
        }
        ranges_->append({start, count, format});
    }

    QChar at(int i) const { return text_.at(i); }

    int comment()
    {
        const int end = int(text_.indexOf(QLatin1String("-->"), i_));
        const int stop = end < 0 ? n_ : end + 3;
        setFormat(i_, stop - i_, f_.comment);
        i_ = stop;
        return end >= 0 ? HtmlHighlighter::Text : HtmlHighlighter::InComment;
    }

    int quoted(QChar quote, int state)
    {
        const int end = int(text_.indexOf(quote, i_));
        const int stop = end < 0 ? n_ : end + 1;
        setFormat(i_, stop - i_, f_.value);
        i_ = stop;
        return end >= 0 ? HtmlHighlighter::InTag : state;
    }
    int doubleQuoted() { return quoted(u'"', HtmlHighlighter::InDoubleQuoted); }
    int singleQuoted() { return quoted(u'\'', HtmlHighlighter::InSingleQuoted); }

    int tag()
    {
        const QChar c = at(i_);
        if (c == u'>') {
            setFormat(i_++, 1, f_.tag);
            return HtmlHighlighter::Text;
        }
        if (c == u'"' || c == u'\'') {
            setFormat(i_++, 1, f_.value);
            return c == u'"' ? HtmlHighlighter::InDoubleQuoted : HtmlHighlighter::InSingleQuoted;
        }
        if (c == u'=' || c == u'/' || c.isSpace()) {
            if (c != u' ')
                setFormat(i_, 1, f_.tag);
            ++i_;
            return HtmlHighlighter::InTag;
        }
        const int start = i_;
        while (i_ < n_ && !at(i_).isSpace() && at(i_) != u'=' && at(i_) != u'>' && at(i_) != u'/' &&
               at(i_) != u'"' && at(i_) != u'\'')
            ++i_;
        const bool value = start > 0 && at(start - 1) == u'=';
        setFormat(start, i_ - start, value ? f_.value : f_.attribute);
        return HtmlHighlighter::InTag;
    }

    int openTag()
    {
        if (text_.mid(i_, 4) == QLatin1String("<!--")) {
            setFormat(i_, 4, f_.comment);
            i_ += 4;
            return HtmlHighlighter::InComment;
        }
        const int start = i_++;
        if (i_ < n_ && (at(i_) == u'/' || at(i_) == u'!' || at(i_) == u'?'))
            ++i_;
        while (i_ < n_ && (at(i_).isLetterOrNumber() || at(i_) == u'-' || at(i_) == u':'))
            ++i_;
        setFormat(start, i_ - start, f_.tag);
        return HtmlHighlighter::InTag;
    }

    void entity()
    {
        int j = i_ + 1;
        while (j < n_ && j - i_ < 32 && (at(j).isLetterOrNumber() || at(j) == u'#'))
            ++j;
        if (j < n_ && at(j) == u';' && j > i_ + 1) {
            setFormat(i_, j - i_ + 1, f_.entity);
            i_ = j + 1;
        } else {
            ++i_;
        }
    }

    int text()
    {
        const QChar c = at(i_);
        if (c == u'<')
            return openTag();
        if (c == u'&') {
            entity();
        } else {
            ++i_;
            while (i_ < n_ && at(i_) != u'<' && at(i_) != u'&')
                ++i_;
        }
        return HtmlHighlighter::Text;
    }

    const QString &text_;
    const int n_;
    int i_ = 0;
    QList<QTextLayout::FormatRange> *ranges_;
    const Formats f_;
};

} // namespace

int HtmlHighlighter::lex(const QString &text, int state, QList<QTextLayout::FormatRange> *ranges) const
{
    return LineLexer(text, ranges, {tagFormat_, attributeFormat_, valueFormat_, commentFormat_, entityFormat_})
        .run(state);
}

} // namespace quillet
