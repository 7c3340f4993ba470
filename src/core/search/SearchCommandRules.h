#pragma once

#include "core/search/SearchState.h"

#include <cstdint>
#include <optional>

namespace byteloom {

// Whether Find / Replace, Find Next, Find Previous or Go to Offset can run on
// a document of `documentSize` bytes; none for any other command.
[[nodiscard]] std::optional<bool> SearchCommandEnabled(int commandId, std::int64_t documentSize);

// What Find Next or Find Previous does: repeat the remembered search, or,
// before anything was searched for, ask for a pattern with the Find / Replace
// dialog.
enum class FindAgainStep { SearchAgain, AskForPattern };

[[nodiscard]] FindAgainStep DecideFindAgain(const SearchState& state);

}  // namespace byteloom
