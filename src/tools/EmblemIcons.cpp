// Writes the application's icon files from the emblem the About box paints:
//   byteloom_emblem_icons OUTPUT_FOLDER SIZE...
// gives OUTPUT_FOLDER/SIZExSIZE/apps/byteloom.png for each size and
// OUTPUT_FOLDER/scalable/apps/byteloom.svg, laid out as the hicolor theme is.
#include "ui/about/Emblem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cstdio>

namespace {

// The file's folder is created first. False when any step fails, including a write shorter than
// the bytes or a failed flush.
bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly) &&
           file.write(bytes) == bytes.size() && file.flush();
}

}  // namespace

int main(int argc, char** argv)
{
    // Only the folder is required; with no sizes given, just the SVG is written. A usage error
    // exits with 2 and a failed write exits with 1.
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER SIZE...\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    for (int index = 2; index < argc; ++index) {
        bool isNumber = false;
        const int side = QString::fromLocal8Bit(argv[index]).toInt(&isNumber);
        // A size that is not a number, or is outside 1 to 4096, stops the run; PNGs already
        // written for earlier sizes stay on disk.
        if (!isNumber || side <= 0 || side > 4096) {
            std::fprintf(stderr, "not an icon size: %s\n", argv[index]);
            return 2;
        }
        // Both %2 markers take the side, so 48 gives OUTPUT_FOLDER/48x48/apps/byteloom.png.
        const QString path = QStringLiteral("%1/%2x%2/apps/byteloom.png").arg(folder).arg(side);
        if (!QDir().mkpath(QFileInfo(path).path()) || !byteloom::EmblemImage(side).save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    const QString svgPath = folder + QStringLiteral("/scalable/apps/byteloom.svg");
    if (!WriteFile(svgPath, byteloom::EmblemSvg().toUtf8())) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(svgPath));
        return 1;
    }
    return 0;
}
