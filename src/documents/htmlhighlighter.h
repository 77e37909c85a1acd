// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// HTML syntax colouring: tags, attribute names and values, comments, entities. Colour only,
// so the user's font weight and size stay as they are. The state carried from line to line
// sits above the line-end bits of the block's user state.
#pragma once

#include <QSyntaxHighlighter>
#include <QTextCharFormat>

namespace quillet {

class HtmlHighlighter : public QSyntaxHighlighter {
    Q_OBJECT
public:
    // Documents larger than this many characters are not coloured: colouring them would
    // delay opening and typing.
    static constexpr int maxCharacters = 4 * 1024 * 1024;

    explicit HtmlHighlighter(QTextDocument *document);

    enum State { Text = 0, InTag = 1, InComment = 2, InDoubleQuoted = 3, InSingleQuoted = 4 };

protected:
    void highlightBlock(const QString &text) override;

private:
    QTextCharFormat tagFormat_, attributeFormat_, valueFormat_, commentFormat_, entityFormat_;
};

} // namespace quillet
