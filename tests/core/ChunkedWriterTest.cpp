#include "support/AddressSpaceLimit.h"
#include "support/SplitBytes.h"

#include "core/bytes/ByteSource.h"
#include "core/document/ChunkedWriter.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace byteloom {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Report = std::pair<std::int64_t, std::int64_t>;

constexpr std::int64_t kChunk = ChunkedWriter::MaxChunk;

// A whole chunk and a part of a second, each byte telling its place.
const Bytes& Content()
{
    static const Bytes bytes = [] {
        Bytes made(static_cast<std::size_t>(kChunk + 12345));
        for (std::size_t i = 0; i < made.size(); ++i)
            made[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
        return made;
    }();
    return bytes;
}

// The same bytes held flat, and cut into spans of every size: many short
// ones (gathered before they are written), spans longer than a gathered
// block, and cuts on and either side of the end of the first chunk.
std::vector<std::pair<std::string, std::unique_ptr<ByteSource>>> SourcesOf(const Bytes& bytes)
{
    const auto size = static_cast<std::int64_t>(bytes.size());
    std::vector<std::int64_t> cuts = testing::SplitBytes::RandomCuts(size, 3000, 11);
    const std::int64_t longSpanEnd = kChunk / 2 + 3 * ChunkedWriter::GatherSize;
    std::erase_if(cuts, [&](std::int64_t cut) { return cut > kChunk / 2 && cut < longSpanEnd; });
    cuts.insert(cuts.end(), {kChunk - 1, kChunk, kChunk + 1});
    std::vector<std::pair<std::string, std::unique_ptr<ByteSource>>> sources;
    sources.emplace_back("flat", std::make_unique<FlatBytes>(bytes.data(), size));
    sources.emplace_back("in spans", std::make_unique<testing::SplitBytes>(bytes.data(), size, cuts));
    return sources;
}

// A file in memory, to be compared with what was written to it.
class MemoryFile {
public:
    MemoryFile() : m_descriptor(memfd_create("chunked-writer-test", MFD_CLOEXEC)) {}
    ~MemoryFile() { close(m_descriptor); }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    [[nodiscard]] int Descriptor() const { return m_descriptor; }
    // Whether the file holds exactly the `length` bytes at `expected`, read back piece by piece.
    [[nodiscard]] bool Holds(const std::uint8_t* expected, std::int64_t length) const
    {
        struct stat status {};
        if (fstat(m_descriptor, &status) != 0 || status.st_size != length)
            return false;
        Bytes piece(1 << 20);
        for (std::int64_t done = 0; done < length;) {
            const ssize_t count = pread(m_descriptor, piece.data(), piece.size(), done);
            if (count <= 0 || std::memcmp(piece.data(), expected + done, static_cast<std::size_t>(count)) != 0)
                return false;
            done += count;
        }
        return true;
    }

private:
    int m_descriptor;
};

TEST(ChunkedWriter, WritesEveryByteAndReportsAfterEachChunkAndTheLastHoweverTheBytesAreCut)
{
    const Bytes& bytes = Content();
    const auto size = static_cast<std::int64_t>(bytes.size());
    for (const auto& [what, source] : SourcesOf(bytes)) {
        SCOPED_TRACE(what);
        MemoryFile file;
        ASSERT_GE(file.Descriptor(), 0);
        std::vector<Report> reports;
        ChunkedWriter writer([&](std::int64_t done, std::int64_t total) {
            reports.emplace_back(done, total);
            return true;
        }, 2 * size);
        // The second pass of two counts on from the first, as the in-place save's does.
        writer.Rewind(size);
        ASSERT_EQ(writer.Write(file.Descriptor(), *source, false), 0);
        EXPECT_TRUE(file.Holds(bytes.data(), size));
        const std::vector<Report> expected = {{size + kChunk, 2 * size}, {2 * size, 2 * size}};
        EXPECT_EQ(reports, expected);
    }
}

TEST(ChunkedWriter, ACancelStopsAtTheEndOfAChunkOnlyWhenTheWriteMayBeCancelled)
{
    const Bytes& bytes = Content();
    const auto size = static_cast<std::int64_t>(bytes.size());
    for (const auto& [what, source] : SourcesOf(bytes)) {
        SCOPED_TRACE(what);
        int reports = 0;
        ChunkedWriter writer([&](std::int64_t, std::int64_t) {
            ++reports;
            return false;
        }, size);
        MemoryFile file;
        ASSERT_GE(file.Descriptor(), 0);
        EXPECT_EQ(writer.Write(file.Descriptor(), *source, true), ChunkedWriter::Cancelled);
        EXPECT_EQ(reports, 1);
        EXPECT_TRUE(file.Holds(bytes.data(), kChunk));

        // Where a stop would leave a file half written, the answer is not heeded.
        const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
        ASSERT_GE(nowhere, 0);
        reports = 0;
        EXPECT_EQ(writer.Write(nowhere, *source, false), 0);
        EXPECT_EQ(reports, 2);
        close(nowhere);
    }
}

TEST(ChunkedWriter, AFullDeviceIsReportedWhetherTheBytesAreGatheredOrNot)
{
    const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
    if (full < 0)
        GTEST_SKIP() << "no /dev/full here";
    const Bytes bytes(5000, 0x42);
    for (const auto& [what, source] : SourcesOf(bytes)) {
        SCOPED_TRACE(what);
        int reports = 0;
        ChunkedWriter writer([&](std::int64_t, std::int64_t) { return ++reports > 0; }, 5000);
        EXPECT_EQ(writer.Write(full, *source, true), ENOSPC);
        EXPECT_EQ(reports, 0);
    }
    close(full);
}

TEST(ChunkedWriter, WithoutMemoryToGatherShortSpansEachIsWrittenAsItComes)
{
    if (const char* reason = testing::AddressLimitUnavailable())
        GTEST_SKIP() << reason;
    // Short spans of 2 MiB, made before the limit; the gathering block of
    // 1 MiB would need memory the limit does not leave.
    Bytes bytes(std::size_t{2} << 20);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 13 + i / 509);
    const auto size = static_cast<std::int64_t>(bytes.size());
    std::vector<std::int64_t> cuts;
    for (std::int64_t cut = 4096; cut < size; cut += 4096)
        cuts.push_back(cut);
    const testing::SplitBytes source(bytes.data(), size, cuts);
    MemoryFile file;
    ChunkedWriter writer({}, size);
    int result = -2;
    {
        testing::AddressSpaceLimit limit(256u << 10);
        // Memory the heap freed earlier in this process may still hold a
        // block; run alone (as ctest runs each test) it does not.
        if (std::unique_ptr<std::uint8_t[]> probe(new (std::nothrow) std::uint8_t[ChunkedWriter::GatherSize]); probe)
            GTEST_SKIP() << "the heap still has room for a gathering block";
        result = writer.Write(file.Descriptor(), source, true);
    }
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(file.Holds(bytes.data(), size));
}

}  // namespace
}  // namespace byteloom
