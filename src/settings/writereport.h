// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The report shown after a group of settings writes whose last write failed.
#pragma once

class QWidget;

namespace quillet {

// "An error occured while setting options." with an OK button and the caption "HTML Quillet",
// modal over parent.
void ShowSettingsWriteError(QWidget *parent);

} // namespace quillet
