// The remote support launcher: after the access password, starts the remote
// support installer delivered beside the program.
//
// The access password is kept as a salted PBKDF2-HMAC-SHA256 hash in the
// setting "Support"/"PasswordHash", written as
// "pbkdf2-sha256$<iterations>$<salt, base64>$<key, base64>". Without the
// setting, the hash of the factory password applies.
#pragma once

#include <QByteArray>
#include <QString>

namespace corvane {

class Dialogs;

namespace SupportLauncher {

inline constexpr int kIterations = 100000;

// The installer, below the program's folder.
QString ProgramPath(const QString& programFolder);

// The setting's value for `password` with the given salt, or with a fresh
// random salt.
QString HashPassword(const QString& password, const QByteArray& salt, int iterations = kIterations);
QString HashPassword(const QString& password);

// Whether `typed` is the password of a hash written as above (exact,
// case-sensitive). A hash that cannot be read matches nothing.
bool PasswordMatches(const QString& typed, const QString& hash);

// The hash in force: the setting, or the factory one.
QString AccessPasswordHash();
void StoreAccessPasswordHash(const QString& hash);

// The menu command: asks for the password; the right one starts the
// installer minimized without waiting for it, and a missing installer ends
// the command quietly; anything else, Cancel included, is told it is wrong.
void Run(Dialogs& dialogs, const QString& programFolder);

}  // namespace SupportLauncher
}  // namespace corvane
