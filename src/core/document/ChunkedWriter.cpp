#include "core/document/ChunkedWriter.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace byteloom {

ChunkedWriter::ChunkedWriter(ProgressCallback progress, std::int64_t total)
    : m_progress(std::move(progress)), m_total(total)
{
}

int ChunkedWriter::Write(int descriptor, const std::uint8_t* data, std::int64_t size, bool cancellable)
{
    std::int64_t done = 0;
    while (done < size) {
        const std::int64_t piece = std::min(size - done, MaxChunk);
        std::int64_t written = 0;
        while (written < piece) {
            const ssize_t count = write(descriptor, data + done + written, static_cast<std::size_t>(piece - written));
            if (count < 0 && errno == EINTR)
                continue;
            if (count <= 0)
                return count < 0 ? errno : ENOSPC;
            written += count;
        }
        done += piece;
        m_done += piece;
        if (m_progress && !m_progress(m_done, m_total) && cancellable)
            return Cancelled;
    }
    return 0;
}

int ChunkedWriter::Flush(int descriptor)
{
    if (fsync(descriptor) == 0 || errno == EINVAL || errno == EROFS)
        return 0;
    return errno;
}

}  // namespace byteloom
