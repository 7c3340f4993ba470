#pragma once

#include <string>
#include <vector>

namespace byteloom {

// The whole copies that saves written into `path` itself left beside it when
// they could not finish (the program was killed, or the disk filled while the
// file was being overwritten), oldest name first.
[[nodiscard]] std::vector<std::string> KeptSaveCopiesOf(const std::string& path);

// What to tell the user who opens a file with such copies beside it.
[[nodiscard]] std::string KeptSaveCopiesNotice(const std::string& path, const std::vector<std::string>& copies);

}  // namespace byteloom
