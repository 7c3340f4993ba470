#include "core/document/TemporaryFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <random>

namespace byteloom {

namespace {

constexpr int kRandomLength = 6;
constexpr int kAttempts = 100;

// An unnamed file can be named only through its entry in /proc.
bool CanNameUnnamedFiles()
{
    return access("/proc/self/fd", X_OK) == 0;
}

// A new name, or a rename, lasts a crash only once the folder is on disk.
void FlushFolder(const std::string& folder)
{
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        fsync(descriptor);
        close(descriptor);
    }
}

}  // namespace

TemporaryFile::~TemporaryFile()
{
    if (m_kept)
        (void)Close();
    else
        Remove();
}

std::string TemporaryFile::NamePrefix(const std::string& fileName, const std::string& tag)
{
    // "." + name + "." + tag + "-" + random part, within NAME_MAX: a long
    // name is cut rather than left without a temporary file beside it.
    const std::size_t room = NAME_MAX - (3 + tag.size() + kRandomLength);
    std::string prefix(1, '.');
    prefix.append(fileName, 0, room);
    prefix += '.';
    prefix += tag;
    prefix += '-';
    return prefix;
}

std::string TemporaryFile::RandomName() const
{
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device source;
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string name = m_folder + "/" + m_prefix;
    for (int index = 0; index < kRandomLength; ++index)
        name += kLetters[pick(source)];
    return name;
}

int TemporaryFile::Create(const std::string& folder, const std::string& fileName, const std::string& tag,
                          unsigned mode)
{
    m_folder = folder;
    m_prefix = NamePrefix(fileName, tag);
    if (CanNameUnnamedFiles()) {
        m_descriptor = open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
        if (m_descriptor >= 0) {
            m_unnamed = true;
            return 0;
        }
    }
    // The file system makes no unnamed files: a named one, as open(O_CREAT)
    // would make the file itself.
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        std::string path = RandomName();
        m_descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);
        if (m_descriptor >= 0) {
            m_path = std::move(path);
            return 0;
        }
        if (errno != EEXIST)
            return errno;
    }
    return EEXIST;
}

int TemporaryFile::Link()
{
    if (!m_unnamed)
        return 0;
    const std::string self = "/proc/self/fd/" + std::to_string(m_descriptor);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        std::string path = RandomName();
        if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            m_path = std::move(path);
            m_unnamed = false;
            return 0;
        }
        if (errno != EEXIST)
            return errno;
    }
    return EEXIST;
}

int TemporaryFile::GiveName()
{
    const int error = Link();
    if (error == 0)
        FlushFolder(m_folder);
    return error;
}

int TemporaryFile::ReplaceFile(const std::string& target)
{
    // A link cannot take the place of an existing file in one step, so the
    // file gets a name of its own first and that name is renamed.
    if (const int error = Link(); error != 0)
        return error;
    if (const int error = Close(); error != 0)
        return error;
    if (rename(m_path.c_str(), target.c_str()) != 0)
        return errno;
    m_path.clear();
    FlushFolder(m_folder);
    return 0;
}

int TemporaryFile::Close()
{
    if (m_descriptor < 0)
        return 0;
    const int result = close(m_descriptor);
    m_descriptor = -1;
    return result == 0 ? 0 : errno;
}

void TemporaryFile::Remove()
{
    (void)Close();
    if (!m_path.empty())
        unlink(m_path.c_str());
    m_path.clear();
    m_unnamed = false;
}

}  // namespace byteloom
