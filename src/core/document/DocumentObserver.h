#pragma once

#include <cstdint>

namespace byteloom {

enum class UpdateHint {
    // Bytes changed through the journal: an edit, an undo or a redo.
    HintEdited = 1,
    // The document was saved: its change marks are clear.
    HintSaved = 2,
    // The whole content was replaced: New, or a load (also one that failed
    // after it had emptied the document).
    HintReplaced = 3,
    // The bytes not edited are read again from the file, which another
    // program changed: what is shown may differ anywhere, the size not.
    HintReread = 4,
};

// What changed: for HintEdited, `RemovedCount` bytes at `Offset` were replaced
// by `InsertedCount` new ones; the other hints cover the whole document.
struct DocumentChange {
    UpdateHint Hint = UpdateHint::HintEdited;
    std::int64_t Offset = 0;
    std::int64_t RemovedCount = 0;
    std::int64_t InsertedCount = 0;
    friend bool operator==(const DocumentChange&, const DocumentChange&) = default;
};

// Receives the document's change notifications, synchronously. An observer
// may add or remove observers (itself included) while it is being notified.
class DocumentObserver {
public:
    virtual ~DocumentObserver() = default;
    virtual void OnDocumentUpdate(const DocumentChange& change) = 0;
    // The modified flag changed, by an edit, a save, a load or New.
    virtual void OnModifiedChanged(bool /*modified*/) {}
};

}  // namespace byteloom
