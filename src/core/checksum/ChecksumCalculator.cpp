/*
 * Computes several sums and hashes in one pass over the same bytes. The constructor makes one
 * OpenSSL digest context per hash kind, one XXH3 stream, and the zlib start values. Update feeds
 * every kind, and Finish turns each into lower-case hex in the given order. Compute drives a local
 * calculator over a ByteSource slice by slice, reports progress after each slice, and gives no
 * values when the source's failed-read count changed during the run.
 */
#include "core/checksum/ChecksumCalculator.h"

#include "core/text/HexDigits.h"

#ifdef BYTELOOM_HAVE_ISAL
#include <isa-l/crc.h>
#endif
#include <openssl/evp.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <new>

namespace byteloom {

namespace {

// Small enough to stay in the level-2 cache while every algorithm reads it.
constexpr std::size_t kCacheChunk = 128 * 1024;

// Null for the kinds OpenSSL does not compute, which tells the constructor to make no digest
// context for them.
const EVP_MD* DigestOf(ChecksumKind kind)
{
    switch (kind) {
    case ChecksumKind::Md5: return EVP_md5();
    case ChecksumKind::Sha1: return EVP_sha1();
    case ChecksumKind::Sha256: return EVP_sha256();
    case ChecksumKind::Sha512: return EVP_sha512();
    case ChecksumKind::Crc32:
    case ChecksumKind::Adler32:
    case ChecksumKind::Xxh3: break;
    }
    return nullptr;
}

std::string Hex(const unsigned char* bytes, std::size_t count)
{
    // Two digits per byte, high nibble first.
    std::string text(count * 2, '0');
    for (std::size_t index = 0; index < count; ++index) {
        text[2 * index] = LowerHexDigits[bytes[index] >> 4];
        text[2 * index + 1] = LowerHexDigits[bytes[index] & 0x0F];
    }
    return text;
}

// Most significant byte first, as sums are printed.
std::string Hex(std::uint64_t value, std::size_t byteCount)
{
    std::array<unsigned char, 8> bytes{};
    for (std::size_t index = 0; index < byteCount; ++index)
        bytes[byteCount - 1 - index] = static_cast<unsigned char>(value >> (8 * index));
    return Hex(bytes.data(), byteCount);
}

// The zlib/PNG/Ethernet CRC-32, as zlib computes it, from ISA-L: it picks
// the processor's carry-less multiplication where there is one (about three
// times zlib's own speed) and has a plain fallback everywhere else. Without
// ISA-L, zlib's own.
uLong Crc32(uLong crc, const std::uint8_t* data, std::size_t length)
{
#ifdef BYTELOOM_HAVE_ISAL
    return crc32_gzip_refl(static_cast<std::uint32_t>(crc), data, length);
#else
    return crc32_z(crc, data, length);
#endif
}

}  // namespace

void ChecksumCalculator::DigestDeleter::operator()(evp_md_ctx_st* context) const { EVP_MD_CTX_free(context); }

ChecksumCalculator::ChecksumCalculator(std::span<const ChecksumKind> kinds) : m_kinds(kinds.begin(), kinds.end())
{
    // m_digests is indexed like m_kinds, and entries for non-OpenSSL kinds stay null.
    m_digests.resize(m_kinds.size());
    for (std::size_t index = 0; index < m_kinds.size(); ++index) {
        const ChecksumKind kind = m_kinds[index];
        if (kind == ChecksumKind::Xxh3 && !m_xxh3) {
            m_xxh3 = std::make_unique<Xxh3Stream>();
        } else if (const EVP_MD* digest = DigestOf(kind)) {
            m_digests[index].reset(EVP_MD_CTX_new());
            // A context that cannot be made or initialised is reported as bad_alloc; the contexts
            // already made are freed by their deleters.
            if (!m_digests[index] || EVP_DigestInit_ex(m_digests[index].get(), digest, nullptr) != 1)
                throw std::bad_alloc();
        }
    }
    // zlib's start values: 0 for CRC-32 and 1 for Adler-32.
    m_crc32 = crc32_z(0, nullptr, 0);
    m_adler32 = adler32_z(0, nullptr, 0);
}

ChecksumCalculator::~ChecksumCalculator() = default;

void ChecksumCalculator::UpdateAll(const std::uint8_t* data, std::size_t length)
{
    for (std::size_t index = 0; index < m_kinds.size(); ++index) {
        switch (m_kinds[index]) {
        case ChecksumKind::Crc32: m_crc32 = Crc32(static_cast<uLong>(m_crc32), data, length); break;
        case ChecksumKind::Adler32: m_adler32 = adler32_z(static_cast<uLong>(m_adler32), data, length); break;
        case ChecksumKind::Xxh3: m_xxh3->Update(data, length); break;
        case ChecksumKind::Md5:
        case ChecksumKind::Sha1:
        case ChecksumKind::Sha256:
        case ChecksumKind::Sha512: EVP_DigestUpdate(m_digests[index].get(), data, length); break;
        }
    }
}

void ChecksumCalculator::Update(const std::uint8_t* data, std::int64_t length)
{
    // A negative length feeds nothing.
    auto remaining = static_cast<std::size_t>(std::max<std::int64_t>(length, 0));
    // One algorithm reads the span in one go; several take it in chunks that
    // stay in the cache, so that the memory is read once, not once each.
    const std::size_t chunk = m_kinds.size() <= 1 ? remaining : kCacheChunk;
    while (remaining > 0) {
        const std::size_t piece = std::min(remaining, chunk);
        UpdateAll(data, piece);
        data += piece;
        remaining -= piece;
    }
}

std::vector<ChecksumValue> ChecksumCalculator::Finish()
{
    std::vector<ChecksumValue> values;
    values.reserve(m_kinds.size());
    for (std::size_t index = 0; index < m_kinds.size(); ++index) {
        const ChecksumKind kind = m_kinds[index];
        std::string hex;
        switch (kind) {
        case ChecksumKind::Crc32: hex = Hex(m_crc32, 4); break;
        case ChecksumKind::Adler32: hex = Hex(m_adler32, 4); break;
        case ChecksumKind::Xxh3: hex = Hex(m_xxh3->Digest(), 8); break;
        case ChecksumKind::Md5:
        case ChecksumKind::Sha1:
        case ChecksumKind::Sha256:
        case ChecksumKind::Sha512: {
            std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
            unsigned int size = 0;
            // size receives the digest's own length, such as 32 bytes for SHA-256.
            EVP_DigestFinal_ex(m_digests[index].get(), digest.data(), &size);
            hex = Hex(digest.data(), size);
            break;
        }
        }
        values.push_back({kind, std::move(hex)});
    }
    return values;
}

ChecksumResult ChecksumCalculator::Compute(const ByteSource& bytes, std::int64_t offset, std::int64_t length,
                                           const ProgressCallback& progress, std::span<const ChecksumKind> kinds,
                                           std::int64_t sliceBytes)
{
    ChecksumResult result;
    result.Offset = offset;
    result.Length = length;
    ChecksumCalculator calculator(kinds);
    // Taken before any read, so every failure during this run shows as a difference.
    const std::uint64_t failedBefore = bytes.FailedReads();
    const auto feed = [&calculator](const std::uint8_t* data, std::int64_t count) {
        calculator.Update(data, count);
        return true;
    };
    for (std::int64_t done = 0; done < length;) {
        const std::int64_t slice = std::min(sliceBytes, length - done);
        // The visit is never stopped, since feed always returns true.
        bytes.VisitSpans(offset + done, slice, feed);
        done += slice;
        // With 100 MiB and 64 MiB slices, progress hears 64 MiB, then 100 MiB. A cancelled result
        // keeps Offset and Length but has no Values.
        if (progress && !progress(done, length)) {
            result.Outcome = ChecksumOutcome::Cancelled;
            return result;
        }
    }
    // Checked only once the range is done, so a cancelled run is reported as Cancelled, never as
    // Unreadable.
    if (bytes.FailedReads() != failedBefore) {
        result.Outcome = ChecksumOutcome::Unreadable;
        return result;
    }
    result.Values = calculator.Finish();
    return result;
}

}  // namespace byteloom
