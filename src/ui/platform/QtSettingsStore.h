#pragma once

#include "core/platform/SettingsStore.h"

#include <QSettings>

namespace byteloom {

// The settings in Qt's native store for the organization and application
// names: an INI file in the user's config folder here, the registry on Windows.
// A string is kept as text when it is UTF-8 and as its bytes otherwise, so
// that file names in any encoding come back exactly as they were written.
class QtSettingsStore : public SettingsStore {
public:
    QtSettingsStore();

    [[nodiscard]] int ReadInt(const std::string& section, const std::string& key, int defaultValue) const override;
    void WriteInt(const std::string& section, const std::string& key, int value) override;
    [[nodiscard]] std::string ReadString(const std::string& section, const std::string& key) const override;
    void WriteString(const std::string& section, const std::string& key, const std::string& value) override;

private:
    QSettings m_settings;
};

}  // namespace byteloom
