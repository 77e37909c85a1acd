// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Help for typing HTML by hand in a text box, all of it on typed keys only: "</" gets the name
// of the innermost element left open and '>', a list of the names that can go on what is being
// typed (elements after '<', attributes in a start tag, character references after '&') opens
// at the caret without taking the focus, and the tag the caret is on is highlighted with its
// partner.
#pragma once

#include "documents/text/htmlscan.h"
#include "documents/text/htmlnames.h"

#include <QObject>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>

#include <optional>

class QKeyEvent;
class QListWidget;
class QPlainTextEdit;

namespace quillet {

class TypingAids : public QObject {
    Q_OBJECT
public:
    explicit TypingAids(QPlainTextEdit *edit);

    // Before the text box handles a key: true when the key was the list's (Up, Down, Page Up,
    // Page Down, Return, Tab, Escape while it is shown).
    bool keyBefore(QKeyEvent *e);
    // After the text box has handled a key: closes "</", opens or filters the list.
    void keyAfter(QKeyEvent *e);

    // The completion list (nullptr until first shown) and whether it is shown.
    QListWidget *list() const { return list_; }
    bool listShown() const;
    void closeList();

    // The tag the caret is on and its partner, as highlighted; empty when there is none.
    QList<QTextEdit::ExtraSelection> partnerHighlights() const { return highlights_; }
    // Moves the caret to the '<' of the partner of the tag it is on; false when there is none.
    bool goToPartner();
    // The highlights take on the text box's palette.
    void paletteChanged() { partnerLater(); }

signals:
    // The highlights of the tag and its partner changed.
    void partnerChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    struct Typed {
        HtmlNames::Kind kind;
        QString prefix;   // as typed
        QString element;  // for attributes
    };
    // What is being typed at the caret that the list can go on.
    std::optional<Typed> typedAtCaret() const;
    void showList(const Typed &typed, const QStringList &names);
    void placeList();
    void accept();
    void closeTag();
    // Finds the partner again, after the caret moved or the text changed.
    void partnerLater();
    void searchPartner();
    void setPartner(const std::optional<HtmlTag> &tag, const std::optional<HtmlTag> &partner);
    HtmlScanIndex &index() const;

    // Typing on after "</" was closed: while the keys typed spell what was added, they go over
    // it; a letter or digit that does not puts what was typed in its place. False when the key
    // was not one of these.
    bool typeOver(QKeyEvent *e);

    QPlainTextEdit *edit_;
    QObject *viewport_ = nullptr;
    QListWidget *list_ = nullptr;
    // What the last "</" added, while the caret stands after it and keys may type over it.
    struct Added {
        int start = -1;   // where the added name begins
        QString text;     // the name and '>'
        int matched = 0;  // characters typed over so far
    };
    std::optional<Added> added_;
    bool adding_ = false;
    Typed shownFor_{};
    bool inKey_ = false;

    QTimer partnerTimer_;
    std::optional<HtmlScanIndex::PartnerSearch> search_;
    bool partnerDone_ = false;
    // A text loaded whole: the look-back reads on to its end between keys.
    bool walkToEnd_ = false;
    QList<QTextEdit::ExtraSelection> highlights_;
    // The last move to a partner: from where to where, so the next press goes back.
    int wentFrom_ = -1;
    int wentTo_ = -1;
};

} // namespace quillet
