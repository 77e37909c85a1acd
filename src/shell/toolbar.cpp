// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The toolbar box: its labels, separator lines, hidden image controls and buttons as tables,
// and the buttons' mouse behaviour.
#include "toolbar.h"

#include "appstate.h"
#include "menus.h"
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

// Where a button's picture comes from: a number in ImageList1, or a hidden image control.
struct PictureSource {
    int index;
    const char *control;
    Glyph glyph = Glyph::Blank; // drawn for the button itself when index is 0 and control null
};

constexpr PictureSource list(int index)
{
    return {index, nullptr};
}
constexpr PictureSource control(const char *name)
{
    return {0, name};
}
constexpr PictureSource drawn(Glyph glyph)
{
    return {0, nullptr, glyph};
}

struct ButtonRow {
    const char *name;
    int left;
    PictureSource pressed;
    PictureSource raised;
    const char *caption;
    const char *hint;
    Command command;
};

// Left to right, as they stand on the toolbar.
const ButtonRow buttonTable[] = {
    {"Image6", 75, list(19), list(20), "Document Setup", QT_TRANSLATE_NOOP("Toolbar", "Sets up the document with colors and backgrounds"),
     Command::DocumentSetup},
    {"title", 540, list(23), list(24), "Title", QT_TRANSLATE_NOOP("Toolbar", "Title- Makes the selected text a title"), Command::Title},
    {"horizontal", 1020, list(21), list(22), "Horizontal Rule",
     QT_TRANSLATE_NOOP("Toolbar", "Horizontal Rule - Inserts a large horizontal rule across the HTML page"), Command::HorizontalRule},
    {"linebreak", 1500, list(25), list(26), "Line Break", QT_TRANSLATE_NOOP("Toolbar", "Line Break - Inserts a line break in the page"),
     Command::LineBreak},
    {"parabreak", 1980, list(11), list(12), "Paragraph", QT_TRANSLATE_NOOP("Toolbar", "Paragraph - Makes the selected text a paragraph"),
     Command::Paragraph},
    {"center", 2460, list(13), list(14), "Center", QT_TRANSLATE_NOOP("Toolbar", "Center - Centers the selected text"), Command::Center},
    {"header1", 3120, list(27), list(28), "Header 1", QT_TRANSLATE_NOOP("Toolbar", "Header 1 - Makes the selected text a Header 1 size"),
     Command::Header1},
    {"header2", 3600, list(29), list(30), "Header 2", QT_TRANSLATE_NOOP("Toolbar", "Header 2 - Makes the selected text a Header 2 size"),
     Command::Header2},
    {"header3", 4080, list(31), list(32), "Header 3", QT_TRANSLATE_NOOP("Toolbar", "Header 3 - Makes the selected text a Header 3 size"),
     Command::Header3},
    {"header4", 4545, list(33), list(34), "Header 4", QT_TRANSLATE_NOOP("Toolbar", "Header 4 - Makes the selected text a Header 4 size"),
     Command::Header4},
    {"header5", 5025, list(35), list(36), "Header 5", QT_TRANSLATE_NOOP("Toolbar", "Header 5 - Makes the selected text a Header 5 size"),
     Command::Header5},
    {"bold", 5760, list(37), list(38), "Bold", QT_TRANSLATE_NOOP("Toolbar", "Bold - Makes the selected text bold"), Command::Bold},
    {"italic", 6240, control("italicd"), control("italicu"), "Italic",
     QT_TRANSLATE_NOOP("Toolbar", "Italic - Makes the selected text italic"), Command::Italic},
    {"underline", 6720, list(3), list(4), "Underline", QT_TRANSLATE_NOOP("Toolbar", "Underline - Makes the selected text underlined"),
     Command::Underline},
    {"internetfnc", 7425, control("internetfncd"), control("internetfncu"), "Internet Function",
     QT_TRANSLATE_NOOP("Toolbar", "Internet Function - Makes the selected text a link to another HTML Page (Ctrl + F)"),
     Command::InternetFunction},
    {"inlinegraphic", 7875, list(9), list(10), "Inline Graphic",
     QT_TRANSLATE_NOOP("Toolbar", "Inline Graphic - Inserts an inline graphic to the page."), Command::InlineGraphic},
    {"former", 8355, list(15), list(16), "Forms", QT_TRANSLATE_NOOP("Toolbar", "Forms - Creates and defines forms"), Command::Forms},
    {"lister", 8820, list(17), list(18), "Lists", QT_TRANSLATE_NOOP("Toolbar", "Lists - Create and define lists within the HTML document."),
     Command::Lists},
    {"custom", 9285, list(42), list(41), "Custom Tags", QT_TRANSLATE_NOOP("Toolbar", "Custom Tags - Make and use your own tags"),
     Command::CustomTags},
    // The program's own group, "Editing".
    {"undo", 10020, drawn(Glyph::UndoArrow), drawn(Glyph::UndoArrow), "Undo",
     QT_TRANSLATE_NOOP("Toolbar", "Undo - Takes back the last change  (Alt+Backspace)"), Command::Undo},
    {"redo", 10500, drawn(Glyph::RedoArrow), drawn(Glyph::RedoArrow), "Redo",
     QT_TRANSLATE_NOOP("Toolbar", "Redo - Puts back the change last taken back  (Ctrl+Shift+Z)"), Command::Redo},
    {"find", 10980, drawn(Glyph::Magnifier), drawn(Glyph::Magnifier), "Find",
     QT_TRANSLATE_NOOP("Toolbar", "Find - Finds text in the document  (Ctrl+Shift+F)"), Command::Find},
    {"gotoline", 11460, drawn(Glyph::LineArrow), drawn(Glyph::LineArrow), "Go to Line",
     QT_TRANSLATE_NOOP("Toolbar", "Go to Line - Moves the cursor to a line of the file  (Ctrl+J)"), Command::GoToLine},
    {"linenumbers", 11940, drawn(Glyph::NumberedLines), drawn(Glyph::NumberedLines), "Line Numbers",
     QT_TRANSLATE_NOOP("Toolbar", "Line Numbers - Shows or hides the numbers of the lines  (Ctrl+Shift+L)"), Command::LineNumbers},
    {"preview", 12420, drawn(Glyph::BrowserPage), drawn(Glyph::BrowserPage), "Preview in Browser",
     QT_TRANSLATE_NOOP("Toolbar", "Preview in Browser - Shows the document in the web browser  (F12)"), Command::PreviewInBrowser},
};

