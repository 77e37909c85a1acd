// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// A tag command on a selection in a large document: the cost must not grow with the size
// of the document or of the selection.
#include "../../tests/support/fakehost.h"

#include "documents/window/documentwindow.h"
#include "documents/window/htmledit.h"
#include "settings/displaysettings.h"
#include "tags/selection.h"

#include <QApplication>
#include <QTextCursor>
#include <benchmark/benchmark.h>

using namespace quillet;

namespace {

QString makeHtml(qsizetype bytes)
{
    const QString line =
        QStringLiteral("<p>The quick <b>brown</b> fox jumps over the lazy dog &amp; more text.</p>\r\n");
    QString out;
    out.reserve(bytes + line.size());
    while (out.size() < bytes)
        out += line;
    return out;
}

void tagBold(benchmark::State &state, qsizetype bytes, bool wholeSelection)
{
    testing::FakeHost host;
    DisplaySettings display;
    DocumentWindow *doc = NewDocumentWindow(host, display);
    doc->setText(makeHtml(bytes));
    QApplication::processEvents();
    const int middle = doc->txtEdit->document()->characterCount() / 2;
    // The first jump to the middle scrolls there and lays out the lines on screen once.
    QTextCursor warm = doc->txtEdit->textCursor();
    warm.setPosition(middle);
    doc->txtEdit->setTextCursor(warm);
    QApplication::processEvents();
    int step = 0;
    for (auto _ : state) {
        // A word a few lines further on each time, as a user moves through the text.
        const int at = middle + 300 * step++;
        QTextCursor c = doc->txtEdit->textCursor();
        c.setPosition(wholeSelection ? 0 : at);
        c.setPosition(wholeSelection ? doc->txtEdit->document()->characterCount() - 1 : at + 5,
                      QTextCursor::KeepAnchor);
        doc->txtEdit->setTextCursor(c);
        PutFixedTag(host, FixedTag::Bold);
        QApplication::processEvents();
    }
}

} // namespace

BENCHMARK_CAPTURE(tagBold, word_in_1KB, 1024, false)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(tagBold, word_in_1MB, 1 << 20, false)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(tagBold, word_in_50MB, 50 << 20, false)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(tagBold, all_of_1MB, 1 << 20, true)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(tagBold, all_of_50MB, 50 << 20, true)->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
