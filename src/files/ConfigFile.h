// The configuration file "*.cvn": the 384 image bytes, no header. Open reads a
// file into the image and adopts it; Save writes the image to a file.
#pragma once

#include "model/Image.h"

#include <QString>

#include <optional>

namespace corvane {

class Dialogs;
struct RunState;

namespace ConfigFile {

inline const QString kFilter = QStringLiteral("Corvane Files (*.cvn)|*.cvn");

// The Open command after child-window closing. `programFolder` is where the
// file dialog starts. The file that was loaded, if one was.
std::optional<QString> Open(RunState& state, Dialogs& dialogs, const QString& programFolder);

// Open for a file already chosen (named on the command line, handed over by
// a second start, dropped on the window, picked from the recent files): the
// same checks, question and messages as Open after its dialog. True when the
// file was loaded.
bool OpenPath(RunState& state, Dialogs& dialogs, const QString& path);

// The Save command after child-window closing. The file written, if one was.
std::optional<QString> Save(RunState& state, Dialogs& dialogs, const QString& programFolder);

// The name Save proposes, without folder and extension: the file name text of
// the image without surrounding blanks. The text comes from whatever file was
// loaded last, so anything that would lead out of the folder (path separators,
// a drive colon, "..", control characters) is replaced by "_".
QString DefaultSaveName(const Image& image);

}  // namespace ConfigFile
}  // namespace corvane
