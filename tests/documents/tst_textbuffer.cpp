// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Tests of the lossless text box: every line keeps its own line end, and characters that
// QTextDocument treats specially come back as they went in.
#include "documents/text/documentpieces.h"
#include "documents/text/documentscan.h"
#include "documents/files/fileops.h"
#include "documents/text/findreplace.h"
#include "documents/window/htmledit.h"
#include "documents/text/textbuffer.h"
#include "../support/filebytes.h"

#include <QBuffer>
#include <QFile>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTest>

Q_DECLARE_METATYPE(quillet::TextEncoding)

using namespace quillet;

class TestTextBuffer : public QObject {
    Q_OBJECT
private slots:
    void textComesBackUnchanged_data();
    void textComesBackUnchanged();
    void newLineTakesFirstLineEnd_data();
    void newLineTakesFirstLineEnd();
    void pastedLineEndsMakeOneLineEach();
    void bytesAreTheEncodedText_data();
    void bytesAreTheEncodedText();
    void bytesOfEditedLinesTakeFirstLineEnd();
    void failedWriteIsReported();
    void editedDocumentIsSavedAsItsText_data();
    void editedDocumentIsSavedAsItsText();
    void writeFailingMidwayStopsWriting();
    void storageIsReadOnlyOnItsOwnQt_data();
    void storageIsReadOnlyOnItsOwnQt();
    void bothWaysOfReadingSaveTheSameBytes();
    void scannerReadsFromAnyPlace_data();
    void scannerReadsFromAnyPlace();
    void lineEndsSurviveEditsUndoAndRedo_data();
    void lineEndsSurviveEditsUndoAndRedo();
    void lineEndsSurviveAMove();
};

void TestTextBuffer::textComesBackUnchanged_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("CR LF with final line end") << QStringLiteral("a\r\nb\r\n");
    QTest::newRow("no final line end") << QStringLiteral("a\nb");
    QTest::newRow("CR alone and LF CR") << QStringLiteral("a\rb\n\rc\r");
    QTest::newRow("only line ends") << QStringLiteral("\r\n\n\r\r\n");
    QTest::newRow("paragraph separator and frame marks") << QStringLiteral("a\u2029b\uFDD0c\uFDD1\u2029");
    QTest::newRow("line separator, no-break space, BOM") << QStringLiteral("a\u2028b\u00A0c\uFEFFd");
    QTest::newRow("NUL") << QString(QStringLiteral("a%1\r\n%1")).arg(QChar(0));
    // Many lines of different lengths with every kind of line end in turn: each line's end
    // lands in its own place when the text is put together again.
    const QStringList ends = {QStringLiteral("\r\n"),   QStringLiteral("\n"),       QStringLiteral("\r"),
                              QStringLiteral("\u2029"), QStringLiteral("\r\n\r\n"), QStringLiteral("\n\r\n")};
    QString mixed;
    for (int i = 0; i < 3000; ++i)
        mixed += QString(i % 97, QChar(u'a' + i % 26)) + ends.at(i % ends.size());
    QTest::newRow("mixed line ends, many lines") << mixed;
    QTest::newRow("mixed line ends, no final one") << mixed + QStringLiteral("end");
}

void TestTextBuffer::textComesBackUnchanged()
{
    QFETCH(QString, text);
    QPlainTextEdit edit;
    setLosslessText(&edit, text);
    QCOMPARE(losslessText(edit.document()), text);
}

void TestTextBuffer::newLineTakesFirstLineEnd_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("CR LF document") << QStringLiteral("a\r\nb") << QStringLiteral("a\r\nb\r\nX");
    QTest::newRow("CR document") << QStringLiteral("a\rb") << QStringLiteral("a\rb\rX");
    QTest::newRow("new document uses LF") << QStringLiteral("b") << QStringLiteral("b\nX");
}

void TestTextBuffer::newLineTakesFirstLineEnd()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QPlainTextEdit edit;
    setLosslessText(&edit, text);
    edit.moveCursor(QTextCursor::End);
    QTest::keyClick(&edit, Qt::Key_Return);
    QTest::keyClicks(&edit, QStringLiteral("X"));
    QCOMPARE(losslessText(edit.document()), expected);
}

