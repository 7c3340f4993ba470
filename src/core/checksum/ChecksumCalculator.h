#pragma once

#include "core/bytes/ByteSource.h"
#include "core/bytes/Progress.h"
#include "core/checksum/ChecksumKind.h"
#include "core/checksum/ChecksumResult.h"
#include "core/checksum/Xxh3Stream.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

struct evp_md_ctx_st;

namespace byteloom {

// Computes the chosen sums and hashes together in one pass over the bytes:
// each piece of bytes is fed to all of them while it is still in the cache.
class ChecksumCalculator {
public:
    static constexpr std::int64_t kSliceBytes = 64LL * 1024 * 1024;

    explicit ChecksumCalculator(std::span<const ChecksumKind> kinds = kAllChecksumKinds);
    ~ChecksumCalculator();
    ChecksumCalculator(const ChecksumCalculator&) = delete;
    ChecksumCalculator& operator=(const ChecksumCalculator&) = delete;
    ChecksumCalculator(ChecksumCalculator&&) = delete;
    ChecksumCalculator& operator=(ChecksumCalculator&&) = delete;

    void Update(const std::uint8_t* data, std::int64_t length);
    // The values in the order the kinds were given; the calculator is spent.
    [[nodiscard]] std::vector<ChecksumValue> Finish();

    // Sums [offset, offset + length) of `bytes`, reading it slice by slice
    // and reporting after each slice; a progress callback that returns false
    // cancels the run and its result holds no values.
    [[nodiscard]] static ChecksumResult Compute(const ByteSource& bytes, std::int64_t offset, std::int64_t length,
                                                const ProgressCallback& progress,
                                                std::span<const ChecksumKind> kinds = kAllChecksumKinds,
                                                std::int64_t sliceBytes = kSliceBytes);

private:
    struct DigestDeleter {
        void operator()(evp_md_ctx_st* context) const;
    };
    using DigestContext = std::unique_ptr<evp_md_ctx_st, DigestDeleter>;

    void UpdateAll(const std::uint8_t* data, std::size_t length);

    std::vector<ChecksumKind> m_kinds;
    std::vector<DigestContext> m_digests;  // one per kind, empty for the zlib sums and XXH3
    std::unique_ptr<Xxh3Stream> m_xxh3;
    std::uint64_t m_crc32 = 0;
    std::uint64_t m_adler32 = 1;
};

}  // namespace byteloom
