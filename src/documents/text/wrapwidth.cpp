// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// A new wrap width for a large plain text document without laying out all of it at once.
#include "wrapwidth.h"

#include <QPlainTextDocumentLayout>
#include <QTextDocument>

#if defined(QUILLET_DIRECT_TEXT) && __has_include(<private/qabstracttextdocumentlayout_p.h>)
#include <private/qabstracttextdocumentlayout_p.h>
#include <private/qobject_p.h>
#define QUILLET_LAZY_WRAP 1
#endif

namespace quillet {

#ifdef QUILLET_LAZY_WRAP

namespace {

// The first members of QPlainTextDocumentLayout's private part (qplaintextedit.cpp, Qt 6):
// the width it wraps at and the widest line's width. Read only after a check that they are
// what the layout's public frameBoundingRect() reports.
struct PlainLayoutPrivate : QAbstractTextDocumentLayoutPrivate {
    qreal width;
    qreal maximumWidth;
};

} // namespace

// The private part is QPlainTextDocumentLayout's own, whose first members the struct above
// names: the undefined-behaviour checker's type check of that cast is off here.
__attribute__((no_sanitize("vptr"))) bool setWrapWidthLazily(QTextDocument *document, qreal width)
{
    auto *layout = qobject_cast<QPlainTextDocumentLayout *>(document->documentLayout());
    if (!layout)
        return false;
    auto *d = static_cast<PlainLayoutPrivate *>(
        static_cast<QAbstractTextDocumentLayoutPrivate *>(QObjectPrivate::get(layout)));
    // frameBoundingRect() is (0, 0, max(width, maximumWidth), INT_MAX).
    const auto reported = [layout] { return layout->frameBoundingRect(nullptr).width(); };
    if (!(d->width >= 0 && d->maximumWidth >= 0 && reported() == std::max(d->width, d->maximumWidth)))
        return false;
    if (d->width == width)
        return true;
    const qreal oldWidth = d->width;
    const qreal oldMaximum = d->maximumWidth;
    d->width = d->maximumWidth = width;
    if (reported() != width) {
        d->width = oldWidth;
        d->maximumWidth = oldMaximum;
        return false;
    }
    // The layout clears the text layouts of blocks laid out so far (it makes none) and asks
    // for a repaint; the blocks shown are laid out at the new width as they are painted.
    document->markContentsDirty(0, document->characterCount());
    return true;
}

#else

bool setWrapWidthLazily(QTextDocument *, qreal)
{
    return false;
}

#endif

} // namespace quillet
