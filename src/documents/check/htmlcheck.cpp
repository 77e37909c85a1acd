// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The HTML checker over HTML Tidy's library.
#include "htmlcheck.h"

#include <tidy/tidy.h>
#include <tidy/tidybuffio.h>

#include <QByteArray>

#include <algorithm>
#include <cstring>
#include <malloc.h>
#include <memory>
#include <mutex>
#include <pthread.h>

namespace quillet {

namespace {

// Tidy keeps a little global state (its language), so one check runs at a time.
std::mutex tidyLock;

// A tag is marked to its '>' within this many characters; a comment or tag left open is
// marked to the next '<' at most as far.
constexpr int longestMark = 1000;

// The text as Tidy reads it: a LF at each line end, nothing at a join.
struct CheckerText {
    QString text;
    // Where each line of Tidy's starts in text.
    std::vector<int> lineStarts;
    // Where in text each join of the copy was: the document has one more character there.
    std::vector<int> joinsAt;
};

CheckerText prepare(const CheckCopy &copy)
{
    CheckerText out;
    const qsizetype n = copy.text.size();
    out.text.resize(n);
    out.lineStarts.reserve(size_t(n / 40 + 1));
    out.lineStarts.push_back(0);
    const QChar *from = copy.text.constData();
    QChar *to = out.text.data();
    int written = 0;
    auto join = copy.joins.begin();
    auto kept = copy.kept.begin();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = from[i].unicode();
        if (c == 0x2029) {
            while (join != copy.joins.end() && *join < i)
                ++join;
            while (kept != copy.kept.end() && *kept < i)
                ++kept;
            if (join != copy.joins.end() && *join == i) {
                out.joinsAt.push_back(written);
                continue;
            }
            if (kept != copy.kept.end() && *kept == i) {
                to[written++] = QChar(c);
                continue;
            }
            to[written++] = QLatin1Char('\n');
            out.lineStarts.push_back(written);
            continue;
        }
        // Tidy would end its text at a NUL and take a leading U+FEFF for a byte-order mark;
        // a blank keeps the columns as they are.
        if (c == 0 || (c == 0xFEFF && i == 0))
            to[written++] = QLatin1Char(' ');
        else
            to[written++] = from[i];
    }
    out.text.resize(written);
    return out;
}

// The document position of index in the checker's text.
int documentPosition(const CheckerText &t, int index)
{
    return index + int(std::upper_bound(t.joinsAt.begin(), t.joinsAt.end(), index) - t.joinsAt.begin());
}

int lineEndOf(const CheckerText &t, int line)
{
    return size_t(line) < t.lineStarts.size() ? t.lineStarts[size_t(line)] - 1 : int(t.text.size());
}

// The index of Tidy's line and column (both from 1; a column counts code points, a tab as
// one, since the check sets Tidy's tab size to 1).
int indexOf(const CheckerText &t, int line, int column)
{
    if (line < 1)
        return 0;
    if (size_t(line) > t.lineStarts.size())
        return int(t.text.size());
    int i = t.lineStarts[size_t(line - 1)];
    const int end = lineEndOf(t, line);
    const QChar *s = t.text.constData();
    for (int left = column - 1; left > 0 && i < end; --left)
        i += (s[i].isHighSurrogate() && i + 1 < end && s[i + 1].isLowSurrogate()) ? 2 : 1;
    return i;
}

bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'-';
}

// The end of the tag or word at index.
int markEnd(const QString &text, int index)
{
    const int n = int(text.size());
    if (index >= n || text.at(index) == u'\n')
        return index;
    const QChar first = text.at(index);
    if (first == u'<') {
        const int limit = std::min(n, index + longestMark);
        for (int j = index + 1; j < limit; ++j) {
            if (text.at(j) == u'>')
                return j + 1;
            if (text.at(j) == u'<')
                return j;
        }
        // Left open: the rest of the line.
        int j = index + 1;
        while (j < limit && text.at(j) != u'\n')
            ++j;
        return j;
    }
    if (isWordCharacter(first)) {
        int j = index;
        while (j < n && isWordCharacter(text.at(j)))
            ++j;
        return j;
    }
    if (first.isHighSurrogate() && index + 1 < n && text.at(index + 1).isLowSurrogate())
        return index + 2;
    return index + 1;
}

struct Reported {
    int line;
    int column;
    TidyReportLevel level;
    QByteArray key;
    QString message;
};

