// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Long lines shown in pieces, and the separators that join the pieces.
#include "longlines.h"

#include "textbuffer.h"

#include <QTextBlock>
#include <QTextDocument>

#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace quillet {

bool isTerminator(char16_t c)
{
    return c == u'\n' || c == u'\r' || c == 0x2029 || c == 0xFDD0 || c == 0xFDD1;
}

// This looks at every character of every document opened, so it goes eight at a time.
bool mayHaveLongLine(QStringView text, qsizetype limit)
{
    const auto *s = reinterpret_cast<const char16_t *>(text.constData());
    const qsizetype n = text.size();
    if (n <= limit)
        return false;
    qsizetype lastBreak = -1;
    qsizetype i = 0;
#ifdef __SSE2__
    const __m128i lf = _mm_set1_epi16(0x0A);
    const __m128i cr = _mm_set1_epi16(0x0D);
    const __m128i ps = _mm_set1_epi16(short(0x2029));
    const __m128i f0 = _mm_set1_epi16(short(0xFDD0));
    const __m128i f1 = _mm_set1_epi16(short(0xFDD1));
    for (; i + 8 <= n; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + i));
        const __m128i hit =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(v, lf), _mm_cmpeq_epi16(v, cr)),
                         _mm_or_si128(_mm_cmpeq_epi16(v, ps),
                                      _mm_or_si128(_mm_cmpeq_epi16(v, f0), _mm_cmpeq_epi16(v, f1))));
        const int mask = _mm_movemask_epi8(hit);
        if (mask != 0)
            lastBreak = i + (31 - __builtin_clz(unsigned(mask))) / 2;
        else if (i + 8 - lastBreak > limit)
            return true;
    }
#endif
    for (; i < n; ++i) {
        if (isTerminator(s[i]))
            lastBreak = i;
        else if (i - lastBreak > limit)
            return true;
    }
    return false;
}

qsizetype pieceLength(QStringView line)
{
    qsizetype cut = joinPiece;
    for (qsizetype i = joinPiece; i > joinPiece / 2; --i) {
        const char16_t c = line[i - 1].unicode();
        if (c == u' ' || c == u'\t' || c == u'>') {
            cut = i;
            break;
        }
    }
    if (line[cut - 1].isHighSurrogate() && line[cut].isLowSurrogate())
        --cut;
    return cut;
}

void appendPieces(QStringView line, QString &out, std::vector<qsizetype> &joins)
{
    while (line.size() > joinPiece) {
        const qsizetype cut = pieceLength(line);
        out.append(line.left(cut));
        joins.push_back(out.size());
        out.append(QChar(0x2029));
        line = line.mid(cut);
    }
    out.append(line);
}

// The text as the document shows it: every line longer than joinLongerThan cut into pieces.
// joins receives the index of each separator put in; empty when no line is that long.
QString withLongLinesCut(const QString &text, std::vector<qsizetype> &joins)
{
    joins.clear();
    if (!mayHaveLongLine(text, joinLongerThan))
        return text;
    QString out;
    qsizetype copied = 0; // the text before this index is in out
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i <= n; ++i) {
        if (i < n && !isTerminator(text.at(i).unicode()))
            continue;
        if (i - start > joinLongerThan) {
            if (joins.empty())
                out.reserve(n + n / (joinPiece / 2) + 16);
            out.append(QStringView(text).mid(copied, start - copied));
            appendPieces(QStringView(text).mid(start, i - start), out, joins);
            copied = i;
        }
        start = i + 1;
    }
    if (joins.empty())
        return text;
    out.append(QStringView(text).mid(copied));
    return out;
}

bool joinsPrevious(const QTextBlock &block)
{
    return block.isValid() && block.position() > 0 && block.charFormat().boolProperty(joinProperty);
}

std::vector<int> joinSeparators(const QTextDocument *document)
{
    std::vector<int> out;
    if (!document->property(joinsProperty).toBool())
        return out;
    for (QTextBlock block = document->begin().next(); block.isValid(); block = block.next())
        if (joinsPrevious(block))
            out.push_back(block.position() - 1);
    return out;
}

} // namespace quillet
