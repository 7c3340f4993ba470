#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace byteloom {

class SettingsStore;

// The most recently opened files, most recent first, kept in the settings
// as File1..File8 of the section "Recent File List".
class RecentFileList {
public:
    static constexpr int Capacity = 8;
    static constexpr std::size_t DisplayLength = 30;

    // Reads the entries from `settings`; later changes are written back to it
    // at once, so that the list survives a program that does not end cleanly.
    explicit RecentFileList(SettingsStore& settings);

    [[nodiscard]] const std::vector<std::string>& Entries() const { return m_entries; }
    [[nodiscard]] bool IsEmpty() const { return m_entries.empty(); }

    // Puts `path` at the top; an entry already in the list moves there, and
    // the oldest entry falls out when the list is full.
    void Add(const std::string& path);
    // Takes out the entry at `index` (a file that could no longer be opened).
    void Remove(std::size_t index);

    // "&1 /.../folder/name.bin": the numbered menu text of the entry at `index`.
    [[nodiscard]] std::string MenuText(std::size_t index) const;

    // `path` shortened to about `maxLength` characters: the root, "...", and
    // as many trailing folders as fit before the file name, which is always kept.
    [[nodiscard]] static std::string AbbreviatePath(const std::string& path, std::size_t maxLength = DisplayLength);

private:
    void Store();

    SettingsStore& m_settings;
    std::vector<std::string> m_entries;
};

}  // namespace byteloom
