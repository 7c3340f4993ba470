#include "core/app/RecentFileList.h"

#include "core/platform/SettingsStore.h"

#include <algorithm>

namespace byteloom {

namespace {

const std::string Section = "Recent File List";

std::string KeyOf(int number)
{
    std::string key = "File";
    key += std::to_string(number);
    return key;
}

// Lengths count characters, not the bytes of their UTF-8 form.
std::size_t CharacterCount(const std::string& text)
{
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }));
}

// A single "&" would underline the next letter in a menu.
std::string EscapeMnemonics(const std::string& text)
{
    std::string escaped;
    for (const char character : text) {
        escaped += character;
        if (character == '&')
            escaped += '&';
    }
    return escaped;
}

}  // namespace

RecentFileList::RecentFileList(SettingsStore& settings) : m_settings(settings)
{
    for (int number = 1; number <= Capacity; ++number) {
        std::string path = m_settings.ReadString(Section, KeyOf(number));
        if (!path.empty() && std::find(m_entries.begin(), m_entries.end(), path) == m_entries.end())
            m_entries.push_back(std::move(path));
    }
}

void RecentFileList::Add(const std::string& path)
{
    if (path.empty())
        return;
    std::erase(m_entries, path);
    m_entries.insert(m_entries.begin(), path);
    if (m_entries.size() > static_cast<std::size_t>(Capacity))
        m_entries.resize(Capacity);
    Store();
}

void RecentFileList::Remove(std::size_t index)
{
    if (index >= m_entries.size())
        return;
    m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(index));
    Store();
}

std::string RecentFileList::MenuText(std::size_t index) const
{
    if (index >= m_entries.size())
        return {};
    std::string text = "&";
    text += std::to_string(index + 1);
    text += ' ';
    text += EscapeMnemonics(AbbreviatePath(m_entries[index]));
    return text;
}

std::string RecentFileList::AbbreviatePath(const std::string& path, std::size_t maxLength)
{
    if (CharacterCount(path) <= maxLength)
        return path;
    const auto lastSlash = path.find_last_of('/');
    if (lastSlash == std::string::npos)
        return path;
    const std::string name = path.substr(lastSlash + 1);
    // The root is everything up to and including the first folder separator
    // that follows a non-empty part: "/" for absolute paths.
    const auto rootEnd = path.find('/', path[0] == '/' ? 0 : 1);
    const std::string root = path.substr(0, rootEnd + 1);
    // Drop leading folders after the root until the rest fits.
    std::string tail = path.substr(rootEnd + 1);
    while (true) {
        const auto nextSlash = tail.find('/');
        if (nextSlash == std::string::npos)
            break;
        tail.erase(0, nextSlash + 1);
        const std::string candidate = root + ".../" + tail;
        if (CharacterCount(candidate) <= maxLength)
            return candidate;
    }
    return name;
}

void RecentFileList::Store()
{
    // Keys beyond the list are cleared so that a shorter list stays short.
    for (int number = 1; number <= Capacity; ++number) {
        const auto index = static_cast<std::size_t>(number - 1);
        m_settings.WriteString(Section, KeyOf(number), index < m_entries.size() ? m_entries[index] : std::string());
    }
}

}  // namespace byteloom