void TestTextBuffer::pastedLineEndsMakeOneLineEach()
{
    QPlainTextEdit edit;
    setLosslessText(&edit, QStringLiteral("x\r\ny"));
    QTextCursor cursor(edit.document());
    cursor.movePosition(QTextCursor::End);
    insertPlain(cursor, QStringLiteral("1\r\n2\r3\n4"));
    QCOMPARE(edit.document()->blockCount(), 5);
    QCOMPARE(losslessText(edit.document()), QStringLiteral("x\r\ny1\r\n2\r\n3\r\n4"));
}

// losslessBytes is the one-pass form of encodeDocument(losslessText(...)): the same bytes for
// every text in every encoding.
void TestTextBuffer::bytesAreTheEncodedText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<TextEncoding>("encoding");
    const QChar high(0xD83D), low(0xDE00);
    QString mixed;
    const QStringList ends = {QStringLiteral("\r\n"),   QStringLiteral("\n"),     QStringLiteral("\r"),
                              QStringLiteral("\u2029"), QStringLiteral("\uFDD0"), QStringLiteral("\uFDD1")};
    for (int i = 0; i < 2000; ++i)
        mixed += QString(i % 61, QChar(u'a' + i % 26)) +
                 (i % 7 == 0 ? QStringLiteral("\u00E9\u20AC\u4E2D") : QString()) + ends.at(i % ends.size());
    const QList<QPair<const char *, QString>> texts = {
        {"empty", QString()},
        {"one ASCII line", QStringLiteral("<p>hello</p>")},
        {"mixed line ends", QStringLiteral("a\r\nb\nc\rd\r\n\r\n\n\re")},
        {"only line ends", QStringLiteral("\r\n\n\r\r\n")},
        {"paragraph separator and frame marks", QStringLiteral("a\u2029b\uFDD0c\uFDD1\u2029")},
        {"NUL", QString(QStringLiteral("a%1b\r\n%1")).arg(QChar(0))},
        {"surrogate pair", QStringLiteral("x") + high + low + QStringLiteral("y")},
        {"lone high surrogate at line end",
         QStringLiteral("ab") + high + QStringLiteral("\r\n") + low + QStringLiteral("c")},
        {"lone surrogates at the ends", QString(low) + QStringLiteral("abcdefgh") + high},
        {"high surrogate twice then low", QString(high) + high + low},
        {"Latin-1 and code page letters",
         QStringLiteral("caf\u00E9 \u20AC \u201Cq\u201D \u0081\u008D\u009D")},
        {"characters no code page has", QStringLiteral("\u4E2D\u6587 \u0394 \uFFFF \uFFFE")},
        {"BOM and line separator inside", QStringLiteral("\uFEFFa\u2028b\u00A0c\uFEFF")},
        {"ASCII runs of every length",
         QStringLiteral("a\u00E9ab\u00E9abc\u00E9abcd\u00E9abcde\u00E9abcdefghi\u00E9")},
        {"many lines, mixed", mixed},
        {"many lines, no final line end", mixed + QStringLiteral("end")},
        // Past the megabyte that writeLosslessBytes writes at a time.
        {"megabytes in many lines", mixed.repeated(40)},
        {"one line longer than a write", QString(600000, QChar(0x4E2D)) + QStringLiteral("\r\n") + mixed},
    };
    const QList<QPair<const char *, TextEncoding>> encodings = {{"UTF-8", TextEncoding::Utf8},
                                                                {"UTF-8 with BOM", TextEncoding::Utf8Bom},
                                                                {"Windows-1252", TextEncoding::Windows1252},
                                                                {"UTF-16LE", TextEncoding::Utf16Le},
                                                                {"UTF-16BE", TextEncoding::Utf16Be}};
    for (const auto &[name, text] : texts)
        for (const auto &[encodingName, encoding] : encodings)
            QTest::addRow("%s, %s", name, encodingName) << text << encoding;
}

