#pragma once

#include "core/bytes/ByteSource.h"
#include "core/files/FileStamp.h"

#include <cstdint>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace byteloom {

class MemoryCopy;

// The bytes of an open file (a regular file or a block device), read on
// demand. Short reads, such as a screen's, go through a bounded cache of
// blocks; long visits (a search, a save) stream through a buffer of their own,
// so that neither costs memory in proportion to the file. The file is never
// mapped: a file cut short by another program gives a read error, never a
// signal. A read that fails shows zeros for what it could not read and is
// counted (FailedReads), so that a save can refuse to write such bytes.
//
// Optionally the whole file is also copied into memory on a thread of its
// own (StartMemoryCopy); what is copied is read from there. Reads may come
// from several threads at once (the window's and a worker's): the cache is
// guarded. Everything else belongs to the thread that made the source, and
// must not run while another thread reads.
class FileSource {
public:
    static constexpr std::int64_t BlockSize = 64 * 1024;
    // At most 32 MiB of cached blocks.
    static constexpr std::size_t CacheBlocks = 512;
    // Visits longer than this stream instead of filling the cache.
    static constexpr std::int64_t StreamFrom = 4 * BlockSize;
    static constexpr std::int64_t StreamBytes = 1 << 20;

    // Takes over `descriptor`, open for reading, whose first `size` bytes
    // are the source's, as `stamp` describes the file at that time.
    FileSource(int descriptor, std::int64_t size, const FileStamp& stamp);
    // Stops a copy in progress and closes the descriptor.
    ~FileSource();
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    [[nodiscard]] std::int64_t Size() const { return m_size; }
    [[nodiscard]] int Descriptor() const { return m_descriptor; }
    // The file as it was when opened, or when Forget last took it again.
    [[nodiscard]] const FileStamp& Stamp() const { return m_stamp; }

    // Shows [offset, offset + count), within Size(), as spans in order.
    // False only when the visitor stopped the visit.
    bool VisitSpans(std::int64_t offset, std::int64_t count, const SpanVisitor& visit) const;
    void Read(std::int64_t offset, std::int64_t count, std::uint8_t* out) const;

    // How many reads have failed so far, and why the last one did: the
    // system's error number, or 0 when the file ended early.
    [[nodiscard]] std::uint64_t FailedReads() const { return m_failedReads.load(std::memory_order_relaxed); }
    [[nodiscard]] int LastReadError() const { return m_lastReadError.load(std::memory_order_relaxed); }
    // Called on the first failed read, once (again after Forget).
    void SetFailureListener(std::function<void()> listener) { m_failureListener = std::move(listener); }

    // Begins copying the whole file into memory in the background.
    void StartMemoryCopy();
    // Whether the whole file is in memory, as it was when opened: another
    // program's change to it no longer alters what is read.
    [[nodiscard]] bool IsCopiedWhole() const;
    // Waits until a copy in progress has ended.
    void WaitForMemoryCopy() const;
    // The bytes held in memory: the cache and the copy.
    [[nodiscard]] std::int64_t HeldBytes() const;

    // Another program changed the file and the user keeps reading it: the
    // cached blocks and a copy that is not whole are dropped, so that every
    // byte not edited is read from the file as it is now, and the stamp is
    // taken again. A whole copy stays: it is what the user saw.
    void Forget();
    // This program wrote the file itself (a save in place): `stamp` describes
    // it now. The cached blocks go; nothing reads the written ranges from
    // this source any more.
    void Restamp(const FileStamp& stamp);

    // The file is about to be overwritten in place while pieces still refer
    // to its old bytes: from now on they are read from `descriptor`, a
    // private copy of them, which the source takes over. What is cached stays,
    // being the same bytes.
    void ReadFromCopy(int descriptor);

    // A new descriptor, open for reading only, of the file open as
    // `descriptor` (not of whatever its name leads to now); -1 on failure.
    [[nodiscard]] static int ReopenForReading(int descriptor);

private:
    struct Block {
        std::int64_t Index = -1;
        std::unique_ptr<std::uint8_t[]> Bytes;
    };

    // The cached block `index`, read now if needed; null when there is no
    // memory for it.
    [[nodiscard]] const std::uint8_t* CachedBlock(std::int64_t index) const;
    bool VisitCached(std::int64_t offset, std::int64_t count, const SpanVisitor& visit) const;
    bool VisitStreamed(std::int64_t offset, std::int64_t count, const SpanVisitor& visit) const;
    // Reads `count` bytes at `offset` into `out`; on failure fills the rest
    // with zeros, counts the failure and returns false.
    bool ReadFile(std::int64_t offset, std::int64_t count, std::uint8_t* out) const;
    [[nodiscard]] std::int64_t CopiedBytes() const;

    int m_descriptor;
    std::int64_t m_size;
    FileStamp m_stamp;
    // Guards the cache, and the cached block a visitor is shown.
    mutable std::mutex m_cacheMutex;
    mutable std::vector<Block> m_cache;
    mutable std::atomic<std::uint64_t> m_failedReads{0};
    mutable std::atomic<int> m_lastReadError{0};
    mutable std::atomic<bool> m_failureTold{false};
    std::function<void()> m_failureListener;
    std::unique_ptr<MemoryCopy> m_copy;
};

// The message shown once when bytes of `path` could not be read.
[[nodiscard]] std::string ReadFailureMessage(const std::string& path, int error);

}  // namespace byteloom
