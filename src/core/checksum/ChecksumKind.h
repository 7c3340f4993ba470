#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace byteloom {

// The sums and hashes the Checksums command computes, in the order it lists them.
enum class ChecksumKind : std::uint8_t { Crc32, Adler32, Md5, Sha1, Sha256, Sha512, Xxh3 };

inline constexpr std::array<ChecksumKind, 7> kAllChecksumKinds = {
    ChecksumKind::Crc32, ChecksumKind::Adler32, ChecksumKind::Md5,  ChecksumKind::Sha1,
    ChecksumKind::Sha256, ChecksumKind::Sha512, ChecksumKind::Xxh3,
};

// The name the user knows the algorithm by, as the dialog shows it.
[[nodiscard]] constexpr std::string_view ChecksumName(ChecksumKind kind)
{
    switch (kind) {
    case ChecksumKind::Crc32: return "CRC-32";
    case ChecksumKind::Adler32: return "Adler-32";
    case ChecksumKind::Md5: return "MD5";
    case ChecksumKind::Sha1: return "SHA-1";
    case ChecksumKind::Sha256: return "SHA-256";
    case ChecksumKind::Sha512: return "SHA-512";
    case ChecksumKind::Xxh3: return "XXH3-64";
    }
    return "";
}

}  // namespace byteloom