void TestTextBuffer::bytesAreTheEncodedText()
{
    QFETCH(QString, text);
    QFETCH(TextEncoding, encoding);
    QPlainTextEdit edit;
    setLosslessText(&edit, text);
    QCOMPARE(losslessBytes(edit.document(), encoding),
             encodeDocument(losslessText(edit.document()), encoding));
    const QByteArray expected = encodeDocument(text, encoding);
    QCOMPARE(losslessBytes(edit.document(), encoding), expected);
    QBuffer device;
    device.open(QIODevice::WriteOnly);
    QVERIFY(writeLosslessBytes(device, edit.document(), encoding));
    QCOMPARE(device.data(), expected);
}

void TestTextBuffer::failedWriteIsReported()
{
    QPlainTextEdit edit;
    setLosslessText(&edit, QStringLiteral("a\r\nb"));
    QBuffer device;
    device.open(QIODevice::ReadOnly);
    QVERIFY(!writeLosslessBytes(device, edit.document(), TextEncoding::Utf8));
}

void TestTextBuffer::bytesOfEditedLinesTakeFirstLineEnd()
{
    QPlainTextEdit edit;
    setLosslessText(&edit, QStringLiteral("a\rb\u4E2D"));
    edit.moveCursor(QTextCursor::End);
    QTest::keyClick(&edit, Qt::Key_Return);
    QTest::keyClicks(&edit, QStringLiteral("X"));
    edit.moveCursor(QTextCursor::Start);
    QTest::keyClick(&edit, Qt::Key_Return);
    QCOMPARE(losslessBytes(edit.document(), TextEncoding::Windows1252), QByteArray("\ra\rb&#20013;\rX"));
    QCOMPARE(losslessBytes(edit.document(), TextEncoding::Utf8Bom),
             QByteArray("\xEF\xBB\xBF\ra\rb\xE4\xB8\xAD\rX"));
}

namespace {

// A document's text kept beside it as lines and their line ends, edited alike.
struct TextModel {
    QStringList lines;
    QStringList ends; // after each line but the last

    QString text() const
    {
        QString out;
        for (qsizetype i = 0; i < lines.size(); ++i)
            out += lines.at(i) + (i + 1 < lines.size() ? ends.at(i) : QString());
        return out;
    }
};

// Random edits, applied to the document through a cursor and to the model. With one line end
// throughout, lines are also split and joined; with several, edits stay inside lines, so
// that every line keeps its own end. Each edit is an undo step of its own.
class Editor {
public:
    Editor(QPlainTextEdit &edit, TextModel &model, bool splitLines, quint32 seed)
        : edit_(edit), model_(model), splitLines_(splitLines), random_(seed)
    {
    }

