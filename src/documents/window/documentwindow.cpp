// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The document window.
#include "documentwindow.h"

#include "findbar.h"
#include "documents/text/findreplace.h"
#include "htmlchecker.h"
#include "htmledit.h"
#include "htmlhighlighter.h"
#include "mdihost.h"
#include "documents/text/textbuffer.h"
#include "documents/text/textload.h"
#include "platform/twips.h"
#include "settings/displaysettings.h"
#include "settings/windowplace.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QResizeEvent>
#include <QSpinBox>
#include <QTextBlock>
#include <QTimer>

#include <algorithm>

namespace quillet {

namespace {

// The line number box of Go to Line: any number can be typed (one past the last line goes to
// the last line), and the arrows step from the first line to the last.
class LineNumberBox : public QSpinBox {
public:
    LineNumberBox(int last, QWidget *parent) : QSpinBox(parent), last_(last)
    {
        setRange(1, 999999999);
    }
    void stepBy(int steps) override
    {
        setValue(int(std::clamp<qint64>(qint64(std::min(value(), last_)) + steps, 1, last_)));
        selectAll();
    }

protected:
    StepEnabled stepEnabled() const override
    {
        StepEnabled enabled = StepNone;
        if (value() > 1)
            enabled |= StepDownEnabled;
        if (value() < last_)
            enabled |= StepUpEnabled;
        return enabled;
    }

private:
    int last_;
};

} // namespace

DocumentWindow::DocumentWindow(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Untitled"));
    setAttribute(Qt::WA_NoMousePropagation);
    txtEdit = new HtmlEdit(this);
    txtEdit->setObjectName(QStringLiteral("txtEdit"));
    txtEdit->setAccessibleName(QStringLiteral("Document text"));
    txtEdit->move(0, 0);
    setFocusProxy(txtEdit);
    fileDialog.title = QCoreApplication::translate("DocumentWindow", "Open HTML File");
    fileDialog.defaultSuffix = QStringLiteral("html");
    fileDialog.filter = QCoreApplication::translate("DocumentWindow", "HTML Files (*.html)|*.html|HTM Files ( *.htm)|*.htm|Text "
                                      "Files(*.txt;*.ini)|*.txt;*.ini|All Files(*.*)|*.*");
    connect(txtEdit, &HtmlEdit::aboutToPaint, this, [this] {
        if (highlighter_) {
            const auto [first, last] = txtEdit->shownBlocks();
            highlighter_->colour(first, last);
        }
    });
    updateHighlighter();
    checker_ = new HtmlChecker(txtEdit);
}

void DocumentWindow::addKeyAction(QAction *action)
{
    addAction(action);
    keyActions_ << action;
}

FindBar *DocumentWindow::ensureFindBar()
{
    if (!findBar_) {
        findBar_ = new FindBar(txtEdit, this);
        findBar_->setOpenDocuments([this] {
            QList<HtmlEdit *> edits;
            if (host_) {
                for (QMdiSubWindow *child : host_->childWindows())
                    if (DocumentWindow *doc = documentOf(child))
                        edits << doc->txtEdit;
            }
            return edits;
        });
        findBar_->hide();
    }
    return findBar_;
}

void DocumentWindow::openFindBar()
{
    ensureFindBar()->open(false);
}

void DocumentWindow::openReplaceBar()
{
    ensureFindBar()->open(true);
}

void DocumentWindow::findNext()
{
    FindBar *bar = ensureFindBar();
    if (bar->findField->text().isEmpty()) {
        bar->open(bar->replaceShown());
        return;
    }
    // Shown for its message, with the last search text; the focus stays where it is.
    bar->reveal();
    bar->findNext();
}

void DocumentWindow::findPrevious()
{
    FindBar *bar = ensureFindBar();
    if (bar->findField->text().isEmpty()) {
        bar->open(bar->replaceShown());
        return;
    }
    bar->reveal();
    bar->findPrevious();
}

bool DocumentWindow::goToFileLine(int line)
{
    const int position = fileLineStart(txtEdit->document(), line);
    if (position < 0)
        return false;
    QTextCursor cursor = txtEdit->textCursor();
    cursor.setPosition(position);
    txtEdit->setTextCursor(cursor);
    txtEdit->centerCursor();
    return true;
}

void DocumentWindow::goToLine()
{
    const QTextDocument *doc = txtEdit->document();
    const int count = fileLineCount(doc);
    // The file line the caret is on: its block less the joins before it.
    const int caret = txtEdit->textCursor().position();
    int current = txtEdit->textCursor().blockNumber() + 1;
    for (const int join : joinSeparators(doc)) {
        if (join >= caret)
            break;
        --current;
    }
    QDialog dialog(this);
    dialog.setWindowTitle(QCoreApplication::translate("DocumentWindow", "Go to Line"));
    auto *label = new QLabel(QCoreApplication::translate("DocumentWindow", "Line number (1 - %1):").arg(count), &dialog);
    auto *number = new LineNumberBox(std::max(1, count), &dialog);
    number->setObjectName(QStringLiteral("lineNumber"));
    number->setValue(std::clamp(current, 1, std::max(1, count)));
    label->setBuddy(number);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto *form = new QFormLayout(&dialog);
    form->addRow(label, number);
    form->addRow(buttons);
    number->selectAll();
    dialog.adjustSize();
    centreOver(&dialog, subWindow() ? static_cast<QWidget *>(subWindow()) : this);
    if (dialog.exec() == QDialog::Accepted)
        goToFileLine(std::min(number->value(), std::max(1, count)));
    txtEdit->setFocus(Qt::OtherFocusReason);
}

void DocumentWindow::setWarning(const QString &text)
{
    if (text.isEmpty() && !warning_)
        return;
    if (!warning_) {
        warning_ = new QLabel(this);
        warning_->setObjectName(QStringLiteral("warning"));
        warning_->setWordWrap(true);
        warning_->setMargin(4);
        warning_->setAutoFillBackground(true);
        QPalette colours = warning_->palette();
        colours.setColor(QPalette::Window, QColor(0xFF, 0xF1, 0xC0));
        colours.setColor(QPalette::WindowText, Qt::black);
        warning_->setPalette(colours);
        warning_->setFocusPolicy(Qt::NoFocus);
    }
    warning_->setText(text);
    warning_->setAccessibleName(text);
    warning_->setVisible(!text.isEmpty());
    layoutChildren(size());
}

QString DocumentWindow::text() const
{
    // losslessText finishes a load under way first.
    return losslessText(txtEdit->document());
}

void DocumentWindow::setText(const QString &text)
{
    // A load under way gives way to the new text.
    if (DocumentLoad *load = DocumentLoad::of(txtEdit->document())) {
        load->stop();
        delete loadBar_;
        loadBar_ = nullptr;
        layoutChildren(size());
    }
    delete highlighter_;
    highlighter_ = nullptr;
    setLosslessText(txtEdit, text);
    updateHighlighter();
    checker_->textReplaced();
}

void DocumentWindow::loadBytes(const QByteArray &bytes, std::function<void()> whenWhole)
{
    delete highlighter_;
    highlighter_ = nullptr;
    watchLoad(DocumentLoad::start(txtEdit, bytes), true, std::move(whenWhole));
}

void DocumentWindow::loadText(const QString &text, bool modifiedAtEnd, std::function<void()> whenWhole)
{
    delete highlighter_;
    highlighter_ = nullptr;
    watchLoad(DocumentLoad::start(txtEdit, text, modifiedAtEnd), false, std::move(whenWhole));
}

void DocumentWindow::loadFrom(std::unique_ptr<TextSource> source, bool modifiedAtEnd, std::function<void()> whenWhole)
{
    delete highlighter_;
    highlighter_ = nullptr;
    watchLoad(DocumentLoad::start(txtEdit, std::move(source), modifiedAtEnd), false, std::move(whenWhole));
}

bool DocumentWindow::loading() const
{
    return DocumentLoad::of(txtEdit->document()) != nullptr;
}

void DocumentWindow::watchLoad(DocumentLoad *load, bool setsEncoding, std::function<void()> whenWhole)
{
    const auto whole = [this, load, setsEncoding, whenWhole] {
        if (setsEncoding)
            encoding = load->encoding();
        if (loadBar_) {
            delete loadBar_;
            loadBar_ = nullptr;
            layoutChildren(size());
        }
        updateHighlighter();
        checker_->textReplaced();
        if (whenWhole)
            whenWhole();
    };
    if (load->isFinished()) {
        whole();
        return;
    }
    connect(load, &DocumentLoad::finished, this, whole);
    // A load that takes longer than half a second says how far it is, below the text.
    QTimer::singleShot(500, load, [this, load] {
        if (load->isFinished() || loadBar_)
            return;
        loadBar_ = new QProgressBar(this);
        loadBar_->setObjectName(QStringLiteral("loadProgress"));
        loadBar_->setRange(0, 1000);
        loadBar_->setValue(load->permille());
        loadBar_->setFormat(QCoreApplication::translate("DocumentWindow", "Loading %p%"));
        loadBar_->setFocusPolicy(Qt::NoFocus);
        connect(load, &DocumentLoad::progressed, loadBar_, &QProgressBar::setValue);
        layoutChildren(size());
        loadBar_->show();
    });
}

void DocumentWindow::updateHighlighter()
{
    if (!highlighter_ && txtEdit->document()->characterCount() <= HtmlHighlighter::maxCharacters) {
        highlighter_ = new HtmlHighlighter(txtEdit->document());
        highlighter_->setPalette(txtEdit->palette());
    }
}

void DocumentWindow::changeEvent(QEvent *e)
{
    QWidget::changeEvent(e);
    // A new desktop theme: the colours follow its base colour.
    if (e->type() == QEvent::PaletteChange && highlighter_) {
        // The text box takes on this palette after this window has seen it.
        highlighter_->setPalette(palette());
        txtEdit->viewport()->update();
    }
}

QMdiSubWindow *DocumentWindow::subWindow() const
{
    return qobject_cast<QMdiSubWindow *>(parentWidget());
}

bool DocumentWindow::event(QEvent *e)
{
    // The find bar was shown, hidden or changed its rows.
    if (e->type() == QEvent::LayoutRequest && (findBar_ || warning_))
        layoutChildren(size());
    return QWidget::event(e);
}

QSize DocumentWindow::sizeHint() const
{
    return twipsSize(8445, 4575);
}

void DocumentWindow::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    layoutChildren(e->size());
}

