#include "files/ConfigFile.h"

#include "ui/Dialogs.h"
#include "ui/modRegistry.h"
#include "model/RunState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>

namespace corvane::ConfigFile {

namespace {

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
// 0 rather than keeping the previous configuration's values. On failure,
// `reason` is the system's.
bool ReadImage(const QString& path, Image& image, QString& reason)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reason = file.errorString();
        return false;
    }
    const QByteArray bytes = file.read(static_cast<qint64>(kImageSize));
    if (bytes.isEmpty() && file.error() != QFileDevice::NoError) {
        reason = file.errorString();
        return false;
    }
    Image read{};
    std::copy(bytes.cbegin(), bytes.cend(), read.begin());
    image = read;
    return true;
}

// Written to a temporary file and renamed over the target only when complete,
// so a failed write never leaves a damaged file where the user's file was.
bool WriteImage(const QString& path, const Image& image, QString& reason)
{
    QSaveFile file(path);
    const auto size = static_cast<qint64>(kConfigSize);
    if (file.open(QIODevice::WriteOnly) && file.write(reinterpret_cast<const char*>(image.data()), size) == size &&
        file.commit())
        return true;
    reason = file.errorString();
    return false;
}

void TellFailure(Dialogs& dialogs, const QString& what, const QString& path, const QString& reason)
{
    dialogs.Tell(what + QStringLiteral("\r\n") + QDir::toNativeSeparators(path) + QStringLiteral("\r\n") + reason,
                 QStringLiteral("File Error"), Icon::Critical);
}

// Where the file dialogs start: the folder of the last file opened or saved,
// else the program's folder when the user may write there (not so once it is
// installed), else the user's documents.
QString StartFolder(const QString& programFolder)
{
    const QString last = modRegistry::LastFolder();
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    if (QFileInfo(programFolder).isWritable())
        return programFolder;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void RememberFolder(const QString& path) { modRegistry::SaveLastFolder(QFileInfo(path).absolutePath()); }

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
    if (!state.saved && !ConfirmLoadOverUnsaved(dialogs))
        return false;
    QString reason;
    if (!ReadImage(path, state.image, reason)) {
        TellFailure(dialogs, QStringLiteral("File could not be read!"), path, reason);
        return false;
    }
    RememberFolder(path);
    state.saved = true;
    state.origin = {ImageOrigin::Kind::File, path.toStdString(), {}};
    modRegistry::AdoptImageAndStoreBand(state);
    return true;
}

}  // namespace

std::optional<QString> Open(RunState& state, Dialogs& dialogs, const QString& programFolder)
{
    HelpTopicScope topic(state, "~LOAD FILE");

    const std::optional<QString> chosen =
        dialogs.OpenFile(QDir(StartFolder(programFolder)).filePath(QStringLiteral("*.cvn")), kFilter);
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

    const QString initialName =
        QDir(StartFolder(programFolder)).filePath(DefaultSaveName(state.image) + QStringLiteral(".cvn"));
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
        QString reason;
        if (!WriteImage(*chosen, state.image, reason)) {
            TellFailure(dialogs, QStringLiteral("File could not be saved!"), *chosen, reason);
            return std::nullopt;
        }
        RememberFolder(*chosen);
        state.saved = true;
        state.origin = {ImageOrigin::Kind::File, chosen->toStdString(), {}};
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
