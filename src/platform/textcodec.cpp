// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// UTF-8, Windows-1252 and UTF-16 decoding and encoding.
#include "textcodec.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace quillet {

namespace {

constexpr std::array<char16_t, 32> cp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98..9F
};

const char utf8Bom[] = "\xEF\xBB\xBF";
const char utf16LeBom[] = "\xFF\xFE";
const char utf16BeBom[] = "\xFE\xFF";

inline char16_t unitAt(const char *p, bool bigEndian)
{
    const auto a = uchar(p[0]);
    const auto b = uchar(p[1]);
    return bigEndian ? char16_t((a << 8) | b) : char16_t(a | (b << 8));
}

QString decodeUtf16(const char *data, qsizetype size, bool bigEndian)
{
    QString out(size / 2, Qt::Uninitialized);
    auto *q = reinterpret_cast<char16_t *>(out.data());
    for (qsizetype i = 0; i + 1 < size; i += 2)
        *q++ = unitAt(data + i, bigEndian);
    return out;
}

QByteArray encodeUtf16(QStringView text, bool bigEndian)
{
    QByteArray out(text.size() * 2, Qt::Uninitialized);
    const auto *s = reinterpret_cast<const char16_t *>(text.data());
    bigEndian ? writeUtf16Be(s, s + text.size(), out.data()) : writeUtf16Le(s, s + text.size(), out.data());
    return out;
}

// Copies the run of ASCII characters at the start of [s, end) to w, sixteen at a time; s and w
// are left behind the run. There must be room for end - s bytes at w.
inline void copyAscii(const char16_t *&s, const char16_t *end, char *&w)
{
#ifdef __SSE2__
    // Packs sixteen characters to bytes at out; a bit for each that is ASCII.
    const auto pack16 = [](const char16_t *p, char *out) {
        const __m128i nonAscii = _mm_set1_epi16(short(0xFF80));
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 8));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out), _mm_packus_epi16(a, b));
        const __m128i zero = _mm_setzero_si128();
        return unsigned(
            _mm_movemask_epi8(_mm_packs_epi16(_mm_cmpeq_epi16(_mm_and_si128(a, nonAscii), zero),
                                              _mm_cmpeq_epi16(_mm_and_si128(b, nonAscii), zero))));
    };
    const char16_t *const begin = s;
    while (end - s >= 16) {
        const unsigned ascii = pack16(s, w);
        if (ascii != 0xFFFF) {
            // The bytes stored past the run are written again by what follows.
            const int run = __builtin_ctz(~ascii);
            s += run;
            w += run;
            return;
        }
        s += 16;
        w += 16;
    }
    // The last sixteen characters overlap those just copied, which are ASCII and written again
    // alike: a short tail costs one more step instead of a character at a time.
    if (s < end && end - begin >= 16) {
        const qsizetype back = s - (end - 16);
        const unsigned ascii = pack16(end - 16, w - back) | ((1u << back) - 1);
        const qsizetype run = ascii == 0xFFFF ? 16 : __builtin_ctz(~ascii);
        s += run - back;
        w += run - back;
        return;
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

// Windows-1252 a slice at a time, so that the buffer never holds the most bytes for all of
// the text at once.
QByteArray encodeWindows1252(const QString &text)
{
    constexpr qsizetype slice = 16384;
    QByteArray out;
    out.reserve(text.size());
    const auto *s = reinterpret_cast<const char16_t *>(text.constData());
    const char16_t *const end = s + text.size();
    while (s < end) {
        const char16_t *stop = end - s > slice ? s + slice : end;
        // A surrogate pair is one character: it stays in one slice.
        if (stop < end && QChar::isHighSurrogate(stop[-1]))
            --stop;
        const qsizetype used = out.size();
        out.resize(used + (stop - s) * Windows1252MostBytes);
        char *const w = writeWindows1252(s, stop, out.data() + used);
        out.resize(w - out.constData());
        s = stop;
    }
    return out;
}

} // namespace

bool isStrictUtf8(const char *data, qsizetype size)
{
    const auto *p = reinterpret_cast<const unsigned char *>(data);
    const auto *end = p + size;
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int extra = 0;
        unsigned char lo = 0x80, hi = 0xBF; // allowed range of the second byte
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            if (c == 0xE0)
                lo = 0xA0; // overlong below U+0800
            else if (c == 0xED)
                hi = 0x9F; // surrogates U+D800..U+DFFF
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            if (c == 0xF0)
                lo = 0x90; // overlong below U+10000
            else if (c == 0xF4)
                hi = 0x8F; // above U+10FFFF
        } else {
            return false;
        }
        if (end - p <= extra)
            return false;
        if (p[1] < lo || p[1] > hi)
            return false;
        for (int i = 2; i <= extra; ++i)
            if ((p[i] & 0xC0) != 0x80)
                return false;
        p += extra + 1;
    }
    return true;
}

