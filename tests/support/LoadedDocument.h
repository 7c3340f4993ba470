#pragma once

#include "core/document/CHexDoc.h"

#include "support/TemporaryFile.h"

#include <cstdint>
#include <vector>

namespace byteloom::testing {

// Loads `bytes` into `document` as a freshly opened file: marks 0, empty journal.
inline bool LoadDocument(CHexDoc& document, const std::vector<std::uint8_t>& bytes)
{
    const TemporaryFile file(bytes, "loaded");
    return !document.OnOpenDocument(file.Path()).Failed();
}

// Loads `size` zero bytes from a sparse file, which costs no disk.
inline bool LoadZeroDocument(CHexDoc& document, std::int64_t size)
{
    const TemporaryFile file({}, "zeros");
    file.Resize(size);
    return !document.OnOpenDocument(file.Path()).Failed();
}

}  // namespace byteloom::testing
