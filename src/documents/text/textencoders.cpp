// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The fast encoders of the save.
#include "textencoders.h"

#include "platform/textcodec.h"

#include <QChar>

#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace quillet {

namespace {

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

} // namespace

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

} // namespace quillet
