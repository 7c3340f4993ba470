/*
 * Tests ChecksumCalculator::Compute against md5sum, sha1sum, sha256sum, sha512sum, xxhsum and
 * Python's zlib over empty, one-byte, multi-megabyte, edited and selected ranges. It also checks
 * CRC-32 against zlib's crc32_z for many lengths and start offsets, and covers progress,
 * cancellation, unreadable sources and ChecksumRangeText. The tools read a temporary file through
 * popen, so they must be installed. A missing tool fails with a message naming the checksum kind.
 */
#include "core/bytes/ByteSource.h"
#include "core/checksum/ChecksumCalculator.h"
#include "core/checksum/ChecksumRangeText.h"
#include "core/document/CHexDoc.h"
#include "support/FailingBytes.h"
#include "support/LoadedDocument.h"
#include "support/RandomBytes.h"
#include "support/TemporaryFile.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace byteloom {
namespace {

using testing::RandomBytes;

// Runs the command through the shell and collects its standard output line by line. If popen fails
// it returns an empty string, and it ignores the exit status.
std::string OutputOf(const std::string& command)
{
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return output;
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr)
        output += buffer.data();
    pclose(pipe);
    return output;
}

std::vector<std::string> WordsOf(const std::string& text)
{
    std::istringstream stream(text);
    std::vector<std::string> words;
    for (std::string word; stream >> word;)
        words.push_back(word);
    return words;
}

// What the system's own tools print for `bytes`: coreutils' sums, xxhsum's
// XXH3 and Python's zlib for CRC-32 and Adler-32.
std::map<ChecksumKind, std::string> ToolSums(const std::vector<std::uint8_t>& bytes)
{
    const testing::TemporaryFile file(bytes, "checksum");
    const std::string& path = file.Path();
    std::map<ChecksumKind, std::string> sums;
    // The coreutils tools print the digest first and the path after it.
    const auto first = [](const std::string& output) {
        const auto words = WordsOf(output);
        return words.empty() ? std::string() : words.front();
    };
    sums[ChecksumKind::Md5] = first(OutputOf("md5sum '" + path + "'"));
    sums[ChecksumKind::Sha1] = first(OutputOf("sha1sum '" + path + "'"));
    sums[ChecksumKind::Sha256] = first(OutputOf("sha256sum '" + path + "'"));
    sums[ChecksumKind::Sha512] = first(OutputOf("sha512sum '" + path + "'"));
    const auto xxh3 = WordsOf(OutputOf("xxhsum -H3 '" + path + "'"));  // XXH3 (path) = digits
    sums[ChecksumKind::Xxh3] = xxh3.empty() ? std::string() : xxh3.back();
    // A single Python run prints both values as zero-padded, eight-digit lowercase hex. Both are
    // stored only when exactly two words come back.
    const auto zlibSums = WordsOf(OutputOf(
        "python3 -c 'import sys, zlib; d = open(sys.argv[1], \"rb\").read(); "
        "print(\"%08x %08x\" % (zlib.crc32(d), zlib.adler32(d)))' '" + path + "'"));
    if (zlibSums.size() == 2) {
        sums[ChecksumKind::Crc32] = zlibSums[0];
        sums[ChecksumKind::Adler32] = zlibSums[1];
    }
    return sums;
}

// Every kind in kAllChecksumKinds must be present, and its Hex must equal the tool's text exactly,
// including case and leading zeros.
void ExpectToolSums(const ChecksumResult& result, const std::vector<std::uint8_t>& bytes, const std::string& label)
{
    ASSERT_EQ(result.Outcome, ChecksumOutcome::Computed) << label;
    ASSERT_EQ(result.Values.size(), kAllChecksumKinds.size()) << label;
    const auto expected = ToolSums(bytes);
    for (const ChecksumKind kind : kAllChecksumKinds) {
        const ChecksumValue* value = result.Find(kind);
        ASSERT_NE(value, nullptr) << label << " " << ChecksumName(kind);
        // A missing tool shows up here rather than as a mismatched value.
        ASSERT_FALSE(expected.at(kind).empty()) << "no output from the tool for " << ChecksumName(kind);
        EXPECT_EQ(value->Hex, expected.at(kind)) << label << " " << ChecksumName(kind);
    }
}

