// Paths crossing between Qt's text and the system's bytes.
#include "ui/platform/QtPath.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace byteloom {

class QtPathTest : public QObject {
    Q_OBJECT

private slots:
    void aChosenPathFindsTheNamesThatAreNotUtf8()
    {
        QTemporaryDir temporary;
        const std::string root = PathBytes(temporary.path());
        const std::string folder = root + "/\xFF dir";
        // \xFF is never valid UTF-8, so this folder name cannot be shown as text without
        // replacement.
        QCOMPARE(::mkdir(folder.c_str(), 0700), 0);
        const std::string file = folder + "/\xFE.bin";
        std::FILE* handle = std::fopen(file.c_str(), "wb");
        QVERIFY(handle != nullptr);
        std::fclose(handle);

        struct Case {
            std::string bytes;
            std::string expected;
        };
        const std::vector<Case> cases = {
            {file, file},
            // A new name in such a folder: the folder is found, the new name stays as typed.
            {folder + "/new \xC3\xA9.bin", folder + "/new \xC3\xA9.bin"},
            {root + "/plain.bin", root + "/plain.bin"},
        };
        // Each case goes bytes to display text and back; getting the original bytes back means the
        // displayed form, with its replacement characters, still resolves to the names on disk.
        for (const Case& test : cases)
            QCOMPARE(ChosenPathBytes(DisplayPath(test.bytes)), test.expected);

        // Two names that read the same cannot be told apart: the text's own bytes are kept.
        const std::string twin = folder + "/\xFD.bin";
        handle = std::fopen(twin.c_str(), "wb");
        QVERIFY(handle != nullptr);
        std::fclose(handle);
        // With two matches, the result is EF BF BD, the UTF-8 of U+FFFD, in place of the file's
        // own byte.
        QCOMPARE(ChosenPathBytes(DisplayPath(file)), folder + "/\xEF\xBF\xBD.bin");

        // QTemporaryDir cannot remove names that are not UTF-8.
        std::filesystem::remove_all(folder);
    }

    void displayedPathsShowReplacementCharacters()
    {
        // \xFF becomes U+FFFD, while \xC3\xA9 decodes to é.
        QCOMPARE(DisplayPath("/data/\xFF\xC3\xA9.bin"), QStringLiteral("/data/\uFFFD\u00E9.bin"));
        QCOMPARE(PathBytes(QStringLiteral("/data/\u00E9.bin")), std::string("/data/\xC3\xA9.bin"));
    }

    void droppedUrlsGiveTheBytesTheyEncode()
    {
        // %FF%FE give raw bytes, %20 a space and %25 a literal percent sign.
        QCOMPARE(LocalFileBytes(QUrl::fromEncoded("file:///data/%FF%FE%20a%25.bin")), std::string("/data/\xFF\xFE a%.bin"));
        QCOMPARE(LocalFileBytes(QUrl::fromEncoded("file:///data/caf%C3%A9.bin")), std::string("/data/caf\xC3\xA9.bin"));
        // The localhost host is dropped, leaving only the path.
        QCOMPARE(LocalFileBytes(QUrl::fromEncoded("file://localhost/data/a.bin")), std::string("/data/a.bin"));
        // fromLocalFile escapes # and ?, so they come back as part of the name.
        QCOMPARE(LocalFileBytes(QUrl::fromLocalFile(QStringLiteral("/data/a b#1?.bin"))), std::string("/data/a b#1?.bin"));
    }

    void commandLineArgumentsKeepTheirBytes()
    {
        const char* argv[] = {"byteloom", "-style", "fusion", "\xFF\xFE.bin", "", "--", "-\xE9.bin"};
        const int argc = static_cast<int>(std::size(argv));
        // This is the list left once the program name, Qt's "-style fusion" and "--" are taken
        // out; each entry must map back to its argv bytes, the empty argument included.
        const QStringList arguments = {QFile::decodeName("\xFF\xFE.bin"), QString(), QFile::decodeName("-\xE9.bin")};
        QCOMPARE(ArgumentBytes(arguments, argc, argv),
                 (std::vector<std::string>{"\xFF\xFE.bin", "", "-\xE9.bin"}));
    }
};

}  // namespace byteloom

QTEST_MAIN(byteloom::QtPathTest)
#include "QtPathTest.moc"
