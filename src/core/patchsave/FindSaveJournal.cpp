/*
 * Looks for a leftover save journal of a file, first beside the file and then in the state folder
 * keyed by its device and inode. It returns the first valid journal whose recorded size matches
 * the file's current length.
 */
#include "core/patchsave/FindSaveJournal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>

namespace byteloom {

std::optional<SaveJournal> FindSaveJournal(const std::string& target)
{
    struct stat status {};
    if (::stat(target.c_str(), &status) != 0 || !(S_ISREG(status.st_mode) || S_ISBLK(status.st_mode)))
        return std::nullopt;
    std::int64_t size = status.st_size;
    // For a block device the length comes from seeking to its end rather than from stat; it is -1
    // if the device cannot be opened.
    if (S_ISBLK(status.st_mode)) {
        const int opened = ::open(target.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
        size = opened < 0 ? -1 : ::lseek(opened, 0, SEEK_END);
        if (opened >= 0)
            ::close(opened);
    }
    const auto device = static_cast<std::uint64_t>(status.st_dev);
    const auto inode = static_cast<std::uint64_t>(status.st_ino);
    for (const std::string& path : {SaveJournal::PathBeside(target), SaveJournal::PathInStateFolder(device, inode)}) {
        if (path.empty())
            continue;
        SaveJournal journal;
        const SaveJournal::State state = journal.Open(path);
        if (state == SaveJournal::State::Missing)
            continue;
        const bool ours = state == SaveJournal::State::Valid && journal.Header().Device == device &&
                          journal.Header().Inode == inode;
        // Only a valid journal for this device and inode is kept; a size mismatch just moves on to
        // the next place.
        if (!ours) {
            journal.Remove();
            continue;
        }
        if (journal.Header().Size == size)
            return journal;
    }
    return std::nullopt;
}

}  // namespace byteloom
