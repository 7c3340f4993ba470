#pragma once

#include "core/bytes/EditRecord.h"
#include "core/patchsave/WriteRange.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace byteloom {

class SaveJournal;

// A record of the undo or redo journal as it must read after a save in place.
struct RedirectedRecord {
    std::size_t Index = 0;
    EditRecord Record;
};

// Whether pieces of `records` read the file of store `fileStore` within
// `ranges`, which a save in place is about to overwrite.
[[nodiscard]] bool RefersToRanges(const std::vector<EditRecord>& records, std::uint32_t fileStore,
                                  const WriteRanges& ranges);

// The records of `records` whose pieces read the file of store `fileStore`
// within the ranges of `journal`, rewritten so that those parts read the old
// bytes the journal keeps, as store `journalStore`; the other parts of the
// pieces stay as they were. After a save in place the file holds the new
// bytes there, and an undo must still bring back the old ones.
[[nodiscard]] std::vector<RedirectedRecord> RedirectRecords(const std::vector<EditRecord>& records,
                                                            std::uint32_t fileStore, const SaveJournal& journal,
                                                            std::uint32_t journalStore);

}  // namespace byteloom
