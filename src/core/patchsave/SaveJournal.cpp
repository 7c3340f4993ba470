/*
 * Writes, checks, replays and removes the journal of a save in place as one file. It holds a
 * little-endian header naming the target and its ranges, then the old bytes of every range back to
 * back in range order, then a checksum of everything before it. Create builds it through
 * JournalOutput, which buffers in chunks and hashes what it writes, and Open reads it back through
 * ReadHeader and ChecksumHolds. LayOut serves both, fixing where each range's old bytes lie and
 * how long the journal must be; RestoreInto and RedirectRecords depend on those offsets.
 */
#include "core/patchsave/SaveJournal.h"

#include "core/files/PathNames.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace byteloom {

namespace {

constexpr std::array<std::uint8_t, 8> kMagic = {'B', 'L', 'J', 'O', 'U', 'R', 'N', 'L'};
constexpr std::uint32_t kVersion = 1;
// Reads and writes go in pieces of 1 << 20 bytes, so memory stays bounded whatever the sizes of
// the ranges.
constexpr std::size_t kChunkBytes = 1 << 20;
// Magic, version, the path's length, then device, inode,
// size, the four words of the stamp and the count of ranges.
constexpr std::int64_t kFixedHeaderBytes = 8 + 8 + 8 + 3 * 8 + 4 * 8 + 8;
// Each range is stored as two words, offset then length.
constexpr std::int64_t kRangeBytes = 16;
// With the fixed header this sets the smallest journal ReadHeader accepts: 88 + 8 = 96 bytes.
constexpr std::int64_t kChecksumBytes = 8;

// FNV-1a over 64 bits: enough to tell a journal cut short or half written
// from a whole one, which is all it is asked.
class Checksum {
public:
    // Bytes are folded in one at a time, so a stream hashed in several Add calls gives the same
    // value as one call over all of it. JournalOutput and ChecksumHolds rely on this, since they
    // cut the stream at different places.
    void Add(const std::uint8_t* data, std::size_t length)
    {
        std::uint64_t value = m_value;
        for (std::size_t i = 0; i < length; ++i)
            value = (value ^ data[i]) * 0x100000001b3ULL;
        m_value = value;
    }
    [[nodiscard]] std::uint64_t Value() const { return m_value; }

private:
    std::uint64_t m_value = 0xcbf29ce484222325ULL;
};

// The low byte goes first, so 1 becomes 01 00 00 00 00 00 00 00. WordAt reads the same order back,
// and the layout does not depend on the host's byte order.
void PutWord(std::vector<std::uint8_t>& out, std::uint64_t value)
{
    for (int shift = 0; shift < 64; shift += 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

[[nodiscard]] std::uint64_t WordAt(const std::uint8_t* data)
{
    std::uint64_t value = 0;
    for (int i = 7; i >= 0; --i)
        value = (value << 8) | data[i];
    return value;
}

// Loops because write may take fewer bytes than asked for. An interrupted call is retried, and a
// call that writes nothing returns false rather than looping forever.
[[nodiscard]] bool WriteAll(int descriptor, const std::uint8_t* data, std::size_t length)
{
    while (length > 0) {
        const ssize_t written = ::write(descriptor, data, length);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        length -= static_cast<std::size_t>(written);
    }
    return true;
}

[[nodiscard]] bool ReadAllAt(int descriptor, std::int64_t offset, std::uint8_t* data, std::size_t length)
{
    while (length > 0) {
        const ssize_t got = ::pread(descriptor, data, length, offset);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            // A read of 0 means the file ended before `length` bytes were read; errno is set so
            // that callers reporting it pass on a real error number.
            if (got == 0)
                errno = EIO;
            return false;
        }
        data += got;
        offset += got;
        length -= static_cast<std::size_t>(got);
    }
    return true;
}

[[nodiscard]] bool WriteAllAt(int descriptor, std::int64_t offset, const std::uint8_t* data, std::size_t length)
{
    while (length > 0) {
        const ssize_t written = ::pwrite(descriptor, data, length, offset);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = EIO;
            return false;
        }
        data += written;
        offset += written;
        length -= static_cast<std::size_t>(written);
    }
    return true;
}

// Makes the folders that lead to `path`, for the state folder's journals only to read.
void MakeFoldersFor(const std::string& path)
{
    // The search starts at 1 so that a leading '/' does not ask for an empty name. Every folder
    // along the path is tried, and failures are ignored: existing folders fail harmlessly, and any
    // real failure shows at the open that follows.
    for (auto slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        ::mkdir(path.substr(0, slash).c_str(), 0700);
}

// Gathers what goes into a journal in a buffer and writes it a chunk at a time.
class JournalOutput {
public:
    explicit JournalOutput(int descriptor) : m_descriptor(descriptor) { m_buffer.reserve(kChunkBytes); }

    // Copies into the buffer at most what fills it to kChunkBytes and writes out each full chunk.
    // Once a write has failed, further input is dropped.
    void Put(const std::uint8_t* data, std::size_t length)
    {
        while (length > 0 && m_error == 0) {
            const std::size_t part = std::min(length, kChunkBytes - m_buffer.size());
            m_buffer.insert(m_buffer.end(), data, data + part);
            data += part;
            length -= part;
            if (m_buffer.size() == kChunkBytes)
                Flush();
        }
    }
    // Lets Create lay the header straight into the buffer, outside Put; the caller must then call
    // Flush itself as the buffer grows.
    std::vector<std::uint8_t>& Buffer() { return m_buffer; }
    void Flush()
    {
        m_checksum.Add(m_buffer.data(), m_buffer.size());
        if (m_error == 0 && !WriteAll(m_descriptor, m_buffer.data(), m_buffer.size()))
            m_error = errno;
        m_written += static_cast<std::int64_t>(m_buffer.size());
        m_buffer.clear();
    }
    // Writes the checksum of everything before it; the last bytes of the journal.
    void Finish()
    {
        // Flushing first puts every earlier byte into the checksum. The checksum word is written
        // after it, outside what it covers, matching what ChecksumHolds hashes back: everything
        // but the last 8 bytes.
        Flush();
        PutWord(m_buffer, m_checksum.Value());
        if (m_error == 0 && !WriteAll(m_descriptor, m_buffer.data(), m_buffer.size()))
            m_error = errno;
        m_buffer.clear();
    }
    [[nodiscard]] int Error() const { return m_error; }
    [[nodiscard]] std::int64_t Written() const { return m_written; }

private:
    int m_descriptor;
    std::vector<std::uint8_t> m_buffer;
    Checksum m_checksum;
    std::int64_t m_written = 0;
    int m_error = 0;
};

}  // namespace

// Failures to open or sync the folder are ignored and not reported.
void SyncFolderOf(const std::string& path)
{
    const int folder = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

SaveJournal::~SaveJournal()
{
    Close();
}

// The other journal's descriptor becomes -1, so its destructor does not close the one now owned
// here.
SaveJournal::SaveJournal(SaveJournal&& other) noexcept
    : m_path(std::move(other.m_path)), m_descriptor(std::exchange(other.m_descriptor, -1)), m_length(other.m_length),
      m_header(std::move(other.m_header)), m_oldBytesAt(std::move(other.m_oldBytesAt))
{
}

SaveJournal& SaveJournal::operator=(SaveJournal&& other) noexcept
{
    if (this != &other) {
        // This journal's own descriptor is closed before the other's is taken, so it does not
        // leak.
        Close();
        m_path = std::move(other.m_path);
        m_descriptor = std::exchange(other.m_descriptor, -1);
        m_length = other.m_length;
        m_header = std::move(other.m_header);
        m_oldBytesAt = std::move(other.m_oldBytesAt);
    }
    return *this;
}

void SaveJournal::Close()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    m_descriptor = -1;
}

std::string SaveJournal::PathBeside(const std::string& target)
{
    // For "data/img.bin" this gives "data/.img.bin.byteloom-journal"; a path without a slash gives
    // ".img.bin.byteloom-journal".
    const auto slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    return folder + "." + name + ".byteloom-journal";
}

std::string SaveJournal::PathInStateFolder(std::uint64_t device, std::uint64_t inode)
{
    std::string folder;
    // Only absolute values are taken. With HOME=/home/u and no XDG_STATE_HOME, device 2049 and
    // inode 12 give /home/u/.local/state/byteloom/journals/2049-12.byteloom-journal.
    if (const char* state = std::getenv("XDG_STATE_HOME"); state != nullptr && state[0] == '/')
        folder = state;
    else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/')
        folder = std::string(home) + "/.local/state";
    else
        return {};
    return folder + "/byteloom/journals/" + std::to_string(device) + "-" + std::to_string(inode) +
           ".byteloom-journal";
}

// The old bytes follow the header in range order, and the checksum follows them. With a 120-byte
// header and ranges of 5 and 4 bytes, the old bytes lie at 120 and 125, and the journal is 120 + 9
// + 8 = 137 bytes long.
void SaveJournal::LayOut(std::int64_t headerLength)
{
    m_oldBytesAt.clear();
    m_oldBytesAt.reserve(m_header.Ranges.size());
    std::int64_t at = headerLength;
    for (const WriteRange& range : m_header.Ranges) {
        m_oldBytesAt.push_back(at);
        at += range.Length;
    }
    m_length = at + kChecksumBytes;
}

FileError SaveJournal::Create(const std::string& path, const SaveJournalHeader& header, int source,
                              const ProgressCallback& progress, std::int64_t progressTotal)
{
    // Any journal this object held is closed first; its file is left in place.
    Close();
    m_path = path;
    m_header = header;
    // The header's length is known before anything is written, so LayOut can fix m_oldBytesAt and
    // m_length up front.
    const auto headerLength = kFixedHeaderBytes + static_cast<std::int64_t>(header.TargetPath.size()) +
                              kRangeBytes * static_cast<std::int64_t>(header.Ranges.size());
    LayOut(headerLength);

    MakeFoldersFor(path);
    // O_TRUNC drops whatever an older journal left at this path. O_NOFOLLOW refuses a symbolic
    // link as the path's last part, and mode 0600 leaves the journal to its owner alone.
    m_descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0600);
    if (m_descriptor < 0)
        return SaveOpenError(path, errno);

