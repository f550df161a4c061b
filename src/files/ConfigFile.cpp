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

}  // namespace

void Open(RunState& state, Dialogs& dialogs, const QString& programFolder)
{
    HelpTopicScope topic(state, "~LOAD FILE");

    const std::optional<QString> chosen = dialogs.OpenFile(QDir(programFolder).filePath(QStringLiteral("*.cvn")), kFilter);
    if (!chosen)
        return;
    const QFileInfo info(*chosen);
    if (!info.exists()) {
        dialogs.Tell(QStringLiteral("File Not Found!"));
        return;
    }
    if (info.suffix().compare(QStringLiteral("cvn"), Qt::CaseInsensitive) != 0) {
        dialogs.Tell(QStringLiteral("Wrong File Type!"));
        return;
    }
    if (!state.saved) {
        const Answer answer = dialogs.Ask(Message{
            QStringLiteral("Current Data Not Saved!\r\nLoad New Data Anyway?"), kDataNotSaved,
            Buttons::YesNo, Icon::Exclamation, Answer::No});
        if (answer != Answer::Yes)
            return;
    }
    if (!ReadImage(*chosen, state.image))
        return;
    state.saved = true;
    modRegistry::AdoptImageAndStoreBand(state);
}

void Save(RunState& state, Dialogs& dialogs, const QString& programFolder)
{
    HelpTopicScope topic(state, "~SAVE FILE");

    const QString initialName = QDir(programFolder).filePath(DefaultSaveName(state.image) + QStringLiteral(".cvn"));
    for (;;) {
        const std::optional<QString> chosen = dialogs.SaveFile(initialName, kFilter, QStringLiteral("cvn"));
        if (!chosen)
            return;
        if (QFileInfo::exists(*chosen)) {
            const Answer answer = dialogs.Ask(Message{QStringLiteral("File Exists...Overwrite it?"),
                                                      QStringLiteral("File Warning"), Buttons::YesNoCancel,
                                                      Icon::Exclamation, Answer::Cancel});
            if (answer == Answer::No)
                continue;
            if (answer != Answer::Yes)
                return;
        }
        if (WriteImage(*chosen, state.image))
            state.saved = true;
        return;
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
