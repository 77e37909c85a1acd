// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The modified mark on document windows' icons.
#include "modifiedmark.h"

#include "programicon.h"
#include "documents/window/documentwindow.h"
#include "documents/window/htmledit.h"

#include <QMdiSubWindow>
#include <QPainter>
#include <QTextDocument>
#include <QTimer>

namespace quillet {

namespace {

// Longer than the child window's own pause after a resize (200 ms).
constexpr int QuietAfterResize = 250;

QPixmap markedPixmap(int size)
{
    QPixmap pixmap = programIconPixmap(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.scale(size / 32.0, size / 32.0);
    // A filled dot ringed in white, so that it stands out on the page and on any title bar.
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(QColor(0xE0, 0x40, 0x10));
    p.drawEllipse(QPointF(23, 24), 7, 7);
    return pixmap;
}

} // namespace

QIcon modifiedDocumentIcon()
{
    static const QIcon icon = [] {
        QIcon out;
        for (int size : {16, 32, 48, 64, 128})
            out.addPixmap(markedPixmap(size));
        return out;
    }();
    return icon;
}

QIcon documentIcon(bool modified)
{
    static const QIcon plain = programIcon();
    return modified ? modifiedDocumentIcon() : plain;
}

void showModifiedInIcon(DocumentWindow *window)
{
    const auto show = [window](bool modified) {
        const QIcon icon = documentIcon(modified);
        window->setWindowIcon(icon);
        QMdiSubWindow *sub = window->subWindow();
        if (!sub)
            return;
        sub->setWindowIcon(icon);
        // A child window paints its title bar from what it took at its last resize until a
        // moment after it; a typist's first key often falls in that moment, so the title bar
        // is painted again once it is over.
        QTimer::singleShot(QuietAfterResize, sub, [sub] { sub->update(); });
    };
    QTextDocument *text = window->txtEdit->document();
    QObject::connect(text, &QTextDocument::modificationChanged, window, show);
    show(text->isModified());
}

} // namespace quillet