    JournalOutput output(m_descriptor);
    std::vector<std::uint8_t>& head = output.Buffer();
    head.insert(head.end(), kMagic.begin(), kMagic.end());
    PutWord(head, kVersion);
    PutWord(head, header.TargetPath.size());
    head.insert(head.end(), header.TargetPath.begin(), header.TargetPath.end());
    PutWord(head, header.Device);
    PutWord(head, header.Inode);
    PutWord(head, static_cast<std::uint64_t>(header.Size));
    PutWord(head, header.Before.Device);
    PutWord(head, header.Before.Inode);
    PutWord(head, static_cast<std::uint64_t>(header.Before.Size));
    PutWord(head, static_cast<std::uint64_t>(header.Before.ModifiedNanoseconds));
    PutWord(head, header.Ranges.size());
    for (const WriteRange& range : header.Ranges) {
        PutWord(head, static_cast<std::uint64_t>(range.Offset));
        PutWord(head, static_cast<std::uint64_t>(range.Length));
        // The range table goes straight into the buffer, outside Put, so it is flushed here
        // whenever it reaches a chunk; a table of many ranges is never held whole.
        if (head.size() >= kChunkBytes)
            output.Flush();
    }

    // The old bytes are read from the file itself, not from what was cached
    // of it: an earlier save in place may have written there since.
    std::vector<std::uint8_t> chunk(kChunkBytes);
    bool cancelled = false;
    int readError = 0;
    std::int64_t copied = 0;
    for (const WriteRange& range : header.Ranges) {
        // Each range is read in chunks at its own offset in `source`. A cancel, a read error or a
        // write error stops the copy after the current chunk.
        for (std::int64_t done = 0; done < range.Length && !cancelled && readError == 0 && output.Error() == 0;) {
            const auto part = static_cast<std::size_t>(std::min<std::int64_t>(range.Length - done, kChunkBytes));
            if (!ReadAllAt(source, range.Offset + done, chunk.data(), part)) {
                readError = errno;
                break;
            }
            output.Put(chunk.data(), part);
            done += static_cast<std::int64_t>(part);
            copied += static_cast<std::int64_t>(part);
            // `copied` runs across all ranges, so progress is reported against the caller's total
            // rather than per range.
            if (progress && !progress(copied, progressTotal))
                cancelled = true;
        }
    }
    FileError result;
    if (cancelled) {
        // A cancelled or unreadable journal is never finished, so its checksum is not written, and
        // it is unlinked below.
        result = {FileError::Kind::Cancelled, {}};
    } else if (readError != 0) {
        result = {FileError::Kind::Read,
                  DescribeSystemError("Failed to save document.", header.TargetPath, readError) +
                      "\n\nThe bytes to be overwritten could not be read, so they could not be kept for a restore. "
                      "Nothing was written."};
    } else {
        output.Finish();
        // The journal's own bytes are synced here; its folder is synced only after success, below.
        if (output.Error() == 0 && ::fsync(m_descriptor) != 0)
            result = SaveWriteError(path, errno);
        else if (output.Error() != 0)
            result = SaveWriteError(path, output.Error());
    }
    // On any failure the partial journal is unlinked and closed, so a later Open does not find it.
    if (result.Failed()) {
        ::unlink(path.c_str());
        Close();
        return result;
    }
    SyncFolderOf(path);
    return {};
}

