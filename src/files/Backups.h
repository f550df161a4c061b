// Automatic backups of the configuration: every image received from the
// repeater and every image about to be sent to it is kept as a timestamped
// "*.cvn" file in the per-user data folder, the newest 100 of them.
#pragma once

#include "model/Image.h"

#include <QDateTime>
#include <QString>

namespace corvane {

class Dialogs;

namespace Backups {

inline constexpr int kKept = 100;

// The per-user data folder the backups go to.
QString Folder();

// Writes "<UTC time>-<kind>.cvn" (e.g. "2026-12-13T031502.417Z-receive.cvn")
// into the folder and removes the oldest backups beyond the newest 100.
// Empty on success; otherwise what went wrong.
QString Keep(const Image& image, const QString& kind, const QDateTime& when = QDateTime::currentDateTimeUtc());

// Keep, and on failure one message that says so; the caller carries on.
void KeepOrTell(const Image& image, const QString& kind, Dialogs& dialogs);

}  // namespace Backups
}  // namespace corvane
