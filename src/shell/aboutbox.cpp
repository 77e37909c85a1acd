// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The About box, its splash role at start-up, and the start-up sequence it drives.
#include "aboutbox.h"

#include "appstate.h"
#include "mainwindow.h"
#include "platform/twips.h"
#include "programicon.h"
#include "settings/windowplace.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace quillet {

namespace {

// Times New Roman is rarely installed on Linux; its metric-compatible clones stand in for it,
// and the style hint catches any other serif. A wider stand-in would cut the title off at the
// label's fixed width, so then the size steps down until the title fits.
QFont titleFont(const QString &text, int width)
{
    QFont font;
    font.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"),
                      QStringLiteral("Tinos"), QStringLiteral("Nimbus Roman"),
                      QStringLiteral("TeX Gyre Termes"), QStringLiteral("Times")});
    font.setStyleHint(QFont::Serif);
    font.setWeight(QFont::Normal);
    for (qreal size = 15.75; size >= 8; size -= 0.25) {
        font.setPointSizeF(size);
        if (QFontMetrics(font).horizontalAdvance(text) <= width)
            break;
    }
    return font;
}

} // namespace

AboutBox::AboutBox(const AppState &state, QWidget *parent, std::function<void()> onTick)
    : QDialog(parent), splash_(state.AboutMode != 2), onTick_(std::move(onTick))
{
    setObjectName(QStringLiteral("Form1"));
    // The splash's 50 ms count from the moment the box starts loading: the first fonts and
    // the style, which its controls bring in, are made while the main window waits anyway.
    splashTimer = new QTimer(this);
    splashTimer->setObjectName(QStringLiteral("Timer1"));
    splashTimer->setInterval(50);
    splashTimer->setSingleShot(true);
    connect(splashTimer, &QTimer::timeout, this, &AboutBox::splashTimerFired);
    if (splash_)
        splashTimer->start();
    setWindowTitle(QCoreApplication::translate("AboutBox", "About %1").arg(QLatin1String(AppTitle)));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(twipsSize(4455, 3150));

    titleLabel = new QLabel(QCoreApplication::translate("AboutBox", "%1 %2 32bit").arg(QLatin1String(AppTitle), QLatin1String(AppVersion)), this);
    titleLabel->setObjectName(QStringLiteral("Label1"));
    titleLabel->setGeometry(twipsRect(600, 240, 3255, 375));
    titleLabel->setFont(titleFont(titleLabel->text(), titleLabel->width()));
    titleLabel->setAlignment(Qt::AlignCenter);

    // Drawn for the screen's pixel ratio, so that it stays sharp when the desktop is scaled.
    const QPixmap icon = programIconPixmap(twips(480), devicePixelRatioF());
    const int iconLeft[2] = {120, 3840};
    for (int i = 0; i < 2; ++i) {
        icons[i] = new QLabel(this);
        icons[i]->setObjectName(QStringLiteral("Image1_%1").arg(i));
        icons[i]->setGeometry(twipsRect(iconLeft[i], 720, 480, 480));
        icons[i]->setPixmap(icon);
    }

    authorLabel = new QLabel(QCoreApplication::translate("AboutBox", "By the %1 developers").arg(QLatin1String(AppTitle)), this);
    authorLabel->setObjectName(QStringLiteral("Label2"));
    authorLabel->setGeometry(twipsRect(120, 1395, 4335, 375));
    QFont authorFont = authorLabel->font();
    authorFont.setPointSizeF(9.75);
    authorFont.setBold(true);
    authorLabel->setFont(authorFont);
    authorLabel->setAlignment(Qt::AlignCenter);

    okButton = new QPushButton(QCoreApplication::translate("AboutBox", "OK"), this);
    okButton->setObjectName(QStringLiteral("Command1"));
    okButton->setGeometry(twipsRect(1080, 2520, 2415, 375));
    okButton->setAutoDefault(true);
    okButton->setDefault(true);
    okButton->hide();
    connect(okButton, &QPushButton::clicked, this, &AboutBox::okClicked);

    // A desktop font larger than the default (9 points) makes the box and its texts that much
    // larger, so that its author line is never smaller than the desktop's text. The icons are
    // drawn again at their new size.
    const qreal scale = std::max<qreal>(1.0, QFontInfo(font()).pointSizeF() / 9.0);
    if (scale > 1.0) {
        for (QWidget *w : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            const QRect r = w->geometry();
            w->setGeometry(qRound(r.x() * scale), qRound(r.y() * scale), qRound(r.width() * scale),
                           qRound(r.height() * scale));
        }
        // The title and the author line have fonts of their own; the rest use the desktop's.
        for (QLabel *label : {titleLabel, authorLabel}) {
            QFont f = label->font();
            f.setPointSizeF(f.pointSizeF() * scale);
            label->setFont(f);
        }
        for (QLabel *image : icons)
            image->setPixmap(programIconPixmap(image->width(), devicePixelRatioF()));
        setFixedSize(size() * scale);
    }

    Form_Load();
}

AboutBox::~AboutBox() = default;

void AboutBox::Form_Load()
{
    centreOnScreen(this);
    if (!splash_)
        okButton->show();
}

void AboutBox::splashTimerFired()
{
    if (onTick_)
        onTick_();
    close();
}

void AboutBox::okClicked()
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
    if (splash_ && splashTimer->isActive())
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

Startup::~Startup()
{
    delete splash_.data();
}

void Startup::start()
{
    splash_ = new AboutBox(state_, nullptr, [this] { loadMainWindow(); });
    splash_->setAttribute(Qt::WA_DeleteOnClose);
    // Drawn while the splash's timer runs; the box is not on the screen yet, so it shows
    // with the icon too.
    QApplication::setWindowIcon(programIcon());
    splash_->show();
}

void Startup::openHandedFiles(const QStringList &files)
{
    if (!main_) {
        files_ += files;
        return;
    }
    main_->openCommandLineFiles(files);
    main_->comeToFront();
}

void Startup::loadMainWindow()
{
    main_ = std::make_unique<MainWindow>(state_);
    main_->showMaximized();
    main_->startRecovery();
    main_->recentFiles() = RecentFiles(RecentFiles::defaultFile());
    main_->openCommandLineFiles(files_);
}

} // namespace quillet
