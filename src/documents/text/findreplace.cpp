// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Finding and replacing text in a document.
#include "findreplace.h"

#include "documentpieces.h"
#include "textbuffer.h"
#include "textload.h"

#include <QCoreApplication>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace quillet {

namespace {

// The subject is made valid UTF-16 when it is built, so matching need not check it again.
constexpr QRegularExpression::MatchOptions matchOptions =
    QRegularExpression::DontCheckSubjectStringMatchOption;

QRegularExpressionMatch matchAt(const QString &text, const QRegularExpression &expression, qsizetype from,
                                QRegularExpression::MatchOptions extra = {})
{
    return expression.match(text, from, QRegularExpression::NormalMatch, matchOptions | extra);
}

TextRange rangeOf(const QRegularExpressionMatch &match)
{
    return {match.capturedStart(), match.capturedEnd()};
}

// The first character in [s, end) that is a block separator (U+2029) or half of a surrogate
// pair, or end. Eight at a time: the search text is made of every character of the document.
const char16_t *findSpecial(const char16_t *s, const char16_t *end)
{
#ifdef __SSE2__
    const __m128i separator = _mm_set1_epi16(short(0x2029));
    const __m128i high5 = _mm_set1_epi16(short(0xF800));
    const __m128i surrogate = _mm_set1_epi16(short(0xD800));
    for (; end - s >= 8; s += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s));
        const __m128i hit =
            _mm_or_si128(_mm_cmpeq_epi16(v, separator), _mm_cmpeq_epi16(_mm_and_si128(v, high5), surrogate));
        const int mask = _mm_movemask_epi8(hit);
        if (mask != 0)
            return s + __builtin_ctz(unsigned(mask)) / 2;
    }
#endif
    for (; s < end; ++s)
        if (*s == 0x2029 || (*s & 0xF800) == 0xD800)
            return s;
    return end;
}

// The place after the character at pos (a surrogate pair is one character).
qsizetype nextPlace(const QString &text, qsizetype pos)
{
    if (pos + 1 < text.size() && text.at(pos).isHighSurrogate() && text.at(pos + 1).isLowSurrogate())
        return pos + 2;
    return pos + 1;
}

// The first match at or after from that is not avoid.
TextRange firstFrom(const QString &text, const QRegularExpression &expression, qsizetype from,
                    TextRange avoid)
{
    while (from <= text.size()) {
        const QRegularExpressionMatch m = matchAt(text, expression, from);
        if (!m.hasMatch())
            return {};
        const TextRange r = rangeOf(m);
        if (!(r == avoid))
            return r;
        from = nextPlace(text, r.start);
    }
    return {};
}

// The last match starting in [low, high) that is not avoid. PCRE finds the first match from a
// place; every start in the range is tried by going on one character after each match found.
TextRange lastIn(const QString &text, const QRegularExpression &expression, qsizetype low, qsizetype high,
                 TextRange avoid)
{
    TextRange best;
    qsizetype from = low;
    while (from < high && from <= text.size()) {
        const QRegularExpressionMatch m = matchAt(text, expression, from);
        if (!m.hasMatch() || m.capturedStart() >= high)
            break;
        const TextRange r = rangeOf(m);
        if (!(r == avoid))
            best = r;
        from = nextPlace(text, r.start);
    }
    return best;
}

// A place not inside a surrogate pair, at or before pos.
qsizetype characterStart(const QString &text, qsizetype pos)
{
    if (pos > 0 && pos < text.size() && text.at(pos).isLowSurrogate() && text.at(pos - 1).isHighSurrogate())
        return pos - 1;
    return pos;
}

TextRange lastBefore(const QString &text, const QRegularExpression &expression, qsizetype from,
                     TextRange avoid)
{
    // Most matches are near: a short stretch first, then all that lies before it.
    constexpr qsizetype near = 1 << 16;
    const qsizetype low = characterStart(text, std::max<qsizetype>(0, from - near));
    TextRange r = lastIn(text, expression, low, from, avoid);
    if (r.isNull() && low > 0)
        r = lastIn(text, expression, 0, low, avoid);
    return r;
}

} // namespace

FindPattern::FindPattern(const QString &text, FindOptions options) : text_(text), options_(options)
{
    QString pattern = options.regularExpression ? text : QRegularExpression::escape(text);
    // \w, \d, \s, \b and any case know the letters, digits and blanks of every script.
    QRegularExpression::PatternOptions flags =
        QRegularExpression::MultilineOption | QRegularExpression::UseUnicodePropertiesOption;
    if (!options.matchCase)
        flags |= QRegularExpression::CaseInsensitiveOption;
    if (options.wholeWords) {
        // A word character is a letter, digit or underscore of any script; a combining mark
        // continues the word it follows.
        pattern = QStringLiteral("(?<![\\w\\p{M}])(?:%1)(?![\\w\\p{M}])").arg(pattern);
    }
    expression_.setPatternOptions(flags);
    expression_.setPattern(pattern);
    if (expression_.isValid())
        expression_.optimize();
}

