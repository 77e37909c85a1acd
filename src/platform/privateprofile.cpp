// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The private-profile (INI) file reader and in-place editor. Files from the original 8-bit
// platform read and write as they did there; where its functions lost or corrupted data
// (values cut at 254 characters, names and values that break the file's lines, outer blanks
// and quotes that did not survive a round trip, files rewritten whole) we keep the data.
#include "privateprofile.h"

#include "filereplace.h"
#include "textcodec.h"

#include <QHash>
#include <QList>
#include <QStringDecoder>

namespace quillet {

namespace {

constexpr char16_t CtrlZ = 0x1A;

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// Spaces and tabs at the start; spaces, tabs and ^Z at the end.
QString trimmed(const QString &s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && isBlank(s[b]))
        ++b;
    while (e > b && (isBlank(s[e - 1]) || s[e - 1] == QChar(CtrlZ)))
        --e;
    return s.mid(b, e - b);
}

QString cutAtNul(const QString &s)
{
    const qsizetype nul = s.indexOf(QChar(u'\0'));
    return nul < 0 ? s : s.left(nul);
}

char16_t asciiLower(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
}

// Names match with ASCII letters in any case; every other character must be equal.
bool sameName(const QString &a, const QString &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (asciiLower(a[i].unicode()) != asciiLower(b[i].unicode()))
            return false;
    return true;
}

QString unquoted(const QString &v)
{
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
        return v.mid(1, v.size() - 2);
    return v;
}

enum class Kind { Blank, Header, Comment, Key, Bare };

struct Line {
    qsizetype start = 0;        // byte offset of the line's text
    qsizetype contentEnd = 0;   // byte offset of its line end
    qsizetype end = 0;          // byte offset after its line end
    QString text;               // decoded, line end excluded
    bool inNewEncoding = false; // its bytes are what this program would write for text
    Kind kind = Kind::Blank;
    QString name;     // section name (Header), key name (Key), or trimmed text (Bare)
    QString value;    // Key: the value as read
    int section = -1; // index of the header this line belongs to, -1 before the first one
};

struct Profile {
    QByteArray data;
    bool utf16 = false;
    qsizetype bodyStart = 0;
    qsizetype bodyEnd = 0; // a stray last byte of a UTF-16LE file lies beyond
    QList<Line> lines;
    QByteArray firstLineEnd; // in the file's own bytes; empty when there is none
};

void classify(Line &line)
{
    const QString t = trimmed(line.text);
    if (t.isEmpty()) {
        line.kind = Kind::Blank;
    } else if (t.front() == u'[' && t.contains(u']')) {
        line.kind = Kind::Header;
        line.name = cutAtNul(trimmed(t.mid(1, t.lastIndexOf(u']') - 1)));
    } else if (t.front() == u';') {
        line.kind = Kind::Comment;
    } else if (const qsizetype eq = t.indexOf(u'='); eq >= 0) {
        line.kind = Kind::Key;
        line.name = cutAtNul(trimmed(t.left(eq)));
        line.value = unquoted(cutAtNul(trimmed(t.mid(eq + 1))));
    } else {
        line.kind = Kind::Bare;
        line.name = cutAtNul(t);
    }
}

char16_t unitAt(const QByteArray &d, qsizetype i)
{
    return char16_t(static_cast<unsigned char>(d[i]) | (static_cast<unsigned char>(d[i + 1]) << 8));
}

Profile parse(QByteArray data)
{
    Profile p;
    p.data = std::move(data);
    const QByteArray &d = p.data;
    const QByteArrayView utf16Bom = byteOrderMark(TextEncoding::Utf16Le);
    const QByteArrayView utf8Bom = byteOrderMark(TextEncoding::Utf8Bom);
    p.utf16 = d.startsWith(utf16Bom);
    if (p.utf16)
        p.bodyStart = utf16Bom.size();
    else if (d.startsWith(utf8Bom))
        p.bodyStart = utf8Bom.size();

    const int unit = p.utf16 ? 2 : 1;
    const qsizetype limit = p.utf16 ? d.size() - ((d.size() - p.bodyStart) % 2) : d.size();
    p.bodyEnd = limit;
    auto at = [&](qsizetype i) -> char16_t {
        return p.utf16 ? unitAt(d, i) : char16_t(static_cast<unsigned char>(d[i]));
    };
    qsizetype start = p.bodyStart;
    qsizetype i = start;
    while (start < limit) {
        qsizetype contentEnd = -1, end = -1;
        for (i = start; i < limit; i += unit) {
            const char16_t c = at(i);
            if (c == u'\n') {
                contentEnd = i, end = i + unit;
                break;
            }
            if (c == u'\r') {
                contentEnd = i;
                end = (i + unit < limit && at(i + unit) == u'\n') ? i + 2 * unit : i + unit;
                break;
            }
        }
        if (contentEnd < 0)
            contentEnd = end = limit;
        Line line;
        line.start = start;
        line.contentEnd = contentEnd;
        line.end = end;
        const qsizetype len = contentEnd - start;
        if (p.utf16) {
            line.text = decodeUtf16Le(d.constData() + start, len);
            line.inNewEncoding = true;
        } else if (isStrictUtf8(d.constData() + start, len)) {
            // Not QString::fromUtf8, which drops a mark at the start of each line: a line
            // "<mark>[x]=v" would read as the header [x] and move the keys after it.
            QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
            line.text = utf8(QByteArrayView(d.constData() + start, len));
            line.inNewEncoding = true;
        } else {
            line.text = decodeWindows1252(d.constData() + start, len);
        }
        if (p.firstLineEnd.isEmpty() && end > contentEnd)
            p.firstLineEnd = d.mid(contentEnd, end - contentEnd);
        classify(line);
        p.lines.append(std::move(line));
        start = end;
    }

    int section = -1;
    for (qsizetype k = 0; k < p.lines.size(); ++k) {
        if (p.lines[k].kind == Kind::Header)
            section = int(k);
        p.lines[k].section = section;
    }
    return p;
}

// The header line of the first section of that name; -1 for the lines before any header
// when the name is empty, -2 when there is no such section.
int findSection(const Profile &p, const QString &name)
{
    if (name.isEmpty())
        return -1;
    for (qsizetype k = 0; k < p.lines.size(); ++k)
        if (p.lines[k].kind == Kind::Header && sameName(p.lines[k].name, name))
            return int(k);
    return -2;
}

QByteArray encodeText(const Profile &p, const QString &text)
{
    return p.utf16 ? encodeUtf16Le(text) : text.toUtf8();
}

QByteArray newLineEnd(const Profile &p)
{
    if (!p.firstLineEnd.isEmpty())
        return p.firstLineEnd;
    return encodeText(p, QStringLiteral("\r\n"));
}

bool hasBreakingChar(const QString &s)
{
    return s.contains(u'\r') || s.contains(u'\n') || s.contains(QChar(u'\0'));
}

// A value that reading would change (outer blanks, ^Z or one pair of outer quotes) goes
// inside double quotes, which reading removes again.
QString storedForm(const QString &value)
{
    if (value.isEmpty())
        return value;
    auto outer = [](QChar c) { return isBlank(c) || c == QChar(CtrlZ); };
    const bool quoted = value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
                        value.back() == value.front();
    if (outer(value.front()) || outer(value.back()) || quoted)
        return u'"' + value + u'"';
    return value;
}

// The line's text without the blanks at its ends and around its first "=".
QString normalizedKeyLine(const QString &text)
{
    const QString t = trimmed(text);
    const qsizetype eq = t.indexOf(u'=');
    if (eq < 0)
        return t;
    return trimmed(t.left(eq)) + u'=' + trimmed(t.mid(eq + 1));
}

} // namespace