Bool TIDY_CALL collect(TidyMessage message)
{
    auto *out = static_cast<std::vector<Reported> *>(tidyGetAppData(tidyGetMessageDoc(message)));
    const TidyReportLevel level = tidyGetMessageLevel(message);
    const int line = tidyGetMessageLine(message);
    if (out && line > 0 &&
        (level == TidyWarning || level == TidyError || level == TidyBadDocument || level == TidyFatal)) {
        out->push_back({line, tidyGetMessageColumn(message), level, QByteArray(tidyGetMessageKey(message)),
                        QString::fromUtf8(tidyGetMessagePrefix(message)) +
                            QString::fromUtf8(tidyGetMessage(message))});
    }
    return no; // Tidy prints nothing of its own
}

// Tidy in its reporting mode: nothing is written out, nothing dropped or wrapped for output.
TidyDoc newTidy()
{
    TidyDoc doc = tidyCreate();
    tidyOptSetInt(doc, TidyShowErrors, 100000000);
    tidyOptSetBool(doc, TidyShowWarnings, yes);
    tidyOptSetBool(doc, TidyShowInfo, no);
    tidyOptSetBool(doc, TidyQuiet, yes);
    tidyOptSetInt(doc, TidyTabSize, 1);
    tidyOptSetBool(doc, TidyDropEmptyElems, no);
    tidyOptSetBool(doc, TidyDropEmptyParas, no);
    tidyOptSetBool(doc, TidyMark, no);
    tidySetCharEncoding(doc, "utf8");
    return doc;
}

void runTidy(TidyDoc doc, const QByteArray &utf8)
{
    TidyBuffer input;
    tidyBufInit(&input);
    tidyBufAttach(&input, reinterpret_cast<byte *>(const_cast<char *>(utf8.constData())), uint(utf8.size()));
    if (tidyParseBuffer(doc, &input) >= 0) {
        // Attributes and obsolete elements are told while the tree is looked over.
        tidyCleanAndRepair(doc);
        tidyRunDiagnostics(doc);
    }
    tidyBufDetach(&input);
}

// A check of a larger text leaves much freed memory in the heap; it goes back to the system.
void giveMemoryBack(qsizetype size)
{
    if (size > 64 * 1024)
        malloc_trim(0);
}

bool isAny(const QByteArray &key, std::initializer_list<const char *> keys)
{
    return std::any_of(keys.begin(), keys.end(), [&](const char *k) { return key == k; });
}

// Whether a problem Tidy told is one for this document.
bool counts(const Reported &r, DocumentKind kind)
{
    if (kind.fragment) {
        // A fragment lacks what a whole page has, and says so by being a fragment.
        if (isAny(r.key, {"MISSING_DOCTYPE", "MISSING_TITLE_ELEMENT"}))
            return false;
        if (r.key == "INSERTING_TAG" || r.key == "MISSING_STARTTAG") {
            for (const char *tag : {"<html>", "<head>", "<body>", "<title>"})
                if (r.message.contains(QLatin1String(tag)))
                    return false;
        }
    }
    // The toolbar's own tags and attributes are obsolete in HTML5 only.
    if (!kind.html5 &&
        isAny(r.key, {"REMOVED_HTML5", "BAD_SUMMARY_HTML5", "MISMATCHED_ATTRIBUTE_WARN",
                      "MISMATCHED_ATTRIBUTE_ERROR", "ELEMENT_VERS_MISMATCH_WARN", "ELEMENT_VERS_MISMATCH_ERROR",
                      "OBSOLETE_ELEMENT"}))
        return false;
    return true;
}

} // namespace

CheckCopy CheckCopy::fromLines(const QString &lines)
{
    CheckCopy copy;
    copy.text = lines;
    copy.text.replace(QLatin1Char('\n'), QChar(0x2029));
    return copy;
}

