// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// A new wrap width for a large plain text document without laying out all of it at once.
#pragma once

#include <QtGlobal>

class QTextDocument;

namespace quillet {

// Makes the plain text layout of document (a QPlainTextDocumentLayout) wrap at width without
// what QPlainTextDocumentLayout::setTextWidth does: a text layout made and cleared for every
// block, all at once (for 500,000 lines, a fifth of a second and 160 MiB). Only the blocks laid
// out so far are cleared, to be laid out again at the new width when next shown. True when
// done (or the width is already so); false, with nothing changed, where Qt's private headers
// were not at hand when the program was built or the layout is not the one they describe.
bool setWrapWidthLazily(QTextDocument *document, qreal width);

} // namespace quillet
