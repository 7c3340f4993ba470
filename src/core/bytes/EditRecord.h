#pragma once

#include "core/bytes/Piece.h"

#include <cstdint>

namespace byteloom {

// One journaled edit: at Offset, the Removed pieces gave way to the Inserted
// ones. The pieces refer to the document's stores, so a record costs memory
// for its pieces, never for the bytes: deleting a gigabyte and undoing it
// copies nothing. The Removed pieces keep the change marks their bytes had;
// the Inserted ones are always marked. Records move between the undo and
// redo stacks whole.
struct EditRecord {
    std::int64_t Offset = 0;
    PieceList Removed;
    PieceList Inserted;

    [[nodiscard]] std::int64_t RemovedLength() const { return TotalLength(Removed); }
    [[nodiscard]] std::int64_t InsertedLength() const { return TotalLength(Inserted); }
};

}  // namespace byteloom
