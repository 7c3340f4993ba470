#pragma once

#include <sys/xattr.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <tuple>

namespace byteloom::testing {

inline std::optional<std::string> ExtendedAttribute(const std::string& path, const char* name)
{
    std::string value(256, '\0');
    const ssize_t length = getxattr(path.c_str(), name, value.data(), value.size());
    if (length < 0)
        return std::nullopt;
    value.resize(static_cast<std::size_t>(length));
    return value;
}

// An access control list as the kernel keeps it: a version, then entries of
// tag, permissions and id, sorted by tag and id.
inline std::string AccessControlList(
    std::initializer_list<std::tuple<std::uint16_t, std::uint16_t, std::uint32_t>> entries)
{
    std::string bytes;
    const auto append = [&bytes](auto value) {
        for (std::size_t index = 0; index < sizeof(value); ++index)
            bytes += static_cast<char>((value >> (8 * index)) & 0xFF);
    };
    append(std::uint32_t{2});
    for (const auto& [tag, permissions, id] : entries) {
        append(tag);
        append(permissions);
        append(id);
    }
    return bytes;
}

}  // namespace byteloom::testing
