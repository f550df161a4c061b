/*
 * Checks a typed password against a salted PBKDF2 hash and only then starts the support installer.
 * Run asks through Dialogs and compares the answer, via PasswordMatches, with the hash from
 * AccessPasswordHash; only a match starts the installer detached. HashPassword writes the four
 * '$'-separated fields that PasswordMatches reads back, so the two must agree on scheme, key
 * length and base64.
 */
#include "help/SupportLauncher.h"

#include "ui/Dialogs.h"
#include "ui/modRegistry.h"

#include <QDir>
#include <QFileInfo>
#include <QPasswordDigestor>
#include <QProcess>
#include <QRandomGenerator>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace corvane::SupportLauncher {

namespace {

const QString kScheme = QStringLiteral("pbkdf2-sha256");
const QString kSection = QStringLiteral("Support");
const QString kKey = QStringLiteral("PasswordHash");
// The factory password's hash.
const QString kFactoryHash =
    QStringLiteral("pbkdf2-sha256$100000$SpWOgwjLWxqZjuIBEiHLeA==$/+5LFS0jaG1u1YVsVxLQUYeGQ7j+SjMWNWzz9ooYKoo=");
// This is SHA-256's output size; a stored key of any other length matches nothing.
constexpr int kKeyLength = 32;
constexpr int kSaltLength = 16;

QByteArray DeriveKey(const QString& password, const QByteArray& salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, iterations,
                                              kKeyLength);
}

// Takes as long for a near miss as for a far one.
bool SameBytes(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    // Every byte pair is visited and its difference ORed in, with no early exit; only a length
    // mismatch returns at once.
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

}  // namespace

QString ProgramPath(const QString& programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("remhelp/remote_support_setup.exe"));
}

// The iterations are written in decimal and the salt and key in base64, the layout PasswordMatches
// splits on '$'.
QString HashPassword(const QString& password, const QByteArray& salt, int iterations)
{
    return QStringList{kScheme, QString::number(iterations), QString::fromLatin1(salt.toBase64()),
                       QString::fromLatin1(DeriveKey(password, salt, iterations).toBase64())}
        .join(QLatin1Char('$'));
}

QString HashPassword(const QString& password)
{
    QByteArray salt(kSaltLength, Qt::Uninitialized);
    // kSaltLength / 4 gives 4 words of 32 bits, which fill the 16 bytes.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), kSaltLength / 4);
    return HashPassword(password, salt);
}

bool PasswordMatches(const QString& typed, const QString& hash)
{
    const QStringList parts = hash.trimmed().split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != kScheme)
        return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    const auto salt = QByteArray::fromBase64Encoding(parts[2].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto key = QByteArray::fromBase64Encoding(parts[3].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // Any bad field refuses the match. Base64 errors abort decoding, the iteration count must be a
    // number of at least 1, the salt must be non-empty and the key 32 bytes.
    if (!ok || iterations < 1 || !salt || salt.decoded.isEmpty() || !key || key.decoded.size() != kKeyLength)
        return false;
    return SameBytes(DeriveKey(typed, salt.decoded, iterations), key.decoded);
}

QString AccessPasswordHash() { return modRegistry::GetSetting(kSection, kKey, kFactoryHash); }

void StoreAccessPasswordHash(const QString& hash) { modRegistry::SaveSetting(kSection, kKey, hash); }

void Run(Dialogs& dialogs, const QString& programFolder)
{
    std::optional<QString> typed =
        dialogs.InputText(QStringLiteral("Enter Password"), QStringLiteral("Password Required"), true);
    // Cancel gives no text, and no text counts as wrong.
    const bool right = typed && PasswordMatches(*typed, AccessPasswordHash());
    // The typed text is overwritten with spaces once it has been checked.
    if (typed)
        typed->fill(QLatin1Char(' '));
    if (!right) {
        dialogs.Tell(QStringLiteral("Wrong password. Please call technical support for assistance."));
        return;
    }

    const QString program = ProgramPath(programFolder);
    if (!QFileInfo(program).isFile())
        return;
    QProcess installer;
    installer.setProgram(program);
    installer.setWorkingDirectory(QFileInfo(program).absolutePath());
#ifdef Q_OS_WIN
    // On Windows, the start-up info asks for the installer's window to open minimized.
    installer.setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments* arguments) {
        arguments->startupInfo->dwFlags |= STARTF_USESHOWWINDOW;
        arguments->startupInfo->wShowWindow = SW_SHOWMINIMIZED;
    });
#endif
    // A program that cannot start ends the command as quietly as a missing one.
    installer.startDetached();
}

}  // namespace corvane::SupportLauncher
