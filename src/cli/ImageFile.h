// Configuration files for corvane-cli: exactly the 384 image bytes.
#pragma once

#include "model/Image.h"

#include <QString>

#include <optional>

namespace corvane::ImageFile {

// The name that stands for standard input or standard output.
inline const QString kStandardStream = QStringLiteral("-");

// The image of a configuration file ("-": standard input); nothing, with the
// reason in `error`, when the file cannot be read or is not 384 bytes long.
std::optional<Image> Load(const QString& path, QString& error);

// Writes the 384 bytes to a temporary file beside `path` and puts it in place
// only once complete, so a failed write never leaves a damaged file behind.
// "-" writes them to standard output.
bool Save(const QString& path, const Image& image, QString& error);

}  // namespace corvane::ImageFile
