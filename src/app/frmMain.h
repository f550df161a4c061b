// The main window: menus, toolbar and the area that hosts every other window
// as a child window. It owns the shared state of the run.
#pragma once

#include "link/LinkServices.h"
#include "model/RunState.h"

#include <QFile>
#include <QMainWindow>
#include <QString>
#include <QStringList>

class QAction;
class QMdiArea;
class QPrinter;
class QToolBar;

namespace corvane {

class Dialogs;
class MainStatusBar;
class EditCommands;
class SerialPort;

class frmMain : public QMainWindow {
    Q_OBJECT

public:
    frmMain(Dialogs& dialogs, SerialPort& port, QWidget* parent = nullptr);
    ~frmMain() override;

    RunState& State() { return state_; }
    QMdiArea& MdiArea() { return *mdiArea_; }
    Dialogs& dialogs() { return dialogs_; }
    SerialPort& Port() { return port_; }

    // The program's own folder: the help file lives there and the file
    // dialogs start there. The executable's folder unless set before loading.
    const QString& ProgramFolder() const { return programFolder_; }
    void SetProgramFolder(const QString& folder) { programFolder_ = folder; }

    // "Corvane.HLP", open for reading from start-up to the end of the run
    // while the help-file flag is set.
    QFile& HelpFile() { return helpFile_; }

    // Start-up of the main window: the settings, the default image, the help
    // file, the port check. Runs once, at the latest when the window is first
    // shown; what it has to tell and a file waiting to open follow once the
    // window is on screen.
    void Load();
    // Loads and lays the window out, makes its native window and draws it
    // once into its backing store, so that showing it later only puts it on
    // screen. Meant for while the splash shows.
    void Prepare();
    // Start-up is over: the window has been on screen, what start-up found
    // has been told and the file that waited for it has been opened.
    bool StartedUp() const { return startUpFinished_; }

    // Opens a file chosen outside the Open dialog (command line, a second
    // start, a drop, the recent files) as Open does after its dialog. Before
    // start-up has run, or while a transfer runs, the file waits until then.
    void OpenFile(const QString& path);

    // The hidden hex dump hot spot: the left button alone released over the
    // toolbar with Alt alone held, inside 3585 < x < 3925 and 29 < y < 331
    // (twips, toolbar coordinates, bounds exclusive).
    static bool IsHexDumpHotSpot(Qt::MouseButton button, Qt::MouseButtons buttonsStillDown,
                                 Qt::KeyboardModifiers modifiers, double xTwips, double yTwips);

signals:
    // The user released the mouse on the hex dump hot spot.
    void hexDumpRequested();

public slots:
    void mnuOpen_Click();
    void mnuSave_Click();
    void mnuPrint_Click();
    void mnuSiteReport_Click();
    void mnuExit_Click();
    void mnuCommonData_Click();
    void mnuChanData_Click();
    void mnuDownload_Click();
    void mnuUpload_Click();
    void mnuCommport_Click();
    void mnuHelp2_Click();
    void mnuSupport_Click();
    void mnuAbout_Click();
    // F1: the help for the control with the focus, also when the viewer is
    // open on another topic.
    void HelpForFocus();
    void Toolbar1_ButtonClick(const QString& key);
    // Mouse button released over the toolbar, in toolbar twips.
    void Toolbar1_MouseUp(Qt::MouseButton button, Qt::MouseButtons buttonsStillDown,
                          Qt::KeyboardModifiers modifiers, double xTwips, double yTwips);

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildMenus();
    void BuildToolbar();
    // The pages of the printed report, on a printer that is set up.
    void PrintReport(QPrinter& printer);
    // The hidden hex dump, without closing any other window.
    void ShowHexDump();
    // The help file; when it is missing, the message waits for FinishStartUp.
    void OpenHelpFile();
    // Start-up test of the serial port; its error waits for FinishStartUp.
    void CheckPort();
    // What start-up found to tell (a missing help file, a port that did not
    // open), then the file that waited for start-up; once, after the window's
    // first drawing, so that it comes up over the window.
    void FinishStartUp();
    bool AskQuitUnsaved();
    // Runs a send or receive with every command off, so nothing else can
    // touch the image or the port until it ends. What the transfer returned.
    bool RunTransfer(bool (*transfer)(LinkServices&, QMdiArea&));
    // The configuration now comes from the named file or place.
    void ShowDocument(const QString& name);
    // ... from this file, which also heads the recent files.
    void ShowFile(const QString& path);
    // The title and the status bar follow the state.
    void ShowState();
    void OpenPending();

    Dialogs& dialogs_;
    SerialPort& port_;
    RunState state_;
    LinkServices link_{state_, port_, dialogs_};
    QString programFolder_;
    QFile helpFile_;
    bool loaded_ = false;
    bool prepared_ = false;
    bool shown_ = false;
    // What start-up found to tell, in order, once the window is on screen.
    QStringList startUpMessages_;
    bool startUpFinished_ = false;
    bool finishQueued_ = false;
    QString documentName_;
    QString pendingFile_;
    QMdiArea* mdiArea_ = nullptr;
    QToolBar* Toolbar1 = nullptr;
    MainStatusBar* statusBar_ = nullptr;
    EditCommands* edit_ = nullptr;
};

}  // namespace corvane
