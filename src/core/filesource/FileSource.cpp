/*
 * VisitSpans first serves the prefix the memory copy already holds. It then sends the rest to a
 * block cache for short ranges or a private streaming buffer for long ones. Every file read ends
 * in ReadFile, which fills unread bytes with zeros, counts the failure and notifies the listener
 * once. Forget, Restamp and ReadFromCopy reset the cache, the stamp or the descriptor when the
 * file changes underneath.
 */
#include "core/filesource/FileSource.h"

#include "core/filesource/MemoryCopy.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <string>

namespace byteloom {

FileSource::FileSource(int descriptor, std::int64_t size, const FileStamp& stamp)
    : m_descriptor(descriptor), m_size(size), m_stamp(stamp)
{
}

FileSource::~FileSource()
{
    // The copy goes first: its destructor stops and joins the thread that reads m_descriptor, so
    // the descriptor is closed only after that.
    m_copy.reset();
    if (m_descriptor >= 0)
        close(m_descriptor);
}

std::int64_t FileSource::CopiedBytes() const
{
    // Zero when no copy was started.
    return m_copy ? m_copy->Copied() : 0;
}

bool FileSource::VisitSpans(std::int64_t offset, std::int64_t count, const SpanVisitor& visit) const
{
    if (count <= 0)
        return true;
    // What the copy holds is read from memory; Data() may be asked only once something is copied.
    if (const std::int64_t copied = CopiedBytes(); offset < copied) {
        // Example: 8 MiB copied, offset 100 bytes below that, count 300: 100 bytes come from
        // memory, and the remaining 200 go to the cache.
        const std::int64_t length = std::min(count, copied - offset);
        if (!visit(m_copy->Data() + offset, length))
            return false;
        offset += length;
        count -= length;
        if (count == 0)
            return true;
    }
    // The choice depends on what remains after the copied prefix; more than 256 KiB streams.
    return count > StreamFrom ? VisitStreamed(offset, count, visit) : VisitCached(offset, count, visit);
}

void FileSource::Read(std::int64_t offset, std::int64_t count, std::uint8_t* out) const
{
    // The result is ignored because this visitor never stops; out moves past each span.
    VisitSpans(offset, count, [&out](const std::uint8_t* data, std::int64_t length) {
        std::memcpy(out, data, static_cast<std::size_t>(length));
        out += length;
        return true;
    });
}

bool FileSource::VisitCached(std::int64_t offset, std::int64_t count, const SpanVisitor& visit) const
{
    while (count > 0) {
        // Example: offset 70000 gives block 1, 4464 bytes into it, and at most 61072 bytes from
        // it.
        const std::int64_t index = offset / BlockSize;
        const std::int64_t within = offset - index * BlockSize;
        const std::int64_t length = std::min(count, BlockSize - within);
        // The lock is held while the visitor reads the cached block, so another thread cannot
        // refill that slot mid-visit; it is taken again for each block.
        std::unique_lock lock(m_cacheMutex);
        if (const std::uint8_t* block = CachedBlock(index)) {
            if (!visit(block + within, length))
                return false;
        } else {
            // The fallback reads touch no cache, so other threads may use it meanwhile.
            lock.unlock();
            // No memory for the cache: read just these bytes.
            std::uint8_t bytes[4096];
            for (std::int64_t done = 0; done < length;) {
                const std::int64_t piece = std::min<std::int64_t>(length - done, sizeof bytes);
                ReadFile(offset + done, piece, bytes);
                if (!visit(bytes, piece))
                    return false;
                done += piece;
            }
        }
        offset += length;
        count -= length;
    }
    return true;
}

bool FileSource::VisitStreamed(std::int64_t offset, std::int64_t count, const SpanVisitor& visit) const
{
    // Without memory for the buffer, the visit goes through the cache instead.
    std::unique_ptr<std::uint8_t[]> buffer(new (std::nothrow) std::uint8_t[StreamBytes]);
    if (!buffer)
        return VisitCached(offset, count, visit);
    // The system reads further ahead while the visit streams, as for any
    // program that reads a file from start to end.
    posix_fadvise(m_descriptor, 0, 0, POSIX_FADV_SEQUENTIAL);
    // Normal read-ahead advice is restored on every exit, including a visitor that stops.
    struct NormalAgain {
        int descriptor;
        ~NormalAgain() { posix_fadvise(descriptor, 0, 0, POSIX_FADV_NORMAL); }
    } normalAgain{m_descriptor};
    while (count > 0) {
        // Reads end on a block boundary, as the file system's pages do.
        std::int64_t length = std::min(count, StreamBytes);
        // Only full-size reads are trimmed: offset 100 gives 1048476 bytes, ending at 1048576, a
        // block boundary; the last, shorter read is not trimmed.
        if (length == StreamBytes)
            length -= (offset + length) % BlockSize;
        ReadFile(offset, length, buffer.get());
        if (!visit(buffer.get(), length))
            return false;
        offset += length;
        count -= length;
    }
    return true;
}

const std::uint8_t* FileSource::CachedBlock(std::int64_t index) const
{
    // The slot table is made on first use; the bytes of each slot are allocated only when that
    // slot is first filled.
    if (m_cache.empty())
        m_cache.resize(CacheBlocks);
    // Each block has one slot, index modulo 512: blocks 3 and 515 share slot 3, and reading one
    // evicts the other.
    Block& block = m_cache[static_cast<std::size_t>(index) % CacheBlocks];
    if (block.Index == index)
        return block.Bytes.get();
    // A slot keeps its buffer when it is reused for another block.
    if (!block.Bytes) {
        block.Bytes.reset(new (std::nothrow) std::uint8_t[BlockSize]);
        if (!block.Bytes)
            return nullptr;
    }
    const std::int64_t start = index * BlockSize;
    // A block that could not be read whole is shown once, with zeros for
    // what is missing, and not kept: a later read tries again.
    block.Index = ReadFile(start, std::min(BlockSize, m_size - start), block.Bytes.get()) ? index : -1;
    return block.Bytes.get();
}

bool FileSource::ReadFile(std::int64_t offset, std::int64_t count, std::uint8_t* out) const
{
    std::int64_t done = 0;
    int error = 0;
    // pread may return fewer bytes than asked, so the loop goes on until done; an interrupted call
    // is retried.
    while (done < count) {
        const ssize_t got =
            pread(m_descriptor, out + done, static_cast<std::size_t>(count - done), static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        // A return of 0 is end of file, reported as error 0.
        if (got <= 0) {
            error = got < 0 ? errno : 0;
            break;
        }
        done += got;
    }
    if (done == count)
        return true;
    std::memset(out + done, 0, static_cast<std::size_t>(count - done));
    m_lastReadError.store(error, std::memory_order_relaxed);
    m_failedReads.fetch_add(1, std::memory_order_relaxed);
    // The exchange lets only one thread, the first to fail, call the listener, on its own thread;
    // Forget re-arms it.
    if (!m_failureTold.exchange(true) && m_failureListener)
        m_failureListener();
    return false;
}

void FileSource::StartMemoryCopy()
{
    // An empty file gets no copy, and a second call keeps the running one.
    if (!m_copy && m_size > 0)
        m_copy = std::make_unique<MemoryCopy>(m_descriptor, m_size, m_stamp);
}

bool FileSource::IsCopiedWhole() const
{
    return m_copy && m_copy->Whole();
}

void FileSource::WaitForMemoryCopy() const
{
    if (m_copy)
        m_copy->Wait();
}

std::int64_t FileSource::HeldBytes() const
{
    std::int64_t held = CopiedBytes();
    // Every allocated slot counts a full BlockSize, even the file's short last block or a slot
    // whose read failed.
    const std::lock_guard lock(m_cacheMutex);
    for (const Block& block : m_cache)
        held += block.Bytes ? BlockSize : 0;
    return held;
}

void FileSource::Forget()
{
    if (m_copy && !m_copy->Whole())
        m_copy.reset();
    {
        const std::lock_guard lock(m_cacheMutex);
        // Swapping with an empty vector frees the blocks and the table; the next read rebuilds it.
        std::vector<Block>().swap(m_cache);
    }
    // The stamp is taken from the open descriptor, not from the path.
    m_stamp = StampOfDescriptor(m_descriptor);
    // The next failed read notifies the listener again.
    m_failureTold = false;
}

void FileSource::ReadFromCopy(int descriptor)
{
    // A copy still under way reads the old descriptor on its thread.
    if (m_copy && !m_copy->Whole())
        m_copy.reset();
    if (m_descriptor >= 0)
        close(m_descriptor);
    m_descriptor = descriptor;
}

int FileSource::ReopenForReading(int descriptor)
{
    // Opening the descriptor's /proc entry reaches the open file itself, read-only and
    // close-on-exec.
    const std::string self = "/proc/self/fd/" + std::to_string(descriptor);
    const int reopened = open(self.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (reopened >= 0)
        return reopened;
    // Without /proc the same open file serves, writable as it is.
    return fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
}

void FileSource::Restamp(const FileStamp& stamp)
{
    {
        const std::lock_guard lock(m_cacheMutex);
        // Only the cache goes; a memory copy stays.
        std::vector<Block>().swap(m_cache);
    }
    m_stamp = stamp;
}

std::string ReadFailureMessage(const std::string& path, int error)
{
    // Error 0 comes from ReadFile meeting end of file before the expected size.
    std::string reason = error == 0 ? std::string("the file is shorter than when it was opened; another program may have "
                                                  "cut it short")
                                    : std::string(std::strerror(error));
    return "Some bytes of " + path + " could not be read: " + reason +
           ".\n\nThey are shown as zeros. The bytes you have edited are kept, and no save writes bytes that could "
           "not be read.";
}

}  // namespace byteloom
