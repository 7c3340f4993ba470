#include "core/app/ExternalChangeWatch.h"

#include <sys/stat.h>

namespace byteloom {

namespace {

std::int64_t Nanoseconds(const timespec& time)
{
    return static_cast<std::int64_t>(time.tv_sec) * 1000000000 + time.tv_nsec;
}

}  // namespace

FileStamp StampOf(const std::string& path)
{
    struct stat status {};
    if (path.empty() || ::stat(path.c_str(), &status) != 0)
        return {};
    return {true,
            static_cast<std::uint64_t>(status.st_dev),
            static_cast<std::uint64_t>(status.st_ino),
            static_cast<std::int64_t>(status.st_size),
            Nanoseconds(status.st_mtim),
            Nanoseconds(status.st_ctim)};
}

void ExternalChangeWatch::Watch(const std::string& path)
{
    m_path = path;
    m_known = StampOf(path);
    m_pending = false;
}

bool ExternalChangeWatch::NoteChange()
{
    if (m_path.empty())
        return false;
    const FileStamp now = StampOf(m_path);
    if (now == m_known)
        return false;
    // Once told (or about to be), the same state is no news again.
    m_known = now;
    m_pending = true;
    return true;
}

bool ExternalChangeWatch::TakePending()
{
    const bool pending = m_pending;
    m_pending = false;
    return pending;
}

void ExternalChangeWatch::Accept()
{
    m_known = StampOf(m_path);
    m_pending = false;
}

std::string ExternalChangeQuestion(const std::string& displayName, bool documentModified)
{
    std::string question = displayName + " has been changed by another program. Reload it?";
    if (documentModified)
        question += "\n\nYour changes will be lost if you reload.";
    return question;
}

}  // namespace byteloom
