/*
 * Keeps settings in memory in two maps keyed by section and key, one for integers and one for
 * strings, so a test can seed values and inspect what the code under test wrote. Reading a missing
 * integer returns the caller's default; reading a missing string returns an empty string.
 */
#pragma once

#include "core/platform/SettingsStore.h"

#include <map>
#include <string>
#include <utility>

namespace byteloom::testing {

// Settings kept in memory, for tests.
class MemorySettings : public SettingsStore {
public:
    int ReadInt(const std::string& section, const std::string& key, int defaultValue) const override
    {
        const auto found = ints.find({section, key});
        return found == ints.end() ? defaultValue : found->second;
    }
    void WriteInt(const std::string& section, const std::string& key, int value) override { ints[{section, key}] = value; }
    std::string ReadString(const std::string& section, const std::string& key) const override
    {
        const auto found = strings.find({section, key});
        return found == strings.end() ? std::string() : found->second;
    }
    void WriteString(const std::string& section, const std::string& key, const std::string& value) override
    {
        strings[{section, key}] = value;
    }

    // Public so tests can reach entries directly; an integer and a string under the same section
    // and key are stored apart.
    std::map<std::pair<std::string, std::string>, int> ints;
    std::map<std::pair<std::string, std::string>, std::string> strings;
};

}  // namespace byteloom::testing
