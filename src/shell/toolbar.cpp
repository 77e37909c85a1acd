// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The toolbar box: its labels, separator lines, hidden image controls and buttons as tables,
// and the buttons' mouse behaviour.
#include "toolbar.h"

#include "appstate.h"
#include "commands.h"
#include "platform/twips.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QResizeEvent>

#include <algorithm>

namespace quillet {

namespace {

constexpr int ButtonTop = 345;
constexpr int ButtonSide = 480;
constexpr int LabelHeight = 255;
constexpr int LineBottom = 960;

struct LabelRow {
    const char *name;
    int left;
    int top;
    int width;
    const char *text;
};

const LabelRow labelTable[] = {
    {"Label1", 720, 0, 1575, QT_TRANSLATE_NOOP("Toolbar", "Document Structure")},
    {"Label2", 3840, 0, 855, QT_TRANSLATE_NOOP("Toolbar", "Font Sizes")},
    {"Label3", 6000, 0, 855, QT_TRANSLATE_NOOP("Toolbar", "Font Styles")},
    {"Label4", 7695, 30, 1455, QT_TRANSLATE_NOOP("Toolbar", "HTML Functions")},
    {"Label5", 10020, 30, 2880, QT_TRANSLATE_NOOP("Toolbar", "Editing")},
};

struct LineRow {
    const char *name;
    int x;
};

const LineRow lineTable[] = {{"Line1", 3015}, {"Line2", 5640}, {"Line3", 7320}, {"Line4", 9900}};

// The italic and link buttons' pictures, kept in image controls below the box's visible height.
struct HiddenImageRow {
    const char *name;
    int left;
    int top;
    Glyph glyph;
    Face face;
};

const HiddenImageRow hiddenImageTable[] = {
    {"italicd", 3360, 1440, Glyph::SlantedT, Face::Pressed},
    {"italicu", 2040, 1440, Glyph::SlantedT, Face::Raised},
    {"internetfncd", 4320, 1320, Glyph::UpRightArrow, Face::Pressed},
    {"internetfncu", 2760, 1440, Glyph::UpRightArrow, Face::Raised},
};

// Left to right, as they stand on the toolbar: each button's command (whose row gives its name,
// pictures and hint) and its place.
struct ButtonPlace {
    Command command;
    int left;
};

const ButtonPlace buttonTable[] = {
    {Command::DocumentSetup, 75},
    {Command::Title, 540},
    {Command::HorizontalRule, 1020},
    {Command::LineBreak, 1500},
    {Command::Paragraph, 1980},
    {Command::Center, 2460},
    {Command::Header1, 3120},
    {Command::Header2, 3600},
    {Command::Header3, 4080},
    {Command::Header4, 4545},
    {Command::Header5, 5025},
    {Command::Bold, 5760},
    {Command::Italic, 6240},
    {Command::Underline, 6720},
    {Command::InternetFunction, 7425},
    {Command::InlineGraphic, 7875},
    {Command::Forms, 8355},
    {Command::Lists, 8820},
    {Command::CustomTags, 9285},
    // The program's own group, "Editing".
    {Command::Undo, 10020},
    {Command::Redo, 10500},
    {Command::Find, 10980},
    {Command::GoToLine, 11460},
    {Command::LineNumbers, 11940},
    {Command::PreviewInBrowser, 12420},
};

// The row of a placed button's command.
const CommandItem &itemOf(const ButtonPlace &place)
{
    const CommandItem *item = commandItem(place.command);
    Q_ASSERT(item && item->button);
    return *item;
}

// Space between the last button and the readout, and the readout's least width.
constexpr int ReadoutGap = 240;

// The tooltip of a button with the document windows' menu bar in use (documentBar) or the
// main window's: its hint, with the key that bar gives its command, or no key where the bar
// has none. The program's own keys that the main window holds stay in both.
QString toolTipFor(const QString &hint, Command command, bool documentBar)
{
    const CommandItem *item = commandItem(command);
    const auto shown = [](const char *key) {
        return QKeySequence(QString::fromLatin1(key), QKeySequence::PortableText).toString(QKeySequence::NativeText);
    };
    static const QRegularExpression namedKey(QStringLiteral("\\s*\\((Ctrl|Alt|Shift|F[0-9])[^()]*\\)(?=\\W*$)"));
    if (namedKey.match(hint).hasMatch()) {
        if (documentBar || (item->keyPlace == KeyPlace::MainWindow && item->ownKeys[0].key))
            return hint;
        const QString bare = QString(hint).remove(namedKey);
        return *item->mainKey ? bare + QStringLiteral("  (") + shown(item->mainKey) + QLatin1Char(')') : bare;
    }
    const char *key = item->key(documentBar ? MenuBar::Document : MenuBar::Main);
    return *key ? hint + QStringLiteral("  (") + shown(key) + QLatin1Char(')') : hint;
}

// A separator line. It takes no mouse events, so moving over it is moving over the box.
class SeparatorLine : public QWidget {
public:
    SeparatorLine(const QString &name, QWidget *parent) : QWidget(parent)
    {
        setObjectName(name);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Dark));
    }
};