std::vector<std::uint8_t> DocumentBytes(const CHexDoc& document)
{
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(document.Bytes().Size()));
    document.Bytes().Read(0, document.Bytes().Size(), bytes.data());
    return bytes;
}

TEST(Checksums, MatchTheSystemToolsOnEmptyOneByteAndMegabytesOfRandomBytes)
{
    const std::vector<std::pair<std::string, std::vector<std::uint8_t>>> cases = {
        {"empty", {}},
        {"one byte", {0xA5}},
        {"3 MiB and 7 bytes", RandomBytes(3 * 1024 * 1024 + 7, 17)},
    };
    for (const auto& [label, bytes] : cases) {
        const FlatBytes source(bytes.data(), static_cast<std::int64_t>(bytes.size()));
        const ChecksumResult result = ChecksumCalculator::Compute(source, 0, source.Size(), {});
        EXPECT_EQ(result.Offset, 0) << label;
        EXPECT_EQ(result.Length, source.Size()) << label;
        ExpectToolSums(result, bytes, label);
    }
}

// The fast CRC-32 folds long runs in wide steps and finishes the rest byte
// by byte: every length and alignment around such steps gives zlib's value.
TEST(Checksums, Crc32EqualsZlibsForEveryLengthAndAlignment)
{
    const std::vector<std::uint8_t> bytes = RandomBytes(4096, 21);
    // Only CRC-32 is asked for, by passing a one-element list of kinds.
    constexpr std::array crc32 = {ChecksumKind::Crc32};
    // The starts move the data away from the beginning of the buffer. Lengths 0 to 300 cross
    // several wide steps and leave every possible remainder.
    for (const std::size_t start : {0UL, 1UL, 3UL, 8UL, 15UL}) {
        for (std::size_t length = 0; length <= 300; ++length) {
            const FlatBytes source(bytes.data() + start, static_cast<std::int64_t>(length));
            const auto result = ChecksumCalculator::Compute(source, 0, source.Size(), {}, crc32);
            char expected[9];
            // crc32_z starting from 0 gives the standard CRC-32, and %08lx pads it to the eight
            // digits Hex is compared with.
            std::snprintf(expected, sizeof expected, "%08lx", crc32_z(0, bytes.data() + start, length));
            ASSERT_EQ(result.Values.at(0).Hex, expected) << "start " << start << " length " << length;
        }
    }
}

TEST(Checksums, OfAnEditedFileBackedDocumentMatchTheToolsOverItsBytes)
{
    CHexDoc document;
    // With the copy limit at 0, the loaded document is expected to keep reading from its file,
    // which the next assertion confirms.
    document.SetMemoryCopyLimit(0);
    ASSERT_TRUE(testing::LoadDocument(document, RandomBytes(600 * 1024, 5)));
    ASSERT_TRUE(document.ReadsFromFile());
    const std::vector<std::uint8_t> inserted = RandomBytes(3000, 6);
    // The edits are an insertion of 3000 bytes, a deletion of 5000, a three-into-one replacement,
    // a fill, and the last byte replaced by two. Together they mix file-backed and in-memory
    // pieces.
    document.ReplaceRange(100, 0, inserted.data(), static_cast<std::int64_t>(inserted.size()), false);
    document.ReplaceRange(70000, 5000, nullptr, 0, false);
    document.ReplaceRange(200001, 3, inserted.data(), 1, false);
    document.ReplaceRangeByFill(400000, 10, 4096, 0x7E);
    document.ReplaceRange(document.Bytes().Size() - 1, 1, inserted.data() + 10, 2, false);
    const std::vector<std::uint8_t> bytes = DocumentBytes(document);

    // Slices of an odd size end inside pieces and inside the cache's blocks.
    for (const std::int64_t slice : {ChecksumCalculator::kSliceBytes, std::int64_t{4099}}) {
        const ChecksumResult result = ChecksumCalculator::Compute(document.Bytes(), 0, document.Bytes().Size(), {},
                                                                  kAllChecksumKinds, slice);
        ExpectToolSums(result, bytes, "slice " + std::to_string(slice));
    }
}