DocumentKind documentKind(const QString &text)
{
    DocumentKind kind;
    const qsizetype doctype = text.indexOf(QLatin1String("<!doctype"), 0, Qt::CaseInsensitive);
    if (doctype >= 0) {
        const qsizetype close = text.indexOf(QLatin1Char('>'), doctype);
        const QString inside =
            text.mid(doctype + 9, close < 0 ? 200 : std::min<qsizetype>(close - doctype - 9, 200))
                .simplified()
                .toLower()
                .replace(QLatin1Char('\''), QLatin1Char('"'));
        kind.html5 = inside == QLatin1String("html") ||
                     inside == QLatin1String("html system \"about:legacy-compat\"");
    }
    bool htmlElement = false;
    for (qsizetype at = text.indexOf(QLatin1String("<html"), 0, Qt::CaseInsensitive); at >= 0 && !htmlElement;
         at = text.indexOf(QLatin1String("<html"), at + 5, Qt::CaseInsensitive)) {
        const QChar next = at + 5 < text.size() ? text.at(at + 5) : QChar(u'>');
        htmlElement = next.isSpace() || next == u'>' || next == u'/' || next == QChar(0x2029);
    }
    kind.fragment = doctype < 0 && !htmlElement;
    return kind;
}

QByteArray checkerInput(const CheckCopy &copy)
{
    return prepare(copy).text.toUtf8();
}

std::vector<HtmlProblem> checkHtml(const CheckCopy &copy)
{
    std::vector<HtmlProblem> problems;
    std::vector<Reported> reported;
    {
        CheckerText t = prepare(copy);
        const QByteArray utf8 = t.text.toUtf8();
        {
            const std::lock_guard<std::mutex> hold(tidyLock);
            TidyDoc doc = newTidy();
            tidySetAppData(doc, &reported);
            tidySetMessageCallback(doc, collect);
            runTidy(doc, utf8);
            tidyRelease(doc);
        }
        const DocumentKind kind = documentKind(t.text);
        problems.reserve(reported.size());
        for (const Reported &r : reported) {
            if (!counts(r, kind))
                continue;
            const int index = indexOf(t, r.line, r.column);
            const int end = markEnd(t.text, index);
            HtmlProblem problem;
            problem.start = documentPosition(t, index);
            problem.end = end > index ? documentPosition(t, end - 1) + 1 : problem.start;
            problem.message = r.message;
            problems.push_back(std::move(problem));
        }
        std::stable_sort(problems.begin(), problems.end(),
                         [](const HtmlProblem &a, const HtmlProblem &b) { return a.start < b.start; });
    }
    reported = {};
    giveMemoryBack(copy.text.size());
    return problems;
}

size_t checkStackSize(const CheckCopy &copy)
{
    // Measured: each nested element takes Tidy's parser under 100 bytes of stack.
    constexpr size_t base = 16 * 1024 * 1024;
    constexpr size_t perTag = 512;
    size_t tags = 0;
    const QChar *s = copy.text.constData();
    const qsizetype n = copy.text.size();
    for (qsizetype i = 0; i + 1 < n; ++i)
        if (s[i] == u'<' && s[i + 1].isLetter())
            ++tags;
    return base + tags * perTag;
}

namespace {

struct BackgroundCheck {
    CheckCopy copy;
    std::function<void(std::vector<HtmlProblem>, bool)> done;
};

void *runBackgroundCheck(void *arg)
{
    std::unique_ptr<BackgroundCheck> job(static_cast<BackgroundCheck *>(arg));
    std::vector<HtmlProblem> problems = checkHtml(job->copy);
    job->copy = CheckCopy();
    job->done(std::move(problems), true);
    return nullptr;
}

} // namespace

void checkHtmlInBackground(CheckCopy copy, std::function<void(std::vector<HtmlProblem>, bool)> done)
{
    const size_t stack = checkStackSize(copy);
    auto job = std::make_unique<BackgroundCheck>(BackgroundCheck{std::move(copy), std::move(done)});
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    pthread_attr_setstacksize(&attributes, stack);
    pthread_t thread;
    const int failed = pthread_create(&thread, &attributes, runBackgroundCheck, job.get());
    pthread_attr_destroy(&attributes);
    if (failed) {
        job->done({}, false);
        return;
    }
    job.release(); // the thread's own now
}

int bareTidyCheck(const QByteArray &utf8)
{
    int told = 0;
    const std::lock_guard<std::mutex> hold(tidyLock);
    TidyDoc doc = newTidy();
    tidySetAppData(doc, &told);
    tidySetMessageCallback(doc, [](TidyMessage message) -> Bool {
        ++*static_cast<int *>(tidyGetAppData(tidyGetMessageDoc(message)));
        return no;
    });
    runTidy(doc, utf8);
    tidyRelease(doc);
    return told;
}

} // namespace quillet
