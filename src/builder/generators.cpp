// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The tag builder's HTML templates.
#include "generators.h"

namespace quillet {

namespace {

const QChar dq = u'"';

QString quoted(const QString &s)
{
    return dq + s + dq;
}

Wrap after(const QString &text)
{
    return Wrap{QString(), text};
}

} // namespace

QString ComposeURL(const BuilderResults &r)
{
    const QString protocol = r.URLProtocol == QLatin1String("None") ? QString() : r.URLProtocol;
    return protocol + r.URLServer + r.URLDirectory + r.URLFile;
}

QStringList ColourNames()
{
    // Marked for translation: the lists show them in the user's language (context "Colours").
    const char *const names[] = {QT_TRANSLATE_NOOP("Colours", "None - Default"), QT_TRANSLATE_NOOP("Colours", "Blue"),
                                 QT_TRANSLATE_NOOP("Colours", "Green"),          QT_TRANSLATE_NOOP("Colours", "Red"),
                                 QT_TRANSLATE_NOOP("Colours", "Yellow"),         QT_TRANSLATE_NOOP("Colours", "White"),
                                 QT_TRANSLATE_NOOP("Colours", "Black")};
    QStringList list;
    for (const char *name : names)
        list << QString::fromLatin1(name);
    return list;
}

std::optional<QString> ColourTable(const QString &name)
{
    static const struct {
        const char *name;
        const char *code;
    } table[] = {
        {"None - Default", ""}, {"Blue", "#0000FF"},   {"Red", "#FF0000"},   {"White", "#FFFFFF"},
        {"Green", "#00FF00"},   {"Yellow", "#FFFF00"}, {"Black", "#000000"},
    };
    for (const auto &row : table) {
        if (name == QLatin1String(row.name))
            return QString::fromLatin1(row.code);
    }
    return std::nullopt;
}

std::optional<Wrap> TagLink(const BuilderResults &r)
{
    return Wrap{QStringLiteral("<a href=") + quoted(ComposeURL(r)) + u'>', QStringLiteral("</a>")};
}

std::optional<Wrap> TagList(BuilderResults &r)
{
    if (r.ListType == 1)
        r.ListTag = QStringLiteral("ul");
    else if (r.ListType == 2)
        r.ListTag = QStringLiteral("ol");
    switch (r.ListAction) {
    case 1:
        return after(u'<' + r.ListTag + u'>');
    case 2:
        return after(QStringLiteral("</") + r.ListTag + u'>');
    case 3:
        return Wrap{QStringLiteral("<li>"), QString()};
    default:
        return std::nullopt;
    }
}

std::optional<Wrap> TagForm(BuilderResults &r)
{
    switch (r.FormAction) {
    case 1:
    case 2:
        r.FormMethod = quoted(r.FormAction == 1 ? QStringLiteral("post") : QStringLiteral("get"));
        return after(QStringLiteral("<form method=") + r.FormMethod + QStringLiteral(" action=") +
                     quoted(ComposeURL(r)) + u'>');
    case 3:
        return after(QStringLiteral("</form>"));
    case 4:
        break;
    default:
        return std::nullopt;
    }
    const QString name = quoted(r.ElementName);
    const QString value = quoted(r.ElementValue);
    switch (r.ElementType) {
    case 1:
        return after(QStringLiteral("<input type=checkbox name=") + name + QStringLiteral(" value=") + value +
                     u'>');
    case 2:
        return after(QStringLiteral("<input type=radio name=") + name + QStringLiteral(" value=") + value +
                     u'>');
    case 3:
        return after(QStringLiteral("<textarea name=") + name + QStringLiteral(" rows=") + r.TextAreaRows +
                     QStringLiteral(" cols=") + r.TextAreaCols + QStringLiteral("></textarea>"));
    case 4:
        return after(QStringLiteral("<input name=") + name + u'>');
    case 5:
        return after(QStringLiteral("<input type=submit value=") + value + u'>');
    case 6:
        return after(QStringLiteral("<input type=reset value=") + value + u'>');
    default:
        return std::nullopt;
    }
}

std::optional<Wrap> TagImage(const BuilderResults &r)
{
    const QString tag =
        QStringLiteral("<img src=") + quoted(ComposeURL(r)) + QStringLiteral(" alt=") + quoted(r.AltText);
    switch (r.BorderChoice) {
    case 1:
        return after(tag + u'>');
    case 2:
        return after(tag + QStringLiteral(" border=0>"));
    default:
        return std::nullopt;
    }
}

std::optional<Wrap> TagBody(const BuilderResults &r)
{
    QString background;
    switch (r.BackgroundKind) {
    case 1:
        background = QStringLiteral("bgcolor=") + r.BackgroundColor;
        break;
    case 2:
        background = QStringLiteral("background=") + quoted(ComposeURL(r));
        break;
    default:
        return std::nullopt;
    }
    return after(QStringLiteral("<body ") + background + QStringLiteral(" text=") + r.TextColor +
                 QStringLiteral(" link=") + r.LinkColor + QStringLiteral(" vlink=") + r.VisitedLinkColor +
                 u'>');
}

} // namespace quillet
