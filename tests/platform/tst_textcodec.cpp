// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Tests of the document codec: which bytes count as UTF-8, the Windows-1252 table, numeric
// references for characters the code page lacks, and the byte-exact round trip.
#include "platform/textcodec.h"

#include <QRandomGenerator>
#include <QTest>

#include <iterator>

using namespace quillet;

Q_DECLARE_METATYPE(quillet::TextEncoding)

class TestTextCodec : public QObject {
    Q_OBJECT
private slots:
    void choosesEncodingFromBytes_data();
    void choosesEncodingFromBytes();
    void decodeThenEncodeGivesSameBytes_data();
    void decodeThenEncodeGivesSameBytes();
    void randomBytesSurviveRoundTrip();
    void slicedDecodingMatchesTheWhole();
    void windows1252MapsEveryByteToOneCharacter();
    void unrepresentableCharacterBecomesNumericReference_data();
    void unrepresentableCharacterBecomesNumericReference();
    void utf8DocumentsHoldEveryCharacter();
    void fastEncodersMatchTheWholeTextOnes();
};

void TestTextCodec::choosesEncodingFromBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<TextEncoding>("encoding");
    QTest::addColumn<QString>("text");

    QTest::newRow("empty file") << QByteArray() << TextEncoding::Utf8 << QString();
    QTest::newRow("plain ASCII") << QByteArray("<p>hi</p>\r\n") << TextEncoding::Utf8
                                 << QStringLiteral("<p>hi</p>\r\n");
    QTest::newRow("UTF-8 accents") << QByteArray("caf\xC3\xA9") << TextEncoding::Utf8
                                   << QStringLiteral("caf\u00E9");
    QTest::newRow("UTF-8 four-byte") << QByteArray("\xF0\x9F\x98\x80") << TextEncoding::Utf8
                                     << QString::fromUcs4(U"\U0001F600", 1);
    QTest::newRow("byte-order mark dropped from text")
        << QByteArray("\xEF\xBB\xBFx") << TextEncoding::Utf8Bom << QStringLiteral("x");
    QTest::newRow("only a byte-order mark")
        << QByteArray("\xEF\xBB\xBF") << TextEncoding::Utf8Bom << QString();
    QTest::newRow("second byte-order mark kept as text")
        << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF") << TextEncoding::Utf8Bom << QString(QChar(0xFEFF));
    QTest::newRow("lone continuation byte is 1252")
        << QByteArray("\x80") << TextEncoding::Windows1252 << QString(QChar(0x20AC));
    QTest::newRow("Latin-1 accent is 1252")
        << QByteArray("caf\xE9") << TextEncoding::Windows1252 << QStringLiteral("caf\u00E9");
    QTest::newRow("overlong slash is 1252")
        << QByteArray("\xC0\xAF") << TextEncoding::Windows1252 << QStringLiteral("\u00C0\u00AF");
    QTest::newRow("overlong three-byte is 1252")
        << QByteArray("\xE0\x80\xAF") << TextEncoding::Windows1252 << QStringLiteral("\u00E0\u20AC\u00AF");
    QTest::newRow("encoded surrogate is 1252")
        << QByteArray("\xED\xA0\x80") << TextEncoding::Windows1252 << QStringLiteral("\u00ED\u00A0\u20AC");
    QTest::newRow("above U+10FFFF is 1252") << QByteArray("\xF4\x90\x80\x80") << TextEncoding::Windows1252
                                            << QStringLiteral("\u00F4\u0090\u20AC\u20AC");
    QTest::newRow("truncated sequence at end is 1252")
        << QByteArray("ab\xC3") << TextEncoding::Windows1252 << QStringLiteral("ab\u00C3");
    QTest::newRow("NUL is UTF-8") << QByteArray("a\0b", 3) << TextEncoding::Utf8
                                  << QString(QStringLiteral("a%1b")).arg(QChar(0));
    QTest::newRow("UTF-16LE with its mark") << QByteArray("\xFF\xFE<\0p\0>\0\xE9\0\r\0\n\0", 14)
                                            << TextEncoding::Utf16Le << QStringLiteral("<p>\u00E9\r\n");
    QTest::newRow("UTF-16BE with its mark") << QByteArray("\xFE\xFF\0<\0p\0>\x20\xAC\0\r\0\n", 14)
                                            << TextEncoding::Utf16Be << QStringLiteral("<p>\u20AC\r\n");
    QTest::newRow("UTF-16LE surrogate pair") << QByteArray("\xFF\xFE\x3D\xD8\x00\xDE", 6)
                                             << TextEncoding::Utf16Le << QString::fromUcs4(U"\U0001F600", 1);
    QTest::newRow("UTF-16BE second mark kept as text")
        << QByteArray("\xFE\xFF\xFE\xFF\0x", 6) << TextEncoding::Utf16Be << QStringLiteral("\uFEFFx");
    QTest::newRow("only a UTF-16LE mark") << QByteArray("\xFF\xFE") << TextEncoding::Utf16Le << QString();
    QTest::newRow("UTF-16LE of an odd length is 1252")
        << QByteArray("\xFF\xFE<\0p", 5) << TextEncoding::Windows1252
        << QString(QStringLiteral("\u00FF\u00FE<%1p")).arg(QChar(0));
    QTest::newRow("UTF-16LE lone high surrogate is 1252")
        << QByteArray("\xFF\xFE\x3D\xD8\x41\x00", 6) << TextEncoding::Windows1252
        << QString(QStringLiteral("\u00FF\u00FE=\u00D8A%1")).arg(QChar(0));
    QTest::newRow("UTF-16BE high surrogate at the end is 1252")
        << QByteArray("\xFE\xFF\0a\xD8\x3D", 6) << TextEncoding::Windows1252
        << QString(QStringLiteral("\u00FE\u00FF%1a\u00D8=")).arg(QChar(0));
    QTest::newRow("UTF-16BE lone low surrogate is 1252")
        << QByteArray("\xFE\xFF\xDE\x00", 4) << TextEncoding::Windows1252
        << QString(QStringLiteral("\u00FE\u00FF\u00DE%1")).arg(QChar(0));
}