SaveJournal::State SaveJournal::Open(const std::string& path)
{
    Close();
    m_path = path;
    m_descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY);
    if (m_descriptor < 0)
        return State::Missing;
    struct stat status {};
    // A name that is not a regular file counts as no journal at all.
    if (::fstat(m_descriptor, &status) != 0 || !S_ISREG(status.st_mode))
        return State::Missing;
    const std::int64_t length = status.st_size;
    // m_length holds the real size while ReadHeader runs, because it bounds every length read
    // there. ReadHeader's LayOut then replaces it with the length the header implies, and the two
    // must match, so a journal with bytes missing or extra is Torn.
    m_length = length;
    if (!ReadHeader() || m_length != length || !ChecksumHolds())
        return State::Torn;
    return State::Valid;
}

bool SaveJournal::ReadHeader()
{
    const std::int64_t fileLength = m_length;
    std::uint8_t fixed[8 + 8 + 8];
    if (fileLength < kFixedHeaderBytes + kChecksumBytes || !ReadAllAt(m_descriptor, 0, fixed, sizeof fixed))
        return false;
    if (!std::equal(kMagic.begin(), kMagic.end(), fixed) || WordAt(fixed + 8) != kVersion)
        return false;
    const std::uint64_t pathLength = WordAt(fixed + 16);
    // The path length is checked against the bytes present before anything is allocated, so a
    // damaged word cannot ask for a huge string.
    if (pathLength > static_cast<std::uint64_t>(fileLength - kFixedHeaderBytes))
        return false;
    m_header.TargetPath.assign(static_cast<std::size_t>(pathLength), '\0');
    auto at = static_cast<std::int64_t>(sizeof fixed);
    if (!ReadAllAt(m_descriptor, at, reinterpret_cast<std::uint8_t*>(m_header.TargetPath.data()),
                   static_cast<std::size_t>(pathLength)))
        return false;
    at += static_cast<std::int64_t>(pathLength);
    std::uint8_t words[8 * 8];
    if (!ReadAllAt(m_descriptor, at, words, sizeof words))
        return false;
    at += static_cast<std::int64_t>(sizeof words);
    m_header.Device = WordAt(words);
    m_header.Inode = WordAt(words + 8);
    m_header.Size = static_cast<std::int64_t>(WordAt(words + 16));
    m_header.Before = {true, WordAt(words + 24), WordAt(words + 32), static_cast<std::int64_t>(WordAt(words + 40)),
                       static_cast<std::int64_t>(WordAt(words + 48))};
    const std::uint64_t count = WordAt(words + 56);
    // Likewise, the count may not exceed what the remaining bytes could hold at 16 per range,
    // which bounds the table's allocation by the journal's length.
    if (count > static_cast<std::uint64_t>((fileLength - at) / kRangeBytes))
        return false;
    std::vector<std::uint8_t> table(static_cast<std::size_t>(count) * kRangeBytes);
    if (!ReadAllAt(m_descriptor, at, table.data(), table.size()))
        return false;
    at += static_cast<std::int64_t>(table.size());
    m_header.Ranges.clear();
    m_header.Ranges.reserve(static_cast<std::size_t>(count));
    std::int64_t previousEnd = 0;
    std::int64_t oldBytes = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // A range may begin exactly where the one before ended, but not earlier. The bounds are
        // written as subtractions, so a damaged huge length cannot overflow a sum.
        const auto offset = static_cast<std::int64_t>(WordAt(&table[i * kRangeBytes]));
        const auto length = static_cast<std::int64_t>(WordAt(&table[i * kRangeBytes + 8]));
        // In order, apart, within the file, and all of them within the journal.
        if (offset < previousEnd || length <= 0 || length > m_header.Size - offset ||
            length > fileLength - at - kChecksumBytes - oldBytes)
            return false;
        previousEnd = offset + length;
        oldBytes += length;
        m_header.Ranges.push_back({offset, length});
    }
    // Sets m_length to the length these ranges imply, which Open compares with the real size.
    LayOut(at);
    return true;
}

