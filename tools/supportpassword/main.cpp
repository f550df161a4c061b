// corvane_support_password [--store]
//
// Reads a new remote support access password from standard input (one line,
// not echoed on a terminal) and prints the value for the setting
// "Support/PasswordHash": a salted PBKDF2-HMAC-SHA256 hash, never the
// password itself. With --store it also writes the setting for the current
// user, so that the program asks for the new password from then on.
#include "help/SupportLauncher.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

#ifdef Q_OS_UNIX
#include <termios.h>
#include <unistd.h>
#endif

namespace {

QString ReadPasswordLine()
{
#ifdef Q_OS_UNIX
    termios saved{};
    const bool terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        std::fputs("New password: ", stderr);
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
#endif
    QTextStream in(stdin);
    const QString line = in.readLine();
#ifdef Q_OS_UNIX
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        std::fputs("\n", stderr);
    }
#endif
    return line;
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    const bool store = arguments == QStringList{QStringLiteral("--store")};
    if (!arguments.isEmpty() && !store) {
        std::fputs("usage: corvane_support_password [--store] < password\n", stderr);
        return 2;
    }
    const QString password = ReadPasswordLine();
    if (password.isEmpty()) {
        std::fputs("corvane_support_password: empty password refused\n", stderr);
        return 1;
    }
    const QString hash = corvane::SupportLauncher::HashPassword(password);
    if (store)
        corvane::SupportLauncher::StoreAccessPasswordHash(hash);
    QTextStream(stdout) << hash << Qt::endl;
    return 0;
}
