// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// profiledriver: runs a file of settings-file operations (READ, WRITE, PUT, DUMP, ATTR,
// DELETE, FILE, SYMLINK, CHMODDIR) against the INI layer in the current folder and prints
// each operation with its result, so that whole cases can be compared with expected output.
// Usage: profiledriver [OPS-FILE]   (reads the operations from standard input without one)
#include "platform/privateprofile.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <cstdio>
#include <fcntl.h>
#include <iostream>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using quillet::ReadProfileString;
using quillet::WriteProfileString;

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The op name and its string arguments; nothing when the line is not well formed.
struct Op {
    QByteArray name;
    QList<QByteArray> args;
};

std::optional<Op> parseOp(const QByteArray &line)
{
    Op op;
    qsizetype i = 0;
    while (i < line.size() && !isBlank(line[i]))
        op.name += line[i++];
    for (;;) {
        while (i < line.size() && isBlank(line[i]))
            ++i;
        if (i == line.size())
            return op;
        if (line[i] != '"')
            return std::nullopt;
        ++i;
        QByteArray arg;
        bool closed = false;
        while (i < line.size()) {
            const char c = line[i++];
            if (c == '"') {
                closed = true;
                break;
            }
            if (c != '\\') {
                arg += c;
                continue;
            }
            if (i == line.size())
                return std::nullopt;
            const char e = line[i++];
            switch (e) {
            case '\\':
                arg += '\\';
                break;
            case '"':
                arg += '"';
                break;
            case 't':
                arg += '\t';
                break;
            case 'r':
                arg += '\r';
                break;
            case 'n':
                arg += '\n';
                break;
            case '0':
                arg += '\0';
                break;
            case 'x': {
                if (i + 2 > line.size())
                    return std::nullopt;
                const int hi = hexDigit(line[i]), lo = hexDigit(line[i + 1]);
                if (hi < 0 || lo < 0)
                    return std::nullopt;
                arg += char(hi * 16 + lo);
                i += 2;
                break;
            }
            default:
                return std::nullopt;
            }
        }
        if (!closed || (i < line.size() && !isBlank(line[i])))
            return std::nullopt;
        op.args.append(arg);
    }
}

QByteArray quoted(const QByteArray &bytes)
{
    QByteArray out = "\"";
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        case 0:
            out += "\\0";
            break;
        default:
            if (c >= 0x20 && c <= 0x7E) {
                out += char(c);
            } else {
                static const char digits[] = "0123456789ABCDEF";
                out += "\\x";
                out += digits[c >> 4];
                out += digits[c & 15];
            }
        }
    }
    return out + '"';
}

std::optional<QString> utf8Text(const QByteArray &bytes)
{
    const QString text = QString::fromUtf8(bytes);
    if (text.toUtf8() != bytes)
        return std::nullopt;
    return text;
}

bool validName(const QByteArray &name)
{
    return !name.isEmpty() && !name.startsWith('/') && !name.contains('\0');
}

class Driver {
public:
    explicit Driver(QByteArray startDir) : start_(std::move(startDir)), file_(start_ + "/test.ini") {}

    QByteArray run(const Op &op);
    QByteArray dump() const;

private:
    QByteArray start_;
    QByteArray file_;
};

QByteArray Driver::dump() const
{
    struct stat st;
    if (::stat(file_.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return "file=ABSENT";
    QFile f(QFile::decodeName(file_));
    if (!f.open(QIODevice::ReadOnly))
        return "file=ABSENT";
    const QByteArray bytes = f.readAll();
    return "file.size=" + QByteArray::number(bytes.size()) + " file=" + quoted(bytes);
}

QByteArray Driver::run(const Op &op)
{
    const QByteArray &name = op.name;
    const auto argc = op.args.size();
    const QString path = QFile::decodeName(file_);
    auto okOrFailed = [](bool ok) { return QByteArray(ok ? "ok" : "failed"); };
    const QByteArray syntax = "SYNTAX ERROR";

    if (name == "READ" && argc == 2) {
        const auto sec = utf8Text(op.args[0]), key = utf8Text(op.args[1]);
        if (!sec || !key)
            return syntax;
        return "value=" + quoted(ReadProfileString(*sec, *key, path).toUtf8());
    }
    if (name == "WRITE" && argc == 3) {
        const auto sec = utf8Text(op.args[0]), key = utf8Text(op.args[1]), value = utf8Text(op.args[2]);
        if (!sec || !key || !value)
            return syntax;
        return "result=" + QByteArray::number(WriteProfileString(*sec, *key, *value, path));
    }
    if (name == "PUT" && argc == 1) {
        const int fd = ::open(file_.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd < 0)
            return okOrFailed(false);
        const QByteArray &bytes = op.args[0];
        const bool ok = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
        return okOrFailed((::close(fd) == 0) && ok);
    }
    if (name == "DUMP" && argc == 0)
        return dump();
    if (name == "ATTR" && argc == 1) {
        const QByteArray &what = op.args[0];
        if (what != "readonly" && what != "normal")
            return syntax;
        struct stat st;
        if (::stat(file_.constData(), &st) != 0)
            return okOrFailed(false);
        const mode_t mode =
            what == "readonly" ? (st.st_mode & 07777 & ~mode_t(0222)) : ((st.st_mode & 07777) | S_IWUSR);
        return okOrFailed(::chmod(file_.constData(), mode) == 0);
    }
    if (name == "DELETE" && argc == 0)
        return okOrFailed(::unlink(file_.constData()) == 0);
    if (name == "FILE" && argc == 1) {
        if (!validName(op.args[0]))
            return syntax;
        file_ = start_ + '/' + op.args[0];
        return "ok";
    }
    if (name == "SYMLINK" && argc == 2) {
        if (!validName(op.args[0]) || op.args[1].isEmpty() || op.args[1].contains('\0'))
            return syntax;
        const QByteArray link = start_ + '/' + op.args[0];
        return okOrFailed(::symlink(op.args[1].constData(), link.constData()) == 0);
    }
    if (name == "CHMODDIR" && argc == 1) {
        const QByteArray &mode = op.args[0];
        if (mode.size() < 3 || mode.size() > 4)
            return syntax;
        for (const char c : mode)
            if (c < '0' || c > '7')
                return syntax;
        const qsizetype slash = file_.lastIndexOf('/');
        const QByteArray dir = slash <= 0 ? QByteArray("/") : file_.left(slash);
        return okOrFailed(::chmod(dir.constData(), mode_t(mode.toUInt(nullptr, 8))) == 0);
    }
    return syntax;
}

QByteArray readAllInput(int argc, char **argv)
{
    if (argc > 1) {
        QFile f(QFile::decodeName(argv[argc - 1]));
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "profiledriver: cannot read %s\n", argv[argc - 1]);
            std::exit(2);
        }
        return f.readAll();
    }
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly))
        return {};
    return in.readAll();
}

} // namespace

int main(int argc, char **argv)
{
    const QByteArray input = readAllInput(argc, argv);
    char cwd[4096];
    if (!::getcwd(cwd, sizeof cwd)) {
        std::perror("profiledriver: getcwd");
        return 2;
    }
    Driver driver{QByteArray(cwd)};
    QByteArray out;
    for (QByteArray line : input.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        qsizetype b = 0;
        while (b < line.size() && isBlank(line[b]))
            ++b;
        line = line.mid(b);
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        out += "> " + line + '\n';
        const std::optional<Op> op = parseOp(line);
        out += (op ? driver.run(*op) : QByteArray("SYNTAX ERROR")) + '\n';
    }
    out += "END\n" + driver.dump() + '\n';
    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
    return 0;
}
