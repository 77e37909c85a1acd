// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Text at the file boundary, for every file the program reads or writes: UTF-8 (with or
// without byte-order mark), UTF-16 little- and big-endian (with their byte-order marks), and
// the 8-bit Windows-1252 code page, so that every byte of a file survives a load and a save.
// The one home of the strict UTF-8 and UTF-16 checks, the Windows-1252 table and the fast
// encoders of the save.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>

namespace quillet {

enum class TextEncoding { Utf8, Utf8Bom, Windows1252, Utf16Le, Utf16Be };

struct DecodedText {
    QString text;
    TextEncoding encoding = TextEncoding::Utf8;
};

// A file that starts with the UTF-16 byte-order mark FF FE (little-endian) or FE FF
// (big-endian) and is well-formed UTF-16 after it is UTF-16; valid UTF-8 (a leading
// byte-order mark is dropped and remembered) is UTF-8; anything else, broken UTF-16 too (an odd
// length, a surrogate without its partner), is Windows-1252, one character per byte.
DecodedText decodeDocument(const QByteArray &bytes);

// The two steps of decodeDocument, for a reader that decodes a file in pieces: the encoding of
// the whole file, and the text of bytes in that encoding. The byte-order mark that starts a
// file in encoding is byteOrderMark(encoding) (empty when it has none); decodeAs takes bytes
// after it. A piece of UTF-8 ends after a whole character; a piece of UTF-16 is of an even
// length (a surrogate pair cut in two decodes as its two halves).
TextEncoding detectEncoding(QByteArrayView bytes);
QByteArrayView byteOrderMark(TextEncoding encoding);
QString decodeAs(QByteArrayView bytes, TextEncoding encoding);

// decodeDocument a slice at a time, so that no decoded copy of the whole file is needed while
// its text goes somewhere else. The slices are cut between characters (UTF-16: between units).
// Without a UTF-16 byte-order mark the encoding is taken to be UTF-8 until a byte says
// otherwise: then the decoding starts again from the first byte as Windows-1252 (next() says
// so), and what was decoded before is to be thrown away.
class SliceDecoder {
public:
    explicit SliceDecoder(const QByteArray &bytes);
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
};

// A text that comes a slice at a time from somewhere else than a string or bytes in memory (a
// file read as it goes in, a text read on another thread), for a load that puts it somewhere
// as it comes.
class TextSource {
public:
    virtual ~TextSource() = default;
    enum class Step { Decoded, Waiting, Done };
    // Appends to out the text of about the next most bytes; Waiting (out untouched) when
    // nothing can be given yet, which wait turns into waiting until something can; Done when
    // the whole text has been given.
    virtual Step next(qsizetype most, QString &out, bool wait) = 0;
    // How far it has come, of how much (bytes or characters, the same for both).
    virtual qsizetype position() const = 0;
    virtual qsizetype size() const = 0;
    // The whole text, read anew from the source; nothing when it cannot be read whole.
    virtual std::optional<QString> wholeText() const = 0;
};

// The inverse of decodeDocument. In Windows-1252, a character the code page cannot hold is
// written as an HTML numeric character reference (&#NNNN;).
QByteArray encodeDocument(const QString &text, TextEncoding encoding);

// The length of bytes[0, size) without a UTF-8 sequence cut off at its end.
qsizetype wholeUtf8Prefix(const char *bytes, qsizetype size);

// The name of an encoding as the readout shows it: "UTF-8", "UTF-8 BOM", "Windows-1252".
QString encodingName(TextEncoding encoding);
// The name of an encoding as a recovery file stores it ("utf-8", "utf-8-bom", "windows-1252",
// "utf-16le-bom", "utf-16be-bom"), and back; a name it does not know is UTF-8.
QByteArray encodingKeyword(TextEncoding encoding);
TextEncoding encodingFromKeyword(QByteArrayView name);

// Strict UTF-8: no overlong forms, no encoded surrogates, nothing above U+10FFFF, no
// truncated sequence. Only such text comes back byte for byte from QString::toUtf8().
bool isStrictUtf8(const char *data, qsizetype size);

// The byte for code point u in Windows-1252, or -1 when the code page has none.
int windows1252Byte(char32_t u);

// Windows-1252 bytes as text, one character per byte. The five bytes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the C1 characters of the same number, so
// every byte decodes to one character and encodes back to itself.
QString decodeWindows1252(const char *data, qsizetype size);

// Text as UTF-16LE (or BE), two bytes for each UTF-16 unit as it is (lone surrogate halves
// too), and back; a stray last byte is dropped.
QByteArray encodeUtf16Le(QStringView text);
QString decodeUtf16Le(const char *data, qsizetype size);
QByteArray encodeUtf16Be(QStringView text);
QString decodeUtf16Be(const char *data, qsizetype size);

// Well-formed UTF-16 in the given byte order: an even length, every high surrogate followed by
// a low one and every low one preceded by a high one.
bool isWellFormedUtf16(const char *data, qsizetype size, bool bigEndian);

// The fast encoders of the save. Each writes the characters of [s, end) at w, which must have
// room for the given most bytes a character, and returns the end of what it wrote.
// UTF-8 as QString::toUtf8() writes it: a surrogate without its partner becomes '?'.
constexpr qsizetype Utf8MostBytes = 3;
char *writeUtf8(const char16_t *s, const char16_t *end, char *w);
// Windows-1252 as encodeDocument writes it: a character the code page lacks becomes &#NNNN;
// (a surrogate pair one reference for its code point).
constexpr qsizetype Windows1252MostBytes = 8;
char *writeWindows1252(const char16_t *s, const char16_t *end, char *w);
// UTF-16 as encodeUtf16Le and encodeUtf16Be write it: two bytes for every unit.
constexpr qsizetype Utf16MostBytes = 2;
char *writeUtf16Le(const char16_t *s, const char16_t *end, char *w);
char *writeUtf16Be(const char16_t *s, const char16_t *end, char *w);

} // namespace quillet
