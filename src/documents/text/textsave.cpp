// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The document's text read for saving, with every line's own terminator, and encoded as it
// is read: into one buffer, or a buffer at a time to a device.
#include "textbuffer.h"
#include "textload.h"

#include "chunkwriter.h"
#include "documentpieces.h"
#include "platform/textcodec.h"

#include <QIODevice>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <cstring>
#include <optional>

namespace quillet {

namespace {

// Hands the document's text with every line's own terminator to put, piece by piece, in order,
// straight from the document's storage. False when put refused a piece or the storage ended
// before the blocks did.
template <typename Put> bool forEachPiece(const QTextDocument *document, Put &&put)
{
    const LineEnds ends(document);
    DocumentPieces pieces(document);
    for (QTextBlock block = document->begin(); block.isValid();) {
        for (qsizetype left = block.length() - 1; left > 0;) {
            const QStringView piece = pieces.next(left);
            if (piece.isEmpty() || !put(piece))
                return false;
            left -= piece.size();
        }
        const QTextBlock next = block.next();
        if (!next.isValid())
            break;
        // The block separator stands where the line end is written.
        pieces.skip(1);
        const QStringView end = ends.textAfter(block);
        if (!end.isEmpty() && !put(end))
            return false;
        block = next;
    }
    return true;
}

// Encodes pieces of text into buffer with Encode, which writes at most PerChar bytes a
// character. With a writer, a full buffer goes to it and a free one takes its place; without,
// the buffer grows. A high surrogate that ends a piece waits for the next one, so that a pair
// split between two pieces is still one character. The encoded text starts with bom (at most
// PerChar bytes). AsciiBytes: Encode writes an ASCII character as its one byte.
template <char *(*Encode)(const char16_t *, const char16_t *, char *), qsizetype PerChar,
          bool AsciiBytes = true>
class PieceEncoder {
public:
    PieceEncoder(QByteArray &buffer, ChunkWriter *writer, QByteArrayView bom)
        : buffer_(buffer), writer_(writer)
    {
        reset(0);
        if (!bom.isEmpty() && room(1)) {
            std::memcpy(w_, bom.data(), size_t(bom.size()));
            w_ += bom.size();
        }
    }

    bool put(QStringView piece)
    {
        const auto *s = reinterpret_cast<const char16_t *>(piece.data());
        const char16_t *const end = s + piece.size();
        if (s == end)
            return true;
        if (waiting_ != 0) {
            const char16_t pair[2] = {waiting_, *s};
            waiting_ = 0;
            const bool joined = QChar::isLowSurrogate(*s);
            if (!room(2))
                return false;
            w_ = Encode(pair, pair + (joined ? 2 : 1), w_);
            if (joined && ++s == end)
                return true;
        }
        // Line ends: one or two ASCII characters.
        if (AsciiBytes && end - s <= 2 && *s < 0x80 && end[-1] < 0x80) {
            if (!room(2))
                return false;
            w_[0] = char(s[0]);
            w_[end - s - 1] = char(end[-1]);
            w_ += end - s;
            return true;
        }
        while (s < end) {
            const char16_t *stop = end;
            if ((limit_ - w_) / PerChar < end - s) {
                if (!room(2))
                    return false;
                stop = s + std::min<qsizetype>(end - s, (limit_ - w_) / PerChar);
            }
            // A high surrogate goes with its partner, in the next slice or piece.
            const bool high = QChar::isHighSurrogate(stop[-1]);
            if (high)
                --stop;
            w_ = Encode(s, stop, w_);
            s = stop;
            if (high && stop + 1 == end) {
                waiting_ = *stop;
                s = end;
            }
        }
        return true;
    }

