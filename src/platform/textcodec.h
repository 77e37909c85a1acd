// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Text at the file boundary, for every file the program reads or writes: UTF-8 (with or
// without byte-order mark), the 8-bit Windows-1252 code page, so that every byte of a file
// survives a load and a save, and UTF-16LE. The one home of the strict UTF-8 check, the
// Windows-1252 table and the fast encoders of the save.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace quillet {

enum class TextEncoding { Utf8, Utf8Bom, Windows1252 };

struct DecodedText {
    QString text;
    TextEncoding encoding = TextEncoding::Utf8;
};

// Valid UTF-8 (a leading byte-order mark is dropped and remembered) is UTF-8; anything else
// is Windows-1252, one character per byte.
DecodedText decodeDocument(const QByteArray &bytes);

// The same decoding a slice at a time, so that no decoded copy of the whole file is needed
// while its text goes somewhere else. The slices are cut between characters. The encoding is
// taken to be UTF-8 until a byte says otherwise: then the decoding starts again from the first
// byte as Windows-1252 (next() says so), and what was decoded before is to be thrown away.
// Bytes that open with another byte-order mark are not cut: decodeDocument decodes them whole.
class SliceDecoder {
public:
    explicit SliceDecoder(const QByteArray &bytes);
    // Whether the bytes are decoded in slices at all (else decodeDocument(bytes) is the text).
    bool sliced() const { return sliced_; }
    enum class Step { Decoded, Restarted, Done };
    // Appends to out the text of about the next most bytes (never none while any are left);
    // Restarted (out untouched) when the encoding turned out to be Windows-1252 and the next
    // slice is the first again; Done when every byte has been decoded.
    Step next(qsizetype most, QString &out);
    // The encoding found so far (UTF-8 may still become Windows-1252 until Done).
    TextEncoding encoding() const { return encoding_; }
    qsizetype position() const { return position_; }
    qsizetype size() const { return bytes_.size(); }
    const QByteArray &bytes() const { return bytes_; }

private:
    QByteArray bytes_;
    qsizetype position_ = 0;
    TextEncoding encoding_ = TextEncoding::Utf8;
    bool sliced_ = true;
};

// The inverse of decodeDocument. In Windows-1252, a character the code page cannot hold is
// written as an HTML numeric character reference (&#NNNN;).
QByteArray encodeDocument(const QString &text, TextEncoding encoding);

// Strict UTF-8: no overlong forms, no encoded surrogates, nothing above U+10FFFF, no
// truncated sequence. Only such text comes back byte for byte from QString::toUtf8().
bool isStrictUtf8(const char *data, qsizetype size);

// The byte for code point u in Windows-1252, or -1 when the code page has none.
int windows1252Byte(char32_t u);

// Windows-1252 bytes as text, one character per byte. The five bytes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the C1 characters of the same number, so
// every byte decodes to one character and encodes back to itself.
QString decodeWindows1252(const char *data, qsizetype size);

// Text as UTF-16LE, two bytes for each UTF-16 unit as it is (lone surrogate halves too), and
// back; a stray last byte is dropped.
QByteArray encodeUtf16Le(QStringView text);
QString decodeUtf16Le(const char *data, qsizetype size);

// The fast encoders of the save. Each writes the characters of [s, end) at w, which must have
// room for the given most bytes a character, and returns the end of what it wrote.
// UTF-8 as QString::toUtf8() writes it: a surrogate without its partner becomes '?'.
constexpr qsizetype Utf8MostBytes = 3;
char *writeUtf8(const char16_t *s, const char16_t *end, char *w);
// Windows-1252 as encodeDocument writes it: a character the code page lacks becomes &#NNNN;
// (a surrogate pair one reference for its code point).
constexpr qsizetype Windows1252MostBytes = 8;
char *writeWindows1252(const char16_t *s, const char16_t *end, char *w);

} // namespace quillet
