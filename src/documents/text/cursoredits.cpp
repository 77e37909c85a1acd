// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Cursor operations that pass over the joins of a line shown in pieces: inserting, copying
// and deleting a character.
#include "textbuffer.h"

#include "longlines.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <vector>

namespace quillet {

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
