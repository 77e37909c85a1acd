// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// UTF-8 and Windows-1252 document decoding and encoding. The Windows-1252 table maps the five
// bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) to the C1 characters of
// the same number, so every byte decodes to one character and encodes back to itself.
#include "textcodec.h"

#include <QStringDecoder>

#include <array>

namespace quillet {

namespace {

constexpr std::array<char16_t, 32> cp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98..9F
};

const char utf8Bom[] = "\xEF\xBB\xBF";

// Strict UTF-8: no overlong forms, no encoded surrogates, nothing above U+10FFFF, no
// truncated sequence. Only such text comes back byte for byte from QString::toUtf8().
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

QString decodeWindows1252(const QByteArray &bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        *out++ = (b >= 0x80 && b < 0xA0) ? cp1252High[b - 0x80] : char16_t(b);
    }
    return text;
}

QByteArray encodeWindows1252(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    const QChar *s = text.constData();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t u = s[i].unicode();
        if (u < 0x80) {
            out.append(char(u));
            continue;
        }
        if (QChar::isHighSurrogate(u) && i + 1 < n && s[i + 1].isLowSurrogate()) {
            u = QChar::surrogateToUcs4(char16_t(u), s[i + 1].unicode());
            ++i;
        }
        const int b = windows1252Byte(u);
        if (b >= 0) {
            out.append(char(b));
        } else {
            out.append("&#");
            out.append(QByteArray::number(quint32(u)));
            out.append(';');
        }
    }
    return out;
}

} // namespace

int windows1252Byte(char32_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return int(u);
    for (int i = 0; i < int(cp1252High.size()); ++i)
        if (cp1252High[i] == u)
            return 0x80 + i;
    return -1;
}

DecodedText decodeDocument(const QByteArray &bytes)
{
    if (isStrictUtf8(bytes.constData(), bytes.size())) {
        // QString::fromUtf8 drops a leading mark; ours is taken off once, any further one is text.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
        if (bytes.startsWith(utf8Bom))
            return {decoder(QByteArrayView(bytes).sliced(3)), TextEncoding::Utf8Bom};
        return {decoder(bytes), TextEncoding::Utf8};
    }
    return {decodeWindows1252(bytes), TextEncoding::Windows1252};
}

QByteArray encodeDocument(const QString &text, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Windows1252:
        return encodeWindows1252(text);
    case TextEncoding::Utf8Bom:
        return QByteArray(utf8Bom) + text.toUtf8();
    case TextEncoding::Utf8:
        break;
    }
    return text.toUtf8();
}

} // namespace quillet
