#pragma once

#include <string>

namespace byteloom {

// A new file that holds a save's bytes until they are whole and on disk.
// Where the file system allows it, the file has no name while it is being
// written, so a save that dies leaves nothing behind; it gets a name only to
// be renamed over the file it replaces, or to be kept as a copy. Its names
// are ".<file name>.<tag>-XXXXXX" with a random XXXXXX, the file name cut
// short where the whole would pass the 255 bytes a name may have.
class TemporaryFile {
public:
    TemporaryFile() = default;
    // Closes the file and, unless it was kept or renamed, removes its name.
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    TemporaryFile(TemporaryFile&&) = delete;
    TemporaryFile& operator=(TemporaryFile&&) = delete;

    // The start of the names given for `fileName` with `tag`.
    [[nodiscard]] static std::string NamePrefix(const std::string& fileName, const std::string& tag);

    // Makes the file in `folder`, read-write. `mode` is taken as open() takes
    // it: the folder's default access control list, or else the umask,
    // narrows it. Returns 0 or the system's error number.
    [[nodiscard]] int Create(const std::string& folder, const std::string& fileName, const std::string& tag,
                             unsigned mode);

    [[nodiscard]] int Descriptor() const { return m_descriptor; }
    // The file's name in its folder; empty while it has none.
    [[nodiscard]] const std::string& Path() const { return m_path; }

    // Gives an unnamed file a name in its folder and makes the name last a
    // crash. Returns 0 or an error number.
    [[nodiscard]] int GiveName();
    // Names the file if needed, closes it and renames it over `target`.
    // Returns 0 or an error number; on failure the file is as before.
    [[nodiscard]] int ReplaceFile(const std::string& target);
    // Closes the file; returns 0 or the error number of close().
    [[nodiscard]] int Close();
    // Leaves the name on disk when this object goes.
    void Keep() { m_kept = true; }
    // Closes the file and removes its name now.
    void Remove();

private:
    [[nodiscard]] std::string RandomName() const;
    [[nodiscard]] int Link();

    int m_descriptor = -1;
    bool m_unnamed = false;
    bool m_kept = false;
    std::string m_folder;
    std::string m_prefix;
    std::string m_path;
};

}  // namespace byteloom
