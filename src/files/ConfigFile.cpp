#include "files/ConfigFile.h"

#include "ui/Dialogs.h"
#include "ui/modRegistry.h"
#include "model/RunState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace corvane::ConfigFile {

namespace {

const QString kDataNotSaved = QStringLiteral("Data Not Saved");

// Sets the help topic key for the command and puts "~ABOUT" back however the
// command ends.
class HelpTopicScope {
public:
    HelpTopicScope(RunState& state, const char* topic) : state_(state) { state_.helpTopic = topic; }
    ~HelpTopicScope() { state_.helpTopic = "~ABOUT"; }
    HelpTopicScope(const HelpTopicScope&) = delete;
    HelpTopicScope& operator=(const HelpTopicScope&) = delete;

private:
    RunState& state_;
};

// The whole file is read before the image changes, so a read that fails part
// way leaves the image as it was. Bytes beyond the end of a short file become
// 0 rather than keeping the previous configuration's values.
bool ReadImage(const QString& path, Image& image)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.read(static_cast<qint64>(kImageSize));
    if (bytes.isEmpty() && file.error() != QFileDevice::NoError)
        return false;
    Image read{};
    std::copy(bytes.cbegin(), bytes.cend(), read.begin());
    image = read;
    return true;
}

// Written to a temporary file and renamed over the target only when complete,
// so a failed write never leaves a damaged file where the user's file was.
bool WriteImage(const QString& path, const Image& image)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const auto size = static_cast<qint64>(kConfigSize);
    if (file.write(reinterpret_cast<const char*>(image.data()), size) != size)
        return false;
    return file.commit();
}

// Open after the file was chosen: the checks, the unsaved-data question,
// the read and the adoption.
bool Load(RunState& state, Dialogs& dialogs, const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        dialogs.Tell(QStringLiteral("File Not Found!"));
        return false;
    }
    if (info.suffix().compare(QStringLiteral("cvn"), Qt::CaseInsensitive) != 0) {
        dialogs.Tell(QStringLiteral("Wrong File Type!"));
        return false;
    }
    if (!state.saved) {
        const Answer answer = dialogs.Ask(Message{
            QStringLiteral("Current Data Not Saved!\r\nLoad New Data Anyway?"), kDataNotSaved,
            Buttons::YesNo, Icon::Exclamation});
        if (answer != Answer::Yes)
            return false;
    }
    if (!ReadImage(path, state.image))
        return false;
    state.saved = true;
    modRegistry::AdoptImageAndStoreBand(state);
    return true;
}

}  // namespace

std::optional<QString> Open(RunState& state, Dialogs& dialogs, const QString& programFolder)
{
    HelpTopicScope topic(state, "~LOAD FILE");

    const std::optional<QString> chosen = dialogs.OpenFile(QDir(programFolder).filePath(QStringLiteral("*.cvn")), kFilter);
    if (!chosen || !Load(state, dialogs, *chosen))
        return std::nullopt;
    return chosen;
}

bool OpenPath(RunState& state, Dialogs& dialogs, const QString& path)
{
    HelpTopicScope topic(state, "~LOAD FILE");
    return Load(state, dialogs, path);
}

std::optional<QString> Save(RunState& state, Dialogs& dialogs, const QString& programFolder)
{
    HelpTopicScope topic(state, "~SAVE FILE");

    const QString initialName = QDir(programFolder).filePath(DefaultSaveName(state.image) + QStringLiteral(".cvn"));
    for (;;) {
        const std::optional<QString> chosen = dialogs.SaveFile(initialName, kFilter, QStringLiteral("cvn"));
        if (!chosen)
            return std::nullopt;
        if (QFileInfo::exists(*chosen)) {
            const Answer answer = dialogs.Ask(Message{QStringLiteral("File Exists...Overwrite it?"),
                                                      QStringLiteral("File Warning"), Buttons::YesNoCancel,
                                                      Icon::Exclamation, Answer::Cancel});
            if (answer == Answer::No)
                continue;
            if (answer != Answer::Yes)
                return std::nullopt;
        }
        if (!WriteImage(*chosen, state.image))
            return std::nullopt;
        state.saved = true;
        return chosen;
    }
}

QString DefaultSaveName(const Image& image)
{
    QString name = QString::fromLatin1(reinterpret_cast<const char*>(image.data() + kFileNameStart),
                                       static_cast<qsizetype>(kFileNameLength));
    while (name.startsWith(QLatin1Char(' ')))
        name.remove(0, 1);
    while (name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    for (QChar& c : name) {
        // Bytes 0x80..0x9F decode to control characters too.
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') ||
            c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    }
    name.replace(QStringLiteral(".."), QStringLiteral("_"));
    return name;
}

}  // namespace corvane::ConfigFile