bool SaveJournal::ChecksumHolds() const
{
    std::vector<std::uint8_t> chunk(kChunkBytes);
    Checksum checksum;
    const std::int64_t covered = m_length - kChecksumBytes;
    for (std::int64_t at = 0; at < covered;) {
        const auto part = static_cast<std::size_t>(std::min<std::int64_t>(covered - at, kChunkBytes));
        if (!ReadAllAt(m_descriptor, at, chunk.data(), part))
            return false;
        checksum.Add(chunk.data(), part);
        at += static_cast<std::int64_t>(part);
    }
    std::uint8_t stored[kChecksumBytes];
    return ReadAllAt(m_descriptor, covered, stored, sizeof stored) && WordAt(stored) == checksum.Value();
}

int SaveJournal::RestoreInto(int target) const
{
    std::vector<std::uint8_t> chunk(kChunkBytes);
    // Ranges are restored in order. On a failure the errno of the failing call is returned at
    // once, and the ranges already written stay written.
    for (std::size_t i = 0; i < m_header.Ranges.size(); ++i) {
        const WriteRange& range = m_header.Ranges[i];
        for (std::int64_t done = 0; done < range.Length;) {
            const auto part = static_cast<std::size_t>(std::min<std::int64_t>(range.Length - done, kChunkBytes));
            if (!ReadAllAt(m_descriptor, m_oldBytesAt[i] + done, chunk.data(), part) ||
                !WriteAllAt(target, range.Offset + done, chunk.data(), part))
                return errno;
            done += static_cast<std::int64_t>(part);
        }
    }
    // The target is synced only after every range is back, so 0 means all the old bytes reached
    // the file and were synced.
    return ::fsync(target) == 0 ? 0 : errno;
}

void SaveJournal::Remove()
{
    // An empty path means no journal was ever made or opened, so there is nothing to unlink. The
    // folder is synced only when the name was actually removed.
    if (!m_path.empty() && ::unlink(m_path.c_str()) == 0)
        SyncFolderOf(m_path);
}

}  // namespace byteloom
