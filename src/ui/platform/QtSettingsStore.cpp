#include "ui/platform/QtSettingsStore.h"

#include <QCoreApplication>

namespace byteloom {

namespace {

QString KeyOf(const std::string& section, const std::string& key)
{
    return QString::fromStdString(section) + QLatin1Char('/') + QString::fromStdString(key);
}

}  // namespace

QtSettingsStore::QtSettingsStore()
    : m_settings(QSettings::NativeFormat, QSettings::UserScope, QCoreApplication::organizationName(),
                 QCoreApplication::applicationName())
{
}

int QtSettingsStore::ReadInt(const std::string& section, const std::string& key, int defaultValue) const
{
    bool isNumber = false;
    const int value = m_settings.value(KeyOf(section, key)).toInt(&isNumber);
    return isNumber ? value : defaultValue;
}

void QtSettingsStore::WriteInt(const std::string& section, const std::string& key, int value)
{
    m_settings.setValue(KeyOf(section, key), value);
    m_settings.sync();
}

std::string QtSettingsStore::ReadString(const std::string& section, const std::string& key) const
{
    return m_settings.value(KeyOf(section, key)).toString().toStdString();
}

void QtSettingsStore::WriteString(const std::string& section, const std::string& key, const std::string& value)
{
    // An empty value is no value: the key goes, and reading it gives "" again.
    if (value.empty())
        m_settings.remove(KeyOf(section, key));
    else
        m_settings.setValue(KeyOf(section, key), QString::fromStdString(value));
    m_settings.sync();
}

}  // namespace byteloom