// A picture button as screen readers see it: a button, checked while its setting is on.
class PictureButtonAccessible : public QAccessibleWidget {
public:
    explicit PictureButtonAccessible(PictureButton *button) : QAccessibleWidget(button, QAccessible::Button) {}
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (static_cast<const PictureButton *>(widget())->isOn()) {
            s.checkable = true;
            s.checked = true;
        }
        return s;
    }
};

// Screen readers announce the picture buttons as buttons; they have no action of their own, as
// all they do is the three mouse procedures.
QAccessibleInterface *pictureButtonAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String(PictureButton::staticMetaObject.className()) && object->isWidgetType())
        return new PictureButtonAccessible(static_cast<PictureButton *>(object));
    return nullptr;
}

} // namespace

ImageControl::ImageControl(const QString &name, QWidget *parent) : QWidget(parent)
{
    setObjectName(name);
    setFixedSize(twipsSize(ButtonSide, ButtonSide));
}

void ImageControl::setPicture(const ButtonPicture &picture)
{
    if (picture == picture_)
        return;
    picture_ = picture;
    update();
}

void ImageControl::paintEvent(QPaintEvent *)
{
    if (picture_.isNull())
        return;
    QPainter p(this);
    p.drawImage(QPoint(0, 0), picture_.image(devicePixelRatioF()));
}

PictureButton::PictureButton(const QString &name, const ButtonPicture &pressed, const ButtonPicture &raised,
                             const QString &hint, std::function<void()> showHint, std::function<void()> run,
                             QWidget *parent)
    : ImageControl(name, parent), pressed_(pressed), raised_(raised), hint_(hint),
      showHint_(std::move(showHint)), run_(std::move(run))
{
    setMouseTracking(true);
    setPicture(raised_);
}

void PictureButton::setOn(bool on)
{
    on_ = on;
    if (!held_)
        setPicture(on_ ? pressed_ : raised_);
    QAccessibleStateChangeEvent event(this, [] {
        QAccessible::State state;
        state.checked = true;
        return state;
    }());
    QAccessible::updateAccessibility(&event);
}

void PictureButton::mousePressEvent(QMouseEvent *e)
{
    held_ = true;
    setPicture(pressed_);
    e->accept();
}

void PictureButton::mouseMoveEvent(QMouseEvent *e)
{
    showHint_();
    e->accept();
}

void PictureButton::mouseReleaseEvent(QMouseEvent *e)
{
    e->accept();
    // Only a release that belongs to a press on this button counts; each one runs the command.
    if (!held_)
        return;
    held_ = e->buttons() != Qt::NoButton;
    setPicture(on_ ? pressed_ : raised_);
    // The raised face is on screen before the command runs, even when it opens a dialog.
    repaint();
    run_();
}

