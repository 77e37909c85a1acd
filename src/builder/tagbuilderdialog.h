// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The tag-builder dialog internetfunc: six frames in two columns (each mode shows some of
// them), OK and Cancel. OK copies every field into the builder results and saves the link
// history; nothing is reset on hiding, so everything carries over to the next use.
#pragma once

#include "history.h"

#include <QDialog>
#include <QHash>
#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace quillet {

struct BuilderResults;

class TagBuilderDialog : public QDialog {
    Q_OBJECT
public:
    // report shows a message to the user (the failed history save).
    TagBuilderDialog(BuilderResults &results, HistoryStore &store,
                     std::function<void(const QString &)> report, QWidget *parent = nullptr);

    QGroupBox *ListBox, *FormBox, *GraphicBox, *DocSetBox, *URLBox, *ElemBox;
    QPushButton *AcceptOptions, *CancelOptions;

    // List frame.
    QRadioButton *stlist, *endlst, *lstitem;
    QGroupBox *typebox;
    QRadioButton *bulist, *numlist;

    // Form frame.
    QRadioButton *formpost, *formget, *FormElement, *endform;

    // Element frame.
    QLabel *elementLabel;
    QRadioButton *checkbx, *radiobut, *textar, *textbox, *submitbut, *resetbut;
    QLabel *namlab, *valab, *butname, *rowlab, *colab;
    QLineEdit *variname, *varival, *rownum, *colnum;

    // Inline graphic frame, also the help panel.
    QLabel *helpLabel;
    QRadioButton *yesborder, *noborder;
    QLabel *altTextLabel;
    QLineEdit *altext;

    // Document setup frame.
    QLabel *backgroundLabel;
    QRadioButton *singleColorOption, *imageFileOption;
    QComboBox *ColorBox;
    QLabel *textColorLabel, *unvisitedLabel, *visitedLabel;
    QComboBox *TextColorBox, *UnVisColorBox, *VisColorBox;

    // URL frame.
    QLabel *protocolLabel, *serverLabel, *directoryLabel, *fileNameLabel;
    QComboBox *ProtocolBox, *ServerName, *DirectoryName, *FileName;

    void AcceptOptions_Click();
    void CancelOptions_Click();
    void ProtocolBox_Click();

    // Runs the panel switching of the option of group that is selected, if one is.
    void runSelectedSwitching(std::initializer_list<QRadioButton *> group);

    // The history list of a box, oldest entry first.
    QStringList historyEntries(HistoryBox box) const;
    QComboBox *historyCombo(HistoryBox box) const;
    // Adds the box's edit text to its history list (on Enter and on OK).
    void RememberEntry(HistoryBox box);

    // Closing by the window frame or system menu ends the use as Cancel does.
    void reject() override;

    // The controls that Tab visits now, in order: the shown frames' controls top to bottom, left
    // column first, then OK and Cancel. An option group is one stop, at its selected option (the
    // first one while none is selected); the arrow keys move within it.
    QList<QWidget *> tabStops() const;

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void nameListFields();
    void build();
    void connectSwitching();
    void LoadHistory();
    void SaveHistory();

    BuilderResults &results_;
    HistoryStore &store_;
    std::function<void(const QString &)> report_;
    bool protocolTyped_ = false;
    QHash<QRadioButton *, std::function<void()>> switching_;
};

} // namespace quillet
