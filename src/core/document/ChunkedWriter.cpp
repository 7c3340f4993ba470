#include "core/document/ChunkedWriter.h"

#include "core/bytes/ByteSource.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <utility>

namespace byteloom {

namespace {

// Writes all `length` bytes, however many calls the system takes for them.
// Returns 0 or the system's error number; a write that takes nothing is a full disk.
int WriteWhole(int descriptor, const std::uint8_t* data, std::int64_t length)
{
    std::int64_t written = 0;
    while (written < length) {
        const ssize_t count = write(descriptor, data + written, static_cast<std::size_t>(length - written));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return count < 0 ? errno : ENOSPC;
        written += count;
    }
    return 0;
}

}  // namespace

ChunkedWriter::ChunkedWriter(ProgressCallback progress, std::int64_t total)
    : m_progress(std::move(progress)), m_total(total)
{
}

int ChunkedWriter::Write(int descriptor, const ByteSource& bytes, bool cancellable)
{
    const std::int64_t size = bytes.Size();
    std::int64_t done = 0;
    int result = 0;
    m_gatheredLength = 0;
    bytes.VisitSpans(0, size, [&](const std::uint8_t* data, std::int64_t length) {
        while (length > 0) {
            // A piece never crosses the end of a chunk, where progress is reported.
            const std::int64_t chunkEnd = std::min(size, (done / MaxChunk + 1) * MaxChunk);
            const std::int64_t piece = std::min(length, chunkEnd - done);
            result = Put(descriptor, data, piece, piece == chunkEnd - done);
            if (result != 0)
                return false;
            data += piece;
            length -= piece;
            done += piece;
            m_done += piece;
            if (done < chunkEnd)
                continue;
            result = WriteGathered(descriptor);
            if (result != 0)
                return false;
            if (m_progress && !m_progress(m_done, m_total) && cancellable) {
                result = Cancelled;
                return false;
            }
        }
        return true;
    });
    m_gatheredLength = 0;
    return result;
}

int ChunkedWriter::Put(int descriptor, const std::uint8_t* data, std::int64_t length, bool endsChunk)
{
    // What would be written alone anyway (all of a small document, or the
    // last of a chunk with nothing gathered) is not copied.
    const bool alone = endsChunk && m_gatheredLength == 0;
    if (length < GatherSize && !alone && !m_gathered)
        m_gathered.reset(new (std::nothrow) std::uint8_t[GatherSize]);
    if (length >= GatherSize || alone || !m_gathered) {
        const int error = WriteGathered(descriptor);
        return error != 0 ? error : WriteWhole(descriptor, data, length);
    }
    if (m_gatheredLength + length > GatherSize) {
        if (const int error = WriteGathered(descriptor); error != 0)
            return error;
    }
    std::memcpy(m_gathered.get() + m_gatheredLength, data, static_cast<std::size_t>(length));
    m_gatheredLength += length;
    return 0;
}

int ChunkedWriter::WriteGathered(int descriptor)
{
    const std::int64_t length = std::exchange(m_gatheredLength, 0);
    return length == 0 ? 0 : WriteWhole(descriptor, m_gathered.get(), length);
}

int ChunkedWriter::Flush(int descriptor)
{
    if (fsync(descriptor) == 0 || errno == EINVAL || errno == EROFS)
        return 0;
    return errno;
}

}  // namespace byteloom
