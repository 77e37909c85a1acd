// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The About box Form1: the splash window at start-up, and the About box of the Help menus.
#pragma once

#include "platform/appinfo.h"

#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QTimer;

namespace quillet {

struct AppState;
class MainWindow;

class AboutBox : public QDialog {
    Q_OBJECT
public:
    // With AboutMode 2 the box shows its OK button; otherwise it is the splash, whose timer runs
    // from the moment the box begins loading, and onTick runs when it fires. Form_Load centres it.
    AboutBox(const AppState &state, QWidget *parent = nullptr, std::function<void()> onTick = {});
    ~AboutBox() override;

    bool splashRole() const { return splash_; }

    QLabel *titleLabel = nullptr;
    QLabel *icons[2] = {nullptr, nullptr};
    QLabel *authorLabel = nullptr;
    QPushButton *okButton = nullptr;
    QTimer *splashTimer = nullptr;

public slots:
    void reject() override;

private:
    void Form_Load();
    void splashTimerFired();
    void okClicked();

    bool splash_ = false;
    std::function<void()> onTick_;
};

// The author line shown under the title.
inline const char *const AboutAuthorLine = "By the " QUILLET_TITLE " developers";

// Help, About: AboutMode = 2, the box modal and centred with its OK button; OK brings
// mainWindow to the front.
void showAboutBox(AppState &state, QWidget *mainWindow);

// The start-up: the splash is the first window; its tick creates the main window (whose
// construction runs the load sequence), shows it maximized, opens the files given on the
// command line and closes the splash, which unloads it.
class Startup {
public:
    Startup(AppState &state, QStringList files);
    ~Startup();

    void start();
    // Files a program started later handed over: opened as the command line's are, and the
    // main window comes to the front; before the main window is there, they wait for it.
    void openHandedFiles(const QStringList &files);
    // The splash until it has closed; it is deleted then.
    AboutBox *splash() const { return splash_.data(); }
    MainWindow *mainWindow() const { return main_.get(); }

private:
    void loadMainWindow();

    AppState &state_;
    QStringList files_;
    QPointer<AboutBox> splash_;
    std::unique_ptr<MainWindow> main_;
};

} // namespace quillet