ToolbarBox::ToolbarBox(std::function<void(const QString &)> showStatus, std::function<void(Command)> run,
                       QWidget *parent)
    : QWidget(parent), showStatus_(std::move(showStatus)), run_(std::move(run))
{
    static const bool accessibleInstalled = (QAccessible::installFactory(pictureButtonAccessible), true);
    Q_UNUSED(accessibleInstalled);
    setObjectName(QStringLiteral("Picture1"));
    setMouseTracking(true);

    for (const LabelRow &row : labelTable) {
        auto *label = new QLabel(QCoreApplication::translate("Toolbar", row.text), this);
        label->setObjectName(QString::fromUtf8(row.name));
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        // A move over a label is not a move over the box: the status text stays, also while a
        // mouse button is held (such moves would otherwise reach the box).
        label->setAttribute(Qt::WA_NoMousePropagation);
    }

    for (const LineRow &row : lineTable)
        new SeparatorLine(QString::fromUtf8(row.name), this);

    for (const HiddenImageRow &row : hiddenImageTable) {
        auto *image = new ImageControl(QString::fromUtf8(row.name), this);
        image->move(twipsPoint(row.left, row.top));
        image->setPicture(ButtonPicture(row.glyph, row.face));
        image->hide();
    }

    const auto pictureFrom = [this](const PictureSource &source, Face face) {
        if (!source.index && !source.control)
            return ButtonPicture(source.glyph, face);
        if (source.control)
            return findChild<ImageControl *>(QString::fromUtf8(source.control))->Picture();
        return imageList_.ListImages(source.index);
    };
    for (const ButtonPlace &place : buttonTable) {
        const CommandItem &row = itemOf(place);
        const QString hint = QCoreApplication::translate("Toolbar", row.hint);
        const Command command = row.command;
        auto *button = new PictureButton(
            QString::fromUtf8(row.button), pictureFrom(row.pressed, Face::Pressed),
            pictureFrom(row.raised, Face::Raised), hint, [this, hint] { showStatus_(hint); },
            [this, command] { run_(command); }, this);
        button->setAccessibleName(row.plainCaption());
        button->setAccessibleDescription(hint);
        commands_.emplace_back(button, command);
    }
    useMenuBar(true);

    // The readout of the active document's place and kind; moving over it is moving over the box.
    readout_ = new QLabel(this);
    readout_->setObjectName(QStringLiteral("Readout"));
    readout_->setAttribute(Qt::WA_TransparentForMouseEvents);
    readout_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    readout_->setTextFormat(Qt::PlainText);
    fitText();
}

namespace {

// The group (between two separator lines) a place on the box belongs to.
int groupAt(int x)
{
    int group = 0;
    for (const LineRow &line : lineTable)
        if (x >= line.x)
            ++group;
    return group;
}

} // namespace

void ToolbarBox::fitText()
{
    // At the default font every control stands where the tables put it. A larger font widens
    // the group whose label no longer fits (the groups right of it move along) and lowers the
    // buttons under labels that grew taller, so that no text is cut and none overlaps.
    constexpr int groups = int(std::size(lineTable)) + 1;
    int extra[groups] = {};
    const QFontMetrics metrics = fontMetrics();
    for (const LabelRow &row : labelTable) {
        // The room a label has: its group, from one separator line to the next (the last
        // group ends as far right of its label as it begins left of it).
        const int g = groupAt(row.left + row.width / 2);
        const int from = g == 0 ? 0 : lineTable[g - 1].x;
        const int to = g < groups - 1 ? lineTable[g].x : row.left + row.width + (row.left - from);
        const int needed = metrics.size(0, QString::fromUtf8(row.text)).width() + 2 + twips(300);
        extra[g] = std::max(extra[g], needed - twips(to - from));
    }
    int before[groups + 1] = {};
    for (int g = 0; g < groups; ++g)
        before[g + 1] = before[g] + extra[g];
    const auto shiftOf = [&](int x) {
        const int g = groupAt(x);
        return before[g] + extra[g] / 2;
    };
    int labelHeight = twips(LabelHeight);
    for (const LabelRow &row : labelTable)
        labelHeight = std::max(labelHeight, metrics.size(0, QString::fromUtf8(row.text)).height());
    const int down = labelHeight - twips(LabelHeight);

    for (const LabelRow &row : labelTable) {
        auto *label = findChild<QLabel *>(QString::fromUtf8(row.name), Qt::FindDirectChildrenOnly);
        const int g = groupAt(row.left + row.width / 2);
        QRect r(twips(row.left) + shiftOf(row.left + row.width / 2), twips(row.top), twips(row.width), labelHeight);
        const int needed = metrics.size(0, label->text()).width() + 2;
        if (needed > r.width()) {
            r.adjust(-(needed - r.width() + 1) / 2, 0, (needed - r.width()) / 2, 0);
            // A widened group holds its label in its middle, clear of both lines.
            if (extra[g] > 0) {
                const int from = g == 0 ? 0 : twips(lineTable[g - 1].x) + before[g];
                const int to = g < groups - 1 ? twips(lineTable[g].x) + before[g + 1] : from + 2 * needed;
                r.moveLeft((from + to - r.width()) / 2);
            }
        }
        label->setGeometry(r);
    }
    for (const LineRow &row : lineTable)
        findChild<QWidget *>(QString::fromUtf8(row.name), Qt::FindDirectChildrenOnly)
            ->setGeometry(twips(row.x) + before[groupAt(row.x)], 0, 1, twips(LineBottom) + 1 + down);
    for (const ButtonPlace &place : buttonTable)
        button(QString::fromUtf8(itemOf(place).button))->move(twips(place.left) + shiftOf(place.left), twips(ButtonTop) + down);
    buttonTop_ = twips(ButtonTop) + down;
    baseHeight_ = twips(975) + down;
    grown_ = down > 0 || std::any_of(std::begin(extra), std::end(extra), [](int e) { return e > 0; });
    setFixedHeight(baseHeight_);
    placeReadout();
}

