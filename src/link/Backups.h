// Automatic backups of the configuration: every image received from the
// repeater and every image about to be sent to it is kept as a "*.cvn" file
// named by the time and the configuration's file name, in the per-user data
// folder, the newest 100 of them. The desktop program and corvane-cli keep
// the same backups in the same folder.
#pragma once

#include "model/Image.h"

#include <QDateTime>
#include <QString>

namespace corvane::Backups {

inline constexpr int kKept = 100;

// The per-user data folder the backups go to.
QString Folder();

// Writes "<UTC time>-<file name>-<kind>.cvn" (e.g.
// "2026-12-13T031502.417Z-SITE_12-receive.cvn") into the folder and removes
// the oldest backups beyond the newest 100. The file name is the image's
// "File Name" with every character but letters, digits, "." and "-" made "_".
// Empty on success; otherwise what went wrong.
QString Keep(const Image& image, const QString& kind, const QDateTime& when = QDateTime::currentDateTimeUtc());

}  // namespace corvane::Backups