int windows1252Byte(char32_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return int(u);
    for (int i = 0; i < int(cp1252High.size()); ++i)
        if (cp1252High[i] == u)
            return 0x80 + i;
    return -1;
}

QString decodeWindows1252(const char *data, qsizetype size)
{
    QString text(size, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    for (qsizetype i = 0; i < size; ++i) {
        const auto b = static_cast<unsigned char>(data[i]);
        *out++ = (b >= 0x80 && b < 0xA0) ? cp1252High[b - 0x80] : char16_t(b);
    }
    return text;
}

QByteArray encodeUtf16Le(QStringView text)
{
    return encodeUtf16(text, false);
}

QString decodeUtf16Le(const char *data, qsizetype size)
{
    return decodeUtf16(data, size, false);
}

QByteArray encodeUtf16Be(QStringView text)
{
    return encodeUtf16(text, true);
}

QString decodeUtf16Be(const char *data, qsizetype size)
{
    return decodeUtf16(data, size, true);
}

bool isWellFormedUtf16(const char *data, qsizetype size, bool bigEndian)
{
    if (size % 2 != 0)
        return false;
    for (qsizetype i = 0; i < size; i += 2) {
        const char16_t u = unitAt(data + i, bigEndian);
        if (!QChar::isSurrogate(u))
            continue;
        if (QChar::isLowSurrogate(u) || i + 3 >= size ||
            !QChar::isLowSurrogate(unitAt(data + i + 2, bigEndian)))
            return false;
        i += 2;
    }
    return true;
}

char *writeUtf16Le(const char16_t *s, const char16_t *end, char *w)
{
    for (; s < end; ++s) {
        *w++ = char(*s & 0xFF);
        *w++ = char(*s >> 8);
    }
    return w;
}

char *writeUtf16Be(const char16_t *s, const char16_t *end, char *w)
{
    for (; s < end; ++s) {
        *w++ = char(*s >> 8);
        *w++ = char(*s & 0xFF);
    }
    return w;
}

char *writeUtf8(const char16_t *s, const char16_t *end, char *w)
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

char *writeWindows1252(const char16_t *s, const char16_t *end, char *w)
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

TextEncoding detectEncoding(QByteArrayView bytes)
{
    for (const bool bigEndian : {false, true}) {
        const char *bom = bigEndian ? utf16BeBom : utf16LeBom;
        if (bytes.startsWith(QByteArrayView(bom, 2)) &&
            isWellFormedUtf16(bytes.data() + 2, bytes.size() - 2, bigEndian))
            return bigEndian ? TextEncoding::Utf16Be : TextEncoding::Utf16Le;
    }
    if (isStrictUtf8(bytes.data(), bytes.size()))
        return bytes.startsWith(QByteArrayView(utf8Bom, 3)) ? TextEncoding::Utf8Bom : TextEncoding::Utf8;
    return TextEncoding::Windows1252;
}

QByteArrayView byteOrderMark(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8Bom:
        return QByteArrayView(utf8Bom, 3);
    case TextEncoding::Utf16Le:
        return QByteArrayView(utf16LeBom, 2);
    case TextEncoding::Utf16Be:
        return QByteArrayView(utf16BeBom, 2);
    case TextEncoding::Utf8:
    case TextEncoding::Windows1252:
        break;
    }
    return {};
}

QString decodeAs(QByteArrayView bytes, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Windows1252:
        return decodeWindows1252(bytes.data(), bytes.size());
    case TextEncoding::Utf16Le:
        return decodeUtf16(bytes.data(), bytes.size(), false);
    case TextEncoding::Utf16Be:
        return decodeUtf16(bytes.data(), bytes.size(), true);
    case TextEncoding::Utf8:
    case TextEncoding::Utf8Bom:
        break;
    }
    // QString::fromUtf8 drops a leading mark; the file's own is taken off before, any further
    // one is text.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder(bytes);
}

DecodedText decodeDocument(const QByteArray &bytes)
{
    const TextEncoding encoding = detectEncoding(bytes);
    return {decodeAs(QByteArrayView(bytes).sliced(byteOrderMark(encoding).size()), encoding), encoding};
}

