// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The find bar at the bottom of a document window: the search field with its options, and
// the replace field when asked for. Typing searches after a short pause, away from the
// user's thread of events; Enter, F3 and the buttons search at once.
#pragma once

#include "documents/text/findreplace.h"

#include <QFutureWatcher>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QToolButton;

namespace quillet {

class HtmlEdit;

class FindBar : public QWidget {
    Q_OBJECT
public:
    explicit FindBar(HtmlEdit *edit, QWidget *parent = nullptr);

    // Shows the bar, with the replace row when replace is true, the selected text (if it is
    // one line) as the search text, and the focus in the search field.
    void open(bool replace);
    // Shows the bar as it was, leaving the focus and the search text alone.
    void reveal();
    // Hides the bar and gives the focus back to the text.
    void close();

    bool replaceShown() const;
    QString message() const;

    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    FindPattern pattern() const;

    QLineEdit *findField = nullptr;
    QLineEdit *replaceField = nullptr;
    QCheckBox *matchCase = nullptr;
    QCheckBox *wholeWords = nullptr;
    QCheckBox *regularExpression = nullptr;
    QPushButton *previousButton = nullptr;
    QPushButton *nextButton = nullptr;
    QPushButton *replaceButton = nullptr;
    QPushButton *replaceAllButton = nullptr;
    // Replace All in every open document window, not only in this one.
    QCheckBox *allDocuments = nullptr;
    QToolButton *closeButton = nullptr;

    // The text boxes of the open document windows (this one's among them or not) that Replace
    // All goes through when allDocuments is checked; without it, this one alone.
    void setOpenDocuments(std::function<QList<HtmlEdit *>()> documents);

    // How long typing pauses before the search runs.
    static constexpr int typingPause = 250;

public slots:
    // Selects the next (previous) match from the caret; false when there is none.
    bool findNext();
    bool findPrevious();
    // Replaces the selected match and selects the next one; without a selected match, only
    // finds the next one.
    void replace();
    // Replaces every match in one undo step (in each open document when allDocuments is
    // checked); the count goes to the bar.
    int replaceAll();

signals:
    // A search typed into the field has been run and its match (if any) selected.
    void searchedAsTyped();

protected:
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    bool find(FindDirection direction);
    // Places the controls for a bar width wide (when apply) and gives the bar's height there.
    int arrange(int width, bool apply);
    // The document's text for the search, made again only after the document changed.
    const SearchText &searchText();
    // The current pattern, or an empty one with its error shown when it is invalid.
    bool usablePattern(FindPattern &pattern);
    void select(TextRange range);
    void showMessage(const QString &text);
    void elideMessage();
    void searchAsTyped();
    void optionsChanged();

    HtmlEdit *edit_;
    std::function<QList<HtmlEdit *>()> openDocuments_;
    QLabel *findLabel_ = nullptr;
    QLabel *replaceLabel_ = nullptr;
    QLabel *message_ = nullptr;
    QString messageText_;      // the message whole
    int messageRevision_ = -1; // the document's revision when it was shown
    QTimer *typingTimer_ = nullptr;
    std::unique_ptr<SearchText> search_;
    int searchRevision_ = -1; // the document's revision that search_ was made from
    unsigned generation_ = 0; // counts searches; a search typed that was overtaken is dropped
    int typedRevision_ = -1;  // the document's revision that the search typed ran on
    QFutureWatcher<FindResult> *typed_ = nullptr;
};

} // namespace quillet