QString FindPattern::error() const
{
    if (expression_.isValid())
        return {};
    return QCoreApplication::translate("FindBar", "%1 (at character %2)")
        .arg(expression_.errorString())
        .arg(std::max<qsizetype>(0, expression_.patternErrorOffset()) + 1);
}

QString FindPattern::replacement(const QRegularExpressionMatch &match, const QString &replaceText) const
{
    if (!options_.regularExpression || !replaceText.contains(u'\\'))
        return replaceText;
    QString out;
    out.reserve(replaceText.size());
    for (qsizetype i = 0; i < replaceText.size(); ++i) {
        const QChar c = replaceText.at(i);
        if (c != u'\\' || i + 1 == replaceText.size()) {
            out += c;
            continue;
        }
        const QChar next = replaceText.at(++i);
        if (next.isDigit() && next.unicode() < 0x80) {
            int group = next.digitValue();
            if (i + 1 < replaceText.size() && replaceText.at(i + 1).isDigit() &&
                replaceText.at(i + 1).unicode() < 0x80 &&
                group * 10 + replaceText.at(i + 1).digitValue() <= match.lastCapturedIndex()) {
                group = group * 10 + replaceText.at(++i).digitValue();
            }
            out += match.captured(group);
        } else if (next == u'n') {
            out += u'\n';
        } else if (next == u't') {
            out += u'\t';
        } else if (next == u'\\') {
            out += u'\\';
        } else {
            out += c;
            out += next;
        }
    }
    return out;
}

SearchText::SearchText(const QTextDocument *document, QString reuse)
{
    // A search sees the whole text.
    finishLoad(document);
    if (reuse.isDetached())
        text_ = std::move(reuse);
    const std::vector<int> joins = joinSeparators(document);
    joins_.reserve(joins.size());
    auto nextJoin = joins.cbegin();
    const qsizetype total = std::max(0, document->characterCount() - 1);
    text_.resize(total);
    char16_t *const begin = reinterpret_cast<char16_t *>(text_.data());
    char16_t *w = begin;
    bool surrogates = false;
    DocumentPieces pieces(document);
    qsizetype position = 0;
    for (QStringView piece = pieces.next(1 << 20); !piece.isEmpty(); piece = pieces.next(1 << 20)) {
        const char16_t *const first = reinterpret_cast<const char16_t *>(piece.data());
        const char16_t *const end = first + piece.size();
        for (const char16_t *s = first; s < end;) {
            // Runs of plain characters are copied whole.
            const char16_t *special = findSpecial(s, end);
            std::memcpy(w, s, size_t(special - s) * sizeof(char16_t));
            w += special - s;
            if (special == end)
                break;
            char16_t c = *special;
            s = special + 1;
            if (c == 0x2029) {
                // Every block separator of the storage: a join is no character, the rest end lines.
                if (nextJoin != joins.cend() && *nextJoin == position + (special - first)) {
                    ++nextJoin;
                    joins_.push_back(w - begin);
                    continue;
                }
                c = u'\n';
            } else {
                surrogates = true;
            }
            *w++ = c;
        }
        position += piece.size();
    }
    text_.resize(w - begin);
    if (surrogates) {
        char16_t *t = reinterpret_cast<char16_t *>(text_.data());
        const qsizetype n = text_.size();
        for (qsizetype i = 0; i < n; ++i) {
            if (!QChar::isSurrogate(t[i]))
                continue;
            if (QChar::isHighSurrogate(t[i]) && i + 1 < n && QChar::isLowSurrogate(t[i + 1]))
                ++i;
            else
                t[i] = 0xFFFD;
        }
    }
}

qsizetype SearchText::fromDocument(int position) const
{
    // Join k stands at document position joins_[k] + k.
    qsizetype before = 0;
    qsizetype low = 0, high = qsizetype(joins_.size());
    while (low < high) {
        const qsizetype mid = (low + high) / 2;
        if (joins_[mid] + mid < position)
            low = mid + 1;
        else
            high = mid;
    }
    before = low;
    return std::clamp<qsizetype>(position - before, 0, text_.size());
}

int SearchText::startInDocument(qsizetype at) const
{
    const auto joins = std::upper_bound(joins_.cbegin(), joins_.cend(), at) - joins_.cbegin();
    return int(at + joins);
}

int SearchText::endInDocument(qsizetype at) const
{
    const auto joins = std::lower_bound(joins_.cbegin(), joins_.cend(), at) - joins_.cbegin();
    return int(at + joins);
}

std::pair<int, int> SearchText::inDocument(TextRange range) const
{
    const int start = startInDocument(range.start);
    return {start, std::max(start, endInDocument(range.end))};
}