    void edit()
    {
        const int kind = random_.bounded(splitLines_ ? 6 : 4);
        const int line = random_.bounded(int(model_.lines.size()));
        const int column = random_.bounded(int(model_.lines.at(line).size()) + 1);
        switch (kind) {
        case 0:
        case 1: {
            static const QStringList words = {QStringLiteral("<b>"),
                                              QStringLiteral("caf\u00E9 \u20AC"),
                                              QStringLiteral("\u4E2D\u6587"),
                                              QStringLiteral("\U0001F600x"),
                                              QStringLiteral("\u201Cq\u201D\u0081"),
                                              QString(300, u'a')};
            insert(line, column, words.at(random_.bounded(int(words.size()))));
            break;
        }
        case 2: {
            const int count = random_.bounded(int(model_.lines.at(line).size()) - column + 1);
            QTextCursor cursor = at(line, column);
            cursor.setPosition(cursor.position() + count, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
            model_.lines[line].remove(column, count);
            break;
        }
        case 3: {
            // A pair whose halves come in two edits with another one between them: each half
            // lies in a piece of its own in the document's storage.
            insert(line, column, QString(QChar(0xD83D)));
            const int other = random_.bounded(int(model_.lines.size()));
            insert(other, 0, QStringLiteral("z"));
            insert(line, column + (other == line ? 2 : 1), QString(QChar(0xDE00)));
            break;
        }
        case 4: {
            QTextCursor cursor = at(line, column);
            insertPlain(cursor, QStringLiteral("\n"));
            model_.lines.insert(line + 1, model_.lines.at(line).mid(column));
            model_.lines[line].truncate(column);
            model_.ends.insert(line, model_.ends.value(0, QStringLiteral("\n")));
            break;
        }
        case 5: {
            if (line + 1 >= model_.lines.size())
                break;
            QTextCursor cursor = at(line, int(model_.lines.at(line).size()));
            cursor.deleteChar(); // the line end: the next line joins this one
            model_.lines[line] += model_.lines.takeAt(line + 1);
            model_.ends.removeAt(line);
            break;
        }
        }
    }

private:
    QTextCursor at(int line, int column) const
    {
        QTextCursor cursor(edit_.document()->findBlockByNumber(line));
        cursor.setPosition(cursor.position() + column);
        return cursor;
    }
    void insert(int line, int column, const QString &text)
    {
        at(line, column).insertText(text);
        model_.lines[line].insert(column, text);
    }

    QPlainTextEdit &edit_;
    TextModel &model_;
    bool splitLines_;
    QRandomGenerator random_;
};

// The document's text in pieces as saving reads it, put together again.
QString piecesOf(const QTextDocument *document, int *count)
{
    DocumentPieces pieces(document);
    QString out;
    *count = 0;
    for (QStringView piece = pieces.next(1 << 30); !piece.isEmpty(); piece = pieces.next(1 << 30)) {
        out += piece;
        ++*count;
    }
    return out;
}

} // namespace

// Saving reads the document's own storage, which edits cut into many pieces; every way of
// reading the text gives what the edits made, also after undo and redo.
void TestTextBuffer::editedDocumentIsSavedAsItsText_data()
{
    QTest::addColumn<QString>("lineEnds");
    QTest::addColumn<bool>("splitLines");
    QTest::addColumn<TextEncoding>("encoding");
    const QList<QPair<const char *, TextEncoding>> encodings = {{"UTF-8", TextEncoding::Utf8},
                                                                {"UTF-8 with BOM", TextEncoding::Utf8Bom},
                                                                {"Windows-1252", TextEncoding::Windows1252},
                                                                {"UTF-16LE", TextEncoding::Utf16Le},
                                                                {"UTF-16BE", TextEncoding::Utf16Be}};
    for (const auto &[name, encoding] : encodings) {
        QTest::addRow("CR LF, lines split and joined, %s", name)
            << QStringLiteral("\r\n") << true << encoding;
        QTest::addRow("mixed line ends, edits inside lines, %s", name)
            << QStringLiteral("\r\n|\n|\r|\u2029") << false << encoding;
    }
}

void TestTextBuffer::editedDocumentIsSavedAsItsText()
{
    QFETCH(QString, lineEnds);
    QFETCH(bool, splitLines);
    QFETCH(TextEncoding, encoding);
    const QStringList ends = lineEnds.split(u'|');
    // Past the megabyte that is written at a time, so that writing goes on while encoding does.
    TextModel model;
    for (int i = 0; i < 12000; ++i) {
        model.lines << QStringLiteral("<p class=\"x%1\">").arg(i) + QString(i % 150, QChar(u'a' + i % 26)) +
                           (i % 11 == 0 ? QStringLiteral("\u00E9\u4E2D") : QString());
        model.ends << ends.at(i % ends.size());
    }
    model.ends.removeLast();
    QPlainTextEdit edit;
    setLosslessText(&edit, model.text());
    Editor editor(edit, model, splitLines, 11);
    QStringList states{model.text()};
    for (int i = 0; i < 200; ++i) {
        editor.edit();
        states << model.text();
    }
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("saved.html"));
    const auto check = [&](const QString &expected) {
        const QByteArray bytes = encodeDocument(expected, encoding);
        QCOMPARE(losslessText(edit.document()), expected);
        QCOMPARE(losslessBytes(edit.document(), encoding), bytes);
        QBuffer device;
        device.open(QIODevice::WriteOnly);
        QVERIFY(writeLosslessBytes(device, edit.document(), encoding));
        QCOMPARE(device.data(), bytes);
        QVERIFY(SaveDocument(path, edit.document(), encoding));
        QCOMPARE(testing::fileBytes(path), bytes);
    };
    check(model.text());
    int pieces = 0;
    QCOMPARE(piecesOf(edit.document(), &pieces), edit.document()->toRawText());
    if (DocumentPieces(edit.document()).direct())
        QVERIFY2(pieces > edit.document()->blockCount() + 200, "the edits cut the storage into pieces");

