#include "core/app/AboutText.h"

namespace byteloom {

namespace {

constexpr std::string_view ProgramName = "Byteloom";

}  // namespace

std::string AboutCaption()
{
    return "About " + std::string(ProgramName);
}

std::string AboutTitleLine(std::string_view version)
{
    // The two spaces stay when the version is unknown, as the line was
    // always built: name, separator, version.
    return std::string(ProgramName) + "  " + std::string(version);
}

std::string AboutDescription()
{
    return "Hex editor for any file. Tab switches between hex and text columns; Ins toggles insert/overwrite.";
}

std::string AboutMakerLine(const AboutMaker& maker)
{
    return maker.name + "  \u00B7  " + maker.webAddress;
}

std::string AboutNoticeLine(const AboutMaker& maker)
{
    return "\u00A9 " + maker.year + " " + maker.name;
}

}  // namespace byteloom
