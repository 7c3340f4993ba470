#pragma once

#include "core/document/CHexDoc.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace byteloom::testing {

// Loads `bytes` into `document` as a freshly opened file: marks 0, empty journal.
inline bool LoadDocument(CHexDoc& document, const std::vector<std::uint8_t>& bytes)
{
    const std::string path = std::filesystem::temp_directory_path() / ("loaded-" + std::to_string(getpid()) + ".bin");
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    const bool opened = document.OnOpenDocument(path);
    std::remove(path.c_str());
    return opened;
}

// Loads `size` zero bytes from a sparse file, which costs no disk.
inline bool LoadZeroDocument(CHexDoc& document, std::int64_t size)
{
    const std::string path = std::filesystem::temp_directory_path() / ("zeros-" + std::to_string(getpid()) + ".bin");
    std::ofstream(path, std::ios::binary).close();
    std::filesystem::resize_file(path, static_cast<std::uintmax_t>(size));
    const bool opened = document.OnOpenDocument(path);
    std::remove(path.c_str());
    return opened;
}

}  // namespace byteloom::testing
