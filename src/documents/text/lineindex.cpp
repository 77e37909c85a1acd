// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// File lines, columns and line ends of a document.
#include "lineindex.h"

#include "textbuffer.h"

#include <QElapsedTimer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QHash>

#include <algorithm>

namespace quillet {

namespace {

const char *const indexName = "quilletLineIndex";

enum Kind { CrLf = 1, Lf = 2, Cr = 4 };

int kindOf(QStringView end)
{
    if (end == u"\r\n")
        return CrLf;
    if (end == u"\n")
        return Lf;
    if (end == u"\r")
        return Cr;
    return 0;
}

bool several(int kinds)
{
    return (kinds & (kinds - 1)) != 0;
}

} // namespace

LineIndex::LineIndex(QTextDocument *document) : QObject(document), document_(document)
{
    setObjectName(QLatin1String(indexName));
    blockCount_ = document->blockCount();
    characterCount_ = document->characterCount();
    revision_ = document->revision();
    connect(document, &QTextDocument::contentsChange, this, &LineIndex::contentsChanged);
}

LineIndex &LineIndex::of(const QTextDocument *document)
{
    auto *doc = const_cast<QTextDocument *>(document);
    if (auto *index = doc->findChild<LineIndex *>(QLatin1String(indexName), Qt::FindDirectChildrenOnly))
        return *index;
    return *new LineIndex(doc);
}

void LineIndex::contentsChanged(int from, int charsRemoved, int charsAdded)
{
    const int blocks = document_->blockCount();
    const int delta = blocks - blockCount_;
    const bool edited = document_->revision() != revision_;
    const bool whole = from == 0 && charsRemoved + 1 >= characterCount_;
    blockCount_ = blocks;
    characterCount_ = document_->characterCount();
    revision_ = document_->revision();
    // Colouring marks a line dirty, as if it were replaced by itself, without an edit.
    if (!edited && !whole && delta == 0 && charsRemoved == charsAdded)
        return;

    const QTextBlock firstBlock = document_->findBlock(from);
    QTextBlock lastBlock = document_->findBlock(from + charsAdded);
    if (!lastBlock.isValid())
        lastBlock = document_->lastBlock();
    const int first = firstBlock.isValid() ? firstBlock.blockNumber() : 0;
    // The pairs kept for the caret's line are of pieces before the first block touched.
    if (pairsKnown_ && first < pairsUpTo_)
        pairsKnown_ = false;
    const int last = lastBlock.blockNumber();
    const int lastBefore = last - delta;

    // Joins up to the first block touched stay; those the edit took away go; the rest move by as
    // many blocks as came or went. The touched blocks are looked at when next asked: the edit
    // may not have marked their joins and line ends yet.
    if (joinsKnown_) {
        std::vector<int> joins;
        joins.reserve(joins_.size());
        for (const int join : joins_) {
            if (join <= first)
                joins.push_back(join);
            else if (join > lastBefore)
                joins.push_back(join + delta);
        }
        joins_.swap(joins);
    }
    if (pending_) {
        if (pendingFirst_ > lastBefore) {
            pendingFirst_ += delta;
            pendingLast_ += delta;
        } else if (pendingLast_ >= first) {
            pendingLast_ = pendingLast_ > lastBefore ? pendingLast_ + delta : last;
        }
        pendingFirst_ = std::min(pendingFirst_, std::max(0, first - 1));
        pendingLast_ = std::max(pendingLast_, last);
    } else {
        pending_ = true;
        pendingFirst_ = std::max(0, first - 1);
        pendingLast_ = last;
    }
    // A change over many blocks (a whole new text) is followed by walking them all again.
    const bool large = whole || pendingLast_ - pendingFirst_ > walkAtOnce;
    if (large) {
        joinsKnown_ = false;
        pending_ = false;
    }

    if (kindsKnown_ || walking_) {
        if (large || walking_ || (charsRemoved > 0 && several(kinds_))) {
            // Taking text away may have taken the last line end of a kind, and a walk under way
            // has passed blocks that may have moved: walk again.
            if (large)
                kindsKnown_ = false;
            forgetKinds();
        }
    }
}

void LineIndex::catchUp()
{
    if (!pending_)
        return;
    pending_ = false;
    const int first = std::min(pendingFirst_, document_->blockCount() - 1);
    const int last = std::min(pendingLast_, document_->blockCount() - 1);
    // Joins among the touched blocks (a long line pasted, or an edit undone).
    std::vector<int> found;
    if (LineEnds(document_).hasJoins())
        for (QTextBlock b = document_->findBlockByNumber(first + 1); b.isValid() && b.blockNumber() <= last;
             b = b.next())
            if (isJoin(b))
                found.push_back(b.blockNumber());
    if (joinsKnown_) {
        const auto from = std::upper_bound(joins_.begin(), joins_.end(), first);
        const auto to = std::upper_bound(from, joins_.end(), last);
        joins_.insert(joins_.erase(from, to), found.cbegin(), found.cend());
    }
    if (kindsKnown_ && !walking_) {
        if (!found.empty() && several(kinds_)) {
            // A line split by a join hides the line end its first piece had.
            forgetKinds();
        } else {
            // The touched blocks' line ends are all that may be new.
            kinds_ |= kindsIn(first, last);
        }
    }
}

void LineIndex::forgetKinds()
{
    if (document_->blockCount() <= walkAtOnce) {
        // Small enough to walk at once, when next asked.
        kindsKnown_ = false;
        walking_ = false;
        ++walkGeneration_;
    } else {
        startWalk();
    }
}

void LineIndex::findJoins()
{
    catchUp();
    if (joinsKnown_)
        return;
    joins_.clear();
    // A document without any long line has no joins; only one that had one is walked.
    if (LineEnds(document_).hasJoins()) {
        int number = 1;
        for (QTextBlock block = document_->begin().next(); block.isValid(); block = block.next(), ++number)
            if (isJoin(block))
                joins_.push_back(number);
    }
    joinsKnown_ = true;
}

int LineIndex::fileLine(const QTextBlock &block)
{
    findJoins();
    const int number = block.blockNumber();
    const auto before = std::upper_bound(joins_.cbegin(), joins_.cend(), number) - joins_.cbegin();
    return number - int(before) + 1;
}

int LineIndex::lineCount()
{
    findJoins();
    return document_->blockCount() - int(joins_.size());
}

int LineIndex::column(const QTextCursor &cursor)
{
    findJoins();
    // The line's first block: before the run of joins that ends at the cursor's block.
    const QTextBlock block = cursor.block();
    const int number = block.blockNumber();
    int first = number;
    auto it = std::lower_bound(joins_.cbegin(), joins_.cend(), number);
    while (it != joins_.cend() && *it == first) {
        --first;
        if (it == joins_.cbegin())
            break;
        --it;
    }
    // A character beyond the Basic Multilingual Plane is two UTF-16 units and one column.
    const auto pairsIn = [](QStringView text) {
        qsizetype pairs = 0;
        for (qsizetype i = 0; i + 1 < text.size(); ++i)
            if (text[i].isHighSurrogate() && text[i + 1].isLowSurrogate()) {
                ++pairs;
                ++i;
            }
        return pairs;
    };
    const QString text = block.text();
    const QStringView before = QStringView(text).left(cursor.positionInBlock());
    const qsizetype inBlock = before.size() - pairsIn(before) + 1;
    if (first == number)
        return int(inBlock);
    // The pieces before: their characters; every join between is a separator of the text
    // box, no character of the file. The pairs in them are kept, and brought along as the
    // caret moves in the line over the pieces between.
    const auto pairsOf = [&](int from, int to) {
        qsizetype pairs = 0;
        QTextBlock b = document_->findBlockByNumber(from);
        for (int n = from; n < to && b.isValid(); ++n, b = b.next())
            pairs += pairsIn(b.text());
        return pairs;
    };
    if (!pairsKnown_ || pairsFirst_ != first || (number < pairsUpTo_ && pairsUpTo_ - number > number - first)) {
        pairs_ = pairsOf(first, number);
    } else if (number >= pairsUpTo_) {
        pairs_ += pairsOf(pairsUpTo_, number);
    } else {
        pairs_ -= pairsOf(number, pairsUpTo_);
    }
    pairsKnown_ = true;
    pairsFirst_ = first;
    pairsUpTo_ = number;
    const qint64 units = qint64(block.position()) - document_->findBlockByNumber(first).position() - (number - first);
    return int(units - pairs_ + inBlock);
}

bool LineIndex::isJoin(const QTextBlock &block) const
{
    // A document has few character formats; whether one marks a join is found once for each.
    const int format = block.charFormatIndex();
    auto it = joinFormats_.constFind(format);
    if (it == joinFormats_.constEnd())
        it = joinFormats_.insert(format, joinsPrevious(block));
    return *it && block.position() > 0;
}

int LineIndex::kindsIn(int first, int last) const
{
    const QString fallback = defaultLineEnd(document_);
    const bool joins = LineEnds(document_).hasJoins();
    int kinds = 0;
    QTextBlock block = document_->findBlockByNumber(first);
    for (int number = first; block.isValid() && number <= last; ++number) {
        const QTextBlock next = block.next();
        // The last line has no line end; a piece followed by a join has none of its own.
        if (!next.isValid())
            break;
        if (!joins || !isJoin(next))
            kinds |= kindOf(lineEndText(blockLineEnd(block), fallback));
        block = next;
    }
    return kinds;
}

void LineIndex::startWalk()
{
    walking_ = true;
    walkNext_ = 0;
    walkKinds_ = 0;
    const int generation = ++walkGeneration_;
    QTimer::singleShot(0, this, [this, generation] {
        if (generation == walkGeneration_)
            walkSlice();
    });
}

void LineIndex::walkSlice()
{
    // A couple of milliseconds of walking, then the events waiting go first.
    QElapsedTimer clock;
    clock.start();
    const int count = document_->blockCount();
    while (walkNext_ < count && !clock.hasExpired(2)) {
        const int last = std::min(count - 1, walkNext_ + 2047);
        walkKinds_ |= kindsIn(walkNext_, last);
        walkNext_ = last + 1;
    }
    if (walkNext_ < count) {
        const int generation = walkGeneration_;
        QTimer::singleShot(0, this, [this, generation] {
            if (generation == walkGeneration_)
                walkSlice();
        });
        return;
    }
    walking_ = false;
    const bool changed = !kindsKnown_ || walkKinds_ != kinds_;
    kinds_ = walkKinds_;
    kindsKnown_ = true;
    if (changed)
        emit lineEndsChanged();
}

QString LineIndex::lineEndName()
{
    catchUp();
    if (!kindsKnown_) {
        if (document_->blockCount() > walkAtOnce) {
            if (!walking_)
                startWalk();
            return QString();
        }
        ++walkGeneration_;
        walking_ = false;
        kinds_ = kindsIn(0, document_->blockCount() - 1);
        kindsKnown_ = true;
    }
    if (several(kinds_))
        return QStringLiteral("mixed");
    int kinds = kinds_;
    if (!kinds)
        kinds = kindOf(LineEnds(document_).fallback());
    switch (kinds) {
    case CrLf:
        return QStringLiteral("CR LF");
    case Cr:
        return QStringLiteral("CR");
    default:
        return QStringLiteral("LF");
    }
}

} // namespace quillet
