/*
 * Finds, in a file's folder, the whole copies that unfinished in-place saves left beside it, by
 * the name prefix that TemporaryFile builds from the file's name and InPlaceWriter's tag, and
 * words the notice that lists them for the user.
 */
#include "core/document/KeptSaveCopies.h"

#include "core/document/InPlaceWriter.h"
#include "core/document/TemporaryFile.h"
#include "core/files/PathNames.h"

#include <dirent.h>

#include <algorithm>

namespace byteloom {

std::vector<std::string> KeptSaveCopiesOf(const std::string& path)
{
    std::vector<std::string> copies;
    const std::string folder = FolderOf(path);
    const std::string prefix = TemporaryFile::NamePrefix(NameOf(path), InPlaceWriter::CopyTag);
    DIR* entries = opendir(folder.c_str());
    // A folder that cannot be read yields no copies rather than an error.
    if (entries == nullptr)
        return copies;
    while (const dirent* entry = readdir(entries)) {
        const std::string name = entry->d_name;
        // The name must be longer than the prefix, so only names with something after the prefix
        // count.
        if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0)
            copies.push_back(folder + "/" + name);
    }
    closedir(entries);
    // Sorted by full path, so each listing comes in the same order.
    std::sort(copies.begin(), copies.end());
    return copies;
}

std::string KeptSaveCopiesNotice(const std::string& path, const std::vector<std::string>& copies)
{
    std::string notice = "A save of " + path +
                         " did not finish. The whole contents it was writing are kept in:\n";
    for (const std::string& copy : copies)
        notice += "\n" + copy;
    notice += "\n\nCompare them with the file, and delete them when they are no longer needed.";
    return notice;
}

}  // namespace byteloom
