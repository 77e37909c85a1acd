// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The toolbar box Picture1: picture buttons in four labelled groups along the top of the main
// window. Each button shows its pressed picture while a mouse button is held on it, puts its
// hint into the status bar on every mouse move, and runs its command on release.
#pragma once

#include "buttonpictures.h"
#include "commands.h"

#include <QWidget>
#include <functional>
#include <utility>
#include <vector>

class QLabel;

namespace quillet {

// An image control: a 32 x 32 picture, painted at the screen's pixel ratio.
class ImageControl : public QWidget {
    Q_OBJECT
public:
    explicit ImageControl(const QString &name, QWidget *parent = nullptr);

    ButtonPicture Picture() const { return picture_; }
    void setPicture(const ButtonPicture &picture);

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    ButtonPicture picture_;
};

// One toolbar button: an image control with the three mouse procedures. Qt's implicit mouse
// grab sends the release to the button that got the press, wherever the pointer is by then.
class PictureButton : public ImageControl {
    Q_OBJECT
public:
    PictureButton(const QString &name, const ButtonPicture &pressed, const ButtonPicture &raised,
                  const QString &hint, std::function<void()> showHint, std::function<void()> run,
                  QWidget *parent = nullptr);

    ButtonPicture pressedPicture() const { return pressed_; }
    ButtonPicture raisedPicture() const { return raised_; }
    QString hint() const { return hint_; }
    // A button for a setting that is on or off shows its pressed picture while on.
    void setOn(bool on);
    bool isOn() const { return on_; }

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    ButtonPicture pressed_;
    ButtonPicture raised_;
    QString hint_;
    std::function<void()> showHint_;
    std::function<void()> run_;
    bool held_ = false;
    bool on_ = false;
};

class ToolbarBox : public QWidget {
    Q_OBJECT
public:
    ToolbarBox(std::function<void(const QString &)> showStatus, std::function<void(Command)> run,
               QWidget *parent = nullptr);

    const ImageList &imageList() const { return imageList_; }
    PictureButton *button(const QString &name) const;
    QList<PictureButton *> buttons() const;

    // The tooltips name the keys of the document windows' menu bar (documentBar) or of the
    // main window's; the document windows' until told.
    void useMenuBar(bool documentBar);

    // The readout at the right end: the active document's line, column, encoding and line end.
    void setReadout(const QString &text);
    QString readout() const;

protected:
    void mouseMoveEvent(QMouseEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    // Places the labels, lines, buttons and readout for the box's font (see toolbar.cpp).
    void fitText();
    void placeReadout();
    // Where the readout shows the count of HTML problems (a click goes to the first); empty
    // while it shows none.
    QRect problemsArea() const;
    int buttonTop_ = 0;
    int baseHeight_ = 0; // the box's height for its font, without a row for the readout
    bool grown_ = false; // the font is larger than the layout's own: the groups grew
    QLabel *readout_ = nullptr;
    std::vector<std::pair<PictureButton *, Command>> commands_; // each button's command
    std::function<void(const QString &)> showStatus_;
    std::function<void(Command)> run_;
    ImageList imageList_; // the image list ImageList1
};

} // namespace quillet
