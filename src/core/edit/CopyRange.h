#pragma once

#include <cstdint>
#include <optional>

namespace byteloom {

// The bytes a clipboard export covers.
struct CopyRange {
    std::int64_t First = 0;
    std::int64_t Count = 0;
    friend bool operator==(const CopyRange&, const CopyRange&) = default;
};

// The selection when there is one, else the byte under the caret (the last
// byte when the caret stands at the end position); none in an empty document.
[[nodiscard]] std::optional<CopyRange> GetCopyRange(std::int64_t caretOffset, std::int64_t selectionAnchor,
                                                    std::int64_t size);

}  // namespace byteloom
