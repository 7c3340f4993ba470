/*
 * Tests FileSource, which reads a file through a read-only descriptor, keeps some blocks in a
 * cache and can build an in-memory copy of the whole file in the background. The fixture writes a
 * per-process temporary file, opens it, and hands the descriptor, the expected size and the file's
 * stamp to a new FileSource. Visited gathers everything VisitSpans shows for a range, and the
 * tests compare it or Read against the bytes written. The cases cover reads across block borders,
 * streaming that does not fill the cache, a file cut short under the source, Forget, whole and
 * refused memory copies, destruction during a copy, and two threads reading at once.
 */
#include "core/filesource/FileSource.h"
#include "core/filesource/MemoryCopy.h"
#include "support/AddressSpaceLimit.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace byteloom {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

class FileSourceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes running in parallel off each other's file; every
        // test in one process reuses the path, and TearDown removes it.
        path = (fs::path(::testing::TempDir()) / ("byteloom-source-" + std::to_string(getpid()) + ".bin")).string();
    }
    void TearDown() override { fs::remove(path); }

    void WriteFile(const Bytes& bytes) const
    {
        // The temporary stream truncates the file and is closed at the end of the statement, so
        // the bytes are on disk before Open runs.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    [[nodiscard]] std::unique_ptr<FileSource> Open(std::int64_t size) const
    {
        const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions
        // returning void; the fixture never closes this descriptor.
        EXPECT_GE(descriptor, 0);
        // The stamp is taken from the descriptor at open time; after Forget the source's stamp is
        // checked against StampOf(path).
        return std::make_unique<FileSource>(descriptor, size, StampOfDescriptor(descriptor));
    }
    static Bytes RandomBytes(std::size_t size, unsigned seed)
    {
        // A fixed seed gives the same bytes on every run.
        std::mt19937 random(seed);
        Bytes bytes(size);
        for (auto& byte : bytes)
            byte = static_cast<std::uint8_t>(random());
        return bytes;
    }
    // Every span the source shows for [offset, offset + count), joined.
    static Bytes Visited(const FileSource& source, std::int64_t offset, std::int64_t count, int* spans = nullptr)
    {
        Bytes seen;
        // Returning true lets the visit run to the end of the range, and every span must be
        // non-empty.
        source.VisitSpans(offset, count, [&](const std::uint8_t* data, std::int64_t length) {
            EXPECT_GT(length, 0);
            seen.insert(seen.end(), data, data + length);
            if (spans != nullptr)
                ++*spans;
            return true;
        });
        return seen;
    }

    std::string path;
};

TEST_F(FileSourceTest, ReadsOfEveryLengthAndPlaceGiveTheFilesBytes)
{
    // Three blocks and a bit, so that reads cross block borders, stream, and end short of a block.
    const auto size = static_cast<std::size_t>(3 * FileSource::BlockSize + 1234);
    const Bytes bytes = RandomBytes(size, 7);
    WriteFile(bytes);
    const auto source = Open(static_cast<std::int64_t>(size));
    const std::int64_t block = FileSource::BlockSize;
    // Each pair is offset and count: a read across a border (block - 1, 2 bytes), one whole
    // aligned block, an unaligned read over three blocks, the whole file, the short last part, the
    // last byte alone, and a zero-length read that must give nothing.
    const std::pair<std::int64_t, std::int64_t> reads[] = {
        {0, 1},         {block - 1, 2},  {block, block}, {5, 3 * block}, {0, static_cast<std::int64_t>(size)},
        {3 * block, 1234}, {static_cast<std::int64_t>(size) - 1, 1}, {17, 0},
    };
    for (const auto& [offset, count] : reads) {
        SCOPED_TRACE(std::to_string(offset) + "+" + std::to_string(count));
        const auto begin = bytes.begin() + offset;
        EXPECT_EQ(Visited(*source, offset, count), Bytes(begin, begin + count));
        Bytes copied(static_cast<std::size_t>(count));
        source->Read(offset, count, copied.data());
        EXPECT_EQ(copied, Bytes(begin, begin + count));
    }
    EXPECT_EQ(source->FailedReads(), 0u);
    // After all these reads the cache holds at most CacheBlocks blocks.
    EXPECT_LE(source->HeldBytes(), static_cast<std::int64_t>(FileSource::CacheBlocks) * block);
}

