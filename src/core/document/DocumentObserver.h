#pragma once

namespace byteloom {

enum class UpdateHint {
    HintEdited = 1,
    HintSaved = 2,
};

// Receives the document's change notifications, synchronously.
class DocumentObserver {
public:
    virtual ~DocumentObserver() = default;
    virtual void OnDocumentUpdate(UpdateHint hint) = 0;
    // The modified flag changed, by an edit, a save, a load or New.
    virtual void OnModifiedChanged(bool /*modified*/) {}
};

}  // namespace byteloom
