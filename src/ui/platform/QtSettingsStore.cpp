/*
 * Stores integers and strings in QSettings under "section/key" paths and syncs after every write
 * so the value reaches the store before the call returns. ReadInt falls back to the caller's
 * default when the stored value does not convert to an int. ReadString returns a stored byte array
 * as its raw bytes and anything else as UTF-8 text, the two forms WriteString chooses between.
 */
#include "ui/platform/QtSettingsStore.h"

#include <QCoreApplication>

namespace byteloom {

namespace {

QString KeyOf(const std::string& section, const std::string& key)
{
    // For section "view" and key "font" this gives "view/font", which QSettings reads as key
    // "font" in group "view".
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
    // A missing key gives an invalid QVariant whose toInt fails, so the default comes back.
    return isNumber ? value : defaultValue;
}

void QtSettingsStore::WriteInt(const std::string& section, const std::string& key, int value)
{
    m_settings.setValue(KeyOf(section, key), value);
    m_settings.sync();
}

std::string QtSettingsStore::ReadString(const std::string& section, const std::string& key) const
{
    const QVariant value = m_settings.value(KeyOf(section, key));
    if (value.typeId() == QMetaType::QByteArray)
        return value.toByteArray().toStdString();
    return value.toString().toStdString();
}

void QtSettingsStore::WriteString(const std::string& section, const std::string& key, const std::string& value)
{
    // An empty value is no value: the key goes, and reading it gives "" again.
    if (value.empty())
        m_settings.remove(KeyOf(section, key));
    else if (const QString text = QString::fromStdString(value); text.toStdString() == value)
        m_settings.setValue(KeyOf(section, key), text);
    else  // not UTF-8, such as a file name in another encoding: kept as the bytes themselves
        m_settings.setValue(KeyOf(section, key), QByteArray::fromStdString(value));
    m_settings.sync();
}

}  // namespace byteloom
