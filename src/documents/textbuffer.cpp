// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Lossless text in a QPlainTextEdit.
#include "textbuffer.h"

#include <QIODevice>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace quillet {

namespace {

const char *const lineEndProperty = "quilletLineEnd";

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
    case u'\n':
        return LineEnd::LF;
    case 0x2029:
        return LineEnd::PS;
    case 0xFDD0:
        return LineEnd::FrameStart;
    case 0xFDD1:
        return LineEnd::FrameEnd;
    default:
        break;
    }
    *length = 0;
    return LineEnd::Default;
}

} // namespace

QStringView lineEndText(LineEnd end, QStringView fallback)
{
    switch (end) {
    case LineEnd::LF:
        return u"\n";
    case LineEnd::CRLF:
        return u"\r\n";
    case LineEnd::CR:
        return u"\r";
    case LineEnd::PS:
        return u"\u2029";
    case LineEnd::FrameStart:
        return u"\uFDD0";
    case LineEnd::FrameEnd:
        return u"\uFDD1";
    case LineEnd::Default:
    case LineEnd::None:
        break;
    }
    return fallback;
}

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
            first = lineEndText(end).toString();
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
    return lineEndText(blockLineEnd(block), fallback);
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
    for (QTextBlock block = document->begin(); block.isValid() && block.next().isValid();
         block = block.next())
        extra += terminatorOf(block, fallback).size() - 1;
    // Block positions are counted here: asking each block for its own costs a walk up
    // the document's tree.
    if (extra == 0) {
        QChar *data = out.data();
        qsizetype separator = -1;
        for (QTextBlock block = document->begin(); block.isValid() && block.next().isValid();
             block = block.next()) {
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

namespace {

// Copies the run of ASCII characters at the start of [s, end) to w, four at a time while they
// last; s and w are left behind the run.
inline void copyAscii(const char16_t *&s, const char16_t *end, char *&w)
{
#ifdef __SSE2__
    const __m128i nonAscii = _mm_set1_epi16(short(0xFF80));
    while (end - s >= 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + 8));
        if (_mm_movemask_epi8(
                _mm_cmpeq_epi16(_mm_and_si128(_mm_or_si128(a, b), nonAscii), _mm_setzero_si128())) != 0xFFFF)
            break;
        _mm_storeu_si128(reinterpret_cast<__m128i *>(w), _mm_packus_epi16(a, b));
        s += 16;
        w += 16;
    }
#endif
    while (end - s >= 4) {
        std::uint64_t four;
        std::memcpy(&four, s, sizeof four);
        if (four & 0xFF80FF80FF80FF80ull)
            break;
        w[0] = char(s[0]);
        w[1] = char(s[1]);
        w[2] = char(s[2]);
        w[3] = char(s[3]);
        s += 4;
        w += 4;
    }
    while (s < end && *s < 0x80)
        *w++ = char(*s++);
}

// UTF-8 as QString::toUtf8() writes it: a surrogate without its partner becomes '?'. At most
// three bytes a character.
char *encodeUtf8(const char16_t *s, const char16_t *end, char *w)
{
    while (s < end) {
        copyAscii(s, end, w);
        if (s == end)
            break;
        char32_t u = *s++;
        if (u < 0x800) {
            *w++ = char(0xC0 | (u >> 6));
            *w++ = char(0x80 | (u & 0x3F));
        } else if (QChar::isSurrogate(u)) {
            if (QChar::isHighSurrogate(u) && s < end && QChar::isLowSurrogate(*s)) {
                u = QChar::surrogateToUcs4(char16_t(u), *s++);
                *w++ = char(0xF0 | (u >> 18));
                *w++ = char(0x80 | ((u >> 12) & 0x3F));
                *w++ = char(0x80 | ((u >> 6) & 0x3F));
                *w++ = char(0x80 | (u & 0x3F));
            } else {
                *w++ = '?';
            }
        } else {
            *w++ = char(0xE0 | (u >> 12));
            *w++ = char(0x80 | ((u >> 6) & 0x3F));
            *w++ = char(0x80 | (u & 0x3F));
        }
    }
    return w;
}

// Windows-1252 as encodeDocument writes it: a character the code page lacks becomes &#NNNN;
// (a surrogate pair one reference for its code point). At most eight bytes a character.
char *encodeWindows1252(const char16_t *s, const char16_t *end, char *w)
{
    while (s < end) {
        copyAscii(s, end, w);
        if (s == end)
            break;
        char32_t u = *s++;
        if (QChar::isHighSurrogate(u) && s < end && QChar::isLowSurrogate(*s))
            u = QChar::surrogateToUcs4(char16_t(u), *s++);
        const int b = windows1252Byte(u);
        if (b >= 0) {
            *w++ = char(b);
            continue;
        }
        char digits[10];
        int n = 0;
        do {
            digits[n++] = char('0' + u % 10);
            u /= 10;
        } while (u != 0);
        *w++ = '&';
        *w++ = '#';
        while (n > 0)
            *w++ = digits[--n];
        *w++ = ';';
    }
    return w;
}

} // namespace

