#pragma once

#include "core/bytes/Piece.h"
#include "core/patchsave/WriteRange.h"

#include <cstdint>
#include <optional>

namespace byteloom {

// What a save in place has to write when the document is `pieces`, read on
// demand from the file of store `fileStore`: the runs of pieces that are not
// that file's bytes at their own offset. Nothing when a piece of the file
// lies elsewhere than in the file (bytes moved by a cut and a paste): such a
// save would read the file where it writes it.
[[nodiscard]] std::optional<WriteRanges> PatchRanges(const PieceList& pieces, std::uint32_t fileStore);

}  // namespace byteloom
