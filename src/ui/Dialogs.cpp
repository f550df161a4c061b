/*
 * Implements the program's dialog interface with Qt's standard dialogs, and holds the shared
 * question about unsaved data. Each QtDialogs method builds a modal dialog on the stack, parented
 * to parent_, runs it with exec, and turns Qt's result into the interface's plain answers and
 * optional values, so callers never see Qt types other than the printer. The ToQt overloads
 * translate answers, button sets and icons, and ToQtFilter rewrites file filters into Qt's form.
 */
#include "ui/Dialogs.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>

namespace corvane {

namespace {

QMessageBox::StandardButton ToQt(Answer answer)
{
    switch (answer) {
    case Answer::Ok: return QMessageBox::Ok;
    case Answer::Cancel: return QMessageBox::Cancel;
    case Answer::Yes: return QMessageBox::Yes;
    case Answer::No: return QMessageBox::No;
    case Answer::None: break;
    }
    return QMessageBox::NoButton;
}

QMessageBox::StandardButtons ToQt(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok: return QMessageBox::Ok;
    case Buttons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon ToQt(Icon icon)
{
    switch (icon) {
    case Icon::None: return QMessageBox::NoIcon;
    case Icon::Exclamation: return QMessageBox::Warning;
    case Icon::Critical: return QMessageBox::Critical;
    case Icon::Information: return QMessageBox::Information;
    case Icon::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// The program names its filters as "description|pattern" pairs, all joined by
// "|"; Qt's file dialog wants "description (pattern)" entries joined by ";;".
QString ToQtFilter(const QString& filter)
{
    // "Data (*.dat)|*.dat;*.bin|All|*.*" becomes "Data (*.dat *.bin);;All (*.*)": any bracketed
    // text in a description is dropped and rebuilt from the patterns. A filter without '|' is
    // passed on unchanged.
    const QStringList parts = filter.split(QLatin1Char('|'));
    if (parts.size() < 2)
        return filter;
    QStringList entries;
    // Parts are taken two at a time, and an unpaired last part is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        const qsizetype bracket = description.indexOf(QLatin1Char('('));
        if (bracket >= 0)
            description.truncate(bracket);
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        entries.append(description.trimmed() + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return entries.join(QStringLiteral(";;"));
}

}  // namespace

bool ConfirmLoadOverUnsaved(Dialogs& dialogs)
{
    return dialogs.Ask(Message{QStringLiteral("Current Data Not Saved!\r\nLoad New Data Anyway?"),
                               QStringLiteral("Data Not Saved"), Buttons::YesNo, Icon::Exclamation, Answer::No}) ==
           Answer::Yes;
}


Answer QtDialogs::Ask(const Message& message)
{
    QMessageBox box(ToQt(message.icon), message.title, message.text, ToQt(message.buttons), parent_);
    // A box that names no default answers Enter with its first button on
    // every desktop style, not whichever one the style prefers.
    const Answer first = message.buttons == Buttons::YesNo || message.buttons == Buttons::YesNoCancel ? Answer::Yes
                                                                                                      : Answer::Ok;
    // An explicit default wins; Answer::None picks Yes for a Yes/No box and Ok for the others.
    box.setDefaultButton(ToQt(message.defaultButton == Answer::None ? first : message.defaultButton));
    switch (box.exec()) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    // Any other result, such as Cancel or closing the box, lands here; a Yes/No box has no Cancel,
    // so it reports No.
    default: return message.buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
    }
}

std::optional<QString> QtDialogs::OpenFile(const QString& initialName, const QString& filter)
{
    QFileDialog dialog(parent_, QString(), initialName, ToQtFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // With ExistingFile the dialog accepts only a file that exists.
    dialog.setFileMode(QFileDialog::ExistingFile);
    // The extra places follow the dialog's own side bar entries rather than replacing them.
    dialog.setSidebarUrls(dialog.sidebarUrls() + openPlaces_);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

std::optional<QString> QtDialogs::SaveFile(const QString& initialName, const QString& filter,
                                           const QString& defaultSuffix)
{
    // The program asks its own overwrite question, so the dialog must not.
    QFileDialog dialog(parent_, QString(), initialName, ToQtFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The dialog adds this suffix when the typed name has none.
    dialog.setDefaultSuffix(defaultSuffix);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.selectFile(initialName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

PrintChoice QtDialogs::ChoosePrinter(QPrinter& printer)
{
    // A result code distinct from Rejected (0) and Accepted (1), so exec can report the preview
    // choice.
    constexpr int kPreview = QDialog::Accepted + 1;
    QPrintDialog dialog(&printer, parent_);
    // Qt's own print dialog gets a "Preview" button beside Print; a native
    // one (Windows, macOS) has no room for it.
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
        QPushButton* preview = buttons->addButton(QStringLiteral("Pre&view"), QDialogButtonBox::ActionRole);
        preview->setObjectName(QStringLiteral("btnPreview"));
        QObject::connect(preview, &QPushButton::clicked, &dialog, [&dialog] {
            // The choices made so far reach the printer as with Print.
            dialog.accept();
            // exec returns the dialog's result after its loop ends, so setting it here keeps what
            // accept did while exec returns kPreview; in the other order, accept would reset the
            // result to Accepted.
            dialog.setResult(kPreview);
        });
    }
    switch (dialog.exec()) {
    case QDialog::Accepted: return PrintChoice::Print;
    case kPreview: return PrintChoice::Preview;
    default: return PrintChoice::Cancel;
    }
}

void QtDialogs::PreviewPrint(QPrinter& printer, const std::function<void(QPrinter&)>& paint)
{
    QPrintPreviewDialog dialog(&printer, parent_);
    // paint is held by reference, and exec blocks until the preview closes, so it outlives every
    // paintRequested call; the signal can come more than once, and each call must draw all the
    // pages.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&paint](QPrinter* p) { paint(*p); });
    dialog.exec();
}

std::optional<QString> QtDialogs::InputText(const QString& prompt, const QString& title, bool password)
{
    bool ok = false;
    const QString text = QInputDialog::getText(parent_, title, prompt,
                                               password ? QLineEdit::Password : QLineEdit::Normal, QString(), &ok);
    // OK with an empty box returns an empty string, not nothing; only Cancel or closing the box
    // gives nothing.
    if (!ok)
        return std::nullopt;
    return text;
}

}  // namespace corvane
