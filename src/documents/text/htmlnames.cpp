// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The names table, read once from the text the build puts in.
#include "htmlnames.h"

#include <QHash>
#include <QString>

#include <algorithm>

namespace quillet {

extern const char htmlNamesText[];

namespace HtmlNames {

namespace {

bool alphabetical(const QString &a, const QString &b)
{
    const int folded = a.compare(b, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : a < b;
}

struct Table {
    QStringList elements;
    QStringList everyElement; // the attributes of every element
    QHash<QString, QStringList> attributes;
    QStringList references;

    Table()
    {
        enum { None, Elements, Attributes, References } section = None;
        const QStringList lines = QString::fromUtf8(htmlNamesText).split(u'\n');
        for (const QString &raw : lines) {
            const QString line = raw.trimmed();
            if (line.isEmpty() || line.startsWith(u'#'))
                continue;
            if (line == QLatin1String("[elements]")) {
                section = Elements;
            } else if (line == QLatin1String("[attributes]")) {
                section = Attributes;
            } else if (line == QLatin1String("[character references]")) {
                section = References;
            } else if (section == Elements) {
                elements += line.split(u' ', Qt::SkipEmptyParts);
            } else if (section == References) {
                references += line.split(u' ', Qt::SkipEmptyParts);
            } else if (section == Attributes) {
                const qsizetype colon = line.indexOf(u':');
                const QString element = line.left(colon).trimmed();
                const QStringList names = line.mid(colon + 1).split(u' ', Qt::SkipEmptyParts);
                if (element == QLatin1String("*"))
                    everyElement += names;
                else
                    attributes[element] += names;
            }
        }
        std::sort(elements.begin(), elements.end(), alphabetical);
        std::sort(everyElement.begin(), everyElement.end(), alphabetical);
        std::sort(references.begin(), references.end(), alphabetical);
    }
};

const Table &table()
{
    static const Table t;
    return t;
}

} // namespace

const QStringList &elements()
{
    return table().elements;
}

QStringList attributes(QStringView element)
{
    const Table &t = table();
    QStringList names = t.everyElement + t.attributes.value(element.toString().toLower());
    std::sort(names.begin(), names.end(), alphabetical);
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

const QStringList &references()
{
    return table().references;
}

QStringList starting(Kind kind, QStringView prefix, QStringView element)
{
    QStringList found;
    const auto pick = [&](const QStringList &names, Qt::CaseSensitivity cs) {
        for (const QString &name : names) {
            if (name.startsWith(prefix, cs))
                found.append(name);
        }
    };
    switch (kind) {
    case Kind::Element:
        pick(elements(), Qt::CaseInsensitive);
        break;
    case Kind::Attribute:
        pick(attributes(element), Qt::CaseInsensitive);
        break;
    case Kind::Reference:
        pick(references(), Qt::CaseSensitive);
        break;
    }
    return found;
}

bool continuesName(Kind kind, QChar c)
{
    const char16_t u = c.unicode();
    const bool letter = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
    const bool digit = u >= u'0' && u <= u'9';
    return letter || digit || (kind == Kind::Attribute && u == u'-');
}

} // namespace HtmlNames

} // namespace quillet