TEST_F(FileSourceTest, ALongVisitStreamsWithoutFillingTheCacheAndStopsWhenAsked)
{
    const std::int64_t size = 40 << 20;
    WriteFile({});
    // Resizing an empty file gives 40 MiB of zeros; only lengths and span counts are checked here.
    fs::resize_file(path, static_cast<std::uintmax_t>(size));
    const auto source = Open(size);
    int spans = 0;
    EXPECT_EQ(Visited(*source, 3, size - 3, &spans).size(), static_cast<std::size_t>(size - 3));
    // At least 40 spans over about 40 MiB, so on average a span is no larger than about a
    // megabyte.
    EXPECT_GE(spans, 40);
    // A long visit is streamed, leaving at most one block held.
    EXPECT_LE(source->HeldBytes(), FileSource::BlockSize);
    int calls = 0;
    // The callback returns false on its third call (++calls reaches 3), so VisitSpans stops there
    // and reports false.
    EXPECT_FALSE(source->VisitSpans(0, size, [&calls](const std::uint8_t*, std::int64_t) { return ++calls < 3; }));
    EXPECT_EQ(calls, 3);
}

TEST_F(FileSourceTest, AFileCutShortGivesZerosAndCountsTheFailureAndForgetShowsTheFileAsItIsNow)
{
    const Bytes bytes = RandomBytes(static_cast<std::size_t>(2 * FileSource::BlockSize), 3);
    WriteFile(bytes);
    const auto source = Open(static_cast<std::int64_t>(bytes.size()));
    int told = 0;
    source->SetFailureListener([&told] { ++told; });
    EXPECT_EQ(Visited(*source, 0, 10), Bytes(bytes.begin(), bytes.begin() + 10));

    // Another program rewrites the start and cuts the file short.
    Bytes changed(bytes.begin(), bytes.begin() + 100);
    // Flipping the first byte makes the rewritten start tell itself apart from the cached one.
    changed[0] ^= 0xFF;
    WriteFile(changed);
    // The cached block still shows what was read before the change.
    EXPECT_EQ(Visited(*source, 0, 1), Bytes{bytes[0]});
    const std::int64_t last = static_cast<std::int64_t>(bytes.size()) - 1;
    // The last byte now lies past the end of the 100-byte file, so it reads as zero and counts as
    // a failed read.
    EXPECT_EQ(Visited(*source, last, 1), Bytes{0});
    EXPECT_EQ(Visited(*source, last, 1), Bytes{0});
    // Both short reads are counted, while the listener is told only once and a short read leaves
    // no error code.
    EXPECT_EQ(source->FailedReads(), 2u);
    EXPECT_EQ(source->LastReadError(), 0);
    EXPECT_EQ(told, 1);

    source->Forget();
    // Forget drops the cached blocks, so the changed first byte shows and the stamp matches the
    // file as it is now.
    EXPECT_EQ(Visited(*source, 0, 1), Bytes{changed[0]});
    EXPECT_EQ(source->Stamp(), StampOf(path));
    EXPECT_EQ(Visited(*source, last, 1), Bytes{0});
    // After Forget a failure tells the listener again.
    EXPECT_EQ(told, 2);
}

TEST_F(FileSourceTest, AMemoryCopyIsWholeOnlyWhenTheFileStayedAsItWas)
{
    // Three copy steps and five bytes, so the last step is partial.
    const Bytes bytes = RandomBytes(static_cast<std::size_t>(3 * MemoryCopy::StepBytes + 5), 11);
    WriteFile(bytes);
    const auto source = Open(static_cast<std::int64_t>(bytes.size()));
    source->StartMemoryCopy();
    // Reads go on while the copy is made.
    EXPECT_EQ(Visited(*source, 1, 100), Bytes(bytes.begin() + 1, bytes.begin() + 101));
    source->WaitForMemoryCopy();
    ASSERT_TRUE(source->IsCopiedWhole());
    EXPECT_EQ(Visited(*source, 0, static_cast<std::int64_t>(bytes.size())), bytes);

    // Once whole, another program's change no longer shows, even after Forget.
    WriteFile(Bytes(bytes.size(), 0x77));
    source->Forget();
    EXPECT_EQ(Visited(*source, 0, static_cast<std::int64_t>(bytes.size())), bytes);

    // A file that changes while it is copied never makes a whole copy.
    const auto again = Open(static_cast<std::int64_t>(bytes.size()));
    {
        std::ofstream(path, std::ios::binary | std::ios::app).put('x');
    }
    again->StartMemoryCopy();
    again->WaitForMemoryCopy();
    EXPECT_FALSE(again->IsCopiedWhole());
    // With no whole copy the reads go to the file, which still starts with the 0x77 bytes.
    EXPECT_EQ(Visited(*again, 0, static_cast<std::int64_t>(bytes.size())), Bytes(bytes.size(), 0x77));
}

