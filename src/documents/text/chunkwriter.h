// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Writes buffers to a device on a thread of its own, so that the next buffer is filled while
// the last one is written.
#pragma once

#include <QByteArray>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

class QIODevice;

namespace quillet {

class ChunkWriter {
public:
    // Buffers of chunk bytes, at most depth of them filled or being written at a time. The
    // device is used by the writing thread alone until finish() returns.
    ChunkWriter(QIODevice &device, qsizetype chunk, int depth = 4);
    ~ChunkWriter();
    ChunkWriter(const ChunkWriter &) = delete;
    ChunkWriter &operator=(const ChunkWriter &) = delete;

    // Queues the first size bytes of buffer for writing and puts a free buffer of chunk bytes
    // in its place, waiting for one when all are in use. False once a write has failed.
    bool submit(QByteArray &buffer, qsizetype size);
    // Writes the first size bytes of buffer after all that was queued and waits until all is
    // written. False when any write failed.
    bool finish(const QByteArray &buffer, qsizetype size);

private:
    struct Job {
        QByteArray bytes;
        qsizetype size;
    };
    void run();
    void stop();
    bool writeOut(const QByteArray &bytes, qsizetype size);

    QIODevice &device_;
    const qsizetype chunk_;
    const int depth_;
    int buffers_ = 1; // the one the caller fills counts too
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> queue_;
    std::vector<QByteArray> free_;
    bool done_ = false;
    bool failed_ = false;
    std::thread thread_;
};

} // namespace quillet