struct ProfileSnapshot::Data {
    Profile profile;
    // The header found for each section name asked for: an operation asks for a few
    // sections many times, so each is looked for once.
    mutable QHash<QString, int> found;
};

ProfileSnapshot::ProfileSnapshot(const QString &file)
{
    if (std::optional<QByteArray> bytes = readWholeFile(file))
        d_ = std::make_unique<Data>(Data{parse(std::move(*bytes)), {}});
}

ProfileSnapshot::~ProfileSnapshot() = default;
ProfileSnapshot::ProfileSnapshot(ProfileSnapshot &&) noexcept = default;
ProfileSnapshot &ProfileSnapshot::operator=(ProfileSnapshot &&) noexcept = default;

QString ProfileSnapshot::value(const QString &section, const QString &key) const
{
    if (!d_)
        return {};
    const Profile &p = d_->profile;
    const QString name = trimmed(section);
    auto known = d_->found.constFind(name);
    if (known == d_->found.cend())
        known = d_->found.insert(name, findSection(p, name));
    const int header = *known;
    if (header == -2)
        return {};
    const QString wanted = trimmed(key);
    for (qsizetype k = header + 1; k < p.lines.size(); ++k) {
        const Line &line = p.lines[k];
        if (line.kind == Kind::Header)
            break;
        if (line.kind == Kind::Key && sameName(line.name, wanted))
            return line.value;
    }
    return {};
}

