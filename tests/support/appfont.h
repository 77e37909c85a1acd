// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The desktop's font made larger for the life of the object, as a desktop setting would make
// it (points of 0 leave it as it is); the font before comes back at the end.
#pragma once

#include <QApplication>
#include <QFont>

namespace quillet::testing {

class ScopedAppFont {
public:
    explicit ScopedAppFont(qreal points) : before_(QApplication::font())
    {
        if (points <= 0)
            return;
        QFont big = before_;
        big.setPointSizeF(points);
        QApplication::setFont(big);
    }
    ~ScopedAppFont() { QApplication::setFont(before_); }
    ScopedAppFont(const ScopedAppFont &) = delete;
    ScopedAppFont &operator=(const ScopedAppFont &) = delete;

    QFont font() const { return QApplication::font(); }

private:
    QFont before_;
};

} // namespace quillet::testing