void TestTextCodec::choosesEncodingFromBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(TextEncoding, encoding);
    QFETCH(QString, text);
    const DecodedText d = decodeDocument(bytes);
    QCOMPARE(d.encoding, encoding);
    QCOMPARE(d.text, text);
}

void TestTextCodec::decodeThenEncodeGivesSameBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("CR LF lines") << QByteArray("a\r\nb\r\n");
    QTest::newRow("mixed line ends, no final one") << QByteArray("a\nb\rc\r\nd\n\re");
    QTest::newRow("NUL bytes") << QByteArray("\0a\0\0", 4);
    QTest::newRow("UTF-8 with mark and CR") << QByteArray("\xEF\xBB\xBF\xC3\xA9\r");
    QTest::newRow("two byte-order marks") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx");
    QTest::newRow("UTF-8 noncharacters") << QByteArray("\xEF\xB7\x90\xEF\xBF\xBE\xEF\xBF\xBF");
    QTest::newRow("UTF-8 line and paragraph separators") << QByteArray("a\xE2\x80\xA8"
                                                                       "b\xE2\x80\xA9");
    QTest::newRow("five undefined 1252 bytes") << QByteArray("\x81\x8D\x8F\x90\x9D");
    QTest::newRow("1252 text with CR LF") << QByteArray("\x93quoted\x94\r\n\xE9t\xE9");
    QTest::newRow("invalid UTF-8 with a valid sequence") << QByteArray("\xC3\xA9\xFF");
    QTest::newRow("overlong NUL") << QByteArray("\xC0\x80");
    QTest::newRow("ampersand hash in 1252") << QByteArray("&#20013;\xFF");
    QTest::newRow("UTF-16LE with CR LF and a pair")
        << QByteArray("\xFF\xFE\x61\0\r\0\n\0\x3D\xD8\x00\xDE\r\0", 14);
    QTest::newRow("UTF-16BE with NUL and mixed line ends") << QByteArray("\xFE\xFF\0\0\0\r\0a\0\n", 10);
    QTest::newRow("broken UTF-16LE: lone low surrogate") << QByteArray("\xFF\xFE\x00\xDC", 4);
    QTest::newRow("broken UTF-16BE: odd length") << QByteArray("\xFE\xFF\0a\0", 5);
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(char(i));
    QTest::newRow("every byte value") << all;
}

void TestTextCodec::decodeThenEncodeGivesSameBytes()
{
    QFETCH(QByteArray, bytes);
    const DecodedText d = decodeDocument(bytes);
    QCOMPARE(encodeDocument(d.text, d.encoding), bytes);
}

