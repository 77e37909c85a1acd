// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// A test that this machine cannot run (no root to mount a small file system, mounting refused,
// no way to become a normal user) skips; with QUILLET_REQUIRE_ALL=1, as CI sets it, it fails
// instead, so that a skip never passes for a pass where every test is meant to run.
#pragma once

#include <QTest>
#include <QtGlobal>

namespace quillet::testing {

inline bool requireAll()
{
    return qEnvironmentVariableIntValue("QUILLET_REQUIRE_ALL") == 1;
}

} // namespace quillet::testing

#define QUILLET_SKIP(reason)                                                                                 \
    do {                                                                                                     \
        if (quillet::testing::requireAll())                                                                  \
            QFAIL(qPrintable(QStringLiteral("cannot run here (QUILLET_REQUIRE_ALL=1): ") + QString(reason)));  \
        QSKIP(qPrintable(QString(reason)));                                                                  \
    } while (0)