    // Encodes a surrogate still waiting; the count of bytes in the buffer, which is cut to
    // them when it has no writer.
    std::optional<qsizetype> finish()
    {
        if (waiting_ != 0) {
            const char16_t alone = waiting_;
            waiting_ = 0;
            if (!room(1))
                return std::nullopt;
            w_ = Encode(&alone, &alone + 1, w_);
        }
        const qsizetype used = w_ - buffer_.data();
        if (!writer_)
            buffer_.resize(used);
        return used;
    }

private:
    void reset(qsizetype used)
    {
        char *const start = buffer_.data();
        w_ = start + used;
        limit_ = start + buffer_.size();
    }

    // Makes room for chars characters; false when handing the buffer to the writer failed.
    bool room(qsizetype chars)
    {
        const qsizetype need = chars * PerChar;
        if (limit_ - w_ >= need)
            return true;
        qsizetype used = w_ - buffer_.data();
        if (writer_ && used > 0) {
            const bool ok = writer_->submit(buffer_, used);
            used = 0;
            reset(0);
            if (!ok)
                return false;
        }
        if (buffer_.size() - used < need)
            buffer_.resize(std::max(used + need, buffer_.size() + buffer_.size() / 2));
        reset(used);
        return true;
    }

    QByteArray &buffer_;
    ChunkWriter *writer_;
    char *w_ = nullptr;
    char *limit_ = nullptr;
    char16_t waiting_ = 0;
};

// Encodes the document's pieces into buffer (see PieceEncoder); the count of bytes made, none
// when writing failed.
std::optional<qsizetype> encodeDocumentInto(const QTextDocument *document, TextEncoding encoding,
                                            QByteArray &buffer, ChunkWriter *writer)
{
    const auto run = [&](auto &encoder) -> std::optional<qsizetype> {
        if (!forEachPiece(document, [&encoder](QStringView piece) { return encoder.put(piece); }))
            return std::nullopt;
        return encoder.finish();
    };
    const QByteArrayView bom = byteOrderMark(encoding);
    switch (encoding) {
    case TextEncoding::Windows1252: {
        PieceEncoder<writeWindows1252, Windows1252MostBytes> encoder(buffer, writer, bom);
        return run(encoder);
    }
    case TextEncoding::Utf16Le: {
        PieceEncoder<writeUtf16Le, Utf16MostBytes, false> encoder(buffer, writer, bom);
        return run(encoder);
    }
    case TextEncoding::Utf16Be: {
        PieceEncoder<writeUtf16Be, Utf16MostBytes, false> encoder(buffer, writer, bom);
        return run(encoder);
    }
    case TextEncoding::Utf8:
    case TextEncoding::Utf8Bom:
        break;
    }
    PieceEncoder<writeUtf8, Utf8MostBytes> encoder(buffer, writer, bom);
    return run(encoder);
}

} // namespace

QString losslessText(const QTextDocument *document)
{
    finishLoad(document);
    QString out;
    // Room for the text with two characters of line end after each line: all of it but for
    // line ends longer than CR LF.
    out.reserve(document->characterCount() + document->blockCount());
    forEachPiece(document, [&out](QStringView piece) {
        out += piece;
        return true;
    });
    return out;
}

QByteArray losslessBytes(const QTextDocument *document, TextEncoding encoding)
{
    finishLoad(document);
    // Room for the text and its line ends when it is mostly ASCII; grown when it is not.
    const qsizetype size = document->characterCount();
    QByteArray out(size + size / 16 + 64, Qt::Uninitialized);
    encodeDocumentInto(document, encoding, out, nullptr);
    return out;
}

bool writeLosslessBytes(QIODevice &device, const QTextDocument *document, TextEncoding encoding)
{
    finishLoad(document);
    // A large file's bytes pass through a few buffers of a megabyte, used again and again,
    // rather than through fresh memory as large as the file; one is written while the next is
    // filled.
    constexpr qsizetype chunk = 1 << 20;
    QByteArray buffer(chunk, Qt::Uninitialized);
    ChunkWriter writer(device, chunk);
    const std::optional<qsizetype> size = encodeDocumentInto(document, encoding, buffer, &writer);
    const bool written = writer.finish(buffer, size.value_or(0));
    return size && written;
}

} // namespace quillet