TEST_F(FileSourceTest, ACopyThatCannotGetItsMemoryStopsAndTheFileIsReadInstead)
{
    if (const char* reason = testing::AddressLimitUnavailable())
        GTEST_SKIP() << reason;
    // A sparse file far larger than the room left, with bytes of its own at
    // both ends and in the middle.
    constexpr std::int64_t kSize = std::int64_t{512} << 20;
    WriteFile({0x11, 0x22});
    fs::resize_file(path, static_cast<std::uintmax_t>(kSize));
    {
        std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
        file.seekp(kSize / 2);
        file.put(static_cast<char>(0x33));
        file.seekp(kSize - 1);
        file.put(static_cast<char>(0x44));
    }
    const auto source = Open(kSize);
    {
        // The address-space limit holds only inside this block.
        const testing::AddressSpaceLimit limit(std::size_t{96} << 20);
        source->StartMemoryCopy();
        source->WaitForMemoryCopy();
        EXPECT_FALSE(source->IsCopiedWhole());
        // The reads go to the file: every byte as it is there, none failed.
        EXPECT_EQ(Visited(*source, 0, 3), (Bytes{0x11, 0x22, 0x00}));
        EXPECT_EQ(Visited(*source, kSize / 2 - 1, 3), (Bytes{0x00, 0x33, 0x00}));
        EXPECT_EQ(Visited(*source, kSize - 2, 2), (Bytes{0x00, 0x44}));
        EXPECT_EQ(source->FailedReads(), 0U);
    }
    // With the memory back, the same file is copied whole.
    const auto again = Open(kSize);
    again->StartMemoryCopy();
    again->WaitForMemoryCopy();
    EXPECT_TRUE(again->IsCopiedWhole());
    EXPECT_EQ(Visited(*again, kSize / 2, 1), Bytes{0x33});
}

TEST_F(FileSourceTest, ASourceDestroyedWhileItsCopyIsMadeStopsTheCopy)
{
    WriteFile({});
    // A sparse 1 GiB file, so the copy is still running when the source is destroyed.
    fs::resize_file(path, 1u << 30);
    // Several rounds make the destruction land at different points in the copy.
    for (int round = 0; round < 5; ++round) {
        auto source = Open(std::int64_t{1} << 30);
        source->StartMemoryCopy();
        // A read at the very end while the copy is under way.
        EXPECT_EQ(Visited(*source, (1 << 30) - 2, 2), Bytes(2, 0));
        source.reset();  // must neither hang nor touch freed memory
    }
}

TEST_F(FileSourceTest, ReadsFromTwoThreadsAtOnceEachGetTheFilesBytes)
{
    // More blocks than the cache holds, so that the threads evict each other's.
    const std::int64_t size = 2 * static_cast<std::int64_t>(FileSource::CacheBlocks) * FileSource::BlockSize;
    Bytes bytes = RandomBytes(static_cast<std::size_t>(size), 5);
    WriteFile(bytes);
    const auto source = Open(size);
    const auto reader = [&](unsigned seed, int* mismatches) {
        std::mt19937_64 random(seed);
        for (int round = 0; round < 3000; ++round) {
            // The offset stays below size - 3000 and the count is 1 to 3000, so every read ends
            // inside the file.
            const auto offset = static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(size - 3000));
            const auto count = static_cast<std::int64_t>(1 + random() % 3000);
            Bytes seen(static_cast<std::size_t>(count));
            source->Read(offset, count, seen.data());
            // Mismatches are counted rather than asserted inside the thread and checked after the
            // join.
            if (!std::equal(seen.begin(), seen.end(), bytes.begin() + offset))
                ++*mismatches;
        }
    };
    int first = 0;
    int second = 0;
    // The worker and the calling thread read the same source at the same time.
    std::thread worker(reader, 1u, &first);
    reader(2u, &second);
    worker.join();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(source->FailedReads(), 0u);
}

}  // namespace
}  // namespace byteloom
