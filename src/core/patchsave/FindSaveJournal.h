#pragma once

#include "core/patchsave/SaveJournal.h"

#include <optional>
#include <string>

namespace byteloom {

// The valid journal of the file `target` leads to now, beside it or in the
// state folder. Journals on the way that are torn (cut short before the save
// touched the file) or belong to another file are removed; one whose length
// is not the file's is left alone.
[[nodiscard]] std::optional<SaveJournal> FindSaveJournal(const std::string& target);

}  // namespace byteloom
