// The help viewer: shows the section of the help file named by the help topic
// key, as it was when the viewer opened.
#pragma once

#include <QByteArray>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class QIODevice;
class QListWidget;
class QMdiArea;
class QPushButton;

namespace corvane {

struct RunState;

class frmHelp : public QWidget {
    Q_OBJECT

public:
    // Builds the viewer and loads it from the help file with the current key.
    frmHelp(const RunState& state, QIODevice& helpFile, QWidget* parent = nullptr);

    // The Help command: nothing while the help file is not open; an open
    // viewer only comes to the front; otherwise a new viewer opens beside the
    // window the user was working in, and closing it gives the focus back to
    // the control whose help it shows.
    static void Show(QMdiArea& area, const RunState& state, QIODevice& helpFile);

    // The body of the first section whose heading line starts with `key`:
    // every line after it up to the next line starting with "~" or the end of
    // the file, line ends removed. Empty when no line starts with the key.
    static QStringList ReadSection(QIODevice& helpFile, const QByteArray& key);

    QSize sizeHint() const override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void btnClose_Click();

    const RunState& state_;
    QIODevice& helpFile_;
    QListWidget* List1 = nullptr;
    QPushButton* btnClose = nullptr;
    // The control that had the focus when the viewer opened.
    QPointer<QWidget> returnTo_;
};

}  // namespace corvane