TEST(Checksums, OfASelectionCoverOnlyItsBytesAndSayWhichThey)
{
    CHexDoc document;
    ASSERT_TRUE(testing::LoadDocument(document, RandomBytes(50000, 9)));
    const std::vector<std::uint8_t> inserted = RandomBytes(100, 10);
    document.ReplaceRange(20000, 0, inserted.data(), static_cast<std::int64_t>(inserted.size()), false);
    const std::vector<std::uint8_t> all = DocumentBytes(document);
    // The range 19950 to 20282 straddles the 100 bytes inserted at 20000, so it spans both
    // original and inserted pieces.
    const std::int64_t offset = 19950;
    const std::int64_t length = 333;

    const ChecksumResult result = ChecksumCalculator::Compute(document.Bytes(), offset, length, {});
    EXPECT_EQ(result.Offset, offset);
    EXPECT_EQ(result.Length, length);
    // The expected sums come from only the selected bytes, so reading outside the selection would
    // change them.
    ExpectToolSums(result, {all.begin() + offset, all.begin() + offset + length}, "selection");
}

TEST(Checksums, ReportProgressPerSliceAndStopWhenCancelled)
{
    const std::vector<std::uint8_t> bytes = RandomBytes(10000, 3);
    const FlatBytes source(bytes.data(), static_cast<std::int64_t>(bytes.size()));

    std::vector<std::int64_t> reported;
    const ChecksumResult whole = ChecksumCalculator::Compute(
        source, 0, source.Size(),
        [&reported](std::int64_t done, std::int64_t total) {
            EXPECT_EQ(total, 10000);
            reported.push_back(done);
            return true;
        },
        kAllChecksumKinds, 4096);
    EXPECT_EQ(whole.Outcome, ChecksumOutcome::Computed);
    EXPECT_EQ(reported, (std::vector<std::int64_t>{4096, 8192, 10000}));

    int calls = 0;
    const ChecksumResult cancelled = ChecksumCalculator::Compute(
        source, 0, source.Size(), [&calls](std::int64_t, std::int64_t) { return ++calls < 2; }, kAllChecksumKinds,
        4096);
    // The callback refuses at its second call, so Compute stops there and returns no values at
    // all.
    EXPECT_EQ(cancelled.Outcome, ChecksumOutcome::Cancelled);
    EXPECT_TRUE(cancelled.Values.empty());
    EXPECT_EQ(calls, 2);
}

TEST(Checksums, GiveNoValueWhenSomeBytesCouldNotBeRead)
{
    const std::vector<std::uint8_t> bytes(10000, 0);
    // An 8000-byte range reads fine, while one that covers offset 9000 cannot be read, and then no
    // value is returned.
    const testing::FailingBytes source(bytes, 9000);
    EXPECT_EQ(ChecksumCalculator::Compute(source, 0, 8000, {}, kAllChecksumKinds, 4096).Outcome,
              ChecksumOutcome::Computed);
    const ChecksumResult result = ChecksumCalculator::Compute(source, 0, 10000, {}, kAllChecksumKinds, 4096);
    EXPECT_EQ(result.Outcome, ChecksumOutcome::Unreadable);
    EXPECT_TRUE(result.Values.empty());
}

TEST(ChecksumRangeText, NamesASelectionByItsFirstAndLastOffsetsAndCountsTheBytes)
{
    // The last offset shown is inclusive: 0x10 + 16 − 1 = 0x1F. The whole-document count of five
    // billion, beyond 32 bits, is printed without thousands separators.
    const std::vector<std::tuple<std::int64_t, std::int64_t, bool, std::string>> cases = {
        {0x10, 16, true, "Selection: 0x10\u20130x1F (16 bytes)"},
        {0xABCDEF012, 1, true, "Selection: 0xABCDEF012\u20130xABCDEF012 (1 byte)"},
        {0, 5000000000, false, "Whole document (5000000000 bytes)"},
        {0, 0, false, "Whole document (0 bytes)"},
    };
    for (const auto& [offset, length, isSelection, expected] : cases)
        EXPECT_EQ(ChecksumRangeText(offset, length, isSelection), expected);
}

}  // namespace
}  // namespace byteloom