void TestTextCodec::randomBytesSurviveRoundTrip()
{
    QRandomGenerator rng(20260101);
    for (int round = 0; round < 2000; ++round) {
        const int size = int(rng.bounded(64));
        QByteArray bytes(size, Qt::Uninitialized);
        // Half the rounds draw from bytes that often form UTF-8 sequences.
        const bool utf8ish = round % 2;
        for (char &c : bytes) {
            if (utf8ish) {
                static const unsigned char pool[] = {'a',  '\r', '\n', 0x00, 0x80, 0x9F, 0xA0,
                                                     0xBF, 0xC0, 0xC2, 0xDF, 0xE0, 0xED, 0xEF,
                                                     0xF0, 0xF4, 0xF5, 0xFF, 0xBB};
                c = char(pool[rng.bounded(int(sizeof pool))]);
            } else {
                c = char(rng.bounded(256));
            }
        }
        const DecodedText d = decodeDocument(bytes);
        QCOMPARE(encodeDocument(d.text, d.encoding), bytes);
    }
}

void TestTextCodec::slicedDecodingMatchesTheWhole()
{
    // Bytes that often form UTF-8 sequences (and break them), cut into the smallest slices.
    static const unsigned char pool[] = {'a',  '\r', '\n', 0x00, 0x80, 0x9F, 0xA0, 0xBF, 0xC0, 0xC2, 0xC3,
                                         0xA9, 0xDF, 0xE0, 0xE2, 0x82, 0xAC, 0xED, 0xEF, 0xF0, 0x9F,
                                         0x98, 0xF4, 0xF5, 0xFF, 0xBB};
    static const char *const valid[] = {"a", "\r\n", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xEF\xBB\xBF"};
    QRandomGenerator rng(20270102);
    for (int round = 0; round < 3000; ++round) {
        // Byte-order marks of UTF-8 and of UTF-16 (either order) before some rounds' bytes.
        static const char *const marks[] = {"\xEF\xBB\xBF", "", "\xFF\xFE", "", "\xFE\xFF", ""};
        QByteArray bytes(marks[round % int(std::size(marks))]);
        const int size = int(rng.bounded(700));
        // Most rounds are valid UTF-8 but for one byte somewhere, or none.
        const bool mostlyValid = round % 4 != 0;
        while (bytes.size() < size)
            bytes += mostlyValid ? QByteArray(valid[rng.bounded(int(std::size(valid)))])
                                 : QByteArray(1, char(pool[rng.bounded(int(sizeof pool))]));
        if (mostlyValid && round % 2 && !bytes.isEmpty())
            bytes[int(rng.bounded(int(bytes.size())))] = char(pool[rng.bounded(int(sizeof pool))]);
        const DecodedText whole = decodeDocument(bytes);
        SliceDecoder decoder(bytes);
        QString text;
        for (;;) {
            const SliceDecoder::Step step = decoder.next(1, text);
            if (step == SliceDecoder::Step::Restarted)
                text.clear();
            if (step == SliceDecoder::Step::Done)
                break;
        }
        QCOMPARE(decoder.encoding(), whole.encoding);
        QCOMPARE(text, whole.text);
    }
}

void TestTextCodec::windows1252MapsEveryByteToOneCharacter()
{
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(char(i));
    all.append('\xFF'); // not UTF-8
    const DecodedText d = decodeDocument(all);
    QCOMPARE(d.encoding, TextEncoding::Windows1252);
    QCOMPARE(d.text.size(), all.size());
    QCOMPARE(d.text.at(0x80), QChar(0x20AC));
    QCOMPARE(d.text.at(0x81), QChar(0x0081));
    QCOMPARE(d.text.at(0x8D), QChar(0x008D));
    QCOMPARE(d.text.at(0x99), QChar(0x2122));
    QCOMPARE(d.text.at(0x9F), QChar(0x0178));
    QCOMPARE(d.text.at(0xA0), QChar(0x00A0));
    QCOMPARE(d.text.at(0xFF), QChar(0x00FF));
}

void TestTextCodec::unrepresentableCharacterBecomesNumericReference_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("CJK character") << QStringLiteral("a\u4E2Db") << QByteArray("a&#20013;b");
    QTest::newRow("character outside the BMP")
        << QString::fromUcs4(U"x\U0001F600", 2) << QByteArray("x&#128512;");
    QTest::newRow("Greek next to 1252 euro") << QStringLiteral("\u03A9\u20AC") << QByteArray("&#937;\x80");
    QTest::newRow("C1 control the code page maps elsewhere")
        << QStringLiteral("\u0080") << QByteArray("&#128;");
    // Long texts are encoded a slice at a time; a pair stays one character across a slice's end.
    QTest::newRow("surrogate pair across a slice")
        << QString(16383, u'a') + QString::fromUcs4(U"\U0001F600b", 2)
        << QByteArray(16383, 'a') + QByteArray("&#128512;b");
    QTest::newRow("lone high surrogate at the end")
        << QString(u'x') + QChar(0xD83D) << QByteArray("x&#55357;");
}

