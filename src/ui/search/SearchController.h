#pragma once

#include "core/search/GotoOffsetParser.h"
#include "core/search/SearchState.h"
#include "ui/commands/EditorContext.h"
#include "ui/commands/FeatureController.h"

#include <chrono>
#include <cstdint>
#include <span>

namespace byteloom {

// Search and navigation: Find / Replace with its dialog, Find Next and Find
// Previous repeating the remembered search, Replace All, and Go to Offset.
// A search or Replace All over a big document runs in slices and, once it
// has taken a while, shows a progress dialog whose Cancel leaves everything
// as it was.
class SearchController : public FeatureController {
public:
    // What the program remembers between searches and Go to dialogs: one set
    // for the whole process, shared by every window, never saved.
    struct ProcessMemory {
        SearchState Search;
        bool GotoHexMode = kGotoHexModeDefault;
    };
    [[nodiscard]] static ProcessMemory& Memory();

    // How long a search or Replace All runs before its progress dialog shows.
    static constexpr std::chrono::milliseconds kDefaultProgressDelay{500};
    static void SetProgressDelay(std::chrono::milliseconds delay);
    [[nodiscard]] static std::chrono::milliseconds ProgressDelay();

    explicit SearchController(const EditorContext& context);
    SearchController(const SearchController&) = delete;
    SearchController& operator=(const SearchController&) = delete;

    // The offset of the last match a search selected in this window's view;
    // -1 before the first. Opening another file keeps it.
    [[nodiscard]] std::int64_t LastFindOffset() const { return m_lastFindOffset; }
    // Another command (a row of Find Results) selected the match at `offset`
    // as Find Next would: the next Find Next steps over it.
    void NoteSelectedMatch(std::int64_t offset) { m_lastFindOffset = offset; }

private:
    void RegisterCommands();
    // The commands' states, when the document's size changed.
    void UpdateStates();
    void FindReplace();
    void FindAgain(bool forward);
    void Find(bool forward);
    void ReplaceAllMatches(std::span<const std::uint8_t> pattern, std::span<const std::uint8_t> replacement);
    void GoToOffset();

    EditorContext m_context;
    std::int64_t m_lastFindOffset = -1;
    // The size the states were last set for.
    std::int64_t m_statesForSize = -1;
};

}  // namespace byteloom