    // Undo may take several edits back at once; every state is one of those the edits made.
    for (int i = 0; i < 60 && edit.document()->isUndoAvailable(); ++i)
        edit.document()->undo();
    const QString undone = losslessText(edit.document());
    QVERIFY(states.contains(undone));
    QVERIFY(undone != model.text());
    check(undone);
    while (edit.document()->isRedoAvailable())
        edit.document()->redo();
    check(model.text());
    while (edit.document()->isUndoAvailable())
        edit.document()->undo();
    check(states.first());
}

namespace {

// Takes writes until limit bytes, refuses the one that would pass it, and counts any write
// after that.
class FillingDevice : public QIODevice {
public:
    explicit FillingDevice(qint64 limit) : limit_(limit) { open(QIODevice::WriteOnly); }
    QByteArray data;
    int writesAfterRefusal = 0;

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *bytes, qint64 size) override
    {
        if (refused_) {
            ++writesAfterRefusal;
            return -1;
        }
        if (data.size() + size > limit_) {
            refused_ = true;
            return -1;
        }
        data.append(bytes, size);
        return size;
    }

private:
    qint64 limit_;
    bool refused_ = false;
};

} // namespace

// A write that fails midway (a full disk) is reported, and nothing is written after it.
void TestTextBuffer::writeFailingMidwayStopsWriting()
{
    QString text;
    for (int i = 0; i < 60000; ++i)
        text += QString(i % 120, QChar(u'a' + i % 26)) + QStringLiteral("\r\n");
    QPlainTextEdit edit;
    setLosslessText(&edit, text);
    const QByteArray bytes = encodeDocument(text, TextEncoding::Utf8);
    QVERIFY(bytes.size() > 3 << 20);
    FillingDevice device(2 << 20);
    QVERIFY(!writeLosslessBytes(device, edit.document(), TextEncoding::Utf8));
    QCOMPARE(device.writesAfterRefusal, 0);
    QVERIFY(!device.data.isEmpty());
    QVERIFY(bytes.startsWith(device.data));
}

// Qt's private text storage is read only on the Qt the program was built with.
void TestTextBuffer::storageIsReadOnlyOnItsOwnQt_data()
{
    QTest::addColumn<QByteArray>("runningQt");
    QTest::addColumn<bool>("direct");
#ifdef QUILLET_EXPECT_DIRECT_TEXT
    const bool built = true;
#else
    const bool built = false;
#endif
    const QByteArray own(QT_VERSION_STR);
    QTest::newRow("the Qt it was built with") << own << built;
    QTest::newRow("a patch release later")
        << QByteArray::number(QT_VERSION_MAJOR) + '.' + QByteArray::number(QT_VERSION_MINOR) + '.' +
               QByteArray::number(QT_VERSION_PATCH + 1)
        << false;
    QTest::newRow("another minor release")
        << QByteArray::number(QT_VERSION_MAJOR) + '.' + QByteArray::number(QT_VERSION_MINOR + 1) + ".0"
        << false;
    QTest::newRow("a longer version") << own + ".1" << false;
    QTest::newRow("empty") << QByteArray("") << false;
    QTest::newRow("none") << QByteArray() << false;
}

void TestTextBuffer::storageIsReadOnlyOnItsOwnQt()
{
    QFETCH(QByteArray, runningQt);
    QFETCH(bool, direct);
    QCOMPARE(DocumentPieces::directAvailable(runningQt.isNull() ? nullptr : runningQt.constData()), direct);
}

