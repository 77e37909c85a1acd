// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Writing buffers on a thread of its own.
#include "chunkwriter.h"

#include <QFileDevice>
#include <QIODevice>

#include <fcntl.h>

namespace quillet {

ChunkWriter::ChunkWriter(QIODevice &device, qsizetype chunk, int depth)
    : device_(device), chunk_(chunk), depth_(depth < 2 ? 2 : depth)
{
}

ChunkWriter::~ChunkWriter()
{
    stop();
}

bool ChunkWriter::writeOut(const QByteArray &bytes, qsizetype size)
{
    if (size <= 0)
        return true;
    auto *file = qobject_cast<QFileDevice *>(&device_);
    const qint64 at = file ? file->pos() : 0;
    if (device_.write(bytes.constData(), size) != size)
        return false;
#ifdef SYNC_FILE_RANGE_WRITE
    // The disk starts on each written piece while the next ones are made, so that the sync at
    // the end finds little left to do. Only a hint: the sync decides whether the data is safe.
    if (file && file->handle() >= 0 && (file->openMode() & QIODevice::Unbuffered))
        ::sync_file_range(file->handle(), at, size, SYNC_FILE_RANGE_WRITE);
#endif
    return true;
}

void ChunkWriter::run()
{
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return !queue_.empty() || done_; });
        if (queue_.empty())
            return;
        Job job = std::move(queue_.front());
        queue_.pop_front();
        // After a failed write nothing more is written: the file is lost anyway, and a later
        // write could succeed and leave a hole in it.
        const bool skip = failed_;
        lock.unlock();
        const bool ok = skip || writeOut(job.bytes, job.size);
        lock.lock();
        failed_ = failed_ || !ok;
        free_.push_back(std::move(job.bytes));
        changed_.notify_all();
    }
}

bool ChunkWriter::submit(QByteArray &buffer, qsizetype size)
{
    if (!thread_.joinable())
        thread_ = std::thread([this] { run(); });
    std::unique_lock<std::mutex> lock(mutex_);
    queue_.push_back({std::move(buffer), size});
    changed_.notify_all();
    if (free_.empty() && buffers_ < depth_) {
        ++buffers_;
        lock.unlock();
        buffer = QByteArray(chunk_, Qt::Uninitialized);
        lock.lock();
    } else {
        changed_.wait(lock, [this] { return !free_.empty(); });
        buffer = std::move(free_.back());
        free_.pop_back();
    }
    return !failed_;
}

void ChunkWriter::stop()
{
    if (!thread_.joinable())
        return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        done_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

bool ChunkWriter::finish(const QByteArray &buffer, qsizetype size)
{
    if (!thread_.joinable())
        return writeOut(buffer, size); // all fitted in one buffer: no thread was needed
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back({buffer, size});
    }
    changed_.notify_all();
    stop();
    return !failed_;
}

} // namespace quillet
