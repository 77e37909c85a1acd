// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// What a tag command puts around the selection, as plain text.
#pragma once

#include <QString>

namespace quillet {

// A piece of text to put in front of the selection and one to put behind it.
struct Wrap {
    QString before;
    QString after;
    // The text that replaces a selection s.
    QString around(const QString &s) const { return before + s + after; }
    bool operator==(const Wrap &o) const { return before == o.before && after == o.after; }
};

} // namespace quillet