namespace {

// Encodes the document from its raw text block by block into buffer, starting chunk bytes
// large. With flush, the buffer is handed to flush (and emptied) whenever the next line might
// not fit, and the rest stays in it; without, it grows. False when flush failed.
bool encodeBlocks(const QTextDocument *document, const QString &raw, TextEncoding encoding,
                  QByteArray &buffer, qsizetype chunk,
                  const std::function<bool(const char *, qsizetype)> *flush)
{
    const QString fallback = defaultLineEnd(document);
    const bool windows1252 = encoding == TextEncoding::Windows1252;
    auto encode = windows1252 ? encodeWindows1252 : encodeUtf8;
    const qsizetype perChar = windows1252 ? 8 : 3;
    buffer.resize(chunk);
    qsizetype used = 0;
    if (encoding == TextEncoding::Utf8Bom) {
        std::memcpy(buffer.data(), "\xEF\xBB\xBF", 3);
        used = 3;
    }
    const auto *text = reinterpret_cast<const char16_t *>(raw.constData());
    qsizetype pos = 0;
    for (QTextBlock block = document->begin(); block.isValid();) {
        const qsizetype length = block.length() - 1;
        const qsizetype need = (length + 2) * perChar; // the line and its line end
        if (buffer.size() - used < need) {
            if (flush && used > 0) {
                if (!(*flush)(buffer.constData(), used))
                    return false;
                used = 0;
            }
            if (buffer.size() - used < need)
                buffer.resize(std::max(used + need, buffer.size() + buffer.size() / 2));
        }
        char *start = buffer.data();
        char *w = encode(text + pos, text + pos + length, start + used);
        pos += length;
        const QTextBlock next = block.next();
        if (next.isValid()) {
            const QStringView end = terminatorOf(block, fallback);
            const auto *e = reinterpret_cast<const char16_t *>(end.data());
            w = encode(e, e + end.size(), w);
            ++pos; // the block separator
        }
        used = w - start;
        block = next;
    }
    buffer.resize(used);
    return true;
}

} // namespace

QByteArray losslessBytes(const QTextDocument *document, TextEncoding encoding)
{
    // Encoding from the raw text, block by block, leaves out the whole text with its line ends
    // as a second string.
    const QString raw = document->toRawText();
    if (raw.size() != document->characterCount() - 1)
        return encodeDocument(losslessText(document), encoding);
    // Room for the text and its line ends when it is mostly ASCII; grown when it is not.
    QByteArray out;
    encodeBlocks(document, raw, encoding, out, raw.size() + raw.size() / 16 + 64, nullptr);
    return out;
}

bool writeLosslessBytes(QIODevice &device, const QTextDocument *document, TextEncoding encoding)
{
    const QString raw = document->toRawText();
    if (raw.size() != document->characterCount() - 1) {
        const QByteArray bytes = encodeDocument(losslessText(document), encoding);
        return device.write(bytes) == bytes.size();
    }
    // A large file's bytes pass through one buffer of a megabyte, used again and again,
    // rather than through fresh memory as large as the file.
    constexpr qsizetype chunk = 1 << 20;
    QByteArray buffer;
    const std::function<bool(const char *, qsizetype)> write = [&device](const char *data, qsizetype size) {
        return device.write(data, size) == size;
    };
    if (!encodeBlocks(document, raw, encoding, buffer, chunk, &write))
        return false;
    return buffer.isEmpty() || write(buffer.constData(), buffer.size());
}

void insertPlain(QTextCursor &cursor, const QString &text)
{
    QString normal = text;
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normal.replace(u'\r', u'\n');
    cursor.insertText(normal);
}

} // namespace quillet
