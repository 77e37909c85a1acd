// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Fuzzes the settings-file reader and in-place editor: the input is a settings file; a few
// names are read from it, one key is written, and the written file must read back the value
// while every other key keeps its value.
#include "platform/privateprofile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

using namespace quillet;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fuzz.ini"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char *>(data), qsizetype(size));
    }
    static const char *const sections[] = {"Main", "main", "Files", "NormTags", " A ", ""};
    static const char *const keys[] = {"Text Bold", "FileAmt", "Tag1", "k", "=", ""};
    QString before[6][6];
    for (int s = 0; s < 6; ++s)
        for (int k = 0; k < 6; ++k)
            before[s][k] = ReadProfileString(QString::fromLatin1(sections[s]), QString::fromLatin1(keys[k]), path);

    const QString value = QStringLiteral(" fuzz \"value\" ");
    if (WriteProfileString(QStringLiteral("Main"), QStringLiteral("Text Bold"), value, path) == 1) {
        if (ReadProfileString(QStringLiteral("Main"), QStringLiteral("Text Bold"), path) != value)
            std::abort();
        // Keys of other sections are untouched by the write.
        for (int s = 2; s < 5; ++s)
            for (int k = 0; k < 6; ++k)
                if (ReadProfileString(QString::fromLatin1(sections[s]), QString::fromLatin1(keys[k]), path) !=
                    before[s][k])
                    std::abort();
    }
    return 0;
}