QString ReadProfileString(const QString &section, const QString &key, const QString &file)
{
    return ProfileSnapshot(file).value(section, key);
}

int WriteProfileString(const QString &section, const QString &key, const QString &value, const QString &file)
{
    const QString sec = trimmed(section);
    const QString name = trimmed(key);
    if (sec.isEmpty() || hasBreakingChar(sec) || sec.contains(u']'))
        return 0;
    if (name.isEmpty() || hasBreakingChar(name) || name.contains(u'=') || name.front() == u'[' ||
        name.front() == u';')
        return 0;
    if (hasBreakingChar(value))
        return 0;

    const QString target = followLinks(file);
    if (checkWriteAccess(target) == WriteAccess::Refused)
        return 0;
    // Another program that holds the lock for longer than the wait, or a lock file that is no
    // regular file: nothing is written.
    const FileLock lock(target);
    if (!lock.held())
        return 0;
    // Checked again under the lock: another program may have changed the file meanwhile.
    const WriteAccess access = checkWriteAccess(target);
    if (access == WriteAccess::Refused)
        return 0;
    QByteArray bytes;
    if (access == WriteAccess::Existing) {
        std::optional<QByteArray> read = readWholeFile(target);
        if (!read)
            return 0;
        bytes = std::move(*read);
    }
    const Profile p = parse(std::move(bytes));
    const QString stored = storedForm(value);
    QByteArray out = p.data;

    const int header = findSection(p, sec);
    if (header >= 0) {
        qsizetype match = -1, lastKey = header;
        for (qsizetype k = header + 1; k < p.lines.size() && p.lines[k].section == header; ++k) {
            const Line &line = p.lines[k];
            if (line.kind == Kind::Key || line.kind == Kind::Bare) {
                if (match < 0 && sameName(line.name, name))
                    match = k;
            }
            if (line.kind == Kind::Key)
                lastKey = k;
        }
        if (match >= 0) {
            const Line &line = p.lines[match];
            const QString newText = line.name + u'=' + stored;
            if (line.kind == Kind::Key && line.inNewEncoding && normalizedKeyLine(line.text) == newText)
                return 1;
            out.replace(line.start, line.contentEnd - line.start, encodeText(p, newText));
        } else {
            const Line &after = p.lines[lastKey];
            const QByteArray eol = newLineEnd(p);
            QByteArray insert = encodeText(p, name + u'=' + stored) + eol;
            if (after.end == after.contentEnd)
                insert.prepend(eol);
            out.insert(after.end, insert);
        }
    } else {
        const QByteArray eol = newLineEnd(p);
        QByteArray append;
        if (!p.lines.isEmpty() && p.lines.back().end == p.lines.back().contentEnd)
            append += eol;
        append += encodeText(p, u'[' + sec + u']') + eol + encodeText(p, name + u'=' + stored) + eol;
        // Before a stray odd byte of a UTF-16LE file, so that the new lines stay aligned.
        out.insert(p.bodyEnd, append);
    }
    return replaceFileContents(target, out) ? 1 : 0;
}

} // namespace quillet
