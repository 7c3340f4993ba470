#pragma once

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

class QUrl;

namespace byteloom {

// The core carries paths as the bytes the system uses, which need not be
// UTF-8. Qt holds them as text, and a byte that is not UTF-8 becomes a
// replacement character there with no way back; these helpers cross between
// the two without losing such names where the bytes can still be had.

// The system's bytes for a path that Qt holds as text.
[[nodiscard]] std::string PathBytes(const QString& path);

// A path for the user to read: bytes that are not UTF-8 show as replacement characters.
[[nodiscard]] QString DisplayPath(const std::string& path);

// The bytes of a path that the user chose in a file dialog, which lists names
// as text: a part that does not exist as encoded and holds a replacement
// character is matched to the one name in its folder that reads the same.
[[nodiscard]] std::string ChosenPathBytes(const QString& path);

// The path of a local file URL, percent-decoded to the bytes it names.
[[nodiscard]] std::string LocalFileBytes(const QUrl& url);

// The bytes of each of `arguments` (as QCoreApplication::arguments() or a
// parser made them) found in order among argv[1..argc).
[[nodiscard]] std::vector<std::string> ArgumentBytes(const QStringList& arguments, int argc,
                                                     const char* const* argv);

}  // namespace byteloom
