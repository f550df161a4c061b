// Writes the program's icon as corvane.png at each size of the desktop's
// icon theme: OUTDIR/NxN/apps/corvane.png.
#include "app/ToolbarIcons.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    // Runs during the build, where there may be no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: corvane_icons OUTDIR\n", stderr);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QString folder = QStringLiteral("%1x%1/apps").arg(size);
        if (!out.mkpath(folder)
            || !corvane::ToolbarPicture(QStringLiteral("Frequencies"), size)
                    .save(out.filePath(folder + QStringLiteral("/corvane.png")))) {
            std::fprintf(stderr, "corvane_icons: cannot write the %d pixel icon\n", size);
            return 1;
        }
    }
    return 0;
}
