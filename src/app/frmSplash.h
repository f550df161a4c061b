// The start-up window: product name, version and a picture. It closes itself
// after two seconds, on a character key or on a double-click, whichever comes
// first, and shows the main window exactly once.
#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QTimer;

namespace corvane {

class frmMain;

class frmSplash : public QWidget {
    Q_OBJECT

public:
    explicit frmSplash(QWidget& mainWindow);
    // The main window as the function gives it, made when first asked for.
    explicit frmSplash(std::function<QWidget&()> mainWindow);

    // Shows a splash for the main window that the function makes (or gives
    // again), made and made ready behind the splash once it is on screen, so
    // that the end of the splash only swaps the two.
    static frmSplash* ShowFor(const std::function<frmMain&()>& mainWindow);

    // "Version " and the version numbers, the major one with a leading sign
    // blank: "Version  1.0.9".
    static QString VersionText(int major, int minor, int revision);

signals:
    // The splash is on screen: its first drawing has reached the window
    // system. A good moment to get the main window ready behind it.
    void drawn();
    // The splash is done and the main window is shown.
    void finished();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Finish();

    std::function<QWidget&()> mainWindow_;
    QTimer* Timer1;
    QLabel* lblProductName;
    QLabel* lblVersion;
    bool finished_ = false;
    bool drawn_ = false;
};

}  // namespace corvane