void DocumentWindow::layoutChildren(QSize size)
{
    QMdiSubWindow *sub = subWindow();
    if ((sub && sub->isMinimized()) || size.height() == 0)
        return;
    // The find bar, when shown, takes its height at the bottom, a warning the height above
    // it, a load's progress the height above that; the text box the rest.
    int barHeight = 0;
    if (findBar_ && !findBar_->isHidden()) {
        barHeight = std::min(findBar_->heightForWidth(size.width()), size.height());
        findBar_->setGeometry(0, size.height() - barHeight, size.width(), barHeight);
    }
    if (warning_ && !warning_->isHidden()) {
        const int height = std::min(warning_->heightForWidth(size.width()), size.height() - barHeight);
        warning_->setGeometry(0, size.height() - barHeight - height, size.width(), height);
        barHeight += height;
    }
    if (loadBar_) {
        const int height = std::min(loadBar_->sizeHint().height(), size.height() - barHeight);
        loadBar_->setGeometry(0, size.height() - barHeight - height, size.width(), height);
        barHeight += height;
    }
    const int height = size.height() - barHeight;
    if (txtEdit->size() == QSize(size.width(), height))
        return;
    if (txtEdit->width() == size.width()) {
        txtEdit->resize(size.width(), height);
        return;
    }
    // Hiding the text box would hand its focus to the find bar; it gets it back.
    const bool focused = txtEdit->hasFocus();
    txtEdit->hide();
    txtEdit->resize(txtEdit->width(), height);
    txtEdit->resize(size.width(), height);
    txtEdit->show();
    if (focused)
        txtEdit->setFocus(Qt::OtherFocusReason);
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
    // Zoom stays as it is: it is relative to this font.
    QFont font = window.txtEdit->baseFont();
    // A size the editor cannot use (empty, not a number, out of range) gives the default size.
    const auto size = fontPointSize(display.SizeSetting);
    font.setPointSizeF(size ? *size : QFont().pointSizeF());
    if (const auto bold = switchValue(display.BoldSetting))
        font.setBold(*bold);
    window.txtEdit->setBaseFont(font);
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

const QString &newPageText()
{
    static const QString text = QStringLiteral("<!DOCTYPE html>\n"
                                               "<html lang=\"en\">\n"
                                               "<head>\n"
                                               "<meta charset=\"utf-8\">\n"
                                               "<meta name=\"viewport\" content=\"width=device-width, "
                                               "initial-scale=1\">\n"
                                               "<title></title>\n"
                                               "</head>\n"
                                               "<body>\n"
                                               "\n"
                                               "</body>\n"
                                               "</html>\n");
    return text;
}

DocumentWindow *NewPageWindow(MdiHost &host, const DisplaySettings &display)
{
    DocumentWindow *window = NewDocumentWindow(host, display);
    window->setText(newPageText());
    QTextCursor cursor = window->txtEdit->textCursor();
    cursor.setPosition(int(newPageText().indexOf(QLatin1String("</title>"))));
    window->txtEdit->setTextCursor(cursor);
    return window;
}

} // namespace quillet
