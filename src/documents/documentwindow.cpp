// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The document window.
#include "documentwindow.h"

#include "htmledit.h"
#include "htmlhighlighter.h"
#include "mdihost.h"
#include "textbuffer.h"
#include "platform/twips.h"
#include "settings/displaysettings.h"

#include <QMdiSubWindow>
#include <QResizeEvent>

namespace quillet {

DocumentWindow::DocumentWindow(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Untitled"));
    setAttribute(Qt::WA_NoMousePropagation);
    txtEdit = new HtmlEdit(this);
    txtEdit->setObjectName(QStringLiteral("txtEdit"));
    txtEdit->setAccessibleName(QStringLiteral("Document text"));
    txtEdit->move(0, 0);
    setFocusProxy(txtEdit);
    CMDialog1.title = QStringLiteral("Open HTML File");
    CMDialog1.defaultSuffix = QStringLiteral("html");
    CMDialog1.filter = QStringLiteral("HTML Files (*.html)|*.html|HTM Files ( *.htm)|*.htm|Text "
                                      "Files(*.txt;*.ini)|*.txt;*.ini|All Files(*.*)|*.*");
    connect(txtEdit, &HtmlEdit::aboutToPaint, this, [this] {
        if (highlighter_) {
            const auto [first, last] = txtEdit->shownBlocks();
            highlighter_->colour(first, last);
        }
    });
    updateHighlighter();
}

QString DocumentWindow::text() const
{
    return losslessText(txtEdit->document());
}

void DocumentWindow::setText(const QString &text)
{
    delete highlighter_;
    highlighter_ = nullptr;
    setLosslessText(txtEdit, text);
    updateHighlighter();
}

void DocumentWindow::updateHighlighter()
{
    if (!highlighter_ && txtEdit->document()->characterCount() <= HtmlHighlighter::maxCharacters)
        highlighter_ = new HtmlHighlighter(txtEdit->document());
}

QMdiSubWindow *DocumentWindow::subWindow() const
{
    return qobject_cast<QMdiSubWindow *>(parentWidget());
}

QSize DocumentWindow::sizeHint() const
{
    return twipsSize(8445, 4575);
}

void DocumentWindow::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    QMdiSubWindow *sub = subWindow();
    if ((sub && sub->isMinimized()) || e->size().height() == 0)
        return;
    txtEdit->hide();
    txtEdit->resize(txtEdit->width(), e->size().height());
    txtEdit->resize(e->size().width(), e->size().height());
    txtEdit->show();
}

DocumentWindow *documentOf(QMdiSubWindow *child)
{
    return child ? qobject_cast<DocumentWindow *>(child->widget()) : nullptr;
}

DocumentWindow *activeDocument(const MdiHost &host)
{
    return documentOf(host.activeChild());
}

void ApplyFontSettings(DocumentWindow &window, const DisplaySettings &display)
{
    QFont font = window.txtEdit->font();
    // A size the editor cannot use (empty, not a number, out of range) gives the default size.
    const auto size = fontPointSize(display.SizeSetting);
    font.setPointSizeF(size ? *size : QFont().pointSizeF());
    if (const auto bold = switchValue(display.BoldSetting))
        font.setBold(*bold);
    window.txtEdit->setFont(font);
}

QSize loadedWindowSize()
{
    return twipsSize(8040, 4725);
}

void placeChildWindow(QMdiSubWindow *child, const QPoint &topLeft, const QSize &outerSize)
{
    // Moving or sizing a maximized child would leave it maximized in name only: a bare frameless
    // box. Its normal place is set in the normal state instead, unseen, as nothing paints between.
    const bool maximized = child->isMaximized();
    if (maximized)
        child->showNormal();
    if (outerSize.isValid())
        child->resize(outerSize);
    child->move(topLeft);
    if (maximized)
        child->showMaximized();
}

DocumentWindow *NewDocumentWindow(MdiHost &host, const DisplaySettings &display)
{
    auto *window = new DocumentWindow;
    ApplyFontSettings(*window, display);
    window->resize(twipsSize(8445, 4575));
    placeChildWindow(host.addChildWindow(window), twipsPoint(10, 200));
    return window;
}

} // namespace quillet
