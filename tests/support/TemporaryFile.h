#pragma once

#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace byteloom::testing {

// The bytes of the file at `path` as they are on disk now; none when it cannot be read.
inline std::vector<std::uint8_t> FileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A file of its own in the temporary folder, removed with the object. Each
// one gets a new name, so that two alive at once never share a file.
class TemporaryFile {
public:
    // The file holding `bytes`.
    explicit TemporaryFile(const std::vector<std::uint8_t>& bytes, const std::string& name = "file")
        : m_path(NewPath(name))
    {
        std::ofstream(m_path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // A name and nothing on disk yet, for a save to create.
    [[nodiscard]] static TemporaryFile Unwritten(const std::string& name = "unwritten")
    {
        return TemporaryFile(NewPath(name));
    }
    ~TemporaryFile() { std::remove(m_path.c_str()); }
    TemporaryFile(TemporaryFile&& other) noexcept : m_path(std::move(other.m_path)) { other.m_path.clear(); }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    TemporaryFile& operator=(TemporaryFile&&) = delete;

    [[nodiscard]] const std::string& Path() const { return m_path; }
    [[nodiscard]] std::vector<std::uint8_t> Contents() const { return FileBytes(m_path); }

    // Grows or cuts the file to `size` bytes; what it grows by is a hole of
    // zeros that costs no disk.
    void Resize(std::int64_t size) const { std::filesystem::resize_file(m_path, static_cast<std::uintmax_t>(size)); }
    void PutAt(std::int64_t offset, std::uint8_t byte) const
    {
        std::fstream(m_path, std::ios::binary | std::ios::in | std::ios::out)
            .seekp(static_cast<std::streamoff>(offset))
            .put(static_cast<char>(byte));
    }

private:
    explicit TemporaryFile(std::string path) : m_path(std::move(path)) {}

    [[nodiscard]] static std::string NewPath(const std::string& name)
    {
        static std::atomic<int> counter{0};
        const std::string unique = std::to_string(getpid()) + "-" + std::to_string(counter++);
        return std::filesystem::temp_directory_path() / ("byteloom-" + name + "-" + unique + ".bin");
    }

    std::string m_path;
};

}  // namespace byteloom::testing
