// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The custom tags as the program holds them while it runs.
#pragma once

#include <QString>
#include <array>
#include <optional>

namespace quillet {

// What lives for the whole run.
struct CustomTagState {
    std::array<QString, 16> NormTagTexts;
    std::array<QString, 16> AbnormTagTexts;
    QString TagOpen;
    QString TagClose;
    std::optional<int> NewTagSlot;
};

} // namespace quillet
