/*
 * Tests QtDialogs, the Qt implementation of the Dialogs interface, by letting each method open its
 * real modal dialog. WhenShown polls for that dialog, records what it shows, and closes it with a
 * button, key, accept or reject. The test then compares the method's return value with the answer
 * that closing implies. WhenShown must be armed before the call, because the call blocks in the
 * dialog's modal loop until the dialog closes.
 */
#include "ui/Dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace corvane;

namespace {

// Runs `inspect` on the modal dialog of type T once it is up.
template <typename T>
void WhenShown(std::function<void(T&)> inspect)
{
    // The timer has no parent and deletes itself once it finds the dialog. It polls because the
    // dialog appears only after the method under test has entered its modal loop, and the test is
    // blocked there.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, inspect] {
        // Before the dialog is up, activeModalWidget is null. The cast is also null while a modal
        // of another type is active, so in either case the tick returns and polling goes on.
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Stopping before inspect keeps a later tick from running inspect a second time while
        // inspect is still closing the dialog.
        timer->stop();
        timer->deleteLater();
        inspect(*dialog);
    });
    timer->start();
}

}  // namespace

class tst_QtDialogs : public QObject {
    Q_OBJECT

private slots:
    void openDialogUsesTheProgramsFilter();
    void saveDialogAppendsExtensionWithoutItsOwnQuestion();
    void messageBox_data();
    void messageBox();
    void printDialogChoices_data();
    void printDialogChoices();
    void previewDrawsThePages();
    void passwordBoxHidesTheText();
};

// The program's filter has the form "Name (*.ext)|*.ext", and the file dialog is expected to show
// only the part before "|". The dialog starts in the folder of the initial name and lists the
// extra places in its sidebar. A rejected dialog yields nullopt.
void tst_QtDialogs::openDialogUsesTheProgramsFilter()
{
    QTemporaryDir dir;
    QTemporaryDir backups;
    QtDialogs dialogs(nullptr);
    dialogs.SetOpenPlaces({QUrl::fromLocalFile(backups.path())});
    QStringList filters;
    QString folder;
    QList<QUrl> places;
    WhenShown<QFileDialog>([&](QFileDialog& d) {
        filters = d.nameFilters();
        folder = d.directory().absolutePath();
        places = d.sidebarUrls();
        d.reject();
    });

    QCOMPARE(dialogs.OpenFile(dir.filePath("*.cvn"), "Corvane Files (*.cvn)|*.cvn"), std::nullopt);
    QCOMPARE(filters, QStringList{"Corvane Files (*.cvn)"});
    QCOMPARE(folder, QDir(dir.path()).absolutePath());
    QVERIFY(places.contains(QUrl::fromLocalFile(backups.path())));
}

void tst_QtDialogs::saveDialogAppendsExtensionWithoutItsOwnQuestion()
{
    QTemporaryDir dir;
    // An existing file makes overwriting possible. The test requires DontConfirmOverwrite, so
    // QFileDialog asks no question of its own.
    QFile existing(dir.filePath("site.cvn"));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.close();
    QtDialogs dialogs(nullptr);
    WhenShown<QFileDialog>([&](QFileDialog& d) {
        QCOMPARE(d.nameFilters(), QStringList{"Corvane Files (*.cvn)"});
        QVERIFY(d.testOption(QFileDialog::DontConfirmOverwrite));
        // Typed by the user, without extension.
        auto* name = d.findChild<QLineEdit*>("fileNameEdit");
        QVERIFY(name);
        name->setText("site");
        static_cast<QDialog&>(d).accept();  // public in QDialog, runs the file dialog's own
    });

    // The initial name differs from the one typed. The expected result, "site.cvn", is the typed
    // "site" with the default suffix "cvn" appended.
    const auto chosen = dialogs.SaveFile(dir.filePath("VESTANE COMMS.cvn"), "Corvane Files (*.cvn)|*.cvn", "cvn");
    QVERIFY(chosen);
    QCOMPARE(*chosen, dir.filePath("site.cvn"));
}

