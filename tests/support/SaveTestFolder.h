#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace byteloom::testing {

// Bytes that differ from one position to the next, so that a piece saved in
// the wrong place shows.
inline std::vector<std::uint8_t> ShiftingPattern(std::size_t size, std::uint8_t seed)
{
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t index = 0; index < size; ++index)
        bytes[index] = static_cast<std::uint8_t>(seed + index * 7 + index / 251);
    return bytes;
}

// Makes the file at `path` hold `bytes`; gives back the path.
inline std::string WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path.string();
}

// The bytes on disk at `path`; none when it cannot be read.
inline std::vector<std::uint8_t> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::vector<std::uint8_t> bytes(in ? static_cast<std::size_t>(in.tellg()) : 0);
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// The names in `where` besides `expected`: what a save left behind.
inline std::vector<std::string> Leftovers(const std::filesystem::path& where, const std::vector<std::string>& expected)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(where)) {
        const std::string name = entry.path().filename().string();
        if (std::find(expected.begin(), expected.end(), name) == expected.end())
            names.push_back(name);
    }
    return names;
}

// A folder of the running test's own, by its real path (no link in it), and
// gone with the object even where a test took its permissions away.
class SaveTestFolder {
public:
    explicit SaveTestFolder(const std::string& prefix)
    {
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) /
                                       ("byteloom-" + prefix + "-" + std::to_string(getpid()) + "-" + test);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        m_path = std::filesystem::canonical(folder);
    }
    ~SaveTestFolder()
    {
        namespace fs = std::filesystem;
        // Each folder is opened up before the walk goes into it.
        std::error_code ignored;
        fs::permissions(m_path, fs::perms::owner_all, fs::perm_options::add, ignored);
        for (fs::recursive_directory_iterator entry(m_path, ignored), end; !ignored && entry != end;
             entry.increment(ignored)) {
            if (entry->is_directory(ignored) && !entry->is_symlink(ignored))
                fs::permissions(entry->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        }
        fs::remove_all(m_path, ignored);
    }
    SaveTestFolder(const SaveTestFolder&) = delete;
    SaveTestFolder& operator=(const SaveTestFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

}  // namespace byteloom::testing
