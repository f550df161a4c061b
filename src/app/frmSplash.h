// The start-up window: product name, version and a picture. It closes itself
// after two seconds, on a character key or on a double-click, whichever comes
// first, and shows the main window exactly once.
#pragma once

#include <QWidget>

class QLabel;
class QTimer;

namespace corvane {

class frmSplash : public QWidget {
    Q_OBJECT

public:
    explicit frmSplash(QWidget& mainWindow);

    // "Version " and the version numbers, the major one with a leading sign
    // blank: "Version  1.0.9".
    static QString VersionText(int major, int minor, int revision);

signals:
    // The splash is done and the main window is shown.
    void finished();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Finish();

    QWidget& mainWindow_;
    QTimer* Timer1;
    QLabel* lblProductName;
    QLabel* lblVersion;
    bool finished_ = false;
};

}  // namespace corvane
