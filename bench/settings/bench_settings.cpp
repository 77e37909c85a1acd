// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Settings-file speed: a read and a write on a file of 100 keys, and the five writes of the
// options dialog's OK. Every write is its own locked read-modify-write and atomic replace.
// Also how long a group of writes waits when another program holds the lock.
#include "settings/settingsstore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace quillet;

namespace {

// A settings file of 100 keys in five sections, the options keys among them.
QString makeFile(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("quillet.ini"));
    QByteArray text =
        "[Main]\r\nText Bold=1\r\nText Size=8.75\r\nToolbar Visible=1\r\nStatus Bar Visible=1\r\n"
        "[Files]\r\nFileAmt=4\r\n";
    int keys = 5;
    for (const char *section : {"NormTags", "AbnormTags", "Servernames", "Dirnames", "Filenames"}) {
        text += QByteArray("[") + section + "]\r\n";
        for (int i = 0; i < 19 && keys < 100; ++i, ++keys)
            text += "Key" + QByteArray::number(i) + "=<a href=\"http://example.org/" + QByteArray::number(i) +
                    "\">\r\n";
    }
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
        std::abort();
    return path;
}

// Key18 of the file's hundred keys.
const SettingKey<QString> Key18{u"Filenames", u"Key18", u""};

void BM_ReadSetting100Keys(benchmark::State &state)
{
    QTemporaryDir dir;
    SettingsStore settings{makeFile(dir)};
    for (auto _ : state)
        benchmark::DoNotOptimize(settings.ReadSetting(Key18));
}
BENCHMARK(BM_ReadSetting100Keys)->Unit(benchmark::kMicrosecond);

void BM_WriteSetting100Keys(benchmark::State &state)
{
    QTemporaryDir dir;
    SettingsStore settings{makeFile(dir)};
    int n = 0;
    for (auto _ : state) {
        settings.WriteSetting(Key18, QString::number(n++ & 1));
        if (settings.LastWriteResult != 1)
            state.SkipWithError("write failed");
    }
}
BENCHMARK(BM_WriteSetting100Keys)->Unit(benchmark::kMicrosecond);

// The options OK: five writes, the values alternating so that every write changes the file.
void BM_OptionsOkFiveWrites(benchmark::State &state)
{
    QTemporaryDir dir;
    SettingsStore settings{makeFile(dir)};
    int n = 0;
    for (auto _ : state) {
        const QString flag = QString::number(n++ & 1);
        settings.WriteSetting(TextBoldKey, flag);
        settings.WriteSetting(TextSizeKey, flag + QStringLiteral("2"));
        settings.WriteSetting(ToolbarVisibleKey, flag);
        settings.WriteSetting(StatusBarVisibleKey, flag);
        settings.WriteSetting(FileAmtKey, flag);
        if (settings.LastWriteResult != 1)
            state.SkipWithError("write failed");
    }
}
BENCHMARK(BM_OptionsOkFiveWrites)->Unit(benchmark::kMillisecond);

// A group of writes (the options' OK: 5, the link builder's OK: 18) while another program holds
// the settings lock: the group waits once for the lock, at most two seconds, then every write
// fails. Each group starts after the second in which a busy lock is only tried once.
void BM_WritesWithLockHeldElsewhere(benchmark::State &state)
{
    QTemporaryDir dir;
    SettingsStore settings{makeFile(dir)};
    const int other = ::open(QFile::encodeName(dir.filePath(QStringLiteral(".quillet.ini.lock"))).constData(),
                             O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (other < 0 || ::flock(other, LOCK_EX | LOCK_NB) != 0) {
        state.SkipWithError("could not hold the lock");
        return;
    }
    for (auto _ : state) {
        const NumberedSettingKeys<QString> keys{MainSection, u"Key", 0, int(state.range(0)), u""};
        for (int i = 0; i < keys.count; ++i)
            settings.WriteSetting(keys, i, QStringLiteral("1"));
        if (settings.LastWriteResult != 0)
            state.SkipWithError("a write went through the lock");
        state.PauseTiming();
        std::this_thread::sleep_for(std::chrono::milliseconds(1100));
        state.ResumeTiming();
    }
    ::close(other);
}
BENCHMARK(BM_WritesWithLockHeldElsewhere)->Arg(5)->Arg(18)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
