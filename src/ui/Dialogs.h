// Every modal message box, question, input box, file dialog and print dialog of
// the program goes through this interface, so that tests can script the answers
// and check the exact texts, titles, buttons and icons.
#pragma once

#include <QList>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class QPrinter;
class QWidget;

namespace corvane {

// The application's title, carried by every message box that names no title.
inline const QString kAppTitle = QStringLiteral("Corvane");

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Icon { None, Exclamation, Critical, Information, Question };
// Answer::None is the default button of a box that names none (its first button).
enum class Answer { None, Ok, Cancel, Yes, No };
// What the user chose in the print dialog.
enum class PrintChoice { Cancel, Print, Preview };

struct Message {
    QString text;
    QString title = kAppTitle;
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    Answer defaultButton = Answer::None;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // The button the user chose; closing the box counts as Cancel, or No
    // where there is no Cancel button.
    virtual Answer Ask(const Message& message) = 0;
    // The chosen file, or nothing on Cancel.
    virtual std::optional<QString> OpenFile(const QString& initialName, const QString& filter) = 0;
    virtual std::optional<QString> SaveFile(const QString& initialName, const QString& filter,
                                            const QString& defaultSuffix) = 0;
    // Lets the user choose and set up the printer, and print or look at the
    // pages first.
    virtual PrintChoice ChoosePrinter(QPrinter& printer) = 0;
    // Shows the pages that `paint` draws on the printer in a preview window,
    // from which the user may print them.
    virtual void PreviewPrint(QPrinter& printer, const std::function<void(QPrinter&)>& paint) = 0;
    // The typed text, or nothing on Cancel. A password box hides what is typed.
    virtual std::optional<QString> InputText(const QString& prompt, const QString& title, bool password) = 0;

    // Shorthand for a box with an OK button only.
    void Tell(const QString& text, const QString& title = kAppTitle, Icon icon = Icon::None)
    {
        Ask(Message{text, title, Buttons::Ok, icon, Answer::None});
    }
};

// "Current Data Not Saved! Load New Data Anyway?", asked before a file or a
// received image replaces unsaved data; No is the default, so Enter keeps
// the work. True on Yes.
bool ConfirmLoadOverUnsaved(Dialogs& dialogs);

// The real dialogs, modal to the given parent window.
class QtDialogs final : public Dialogs {
public:
    explicit QtDialogs(QWidget* parent) : parent_(parent) {}
    // For a parent window that is built after its dialogs.
    void SetParent(QWidget* parent) { parent_ = parent; }
    // Folders the open dialog offers in its side bar besides the usual ones.
    void SetOpenPlaces(const QList<QUrl>& places) { openPlaces_ = places; }
    Answer Ask(const Message& message) override;
    std::optional<QString> OpenFile(const QString& initialName, const QString& filter) override;
    std::optional<QString> SaveFile(const QString& initialName, const QString& filter,
                                    const QString& defaultSuffix) override;
    PrintChoice ChoosePrinter(QPrinter& printer) override;
    void PreviewPrint(QPrinter& printer, const std::function<void(QPrinter&)>& paint) override;
    std::optional<QString> InputText(const QString& prompt, const QString& title, bool password) override;

private:
    QWidget* parent_;
    QList<QUrl> openPlaces_;
};

}  // namespace corvane
