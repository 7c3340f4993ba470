#pragma once

#include "core/document/DocumentObserver.h"
#include "ui/commands/EditorContext.h"
#include "ui/commands/FeatureController.h"
#include "ui/commands/NeedsBytesState.h"

namespace byteloom {

class CFindResultsPane;
class FindResultsModel;
class SearchController;

// Find All: the Edit menu's command (the Find / Replace dialog's Find All
// button runs it too) lists every match of the remembered search in the Find
// Results pane, filling it while the scan runs, with the progress dialog and
// its Cancel once the scan takes a while. The View menu's command shows and
// hides the pane. Activating a row selects its match as Find Next does. An
// edit afterwards marks the list as out of date; it is not searched again.
class FindAllController : public FeatureController, public DocumentObserver {
public:
    // `search` is the window's Find Next, told of the match a row selects.
    FindAllController(const EditorContext& context, SearchController& search);
    ~FindAllController() override;
    FindAllController(const FindAllController&) = delete;
    FindAllController& operator=(const FindAllController&) = delete;

    void OnDocumentUpdate(const DocumentChange& change) override;

    [[nodiscard]] CFindResultsPane& Pane() const { return *m_pane; }
    [[nodiscard]] FindResultsModel& Model() const { return *m_model; }

private:
    void FindAll();
    void SelectMatch(int row);

    EditorContext m_context;
    SearchController& m_search;
    FindResultsModel* m_model = nullptr;
    CFindResultsPane* m_pane = nullptr;
    // An empty document has nothing to search.
    NeedsBytesState m_state;
};

}  // namespace byteloom
