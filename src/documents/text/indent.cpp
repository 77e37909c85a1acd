// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Indenting lines.
#include "indent.h"

#include "documentpieces.h"
#include "longlines.h"
#include "textbuffer.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdlib>
#include <map>
#include <vector>

namespace quillet {

namespace {

constexpr QChar separator = QChar::ParagraphSeparator;

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// What the indented lines of a document say about its unit, line by line.
class UnitSurvey {
public:
    // A line that is not blank: its first character and the spaces it begins with.
    void add(QChar first, int spaces)
    {
        if (first == u'\t') {
            ++tabLines_;
            previous_ = -1;
            return;
        }
        if (spaces > 0) {
            ++spaceLines_;
            smallest_ = smallest_ == 0 ? spaces : std::min(smallest_, spaces);
        }
        if (previous_ >= 0 && previous_ != spaces)
            ++steps_[std::abs(spaces - previous_)];
        previous_ = spaces;
    }

    QString unit() const
    {
        if (spaceLines_ <= tabLines_)
            return QStringLiteral("\t");
        int best = smallest_;
        int bestCount = 0;
        for (const auto &[step, count] : steps_) {
            if (count > bestCount) {
                best = step;
                bestCount = count;
            }
        }
        return QString(best, u' ');
    }

private:
    int tabLines_ = 0;
    int spaceLines_ = 0;
    int previous_ = -1; // the spaces of the last line that was not blank; -1 after a tab's
    int smallest_ = 0;
    std::map<int, int> steps_; // step -> how often, ordered so that ties go to the smaller
};

bool hasJoins(const QTextDocument *document)
{
    return document->property(joinsProperty).toBool();
}

// The first block of the file line that block shows or is a piece of.
QTextBlock firstPiece(QTextBlock block, bool joins)
{
    while (joins && joinsPrevious(block))
        block = block.previous();
    return block;
}

// The last block of the file line that block starts.
QTextBlock lastPiece(QTextBlock block, bool joins)
{
    while (joins && block.next().isValid() && joinsPrevious(block.next()))
        block = block.next();
    return block;
}

struct Lines {
    QTextBlock first; // the first block of the first touched line
    int count = 0;    // blocks from it to the first block of the last touched line, less one
};

// The file lines the selection of cursor touches; a line it reaches only at its start is not.
Lines touchedLines(const QTextCursor &cursor, bool joins)
{
    const QTextDocument *doc = cursor.document();
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    const QTextBlock first = firstPiece(doc->findBlock(start), joins);
    QTextBlock last = doc->findBlock(end);
    if (end > start && end == last.position() && !(joins && joinsPrevious(last)))
        last = last.previous();
    last = firstPiece(last, joins);
    return {first, last.blockNumber() - first.blockNumber()};
}

// Calls act with the first block of each touched line, first to last.
template <typename Act> void forEachLine(const Lines &lines, bool joins, Act act)
{
    QTextBlock block = lines.first;
    for (int i = 0; i <= lines.count && block.isValid(); ++i, block = block.next()) {
        if (!(joins && joinsPrevious(block)))
            act(block);
    }
}

bool beginsWith(const QTextBlock &block, const QString &unit)
{
    if (block.length() - 1 < unit.size())
        return false;
    const QTextDocument *doc = block.document();
    const int at = block.position();
    for (int i = 0; i < unit.size(); ++i) {
        if (doc->characterAt(at + i) != unit.at(i))
            return false;
    }
    return true;
}

// Selects the touched lines whole, keeping the direction the selection had.
void selectWhole(QTextCursor &cursor, const Lines &lines, bool joins, bool backward)
{
    QTextBlock last = lines.first;
    for (int i = 0; i < lines.count && last.next().isValid(); ++i)
        last = last.next();
    last = lastPiece(last, joins);
    const int start = lines.first.position();
    const int end = last.position() + last.length() - 1;
    cursor.setPosition(backward ? end : start);
    cursor.setPosition(backward ? start : end, QTextCursor::KeepAnchor);
}

// Text put in at the cursor gets the format there, never a join's mark.
QTextCharFormat plainFormat(const QTextCursor &cursor)
{
    QTextCharFormat format = cursor.charFormat();
    format.clearProperty(joinProperty);
    return format;
}

} // namespace

QString indentUnit(const QTextDocument *document)
{
    UnitSurvey survey;
    const std::vector<int> joins = joinSeparators(document);
    auto nextJoin = joins.cbegin();
    DocumentPieces pieces(document);
    // At a line's start: reading its leading blanks (first is the first of them, spaces how many
    // spaces begin it), else passing over the rest of the line.
    bool leading = true;
    QChar first;
    int spaces = 0;
    bool spacesOnly = true;
    qsizetype position = 0;
    const auto isJoin = [&](qsizetype at) {
        while (nextJoin != joins.cend() && *nextJoin < at)
            ++nextJoin;
        return nextJoin != joins.cend() && *nextJoin == at;
    };
    for (QStringView piece = pieces.next(1 << 16); !piece.isEmpty(); piece = pieces.next(1 << 16)) {
        qsizetype i = 0;
        while (i < piece.size()) {
            if (leading) {
                const QChar c = piece.at(i);
                if (isBlank(c)) {
                    if (first.isNull())
                        first = c;
                    if (c == u' ' && spacesOnly)
                        ++spaces;
                    else
                        spacesOnly = false;
                } else if (c == separator && !isJoin(position + i)) {
                    // A blank line: no neighbour of any other.
                    first = QChar();
                    spaces = 0;
                    spacesOnly = true;
                } else if (c != separator) {
                    survey.add(first.isNull() ? c : first, spaces);
                    leading = false;
                }
                ++i;
                continue;
            }
            const qsizetype end = piece.indexOf(separator, i);
            if (end < 0)
                break;
            i = end + 1;
            if (!isJoin(position + end)) {
                leading = true;
                first = QChar();
                spaces = 0;
                spacesOnly = true;
            }
        }
        position += piece.size();
    }
    return survey.unit();
}

bool selectsAcrossLines(const QTextCursor &cursor)
{
    if (!cursor.hasSelection())
        return false;
    const QTextDocument *doc = cursor.document();
    const bool joins = hasJoins(doc);
    return firstPiece(doc->findBlock(cursor.selectionStart()), joins) !=
           firstPiece(doc->findBlock(cursor.selectionEnd()), joins);
}

void indentLines(QTextCursor &cursor, const QString &unit)
{
    QTextDocument *doc = cursor.document();
    const bool joins = hasJoins(doc);
    const bool backward = cursor.position() < cursor.anchor();
    const Lines lines = touchedLines(cursor, joins);
    QTextCursor edit(doc);
    edit.beginEditBlock();
    forEachLine(lines, joins, [&](const QTextBlock &block) {
        edit.setPosition(block.position());
        edit.insertText(unit, plainFormat(edit));
    });
    edit.endEditBlock();
    selectWhole(cursor, lines, joins, backward);
}

bool outdentLines(QTextCursor &cursor, const QString &unit)
{
    QTextDocument *doc = cursor.document();
    const bool joins = hasJoins(doc);
    const bool backward = cursor.position() < cursor.anchor();
    const bool across = selectsAcrossLines(cursor);
    const Lines lines = touchedLines(cursor, joins);
    std::vector<QTextBlock> indented;
    forEachLine(lines, joins, [&](const QTextBlock &block) {
        if (beginsWith(block, unit))
            indented.push_back(block);
    });
    if (!indented.empty()) {
        QTextCursor edit(doc);
        edit.beginEditBlock();
        for (const QTextBlock &block : indented) {
            edit.setPosition(block.position());
            edit.setPosition(block.position() + int(unit.size()), QTextCursor::KeepAnchor);
            edit.removeSelectedText();
        }
        edit.endEditBlock();
    }
    if (across)
        selectWhole(cursor, lines, joins, backward);
    return !indented.empty();
}

QString leadingBlanks(const QTextDocument *document, int position)
{
    const bool joins = hasJoins(document);
    QString blanks;
    QTextBlock block = firstPiece(document->findBlock(position), joins);
    while (block.isValid()) {
        const int end = block.position() + block.length() - 1;
        for (int at = block.position(); at < end; ++at) {
            const QChar c = document->characterAt(at);
            if (at >= position || !isBlank(c))
                return blanks;
            blanks += c;
        }
        // A piece of blanks only: the line's blanks go on in the next piece.
        block = block.next();
        if (!(joins && block.isValid() && joinsPrevious(block)))
            break;
    }
    return blanks;
}

} // namespace quillet