void tst_QtDialogs::messageBox_data()
{
    QTest::addColumn<Buttons>("buttons");
    QTest::addColumn<Answer>("defaultButton");
    QTest::addColumn<int>("press");  // a QMessageBox::StandardButton, or 0 for Esc
    QTest::addColumn<Answer>("answer");

    // The press value -1 sends Return, which presses the default button. With Answer::None, Return
    // gives Yes or Ok. Escape gives No for Yes/No and Cancel for OK/Cancel.
    QTest::newRow("Yes/No/Cancel, default Cancel, Enter") << Buttons::YesNoCancel << Answer::Cancel << -1
                                                         << Answer::Cancel;
    QTest::newRow("Yes/No/Cancel, No") << Buttons::YesNoCancel << Answer::Cancel << int(QMessageBox::No)
                                       << Answer::No;
    QTest::newRow("Yes/No, no default named, Enter is Yes") << Buttons::YesNo << Answer::None << -1 << Answer::Yes;
    QTest::newRow("OK/Cancel, no default named, Enter is OK") << Buttons::OkCancel << Answer::None << -1
                                                              << Answer::Ok;
    QTest::newRow("Yes/No, Esc means No") << Buttons::YesNo << Answer::None << 0 << Answer::No;
    QTest::newRow("OK/Cancel, Esc means Cancel") << Buttons::OkCancel << Answer::None << 0 << Answer::Cancel;
}

void tst_QtDialogs::messageBox()
{
    QFETCH(Buttons, buttons);
    QFETCH(Answer, defaultButton);
    QFETCH(int, press);
    QFETCH(Answer, answer);

    QtDialogs dialogs(nullptr);
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    WhenShown<QMessageBox>([&](QMessageBox& box) {
        title = box.windowTitle();
        text = box.text();
        icon = box.icon();
        if (press == -1)
            QTest::keyClick(&box, Qt::Key_Return);
        else if (press == 0)
            QTest::keyClick(&box, Qt::Key_Escape);
        else
            box.button(QMessageBox::StandardButton(press))->click();
    });

    // Icon::Exclamation is expected to show as QMessageBox::Warning.
    const Answer got = dialogs.Ask(Message{"File Exists...Overwrite it?", "File Warning", buttons, Icon::Exclamation,
                                           defaultButton});

    QCOMPARE(got, answer);
    QCOMPARE(title, QString("File Warning"));
    QCOMPARE(text, QString("File Exists...Overwrite it?"));
    QCOMPARE(icon, QMessageBox::Warning);
}

void tst_QtDialogs::printDialogChoices_data()
{
    // "btnPreview" is the object name of the print dialog's preview button. Both rows also check
    // that this button exists and reads "Pre&view".
    QTest::addColumn<QString>("button");  // object name, or empty for Cancel
    QTest::addColumn<PrintChoice>("choice");

    QTest::newRow("Preview") << "btnPreview" << PrintChoice::Preview;
    QTest::newRow("Cancel") << QString() << PrintChoice::Cancel;
}

void tst_QtDialogs::printDialogChoices()
{
    QFETCH(QString, button);
    QFETCH(PrintChoice, choice);

    QtDialogs dialogs(nullptr);
    QString previewText;
    WhenShown<QPrintDialog>([&](QPrintDialog& d) {
        auto* preview = d.findChild<QPushButton*>("btnPreview");
        // If the button is missing, previewText stays empty and the comparison below fails.
        previewText = preview ? preview->text() : QString();
        if (button.isEmpty())
            d.reject();
        else
            d.findChild<QPushButton*>(button)->click();
    });
    QPrinter printer;

    QCOMPARE(dialogs.ChoosePrinter(printer), choice);
    QCOMPARE(previewText, QString("Pre&view"));
}

void tst_QtDialogs::previewDrawsThePages()
{
    QtDialogs dialogs(nullptr);
    int drawn = 0;
    // The preview is rejected as soon as it appears. Opening it still draws the pages, so the
    // paint callback runs at least once; the exact number of runs is not fixed.
    WhenShown<QPrintPreviewDialog>([&](QPrintPreviewDialog& d) { d.reject(); });
    QPrinter printer;

    dialogs.PreviewPrint(printer, [&](QPrinter& target) {
        ++drawn;
        QPainter painter(&target);
        painter.drawText(100, 100, "page");
    });

    QVERIFY(drawn >= 1);
}

void tst_QtDialogs::passwordBoxHidesTheText()
{
    QtDialogs dialogs(nullptr);
    QLineEdit::EchoMode echo = QLineEdit::Normal;
    QString label;
    WhenShown<QInputDialog>([&](QInputDialog& d) {
        echo = d.textEchoMode();
        label = d.labelText();
        d.setTextValue("secret");
        d.accept();
    });

    // The password flag must switch the input box to Password echo. The prompt becomes the label,
    // and the accepted text comes back as the answer.
    QCOMPARE(dialogs.InputText("Enter Password", "Password Required", true), std::optional<QString>("secret"));
    QCOMPARE(echo, QLineEdit::Password);
    QCOMPARE(label, QString("Enter Password"));
}

QTEST_MAIN(tst_QtDialogs)
#include "tst_QtDialogs.moc"