// The storage read and the copy give the same text and bytes, whichever the switch picks; with
// QUILLET_COPY_TEXT=1 (the suite's second run of the saving tests) the copy is read.
void TestTextBuffer::bothWaysOfReadingSaveTheSameBytes()
{
    const bool copyRun = qEnvironmentVariableIntValue("QUILLET_COPY_TEXT") == 1;
    const bool own = DocumentPieces::directAvailable(qVersion());
    QCOMPARE(DocumentPieces::directReadable(), own && !copyRun);
    const auto restore = qScopeGuard([copyRun] { DocumentPieces::setDirectAllowed(!copyRun); });

    QString text;
    for (int i = 0; i < 3000; ++i)
        text += QString(i % 90, QChar(u'a' + i % 26)) + QStringLiteral("\u00E9\u20AC") +
                (i % 3 == 0 ? QStringLiteral("\r\n") : QStringLiteral("\n"));
    QPlainTextEdit edit;
    setLosslessText(&edit, text);
    // Edits cut the storage into many pieces.
    QTextCursor cursor(edit.document());
    for (int i = 0; i < 100; ++i) {
        cursor.setPosition((i * 7919) % (edit.document()->characterCount() - 1));
        cursor.insertText(QStringLiteral("<b>"));
        text = losslessText(edit.document());
    }
    for (const bool allowed : {false, true}) {
        DocumentPieces::setDirectAllowed(allowed);
        QCOMPARE(DocumentPieces::directReadable(), allowed && own);
        QCOMPARE(DocumentPieces(edit.document()).direct(), allowed && own);
        QCOMPARE(losslessText(edit.document()), text);
        for (const TextEncoding encoding : {TextEncoding::Utf8, TextEncoding::Utf8Bom, TextEncoding::Windows1252,
                                            TextEncoding::Utf16Le, TextEncoding::Utf16Be}) {
            const QByteArray bytes = encodeDocument(text, encoding);
            QCOMPARE(losslessBytes(edit.document(), encoding), bytes);
            QBuffer device;
            device.open(QIODevice::WriteOnly);
            QVERIFY(writeLosslessBytes(device, edit.document(), encoding));
            QCOMPARE(device.data(), bytes);
        }
    }
}

void TestTextBuffer::scannerReadsFromAnyPlace_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("edits");
    QString lines;
    for (int i = 0; i < 2000; ++i)
        lines += QStringLiteral("<li class=\"c%1\">").arg(i) + QString(i % 70, QChar(u'a' + i % 26)) +
                 (i % 4 == 0 ? QStringLiteral("\r\n") : QStringLiteral("\n"));
    QTest::newRow("lines as loaded") << lines << 0;
    QTest::newRow("lines cut into pieces by edits") << lines << 150;
    const QString longLine = QStringLiteral("<section>") + QStringLiteral("<q cite=\"a\">x</q>").repeated(12000);
    QTest::newRow("a long line shown in pieces") << longLine + QStringLiteral("\r\nnext\r\n") << 0;
    QTest::newRow("a long line, edited") << QStringLiteral("a\n") + longLine + QStringLiteral("\nend") << 40;
    QTest::newRow("one character") << QStringLiteral("x") << 0;
    QTest::newRow("empty") << QString() << 0;
}

// The HTML scanner reads the text from any place with a line end as one "\n" and nothing where
// a long line goes on in its next piece; read from the document's storage or line by line, it
// reads the same characters at the same places, and stops when told to.
void TestTextBuffer::scannerReadsFromAnyPlace()
{
    QFETCH(QString, text);
    QFETCH(int, edits);
    QPlainTextEdit edit;
    setLosslessText(&edit, text);
    QTextDocument *doc = edit.document();
    QTextCursor cursor(doc);
    for (int i = 0; i < edits; ++i) {
        cursor.setPosition((i * 7919) % (doc->characterCount()));
        cursor.insertText(QStringLiteral("<b>"));
    }
    // What is to be read: the blocks' text, each followed by its separator.
    QString expected;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        expected += block.text();
        const QTextBlock next = block.next();
        if (next.isValid())
            expected += joinsPrevious(next) ? QChar(u'\0') : QChar(u'\n');
    }
    const auto restore = qScopeGuard([] { DocumentPieces::setDirectAllowed(qEnvironmentVariableIntValue("QUILLET_COPY_TEXT") != 1); });
    const HtmlTextReader reader = DocumentScan::readerFor(doc);
    const int count = doc->characterCount() - 1;
    for (const bool allowed : {false, true}) {
        DocumentPieces::setDirectAllowed(allowed);
        for (const int from : {0, 1, count / 3, count / 2 + 7, count - 1, count}) {
            if (from < 0 || from > count)
                continue;
            // Each piece goes to its place; a join, read as nothing, stays a '\0'.
            QString read(count, QChar(u'\0'));
            qint64 at = from;
            bool inOrder = true;
            reader(from, [&](QStringView piece, qint64 place) {
                inOrder = inOrder && place >= at && place + piece.size() <= count;
                if (!inOrder)
                    return false;
                std::copy(piece.begin(), piece.end(), read.begin() + place);
                at = place + piece.size();
                return true;
            });
            QVERIFY(inOrder);
            QCOMPARE(read.mid(from), expected.mid(from));
        }
        // A reader told to stop reads no further.
        int calls = 0;
        reader(0, [&](QStringView, qint64) { return ++calls < 3; });
        QVERIFY(calls <= 3);
    }
}

