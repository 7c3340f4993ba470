/*
 * Uses one non-blocking inotify descriptor with two watches: one on the file itself and one on its
 * folder. The folder watch catches the name being created, deleted or moved away. Watch resets
 * both watches. TakeReports reads every queued event and says whether any concerned the file or
 * its name. It then watches the file again, so the watch follows whatever the name now leads to.
 * If the descriptor could not be made, every call does nothing and reports nothing.
 */
#include "core/app/FileChangeMonitor.h"

#include "core/files/PathNames.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace byteloom {

namespace {

constexpr std::uint32_t kFileEvents =
    IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_MOVE_SELF | IN_DELETE_SELF;
constexpr std::uint32_t kFolderEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ATTRIB | IN_ONLYDIR;

}  // namespace

FileChangeMonitor::FileChangeMonitor() : m_descriptor(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

FileChangeMonitor::~FileChangeMonitor()
{
    if (m_descriptor >= 0)
        close(m_descriptor);
}

// A value of -1 means no watch, so calling this twice in a row is harmless.
void FileChangeMonitor::Forget(int& watch)
{
    if (watch >= 0)
        inotify_rm_watch(m_descriptor, watch);
    watch = -1;
}

void FileChangeMonitor::Watch(const std::string& path)
{
    if (m_descriptor < 0)
        return;
    Forget(m_fileWatch);
    Forget(m_folderWatch);
    m_path = path;
    m_name = NameOf(path);
    if (path.empty())
        return;
    m_folderWatch = inotify_add_watch(m_descriptor, FolderOf(path).c_str(), kFolderEvents);
    WatchFile();
}

void FileChangeMonitor::WatchFile()
{
    // The name may lead to another file than before (replaced by a save,
    // or a link pointed elsewhere); the old file is of no interest any more.
    const int watch = inotify_add_watch(m_descriptor, m_path.c_str(), kFileEvents);
    // inotify returns the same watch number when the path still leads to the same file. So the old
    // watch is dropped only when the number differs, or when the add failed and returned -1.
    if (watch != m_fileWatch)
        Forget(m_fileWatch);
    m_fileWatch = watch;
}

bool FileChangeMonitor::TakeReports()
{
    if (m_descriptor < 0)
        return false;
    bool relevant = false;
    alignas(inotify_event) char buffer[16384];
    while (true) {
        const ssize_t length = read(m_descriptor, buffer, sizeof buffer);
        // A signal interrupting the read is retried. With IN_NONBLOCK an empty queue gives -1 with
        // EAGAIN, which ends the loop.
        if (length < 0 && errno == EINTR)
            continue;
        if (length <= 0)
            break;
        // Events vary in length: a fixed header followed by event.len bytes of name. The header is
        // copied out with memcpy because only the start of the buffer is aligned for it.
        for (ssize_t at = 0; at < length;) {
            inotify_event event {};
            std::memcpy(&event, buffer + at, sizeof event);
            const char* name = buffer + at + sizeof event;
            at += static_cast<ssize_t>(sizeof event + event.len);
            if (event.wd == m_fileWatch && event.wd >= 0) {
                relevant = true;
                if ((event.mask & IN_IGNORED) != 0)
                    m_fileWatch = -1;  // the file is gone; the system dropped its watch
            } else if (event.wd == m_folderWatch && event.wd >= 0 && event.len > 0 && m_name == name) {
                relevant = true;
            }
        }
    }
    // Done after all events have been read, so the file is watched again at most once per call,
    // even after many reports.
    if (relevant && !m_path.empty())
        WatchFile();
    return relevant;
}

}  // namespace byteloom
