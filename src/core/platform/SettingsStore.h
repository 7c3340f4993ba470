#pragma once

#include <string>

namespace byteloom {

// The user's persistent settings, as integers and strings by section and key.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    [[nodiscard]] virtual int ReadInt(const std::string& section, const std::string& key, int defaultValue) const = 0;
    virtual void WriteInt(const std::string& section, const std::string& key, int value) = 0;
    [[nodiscard]] virtual std::string ReadString(const std::string& section, const std::string& key) const = 0;
    virtual void WriteString(const std::string& section, const std::string& key, const std::string& value) = 0;
};

}  // namespace byteloom
