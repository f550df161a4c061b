/*
 * Reads and writes the per-user settings, building a new QSettings through Store() for each call
 * and keying every value as section/key. Each writer calls sync() before returning. ReadSettings
 * fills the run state's port and band at start-up. AdoptImageAndStoreBand calls AdoptImage on the
 * state first, then stores whatever band index that leaves.
 */
#include "ui/modRegistry.h"

#include "model/RunState.h"

#include <QSettings>

namespace corvane::modRegistry {

namespace {
QSettings Store()
{
    // Per user, native format: the registry on Windows, an INI file under the
    // user's configuration folder elsewhere.
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Corvane"),
                     QStringLiteral("Corvane"));
}
}  // namespace

QString GetSetting(const QString& section, const QString& key, const QString& defaultValue)
{
    // Section and key joined by a slash form a QSettings group path, so "ComPort" and "Port" give
    // "ComPort/Port"; a stored value that is not text comes back through toString().
    return Store().value(section + QLatin1Char('/') + key, defaultValue).toString();
}

void SaveSetting(const QString& section, const QString& key, const QString& value)
{
    QSettings store = Store();
    store.setValue(section + QLatin1Char('/') + key, value);
    // sync() writes the change out before the function returns, not at some later point.
    store.sync();
}

void ReadSettings(RunState& state)
{
    state.serialPort = GetSetting(QStringLiteral("ComPort"), QStringLiteral("Port"), QStringLiteral("1")).toStdString();
    bool ok = false;
    // Text that toInt cannot read, such as "x" or "2.5", leaves ok false, and the index falls back
    // to 0. " 7 " is trimmed and gives 7, and "-1" is kept as -1; nothing here checks the range.
    const int band = GetSetting(QStringLiteral("FreqBand"), QStringLiteral("Band"), QStringLiteral("0")).trimmed().toInt(&ok);
    state.bandIndex = ok ? band : 0;
}

void SavePort(const QString& port) { SaveSetting(QStringLiteral("ComPort"), QStringLiteral("Port"), port); }

// With no list stored, value() gives an invalid variant, and toStringList() turns that into an
// empty list.
QStringList RecentFiles() { return Store().value(QStringLiteral("RecentFiles/Files")).toStringList(); }

void SaveRecentFiles(const QStringList& files)
{
    QSettings store = Store();
    store.setValue(QStringLiteral("RecentFiles/Files"), files);
    store.sync();
}

void SaveBand(int bandIndex)
{
    SaveSetting(QStringLiteral("FreqBand"), QStringLiteral("Band"), QString::number(bandIndex));
}

QString LastFolder() { return GetSetting(QStringLiteral("Files"), QStringLiteral("LastFolder"), QString()); }

void SaveLastFolder(const QString& folder)
{
    SaveSetting(QStringLiteral("Files"), QStringLiteral("LastFolder"), folder);
}

void AdoptImageAndStoreBand(RunState& state)
{
    AdoptImage(state);
    SaveBand(state.bandIndex);
}

}  // namespace corvane::modRegistry
