#pragma once

#include <string>
#include <string_view>

namespace byteloom {

// Who made the program, as the build was told: shown in the About box.
struct AboutMaker {
    std::string name;
    std::string webAddress;
    std::string year;
};

// "About Byteloom".
[[nodiscard]] std::string AboutCaption();

// "Byteloom", two spaces and the version; only the name and the two spaces
// when the version is unknown.
[[nodiscard]] std::string AboutTitleLine(std::string_view version);

// The one-line description under the title.
[[nodiscard]] std::string AboutDescription();

// The maker's name and web address, set apart by a middle dot.
[[nodiscard]] std::string AboutMakerLine(const AboutMaker& maker);

// The copyright sign, the year and the maker's name.
[[nodiscard]] std::string AboutNoticeLine(const AboutMaker& maker);

}  // namespace byteloom