SliceDecoder::SliceDecoder(const QByteArray &bytes) : bytes_(bytes)
{
    // UTF-16 is told by its mark and checked whole; UTF-8 as the slices go.
    const bool utf16 = bytes.startsWith(QByteArrayView(utf16LeBom, 2)) || bytes.startsWith(QByteArrayView(utf16BeBom, 2));
    encoding_ = utf16 ? detectEncoding(bytes)
                      : bytes.startsWith(QByteArrayView(utf8Bom, 3)) ? TextEncoding::Utf8Bom : TextEncoding::Utf8;
    position_ = byteOrderMark(encoding_).size();
}

SliceDecoder::Step SliceDecoder::next(qsizetype most, QString &out)
{
    const qsizetype n = bytes_.size();
    if (position_ >= n)
        return Step::Done;
    const char *data = bytes_.constData();
    qsizetype end = std::min(n, position_ + std::max<qsizetype>(most, 64));
    switch (encoding_) {
    case TextEncoding::Utf8:
    case TextEncoding::Utf8Bom:
        // The slice ends before a sequence that it would cut.
        if (end < n) {
            qsizetype lead = end;
            while (lead > position_ && end - lead < 4 && (uchar(data[lead - 1]) & 0xC0) == 0x80)
                --lead;
            if (lead > position_ && uchar(data[lead - 1]) >= 0xC0)
                end = lead - 1;
            else if (lead > position_ && end - lead >= 4)
                end = lead; // too many continuation bytes: not UTF-8, as the check will say
        }
        if (!isStrictUtf8(data + position_, end - position_)) {
            encoding_ = TextEncoding::Windows1252;
            position_ = 0;
            return Step::Restarted;
        }
        break;
    case TextEncoding::Utf16Le:
    case TextEncoding::Utf16Be:
        if (end < n && (end - position_) % 2)
            --end;
        break;
    case TextEncoding::Windows1252:
        break;
    }
    out.append(decodeAs(QByteArrayView(data + position_, end - position_), encoding_));
    position_ = end;
    return position_ >= n ? Step::Done : Step::Decoded;
}

QByteArray encodeDocument(const QString &text, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Windows1252:
        return encodeWindows1252(text);
    case TextEncoding::Utf8Bom:
        return QByteArray(utf8Bom) + text.toUtf8();
    case TextEncoding::Utf16Le:
        return QByteArray(utf16LeBom, 2) + encodeUtf16(text, false);
    case TextEncoding::Utf16Be:
        return QByteArray(utf16BeBom, 2) + encodeUtf16(text, true);
    case TextEncoding::Utf8:
        break;
    }
    return text.toUtf8();
}

QByteArray encodingKeyword(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8:
        return QByteArrayLiteral("utf-8");
    case TextEncoding::Utf8Bom:
        return QByteArrayLiteral("utf-8-bom");
    case TextEncoding::Windows1252:
        return QByteArrayLiteral("windows-1252");
    case TextEncoding::Utf16Le:
        return QByteArrayLiteral("utf-16le-bom");
    case TextEncoding::Utf16Be:
        return QByteArrayLiteral("utf-16be-bom");
    }
    return QByteArrayLiteral("utf-8");
}

TextEncoding encodingFromKeyword(QByteArrayView name)
{
    if (name == "utf-8-bom")
        return TextEncoding::Utf8Bom;
    if (name == "windows-1252")
        return TextEncoding::Windows1252;
    if (name == "utf-16le-bom")
        return TextEncoding::Utf16Le;
    if (name == "utf-16be-bom")
        return TextEncoding::Utf16Be;
    return TextEncoding::Utf8;
}

qsizetype wholeUtf8Prefix(const char *bytes, qsizetype size)
{
    qsizetype lead = size;
    for (int back = 0; back < 4 && lead > 0; ++back) {
        --lead;
        const uchar c = uchar(bytes[lead]);
        if ((c & 0xC0) != 0x80) {
            const int need = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
            return size - lead >= need ? size : lead;
        }
    }
    return size;
}

QString encodingName(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8:
        break;
    case TextEncoding::Utf8Bom:
        return QStringLiteral("UTF-8 BOM");
    case TextEncoding::Windows1252:
        return QStringLiteral("Windows-1252");
    case TextEncoding::Utf16Le:
        return QStringLiteral("UTF-16LE");
    case TextEncoding::Utf16Be:
        return QStringLiteral("UTF-16BE");
    }
    return QStringLiteral("UTF-8");
}

} // namespace quillet
