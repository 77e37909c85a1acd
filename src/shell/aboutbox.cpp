// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The About box, its splash role at start-up, and the start-up sequence it drives.
#include "aboutbox.h"

#include "appstate.h"
#include "mainwindow.h"
#include "programicon.h"
#include "platform/twips.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace quillet {

namespace {

QFont titleFont()
{
    // Times New Roman is rarely installed on Linux; the metric-compatible and the common
    // serif faces stand in for it, and the style hint catches any other serif.
    QFont font;
    font.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"),
                      QStringLiteral("Tinos"), QStringLiteral("DejaVu Serif")});
    font.setStyleHint(QFont::Serif);
    font.setPointSizeF(15.75);
    font.setWeight(QFont::Normal);
    return font;
}

} // namespace

AboutBox::AboutBox(const AppState &state, QWidget *parent, std::function<void()> onTick)
    : QDialog(parent), splash_(state.AboutMode != 2), onTick_(std::move(onTick))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("About HTML Quillet"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(twipsSize(4455, 3150));

    Label1 = new QLabel(QStringLiteral("HTML Quillet 4.0 32bit"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(twipsRect(600, 240, 3255, 375));
    Label1->setFont(titleFont());
    Label1->setAlignment(Qt::AlignCenter);

    const QPixmap icon = programIconPixmap(twips(480));
    const int iconLeft[2] = {120, 3840};
    for (int i = 0; i < 2; ++i) {
        Image1[i] = new QLabel(this);
        Image1[i]->setObjectName(QStringLiteral("Image1_%1").arg(i));
        Image1[i]->setGeometry(twipsRect(iconLeft[i], 720, 480, 480));
        Image1[i]->setPixmap(icon);
    }

    Label2 = new QLabel(QString::fromUtf8(AboutAuthorLine), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(twipsRect(120, 1395, 4335, 375));
    QFont authorFont = Label2->font();
    authorFont.setPointSizeF(9.75);
    authorFont.setBold(true);
    Label2->setFont(authorFont);
    Label2->setAlignment(Qt::AlignCenter);

    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(twipsRect(1080, 2520, 2415, 375));
    Command1->setAutoDefault(true);
    Command1->setDefault(true);
    Command1->hide();
    connect(Command1, &QPushButton::clicked, this, &AboutBox::Command1_Click);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(50);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &AboutBox::Timer1_Timer);

    Form_Load();
}

AboutBox::~AboutBox() = default;

void AboutBox::Form_Load()
{
    const QWidget *anchor = parentWidget() ? parentWidget()->window() : nullptr;
    QScreen *screen = anchor && anchor->screen() ? anchor->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->geometry();
        move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
    }
    if (!splash_)
        Command1->show();
    else
        Timer1->start();
}

void AboutBox::Timer1_Timer()
{
    if (onTick_)
        onTick_();
    close();
}

void AboutBox::Command1_Click()
{
    accept();
    if (QWidget *main = parentWidget() ? parentWidget()->window() : nullptr) {
        main->show();
        main->raise();
        main->activateWindow();
    }
}

void AboutBox::reject()
{
    // Escape or the close button on the splash would end the program before the main window
    // exists; the splash goes away on its own with the tick.
    if (splash_ && Timer1->isActive())
        return;
    QDialog::reject();
}

void showAboutBox(AppState &state, QWidget *mainWindow)
{
    state.AboutMode = 2;
    AboutBox box(state, mainWindow);
    box.exec();
}

Startup::Startup(AppState &state, QStringList files) : state_(state), files_(std::move(files)) {}

Startup::~Startup() = default;

void Startup::start()
{
    splash_ = std::make_unique<AboutBox>(state_, nullptr, [this] { loadMainWindow(); });
    splash_->show();
}

void Startup::loadMainWindow()
{
    main_ = std::make_unique<MainWindow>(state_);
    main_->showMaximized();
    main_->openFiles(files_);
}

} // namespace quillet