// Every line keeps its own line end through an edit that takes or makes line ends, and
// through its undo (Alt+Backspace) and redo: the saved bytes are the text the edit made, then
// the file as it was, then the edited text again. Places are offsets in the file's text with
// every line end counted as one character; "edit" is a key, "type:" text typed, or "paste:"
// text put over the selection as Cut and Paste do.
void TestTextBuffer::lineEndsSurviveEditsUndoAndRedo_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("expected");
    const QString mixed = QStringLiteral("ab\r\ncd\ne");
    QTest::newRow("Delete from one line into the next") << mixed << 1 << 4 << "Delete"
                                                        << "ad\ne";
    QTest::newRow("Backspace from one line into the next") << mixed << 1 << 4 << "Backspace"
                                                           << "ad\ne";
    QTest::newRow("Delete a whole line") << "a\r\nb\nc" << 2 << 4 << "Delete"
                                         << "a\r\nc";
    QTest::newRow("Delete at a line end") << "a\r\nb\nc" << 1 << 1 << "Delete"
                                          << "ab\nc";
    QTest::newRow("Backspace at a line start") << "a\r\nb\nc" << 2 << 2 << "Backspace"
                                               << "ab\nc";
    QTest::newRow("Ctrl+Delete at a line end") << "a\r\nb c\nd" << 1 << 1 << "Ctrl+Delete"
                                               << "ab c\nd";
    QTest::newRow("Shift+Delete cuts") << mixed << 1 << 4 << "Shift+Delete"
                                       << "ad\ne";
    QTest::newRow("typing over lines") << mixed << 1 << 4 << "type:X"
                                       << "aXd\ne";
    QTest::newRow("cut over three line ends") << "a\rb\nc\r\nd" << 1 << 5 << "paste:"
                                              << "a\r\nd";
    QTest::newRow("paste lines over lines") << mixed << 1 << 4 << "paste:P\nQ"
                                            << "aP\r\nQd\ne";
    QTest::newRow("paste lines into a line") << "a\rbc\nz" << 3 << 3 << "paste:1\r\n2"
                                             << "a\rb1\r2c\nz";
    QTest::newRow("Enter inside a line") << "a\rbc\nz" << 3 << 3 << "Return"
                                         << "a\rb\rc\nz";
    QTest::newRow("Enter at a line end") << "a\r\nb\nc" << 3 << 3 << "Return"
                                         << "a\r\nb\r\n\nc";
    QTest::newRow("Enter at a line start") << "a\r\nb\nc" << 2 << 2 << "Return"
                                           << "a\r\n\r\nb\nc";
    QTest::newRow("Enter over lines") << mixed << 1 << 4 << "Return"
                                      << "a\r\nd\ne";

    // A line long enough to be shown in pieces, between lines with other line ends.
    QString longLine;
    for (int i = 0; i < 3000; ++i)
        longLine += QStringLiteral("<b>x%1</b> ").arg(i);
    const int n = int(longLine.size());
    const QString withLong = QStringLiteral("x\r\n") + longLine + QStringLiteral("\ny\rz");
    QTest::newRow("long line: Enter inside a piece")
        << withLong << 2 + 5000 << 2 + 5000 << "Return"
        << QStringLiteral("x\r\n") + longLine.left(5000) + QStringLiteral("\r\n") + longLine.mid(5000) +
               QStringLiteral("\ny\rz");
    QTest::newRow("long line: Delete across joins and a line end")
        << withLong << 2 + 5000 << 2 + n + 2 << "Delete"
        << QStringLiteral("x\r\n") + longLine.left(5000) + "\rz";
    QTest::newRow("long line: Delete from the line before into it")
        << withLong << 1 << 2 + 20000 << "Delete" << QStringLiteral("x") + longLine.mid(20000) + "\ny\rz";
    QTest::newRow("long line: Backspace after it")
        << withLong << 2 + n + 1 << 2 + n + 1 << "Backspace" << QStringLiteral("x\r\n") + longLine + "y\rz";
    QTest::newRow("long line: paste lines into it")
        << withLong << 2 + 9000 << 2 + 9000 << "paste:1\n2"
        << QStringLiteral("x\r\n") + longLine.left(9000) + QStringLiteral("1\r\n2") + longLine.mid(9000) +
               QStringLiteral("\ny\rz");
    QTest::newRow("long line: pasted into a line with its own end")
        << "a\r\nbc\rd" << 3 << 3 << QStringLiteral("paste:") + longLine
        << QStringLiteral("a\r\nb") + longLine + QStringLiteral("c\rd");
}

