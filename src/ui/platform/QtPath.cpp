#include "ui/platform/QtPath.h"

#include "ui/platform/QtText.h"

#include <QFile>
#include <QUrl>

#include <sys/stat.h>

#include <filesystem>
#include <system_error>
#include <utility>

namespace byteloom {

namespace {

bool Exists(const std::string& path)
{
    struct stat status {};
    return lstat(path.c_str(), &status) == 0;
}

// The one entry of `folder` whose name reads as `name`; empty when none or
// several do.
std::string EntryReadingAs(const std::string& folder, const QString& name)
{
    std::string match;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder.empty() ? "/" : folder, error), end;
         !error && entry != end; entry.increment(error)) {
        const std::string bytes = entry->path().filename().string();
        if (QFile::decodeName(QByteArray::fromStdString(bytes)) != name)
            continue;
        if (!match.empty())
            return {};
        match = bytes;
    }
    return match;
}

}  // namespace

std::string PathBytes(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

QString DisplayPath(const std::string& path)
{
    return ToQString(path);
}

std::string ChosenPathBytes(const QString& path)
{
    const std::string encoded = PathBytes(path);
    if (!path.contains(QChar::ReplacementCharacter) || Exists(encoded))
        return encoded;
    // Part by part from the root: a lost name in a folder also loses every
    // path below it.
    std::string resolved;
    const QStringList parts = path.split(QLatin1Char('/'));
    for (qsizetype index = 0; index < parts.size(); ++index) {
        const QString& part = parts[index];
        std::string bytes = PathBytes(part);
        if (index > 0 && part.contains(QChar::ReplacementCharacter) && !Exists(resolved + "/" + bytes)) {
            if (std::string found = EntryReadingAs(resolved, part); !found.empty())
                bytes = std::move(found);
        }
        if (index > 0)
            resolved += '/';
        resolved += bytes;
    }
    return resolved;
}

std::string LocalFileBytes(const QUrl& url)
{
    // The decoded forms of QUrl keep, or replace, bytes that are not UTF-8;
    // the encoded form keeps them as %XX, which decodes to the bytes themselves.
    std::string path = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString();
    if (!url.host().isEmpty() && url.host() != QStringLiteral("localhost"))
        path = "//" + url.host().toStdString() + path;
    return path;
}

std::vector<std::string> ArgumentBytes(const QStringList& arguments, int argc, const char* const* argv)
{
    std::vector<std::string> bytes;
    int next = 1;
    for (const QString& argument : arguments) {
        std::string found = PathBytes(argument);
        for (int index = next; index < argc; ++index) {
            if (QFile::decodeName(argv[index]) == argument) {
                found = argv[index];
                next = index + 1;
                break;
            }
        }
        bytes.push_back(std::move(found));
    }
    return bytes;
}

}  // namespace byteloom
