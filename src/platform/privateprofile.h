// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The private-profile (INI) file: one read or one read-modify-write of the file per call.
#pragma once

#include <QString>

#include <memory>

namespace quillet {

// The value of key in section of file; "" when the file, section or key is missing.
QString ReadProfileString(const QString &section, const QString &key, const QString &file);

// One read of file, answering every read of one operation as ReadProfileString would have
// at the moment of the read. Nothing outlives the object: an operation makes one, asks it
// what it needs and drops it, so the next operation reads the file again.
class ProfileSnapshot {
public:
    explicit ProfileSnapshot(const QString &file);
    ~ProfileSnapshot();
    ProfileSnapshot(ProfileSnapshot &&) noexcept;
    ProfileSnapshot &operator=(ProfileSnapshot &&) noexcept;

    QString value(const QString &section, const QString &key) const;

private:
    struct Data;
    std::unique_ptr<Data> d_;
};

// Writes key=value into section of file, editing the file in place. Returns 1 on success and
// 0 when the write was refused or failed (the file is then left as it was). The write holds
// the file's lock (see FileLock): where another program holds it for more than two seconds,
// or the lock file is a link, a pipe or anything but a regular file, it is refused.
int WriteProfileString(const QString &section, const QString &key, const QString &value, const QString &file);

} // namespace quillet
