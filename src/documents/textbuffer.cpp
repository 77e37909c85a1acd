// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Lossless text in a QPlainTextEdit.
#include "textbuffer.h"

#include "chunkwriter.h"
#include "documentpieces.h"

#include <QIODevice>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace quillet {

namespace {

const char *const lineEndProperty = "quilletLineEnd";
// Set on a document once any of its lines is shown as several blocks.
const char *const joinsProperty = "quilletJoins";
// In the character format of a separator that joins two pieces of one line.
constexpr int joinProperty = QTextFormat::UserProperty + 1;

bool isTerminator(char16_t c)
{
    return c == u'\n' || c == u'\r' || c == 0x2029 || c == 0xFDD0 || c == 0xFDD1;
}

// Whether some run of text without a line end may be longer than limit (true may be wrong,
// false never is). This looks at every character of every document opened, so it goes
// eight at a time.
bool mayHaveLongLine(const QString &text, qsizetype limit)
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

// A line of text longer than joinLongerThan, cut into pieces of at most joinPiece characters:
// each piece ends after the last blank or '>' in its second half where there is one (so the
// break falls where a wrap could), never inside a surrogate pair. Appends the pieces to out,
// with U+2029 between them, and the index in out of each of those separators to joins.
void appendPieces(QStringView line, QString &out, std::vector<qsizetype> &joins)
{
    while (line.size() > joinPiece) {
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
    case LineEnd::Joined:
        return {};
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

LineEnds::LineEnds(const QTextDocument *document)
    : fallback_(defaultLineEnd(document)), joins_(document->property(joinsProperty).toBool())
{
}

LineEnd LineEnds::after(const QTextBlock &block) const
{
    if (joins_ && joinsPrevious(block.next()))
        return LineEnd::Joined;
    return blockLineEnd(block);
}

void setLosslessText(QPlainTextEdit *edit, const QString &text)
{
    QTextDocument *doc = edit->document();
    std::vector<qsizetype> joins;
    const QString shown = withLongLinesCut(text, joins);
    edit->setPlainText(shown);
    // Every piece of a long line keeps the line's own line end: when two blocks merge, the
    // later one's state stays, so the line end is right whichever separator goes.
    std::vector<QTextBlock> pieces;
    std::vector<int> joinPositions;
    auto nextJoin = joins.cbegin();
    qsizetype pos = 0;
    QString first;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        pos += block.length() - 1;
        if (nextJoin != joins.cend() && *nextJoin == pos) {
            ++nextJoin;
            pieces.push_back(block);
            joinPositions.push_back(block.position() + block.length() - 1);
            pos += 1;
            continue;
        }
        int length = 0;
        const LineEnd end = terminatorAt(shown, pos, &length);
        if (first.isEmpty() && length > 0)
            first = lineEndText(end).toString();
        for (QTextBlock &piece : pieces)
            setBlockLineEnd(piece, end);
        pieces.clear();
        setBlockLineEnd(block, end);
        pos += length;
    }
    doc->setProperty(lineEndProperty, first.isEmpty() ? QStringLiteral("\n") : first);
    doc->setProperty(joinsProperty, joinPositions.empty() ? QVariant() : QVariant(true));
    if (!joinPositions.empty()) {
        // Marked outside the undo history, in one edit block so the cursor lays nothing out.
        const bool undo = doc->isUndoRedoEnabled();
        doc->setUndoRedoEnabled(false);
        QTextCharFormat join;
        join.setProperty(joinProperty, true);
        QTextCursor cursor(doc);
        cursor.beginEditBlock();
        for (const int at : joinPositions) {
            cursor.setPosition(at);
            cursor.setPosition(at + 1, QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(join);
        }
        cursor.endEditBlock();
        doc->setUndoRedoEnabled(undo);
    }
    doc->setModified(false);
}

QString defaultLineEnd(const QTextDocument *document)
{
    const QString end = document->property(lineEndProperty).toString();
    return end.isEmpty() ? QStringLiteral("\n") : end;
}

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
// split between two pieces is still one character.
template <char *(*Encode)(const char16_t *, const char16_t *, char *), qsizetype PerChar> class PieceEncoder {
public:
    PieceEncoder(QByteArray &buffer, ChunkWriter *writer, bool bom) : buffer_(buffer), writer_(writer)
    {
        reset(0);
        if (bom && room(1)) {
            std::memcpy(w_, "\xEF\xBB\xBF", 3);
            w_ += 3;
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
        if (end - s <= 2 && *s < 0x80 && end[-1] < 0x80) {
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
    if (encoding == TextEncoding::Windows1252) {
        PieceEncoder<writeWindows1252, Windows1252MostBytes> encoder(buffer, writer, false);
        return run(encoder);
    }
    PieceEncoder<writeUtf8, Utf8MostBytes> encoder(buffer, writer, encoding == TextEncoding::Utf8Bom);
    return run(encoder);
}

} // namespace

QString losslessText(const QTextDocument *document)
{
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
    // Room for the text and its line ends when it is mostly ASCII; grown when it is not.
    const qsizetype size = document->characterCount();
    QByteArray out(size + size / 16 + 64, Qt::Uninitialized);
    encodeDocumentInto(document, encoding, out, nullptr);
    return out;
}

bool writeLosslessBytes(QIODevice &device, const QTextDocument *document, TextEncoding encoding)
{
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

void insertPlain(QTextCursor &cursor, const QString &text)
{
    QString normal = text;
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normal.replace(u'\r', u'\n');
    // A cursor right after a join, in an empty piece, would hand the join's mark on to
    // every line break it makes.
    QTextCharFormat format = cursor.charFormat();
    format.clearProperty(joinProperty);
    std::vector<qsizetype> joins;
    const QString shown = withLongLinesCut(normal, joins);
    if (joins.empty()) {
        cursor.insertText(normal, format);
        return;
    }
    QTextCharFormat join = format;
    join.setProperty(joinProperty, true);
    cursor.document()->setProperty(joinsProperty, true);
    cursor.beginEditBlock();
    qsizetype start = 0;
    for (const qsizetype at : joins) {
        cursor.insertText(shown.mid(start, at - start), format);
        cursor.insertBlock(cursor.blockFormat(), join);
        start = at + 1;
    }
    cursor.insertText(shown.mid(start), format);
    cursor.endEditBlock();
}

QString selectedPlain(const QTextCursor &cursor)
{
    QString s = cursor.selectedText();
    const QTextDocument *doc = cursor.document();
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    if (doc && doc->property(joinsProperty).toBool() && s.size() == end - start) {
        QString out;
        out.reserve(s.size());
        qsizetype from = 0;
        for (QTextBlock block = doc->findBlock(start); block.isValid(); block = block.next()) {
            const int separator = block.position() + block.length() - 1;
            if (separator >= end)
                break;
            const qsizetype i = separator - start;
            out.append(QStringView(s).mid(from, i - from));
            if (!joinsPrevious(block.next()))
                out.append(u'\n');
            from = i + 1;
        }
        out.append(QStringView(s).mid(from));
        return out;
    }
    s.replace(QChar(0x2029), u'\n');
    return s;
}

void deletePrevious(QTextCursor &cursor)
{
    if (!cursor.hasSelection()) {
        QTextBlock block = cursor.block();
        int pos = cursor.position();
        while (pos == block.position() && joinsPrevious(block)) {
            block = block.previous();
            pos -= 1;
        }
        cursor.setPosition(pos);
    }
    cursor.deletePreviousChar();
}

void deleteNext(QTextCursor &cursor)
{
    if (!cursor.hasSelection()) {
        QTextBlock block = cursor.block();
        int pos = cursor.position();
        while (pos == block.position() + block.length() - 1 && joinsPrevious(block.next())) {
            block = block.next();
            pos = block.position();
        }
        cursor.setPosition(pos);
    }
    cursor.deleteChar();
}

} // namespace quillet