void TestTextBuffer::lineEndsSurviveEditsUndoAndRedo()
{
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, edit);
    QFETCH(QString, expected);
    HtmlEdit box;
    setLosslessText(&box, text);
    QTextDocument *doc = box.document();
    const SearchText places(doc);
    QTextCursor cursor(doc);
    cursor.setPosition(places.startInDocument(start));
    cursor.setPosition(end == start ? cursor.position() : places.endInDocument(end), QTextCursor::KeepAnchor);
    box.setTextCursor(cursor);
    if (edit.startsWith(QLatin1String("type:"))) {
        QTest::keyClicks(&box, edit.mid(5));
    } else if (edit.startsWith(QLatin1String("paste:"))) {
        cursor.beginEditBlock();
        insertPlain(cursor, edit.mid(6));
        cursor.endEditBlock();
    } else {
        const QKeyCombination key = QKeySequence::fromString(edit)[0];
        QTest::keyClick(&box, key.key(), key.keyboardModifiers());
    }
    const QByteArray edited = encodeDocument(expected, TextEncoding::Utf8);
    QCOMPARE(losslessBytes(doc, TextEncoding::Utf8), edited);
    QTest::keyClick(&box, Qt::Key_Backspace, Qt::AltModifier);
    QCOMPARE(losslessBytes(doc, TextEncoding::Utf8), encodeDocument(text, TextEncoding::Utf8));
    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(losslessBytes(doc, TextEncoding::Utf8), edited);
    // A second round gives the same.
    QTest::keyClick(&box, Qt::Key_Backspace, Qt::AltModifier);
    QCOMPARE(losslessBytes(doc, TextEncoding::Utf8), encodeDocument(text, TextEncoding::Utf8));
    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(losslessBytes(doc, TextEncoding::Utf8), edited);
}

// A selection across a line end moved to another line as a drop moves it (taken away where it
// was, put in where it is dropped, in one edit the text box keeps line ends through): the
// lines keep their own line ends, also through undo and redo. (A real drag needs a window
// system; the offscreen one has none.)
void TestTextBuffer::lineEndsSurviveAMove()
{
    const QString text = QStringLiteral("ad\r\nX\ne\rf");
    QPlainTextEdit box;
    setLosslessText(&box, text);
    QTextDocument *doc = box.document();
    {
        const LineEndsKept kept(doc, 1, 6);
        QTextCursor selection(doc);
        selection.setPosition(1);
        selection.setPosition(4, QTextCursor::KeepAnchor); // "d", the line end and "X"
        QTextCursor drop(doc);
        drop.setPosition(6); // the end of the line "e"
        const QString moved = selectedPlain(selection);
        selection.removeSelectedText();
        insertPlain(drop, moved);
    }
    const QByteArray moved = QByteArrayLiteral("a\ned\r\nX\rf");
    QCOMPARE(losslessBytes(doc, TextEncoding::Utf8), moved);
    doc->undo();
    QCOMPARE(losslessBytes(doc, TextEncoding::Utf8), encodeDocument(text, TextEncoding::Utf8));
    QVERIFY(!doc->isUndoAvailable());
    doc->redo();
    QCOMPARE(losslessBytes(doc, TextEncoding::Utf8), moved);
}

QTEST_MAIN(TestTextBuffer)
#include "tst_textbuffer.moc"
