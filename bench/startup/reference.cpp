// The yardstick for the program's start-up: a minimal MDI program with the
// main window's menus, toolbar and size, and nothing behind them.
#include "app/ToolbarIcons.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QToolBar>

// Builds a main window shaped like the program's, shows it and enters the event loop, where it
// answers the pings that let bench_startup see it as idle.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    // Qt replaces [*] with a modified marker only while the window is marked modified, so the
    // title shows without it.
    window.setWindowTitle(QStringLiteral("Untitled[*] \u2014 Reference"));
    window.setWindowIcon(corvane::ToolbarIcon(QStringLiteral("Frequencies")));
    window.setCentralWidget(new QMdiArea);

    // Adds a titled menu in which each item becomes a plain action and an empty item becomes a
    // separator; none of the actions does anything.
    const auto menu = [&](const char* title, std::initializer_list<const char*> items) {
        QMenu* m = window.menuBar()->addMenu(QLatin1String(title));
        for (const char* item : items) {
            if (*item)
                m->addAction(QLatin1String(item));
            else
                m->addSeparator();
        }
        return m;
    };
    QMenu* file = menu("&File", {"&Open"});
    file->addMenu(QStringLiteral("Open &Recent"))->addAction(QStringLiteral("Clear Menu"));
    for (const char* item : {"&Save", "&Print", "Print Site &Report\u2026", "E&xit"})
        file->addAction(QString::fromUtf8(item));
    menu("&Edit", {"&Undo", "&Redo", "", "&Copy", "&Paste", "Fill &Down"});
    menu("&Data", {"&Common Data", "&Frequencies"});
    QMenu* transfer = menu("&Transfer", {"Send &Upload", "Receive &Download", "", "Co&mpare With Repeater"});
    transfer->addAction(QStringLiteral("&Verify After Sending"))->setCheckable(true);
    // Comm Port is a bare action on the menu bar, not a menu.
    window.menuBar()->addAction(QStringLiteral("&Comm Port"));
    menu("&Help", {"Help", "Remote Technical Support", "About Corvane Programmer"});

    QToolBar* toolbar = window.addToolBar(QStringLiteral("Toolbar1"));
    toolbar->setMovable(false);
    toolbar->setFloatable(false);
    toolbar->setIconSize(QSize(24, 24));
    // Empty keys become separators; every other key gets its icon from ToolbarIcon and uses the
    // key as its text.
    for (const char* key : {"Open", "Save", "Print", "", "Frequencies", "Common Data", "", "Upload", "Download", "",
                            "Help", "", "Undo", "Redo"}) {
        if (*key)
            toolbar->addAction(corvane::ToolbarIcon(QLatin1String(key)), QLatin1String(key));
        else
            toolbar->addSeparator();
    }

    window.resize(1000, 780);
    window.show();
    // The exit code is whatever the event loop returns once the bench stops the process.
    return QApplication::exec();
}