void ToolbarBox::changeEvent(QEvent *e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::FontChange)
        fitText();
}

void ToolbarBox::useMenuBar(bool documentBar)
{
    for (const auto &[button, command] : commands_)
        button->setToolTip(toolTipFor(button->hint(), command, documentBar));
}

void ToolbarBox::setReadout(const QString &text)
{
    if (readout_->text() == text)
        return;
    readout_->setText(text);
    placeReadout();
}

QString ToolbarBox::readout() const
{
    return readout_->text();
}

void ToolbarBox::placeReadout()
{
    int left = 0;
    for (const PictureButton *b : buttons())
        left = std::max(left, b->geometry().right() + 1);
    left += twips(ReadoutGap);
    const int wanted = readout_->fontMetrics().horizontalAdvance(readout_->text()) + 8;
    const int height = std::max(twips(ButtonSide), readout_->fontMetrics().height());
    // With a larger font the buttons may leave no room for the readout beside them: it goes on
    // a row of its own below them, at the right, and the box grows by that row.
    if (grown_ && width() - left < wanted + twips(120)) {
        const int x = std::max(twips(120), width() - wanted - twips(120));
        readout_->setGeometry(x, buttonTop_ + twips(ButtonSide), width() - x - twips(120), height);
        setFixedHeight(baseHeight_ + height);
        return;
    }
    if (baseHeight_ > 0 && this->height() != baseHeight_)
        setFixedHeight(baseHeight_);
    const int x = std::max(left, width() - wanted - twips(120));
    readout_->setGeometry(x, buttonTop_, std::max(0, width() - x - twips(120)), height);
}

void ToolbarBox::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    placeReadout();
}

PictureButton *ToolbarBox::button(const QString &name) const
{
    return findChild<PictureButton *>(name, Qt::FindDirectChildrenOnly);
}

QList<PictureButton *> ToolbarBox::buttons() const
{
    return findChildren<PictureButton *>(QString(), Qt::FindDirectChildrenOnly);
}

QRect ToolbarBox::problemsArea() const
{
    // The count of problems ends the readout, as the main window writes it in the user's language.
    QStringList manyParts = QCoreApplication::translate("MainWindow", "%1 problems").split(QLatin1String("%1"));
    for (QString &part : manyParts)
        part = QRegularExpression::escape(part);
    const QString many = manyParts.join(QLatin1String("\\d+"));
    const QRegularExpression count(QStringLiteral("(") +
                                   QRegularExpression::escape(QCoreApplication::translate("MainWindow", "1 problem")) +
                                   QStringLiteral("|") + many + QStringLiteral(")$"));
    const QRegularExpressionMatch match = count.match(readout_->text());
    if (!match.hasMatch())
        return QRect();
    const QRect shown = readout_->geometry();
    const int width = readout_->fontMetrics().horizontalAdvance(match.captured()) + 4;
    return QRect(shown.right() - width, shown.top(), width + 1, shown.height());
}

void ToolbarBox::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton && problemsArea().contains(e->position().toPoint())) {
        e->accept();
        return;
    }
    QWidget::mousePressEvent(e);
}

void ToolbarBox::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton && problemsArea().contains(e->position().toPoint())) {
        e->accept();
        run_(Command::FirstProblem);
        return;
    }
    QWidget::mouseReleaseEvent(e);
}

void ToolbarBox::mouseMoveEvent(QMouseEvent *e)
{
    showStatus_(defaultStatusText());
    e->accept();
}

} // namespace quillet