// Space between the last button and the readout, and the readout's least width.
constexpr int ReadoutGap = 240;

// The tooltip of a button with the document windows' menu bar in use (documentBar) or the
// main window's: its hint, with the key that bar gives its command, or no key where the bar
// has none. The program's own keys that the main window holds stay in both.
QString toolTipFor(const QString &hint, Command command, bool documentBar)
{
    const auto keyOf = [command](const std::vector<MenuItem> &table) {
        for (const MenuItem &item : table)
            if (item.command == command && *item.shortcut)
                return QKeySequence(QString::fromLatin1(item.shortcut), QKeySequence::PortableText)
                    .toString(QKeySequence::NativeText);
        return QString();
    };
    static const QRegularExpression namedKey(QStringLiteral("\\s*\\((Ctrl|Alt|Shift|F[0-9])[^()]*\\)(?=\\W*$)"));
    if (namedKey.match(hint).hasMatch()) {
        if (documentBar || !keyOf(extraKeyTable()).isEmpty())
            return hint;
        const QString bare = QString(hint).remove(namedKey);
        const QString key = keyOf(mainMenuTable());
        return key.isEmpty() ? bare : bare + QStringLiteral("  (") + key + QLatin1Char(')');
    }
    const QString key = keyOf(documentBar ? documentMenuTable() : mainMenuTable());
    return key.isEmpty() ? hint : hint + QStringLiteral("  (") + key + QLatin1Char(')');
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
    for (const ButtonRow &row : buttonTable) {
        const QString hint = QCoreApplication::translate("Toolbar", row.hint);
        const Command command = row.command;
        auto *button = new PictureButton(
            QString::fromUtf8(row.name), pictureFrom(row.pressed, Face::Pressed),
            pictureFrom(row.raised, Face::Raised), hint, [this, hint] { showStatus_(hint); },
            [this, command] { run_(command); }, this);
        button->setAccessibleName(QString::fromUtf8(row.caption));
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
    for (const ButtonRow &row : buttonTable)
        button(QString::fromUtf8(row.name))->move(twips(row.left) + shiftOf(row.left), twips(ButtonTop) + down);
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
