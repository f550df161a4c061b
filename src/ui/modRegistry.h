// The per-user settings store: the values under the application "Corvane".
#pragma once

#include <QString>
#include <QStringList>

namespace corvane {

struct RunState;

namespace modRegistry {

QString GetSetting(const QString& section, const QString& key, const QString& defaultValue);
void SaveSetting(const QString& section, const QString& key, const QString& value);

// Start-up: serial port number from "ComPort"/"Port" (default "1"), band index
// from "FreqBand"/"Band" (default "0"; a value that is not a number gives 0).
void ReadSettings(RunState& state);
void SavePort(const QString& port);
// File > Open Recent: the files, newest first ("RecentFiles"/"Files").
QStringList RecentFiles();
void SaveRecentFiles(const QStringList& files);
void SaveBand(int bandIndex);
// The folder of the file last opened or saved ("Files"/"LastFolder"); empty
// when there is none.
QString LastFolder();
void SaveLastFolder(const QString& folder);
// Image adoption after a whole image was read from a file or received:
// channel count and band from the image, then the band stored, also when it
// did not change.
void AdoptImageAndStoreBand(RunState& state);

}  // namespace modRegistry
}  // namespace corvane
