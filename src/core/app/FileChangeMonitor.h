#pragma once

#include <string>

namespace byteloom {

// Asks the system to report changes to one file, named by its bytes: changes
// of the file the name leads to (written, truncated, its attributes), and
// changes of the name in its folder (deleted, created anew, renamed over, a
// symbolic link pointed elsewhere). Reports only say that something may have
// changed; whether it did is decided by comparing stamps. A change further up
// the path (a link to a folder pointed elsewhere) is not reported: the caller
// also checks now and then.
class FileChangeMonitor {
public:
    FileChangeMonitor();
    ~FileChangeMonitor();
    FileChangeMonitor(const FileChangeMonitor&) = delete;
    FileChangeMonitor& operator=(const FileChangeMonitor&) = delete;

    // Watches `path` (nothing when empty), instead of what was watched before.
    void Watch(const std::string& path);
    // Readable when there are reports; -1 when the system gives no reports.
    [[nodiscard]] int Descriptor() const { return m_descriptor; }
    // Reads the reports waiting; true when one concerns the watched file.
    // Follows the name to the file it leads to now.
    bool TakeReports();

private:
    void WatchFile();
    void Forget(int& watch);

    int m_descriptor = -1;
    std::string m_path;
    std::string m_name;
    int m_fileWatch = -1;
    int m_folderWatch = -1;
};

}  // namespace byteloom