void TestTextCodec::unrepresentableCharacterBecomesNumericReference()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(encodeDocument(text, TextEncoding::Windows1252), bytes);
}

void TestTextCodec::utf8DocumentsHoldEveryCharacter()
{
    const QString text = QString::fromUcs4(U"\u4E2D\U0001F600\u20AC", 3);
    QCOMPARE(encodeDocument(text, TextEncoding::Utf8), text.toUtf8());
    QCOMPARE(encodeDocument(text, TextEncoding::Utf8Bom), QByteArray("\xEF\xBB\xBF") + text.toUtf8());
}

void TestTextCodec::fastEncodersMatchTheWholeTextOnes()
{
    // Random UTF-16 units, ASCII runs, lone surrogate halves and pairs among them.
    QRandomGenerator random(1252);
    QString text;
    for (int i = 0; i < 20000; ++i) {
        const quint32 pick = random.bounded(8u);
        text += pick < 4   ? QChar(char16_t(random.bounded(0x80u)))
                : pick < 6 ? QChar(char16_t(random.bounded(0x10000u)))
                           : QChar(char16_t(0xD800 + random.bounded(0x800u)));
    }
    const auto *s = reinterpret_cast<const char16_t *>(text.constData());
    QByteArray utf8(text.size() * Utf8MostBytes, Qt::Uninitialized);
    utf8.resize(writeUtf8(s, s + text.size(), utf8.data()) - utf8.constData());
    QCOMPARE(utf8, text.toUtf8());
    QByteArray cp1252(text.size() * Windows1252MostBytes, Qt::Uninitialized);
    cp1252.resize(writeWindows1252(s, s + text.size(), cp1252.data()) - cp1252.constData());
    // One character at a time: the code page's byte, or a reference to the code point.
    QByteArray expected;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t u = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            u = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        const int b = windows1252Byte(u);
        expected += b >= 0 ? QByteArray(1, char(b)) : "&#" + QByteArray::number(quint32(u)) + ';';
    }
    QCOMPARE(cp1252, expected);
    QCOMPARE(encodeDocument(text, TextEncoding::Windows1252), expected);
    const QByteArray utf16 = encodeUtf16Le(text);
    QCOMPARE(utf16.size(), text.size() * 2);
    QCOMPARE(decodeUtf16Le(utf16.constData(), utf16.size()), text);
    QCOMPARE(decodeUtf16Le(utf16.constData(), utf16.size() - 1), text.chopped(1)); // a stray byte
    // Big-endian: every unit's two bytes the other way round.
    const QByteArray utf16Be = encodeUtf16Be(text);
    QCOMPARE(utf16Be.size(), utf16.size());
    for (qsizetype i = 0; i < utf16.size(); i += 2)
        QVERIFY(utf16Be[i] == utf16[i + 1] && utf16Be[i + 1] == utf16[i]);
    QCOMPARE(decodeUtf16Be(utf16Be.constData(), utf16Be.size()), text);
    QByteArray fast(text.size() * Utf16MostBytes, Qt::Uninitialized);
    QCOMPARE(writeUtf16Le(s, s + text.size(), fast.data()) - fast.constData(), utf16.size());
    QCOMPARE(fast, utf16);
    QCOMPARE(writeUtf16Be(s, s + text.size(), fast.data()) - fast.constData(), utf16.size());
    QCOMPARE(fast, utf16Be);
    QCOMPARE(encodeDocument(text, TextEncoding::Utf16Le), "\xFF\xFE" + utf16);
    QCOMPARE(encodeDocument(text, TextEncoding::Utf16Be), "\xFE\xFF" + utf16Be);
}

QTEST_GUILESS_MAIN(TestTextCodec)
#include "tst_textcodec.moc"
