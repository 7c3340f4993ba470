#pragma once

#include <string>

namespace byteloom {

// The owner, group, permission bits and extended attributes (access control
// lists among them) of a file that a save replaces, given to the new file
// that takes its place.
class FileAttributes {
public:
    FileAttributes(std::string path, unsigned mode, unsigned owner, unsigned group);

    // Makes the file open as `descriptor` belong to the owner and group.
    // False when this process may not give it away.
    [[nodiscard]] bool GiveOwnerTo(int descriptor) const;
    // Copies the extended attributes, then sets the permission bits, which
    // go last because writing and a change of owner clear set-user-ID and
    // set-group-ID. Returns 0 or the system's error number.
    [[nodiscard]] int GiveRestTo(int descriptor) const;

private:
    void CopyExtendedAttributes(int descriptor) const;

    std::string m_path;
    unsigned m_mode = 0;
    unsigned m_owner = 0;
    unsigned m_group = 0;
};

}  // namespace byteloom
