// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Fuzzes the settings-file reader and in-place editor. The input's first two bytes choose a
// write (section, key, value) from small lists of names and values that matter; the rest is
// the settings file. A write that reports success must read back the value written and leave
// every other name of the lists reading as before; a refused or failed write must leave the
// file byte for byte as it was.
#include "platform/privateprofile.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

using namespace quillet;

namespace {

const QString Sections[] = {QStringLiteral("Main"),
                            QStringLiteral("main"),
                            QStringLiteral("Files"),
                            QStringLiteral("NormTags"),
                            QStringLiteral(" A "),
                            QStringLiteral("Fresh"),
                            QString(),
                            QStringLiteral("M]")};
const QString Keys[] = {QStringLiteral("Text Bold"), QStringLiteral("FileAmt"),     QStringLiteral("Tag1"),
                        QStringLiteral("k"),         QStringLiteral("="),           QString(),
                        QStringLiteral("[x"),        QStringLiteral("\uFEFF[Main]")};
const QString Values[] = {QStringLiteral(" fuzz \"value\" "),
                          QString(),
                          QStringLiteral("1"),
                          QStringLiteral("'q'"),
                          QStringLiteral("\"\""),
                          QStringLiteral("a=b[c];d"),
                          QStringLiteral("\x1A"),
                          QString(300, u'L'),
                          QStringLiteral("é€\uFEFF"),
                          QStringLiteral("x\r\n[Evil]")};
constexpr int SectionCount = int(std::size(Sections));
constexpr int KeyCount = int(std::size(Keys));

bool sameAscii(const QString &a, const QString &b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fuzz.ini"));
    const QByteArray file(reinterpret_cast<const char *>(data) + 2, qsizetype(size - 2));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(file);
    }
    const QString &section = Sections[data[0] % SectionCount];
    const QString &key = Keys[(data[0] / SectionCount) % KeyCount];
    const QString &value = Values[data[1] % std::size(Values)];

    QString before[SectionCount][KeyCount];
    for (int s = 0; s < SectionCount; ++s)
        for (int k = 0; k < KeyCount; ++k)
            before[s][k] = ReadProfileString(Sections[s], Keys[k], path);

    if (WriteProfileString(section, key, value, path) != 1) {
        if (contents(path) != file)
            std::abort(); // a refused or failed write changed the file
        return 0;
    }
    if (ReadProfileString(section, key, path) != value)
        std::abort(); // the value does not read back
    for (int s = 0; s < SectionCount; ++s)
        for (int k = 0; k < KeyCount; ++k) {
            if (sameAscii(Sections[s], section) && sameAscii(Keys[k], key))
                continue;
            if (ReadProfileString(Sections[s], Keys[k], path) != before[s][k])
                std::abort(); // another key changed
        }
    return 0;
}
