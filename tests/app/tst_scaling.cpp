// Every window is whole and legible at the screen scale the test runs with
// (QT_SCALE_FACTOR 1, 1.5 and 2) on a laptop's screen of 2880 x 1800 pixels:
// no control outside its window, no two controls on top of each other, no
// text cut off, every child window inside the main window. With CORVANE_SCREENSHOT_DIR
// set, each window is also saved there as a PNG at that scale.
#include "support/EveryWindow.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QTextEdit>
#include <QtTest>

using namespace corvane;

namespace {

bool IsControl(const QWidget* widget)
{
    return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QComboBox*>(widget)
        || qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QLabel*>(widget)
        || qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QListWidget*>(widget)
        || qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget)
        || qobject_cast<const QProgressBar*>(widget);
}

// The shown controls of the window that are not parts of another control.
QList<QWidget*> Controls(QWidget& window)
{
    QList<QWidget*> controls;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!IsControl(widget) || !widget->isVisibleTo(&window))
            continue;
        bool inner = false;
        for (QWidget* up = widget->parentWidget(); up && up != &window; up = up->parentWidget())
            inner = inner || IsControl(up);
        if (!inner)
            controls.append(widget);
    }
    return controls;
}

QRect InWindow(QWidget* control, QWidget& window)
{
    return QRect(control->mapTo(&window, QPoint(0, 0)), control->size());
}

QString Name(const QWidget* widget)
{
    const QString text = qobject_cast<const QLabel*>(widget) ? qobject_cast<const QLabel*>(widget)->text()
                         : qobject_cast<const QAbstractButton*>(widget)
                             ? qobject_cast<const QAbstractButton*>(widget)->text()
                             : QString();
    return QStringLiteral("%1 \"%2\"").arg(widget->objectName(), text);
}

QStringList LayoutFaults(QWidget& window)
{
    QStringList faults;
    const QList<QWidget*> controls = Controls(window);
    for (QWidget* control : controls) {
        const QRect r = InWindow(control, window);
        if (!window.rect().contains(r))
            faults.append(Name(control) + QStringLiteral(" lies outside the window"));
        // Texts of labels, buttons and check boxes must fit.
        const bool text = qobject_cast<QLabel*>(control) || qobject_cast<QAbstractButton*>(control);
        const QSize needed = control->minimumSizeHint();
        if (text && (control->width() < needed.width() || control->height() < needed.height()))
            faults.append(Name(control) + QStringLiteral(" is cut off"));
    }
    for (qsizetype i = 0; i < controls.size(); ++i) {
        for (qsizetype j = i + 1; j < controls.size(); ++j) {
            if (InWindow(controls[i], window).intersects(InWindow(controls[j], window)))
                faults.append(Name(controls[i]) + QStringLiteral(" overlaps ") + Name(controls[j]));
        }
    }
    return faults;
}

void SaveScreenshot(QWidget& window, const QString& name)
{
    const QString folder = qEnvironmentVariable("CORVANE_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
    window.grab().save(QDir(folder).filePath(QStringLiteral("%1-x%2.png").arg(name, scale)));
}

}  // namespace

class tst_scaling : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void windowsWholeAndLegible_data();
    void windowsWholeAndLegible();

private:
    std::unique_ptr<test::ShownMainWindow> rig_;
};

void tst_scaling::init()
{
    rig_ = std::make_unique<test::ShownMainWindow>();
    QVERIFY(rig_->active);
}

void tst_scaling::cleanup()
{
    rig_.reset();
}

void tst_scaling::windowsWholeAndLegible_data()
{
    test::AddEveryWindowRows();
}

void tst_scaling::windowsWholeAndLegible()
{
    QFETCH(QString, command);
    QFETCH(QString, window);
    QFETCH(int, band);
    QFETCH(int, channels);
    rig_->UseImage(band, channels);
    QWidget* shown = rig_->Open(command, window);
    QVERIFY(shown);
    QTest::qWait(0);
    const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
    SaveScreenshot(shown == &rig_->main ? rig_->main : *shown->parentWidget(), tag);
    // And as the technician sees it, inside the main window.
    if (shown != &rig_->main)
        SaveScreenshot(rig_->main, tag + QStringLiteral("-in-main-window"));
    const QStringList faults = LayoutFaults(*shown);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    // A child window fits the main window of a laptop's screen.
    if (shown != &rig_->main) {
        QWidget* frame = shown->parentWidget();
        QVERIFY2(rig_->main.MdiArea().viewport()->rect().contains(frame->geometry()),
                 qPrintable(QStringLiteral("%1 does not fit the main window").arg(window)));
    }
}

QTEST_MAIN(tst_scaling)
#include "tst_scaling.moc"