std::vector<int> SearchText::joinsInside(TextRange range) const
{
    std::vector<int> out;
    auto k = std::upper_bound(joins_.cbegin(), joins_.cend(), range.start);
    for (; k != joins_.cend() && *k < range.end; ++k)
        out.push_back(int(*k + (k - joins_.cbegin())));
    return out;
}

FindResult findMatch(const QString &text, const QRegularExpression &expression, qsizetype from,
                     FindDirection direction, TextRange avoid)
{
    FindResult result;
    if (!expression.isValid() || expression.pattern().isEmpty())
        return result;
    from = characterStart(text, std::clamp<qsizetype>(from, 0, text.size()));
    if (direction == FindDirection::Forward) {
        result.range = firstFrom(text, expression, from, avoid);
        if (result.range.isNull() && from > 0) {
            result.range = firstFrom(text, expression, 0, avoid);
            result.wrapped = !result.range.isNull();
        }
    } else {
        result.range = lastBefore(text, expression, from, avoid);
        if (result.range.isNull()) {
            result.range = lastBefore(text, expression, text.size() + 1, avoid);
            result.wrapped = !result.range.isNull();
        }
    }
    return result;
}

bool matchesExactly(const QString &text, const QRegularExpression &expression, TextRange range,
                    QRegularExpressionMatch *match)
{
    if (range.isNull() || !expression.isValid() || expression.pattern().isEmpty() ||
        range.start > text.size())
        return false;
    const QRegularExpressionMatch m =
        matchAt(text, expression, range.start, QRegularExpression::AnchorAtOffsetMatchOption);
    if (!m.hasMatch() || m.capturedEnd() != range.end)
        return false;
    if (match)
        *match = m;
    return true;
}

namespace {

// Replaces range with replacement at cursor, inside an edit block.
void replaceRange(QTextCursor &cursor, const SearchText &search, TextRange range, const QString &replacement)
{
    const auto [start, end] = search.inDocument(range);
    // The stretches between the joins go from the last to the first, so that the positions
    // still to come stay where they are; the joins themselves stay.
    int stop = end;
    const std::vector<int> joins = search.joinsInside(range);
    for (auto join = joins.crbegin(); join != joins.crend(); ++join) {
        if (stop > *join + 1) {
            cursor.setPosition(*join + 1);
            cursor.setPosition(stop, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        }
        stop = *join;
    }
    cursor.setPosition(start);
    if (stop > start)
        cursor.setPosition(stop, QTextCursor::KeepAnchor);
    if (replacement.isEmpty())
        cursor.removeSelectedText();
    else
        insertPlain(cursor, replacement);
}

} // namespace

int replaceRanges(QTextDocument *document, const SearchText &search,
                  const std::vector<Replacement> &replacements)
{
    if (replacements.empty())
        return -1;
    const int first = search.inDocument(replacements.front().range).first;
    // Undo puts the caret where the outermost edit block began: at the first replaced place.
    QTextCursor outer(document);
    outer.setPosition(first);
    outer.beginEditBlock();
    QTextCursor after;
    {
        // Undo gives the lines between the first and the last range their own line ends again.
        const LineEndsKept kept(document, first, search.inDocument(replacements.back().range).second);
        QTextCursor cursor(document);
        cursor.beginEditBlock();
        // Done from the last to the first, so the ranges still to come stay where they are. A
        // cursor keeps its place through edits before it: the one after the last replacement.
        for (auto r = replacements.crbegin(); r != replacements.crend(); ++r) {
            replaceRange(cursor, search, r->range, r->text);
            if (after.isNull())
                after = cursor;
        }
        cursor.endEditBlock();
    }
    outer.endEditBlock();
    return after.position();
}

int replaceAll(QTextDocument *document, const FindPattern &pattern, const QString &replaceText)
{
    if (pattern.isEmpty() || !pattern.isValid())
        return 0;
    const SearchText search(document);
    std::vector<Replacement> found;
    QRegularExpressionMatchIterator it =
        pattern.expression().globalMatch(search.text(), 0, QRegularExpression::NormalMatch, matchOptions);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        found.push_back({rangeOf(m), pattern.replacement(m, replaceText)});
    }
    replaceRanges(document, search, found);
    return int(found.size());
}

int fileLineCount(const QTextDocument *document)
{
    return document->blockCount() - int(joinSeparators(document).size());
}

int fileLineStart(const QTextDocument *document, int line)
{
    if (line < 1)
        return -1;
    const std::vector<int> joins = joinSeparators(document);
    if (joins.empty()) {
        const QTextBlock block = document->findBlockByNumber(line - 1);
        return block.isValid() ? block.position() : -1;
    }
    // Block n starts file line n + 1 less the joins before it.
    int number = 1;
    auto join = joins.cbegin();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (block.position() > 0) {
            if (join != joins.cend() && *join == block.position() - 1) {
                ++join;
                continue;
            }
            ++number;
        }
        if (number == line)
            return block.position();
    }
    return -1;
}

} // namespace quillet
