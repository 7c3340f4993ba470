/*
 * Builds the texts that name the document to the user: its display name, the window title and the
 * save question, each from the part of the path after its last "/".
 */
#include "core/app/WindowTitle.h"

namespace byteloom {

std::string DocumentDisplayName(const std::string& pathName)
{
    if (pathName.empty())
        return "Untitled";
    // "/data/a.bin" gives "a.bin"; a path ending in "/" gives an empty name.
    const auto slash = pathName.find_last_of('/');
    return slash == std::string::npos ? pathName : pathName.substr(slash + 1);
}

std::string FormatWindowTitle(const std::string& pathName, bool modified, bool unreadSpecialFile)
{
    std::string title = modified ? "*" : "";
    title += DocumentDisplayName(pathName);
    if (unreadSpecialFile)
        title += " (not read: not a regular file)";
    title += " - Byteloom";
    return title;
}

std::string SaveChangesQuestion(const std::string& pathName)
{
    std::string question = "Save changes to ";
    question += DocumentDisplayName(pathName);
    question += '?';
    return question;
}

}  // namespace byteloom
