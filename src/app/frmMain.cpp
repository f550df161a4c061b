/*
 * Builds the main window around a child-window area, with menus, toolbar and status bar, and holds
 * the run's state, which every editor and the link share. Start-up runs in a fixed order: the
 * constructor, then Prepare (once) with Load inside it, then the first exposure of the native
 * window, which queues FinishStartUp. FinishStartUp tells the queued start-up messages and then
 * opens any file that was waiting. A file asked for before start-up finishes, or during a
 * transfer, is kept in pendingFile_ until then. Closing is refused during a transfer and otherwise
 * confirmed, and mouse events on the toolbar are checked for the hex dump hot spot.
 */
#include "app/frmMain.h"

#include "ui/Dialogs.h"
#include "app/FileDrop.h"
#include "app/MainStatusBar.h"
#include "app/RecentFiles.h"
#include "app/EditCommands.h"
#include "app/ToolbarIcons.h"
#include "app/WindowPlacement.h"
#include "ui/modPublics.h"
#include "ui/modRegistry.h"
#include "editors/channels/frmChanData.h"
#include "editors/common/frmSysData.h"
#include "files/ConfigFile.h"
#include "files/ReportPrinter.h"
#include "files/SiteReportCommand.h"
#include "help/SupportLauncher.h"
#include "help/frmHelp.h"
#include "help/frmSram.h"
#include "link/Transfers.h"
#include "link/frmCom.h"

#include <QAction>
#include <QApplication>
#include <QBackingStore>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLayout>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPrinter>
#include <QTimer>
#include <QToolBar>
#include <QWindow>

#include <algorithm>
#include <optional>
#include <utility>

namespace corvane {

namespace {

const QString kUnsavedQuestion = QStringLiteral("Current data not saved!\r\nQuit program anyway?");
const QString kDataNotSaved = QStringLiteral("Data Not Saved");

}  // namespace

frmMain::frmMain(Dialogs& dialogs, SerialPort& port, QWidget* parent)
    : QMainWindow(parent), dialogs_(dialogs), port_(port), programFolder_(QCoreApplication::applicationDirPath())
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowIcon(ToolbarIcon(QStringLiteral("Frequencies")));

    mdiArea_ = new QMdiArea(this);
    mdiArea_->setObjectName(QStringLiteral("MdiArea"));
    setCentralWidget(mdiArea_);
    // EditCommands takes the area, so the area must be made first.
    edit_ = new EditCommands(state_, *mdiArea_, *this);

    BuildMenus();
    BuildToolbar();
    // ShowDocument below calls ShowState, which refreshes the status bar, so the bar has to exist
    // before it.
    statusBar_ = new MainStatusBar(this);
    setStatusBar(statusBar_);
    // After this, any change reported through the state updates the title and the status bar.
    state_.changed = [this] { ShowState(); };
    ShowDocument(tr("Untitled"));
    // Drops go through OpenFile, so a file dropped before start-up or during a transfer waits like
    // any other.
    connect(new FileDrop(*this), &FileDrop::dropped, this, &frmMain::OpenFile);
    connect(this, &frmMain::hexDumpRequested, this, &frmMain::ShowHexDump);
    // Each image the link hands to keepImage is kept through the link's own KeepBackup, together
    // with its kind.
    link_.keepImage = [this](const Image& image, const QString& kind) { link_.KeepBackup(image, kind); };

    // Room for the channel table with all 20 channels; on a smaller screen
    // the area scrolls to reach the rest of a child window.
    mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The 1000 x 780 size is used only when no saved geometry exists or it fails to restore.
    WindowPlacement::Restore(*this, QSize(1000, 780));
}

frmMain::~frmMain() = default;

void frmMain::showEvent(QShowEvent* event)
{
    // std::exchange returns the old flag, so first is true only on the first show.
    const bool first = !std::exchange(shown_, true);
    Prepare();
    QMainWindow::showEvent(event);
    // The frame is known once the window system has shown the window.
    if (first)
        QTimer::singleShot(0, this, [this] { WindowPlacement::KeepOnScreen(*this); });
}

void frmMain::Prepare()
{
    // Load sits before the guard because it has its own once-only flag; on a repeat call both
    // return at once.
    Load();
    if (std::exchange(prepared_, true))
        return;
    // Not yet shown means it was called from the splash; polishing and activating the layout fixes
    // the final size before the off-screen drawing.
    const bool hidden = !isVisible();
    if (hidden) {
        ensurePolished();
        for (QWidget* child : findChildren<QWidget*>())
            child->ensurePolished();
        layout()->activate();
    }
    // create() makes the native window so that windowHandle() is non-null; the filter on it is
    // what notices the first exposure.
    create();
    windowHandle()->installEventFilter(this);
    if (hidden) {
        // Drawn once into its backing store, which is thereby made and its
        // memory touched, with the caches its first drawing on screen uses
        // filled (the icons at their size, the glyphs of the menus). Nothing
        // of it reaches the screen: the store is only flushed when shown.
        QBackingStore& store = *backingStore();
        store.resize(size());
        store.beginPaint(QRegion(rect()));
        render(store.paintDevice());
        store.endPaint();
    }
}

void frmMain::Load()
{
    if (loaded_)
        return;
    // The flag is set before any work, so a call made while loading returns at once.
    loaded_ = true;

    state_.quitConfirmed = false;
    // The image is zeroed before the settings and the default image are put into it.
    std::fill_n(state_.image.begin(), kConfigSize, std::uint8_t{0});
    modRegistry::ReadSettings(state_);
    BuildDefaultImage(state_);
    // A fresh default image counts as saved, so the title has no unsaved mark and quitting asks
    // the plain question.
    state_.saved = true;
    state_.helpFileOpen = false;
    // These two only queue messages; nothing is shown until FinishStartUp.
    OpenHelpFile();
    CheckPort();
    ShowState();
}

void frmMain::FinishStartUp()
{
    startUpFinished_ = true;
    // Exchanging with an empty list means each message is told once, in the order it was queued.
    for (const QString& message : std::exchange(startUpMessages_, {}))
        dialogs_.Tell(message);
    // startUpFinished_ is already true here, so OpenFile opens the file instead of queueing it
    // again.
    OpenPending();
}

void frmMain::ShowDocument(const QString& name)
{
    documentName_ = name;
    ShowState();
}

void frmMain::ShowState()
{
    // "[*]" is where the platform puts its unsaved mark.
    setWindowTitle(documentName_ + QStringLiteral("[*] \u2014 Corvane Programmer"));
    // For example, "Untitled[*] — Corvane Programmer", with the mark shown only while unsaved.
    setWindowModified(!state_.saved);
    statusBar_->Refresh(state_);
}

void frmMain::changeEvent(QEvent* event)
{
    // A child window that closes clears the main window's mark as it goes;
    // the mark follows the saved flag alone.
    if (event->type() == QEvent::ModifiedChange && isWindowModified() == state_.saved)
        setWindowModified(!state_.saved);
    QMainWindow::changeEvent(event);
}

void frmMain::OpenFile(const QString& path)
{
    if (!startUpFinished_ || link_.Busy()) {
        // Only one file is kept: a second request before start-up replaces the first.
        pendingFile_ = path;
        return;
    }
    modPublics::CloseChildWindows(*mdiArea_, QString());
    bool opened = false;
    {
        // The scope ends at the closing brace, so the step is complete before MarkSaved records
        // the state as saved.
        const EditScope step(state_, "Open");
        opened = ConfigFile::OpenPath(state_, dialogs_, path);
    }
    // On a failed open the document name and the saved mark stay as they were.
    if (opened) {
        state_.history.MarkSaved(state_);
        ShowFile(path);
    }
}

void frmMain::ShowFile(const QString& path)
{
    RecentFiles::Add(path);
    ShowDocument(QFileInfo(path).fileName());
}

void frmMain::OpenPending()
{
    if (!pendingFile_.isEmpty())
        OpenFile(std::exchange(pendingFile_, QString()));
}

void frmMain::OpenHelpFile()
{
    const QString path = QDir(programFolder_).filePath(QStringLiteral("Corvane.HLP"));
    // When the file is missing, the help topic is not set and stays as it was.
    if (!QFileInfo::exists(path)) {
        startUpMessages_.append(QStringLiteral("File: Corvane.hlp not found!"));
        return;
    }
    helpFile_.setFileName(path);
    // A file that exists but will not open leaves the flag false and queues no message.
    if (helpFile_.open(QIODevice::ReadOnly | QIODevice::Text))
        state_.helpFileOpen = true;
    state_.helpTopic = "~ABOUT";
}

void frmMain::CheckPort()
{
    if (const QString error = link_.TryPort(); !error.isEmpty())
        startUpMessages_.append(error);
}

bool frmMain::AskQuitUnsaved()
{
    // Enter keeps the work.
    return dialogs_.Ask(Message{kUnsavedQuestion, kDataNotSaved, Buttons::YesNo, Icon::Exclamation, Answer::No}) ==
           Answer::Yes;
}

void frmMain::closeEvent(QCloseEvent* event)
{
    // Quitting halfway through a transfer would leave the repeater half
    // written; the window closes once the transfer has ended.
    if (link_.Busy()) {
        // The close is dropped, not postponed; it has to be asked for again after the transfer.
        event->ignore();
        return;
    }
    // An entry still being typed in a child window is stored when it loses
    // the focus; it must count before the guard decides whether to ask.
    if (QWidget* focused = QApplication::focusWidget(); focused && mdiArea_->isAncestorOf(focused))
        focused->clearFocus();
    // mnuExit_Click sets quitConfirmed after its own question, so the user is not asked twice.
    bool close = state_.quitConfirmed;
    if (!close && state_.saved) {
        close = dialogs_.Ask(Message{QStringLiteral("  Are you sure you want to Quit?  "), kAppTitle, Buttons::YesNo}) ==
                Answer::Yes;
    } else if (!close) {
        close = AskQuitUnsaved();
    }
    if (!close) {
        event->ignore();
        return;
    }
    // Runs only once closing is decided; the geometry is saved while the window still has it.
    mdiArea_->closeAllSubWindows();
    WindowPlacement::Save(*this);
    helpFile_.close();
    state_.helpFileOpen = false;
    event->accept();
}

void frmMain::mnuExit_Click()
{
    modPublics::CloseChildWindows(*mdiArea_, QString());
    if (!state_.saved) {
        if (!AskQuitUnsaved())
            return;
        // With saved data nothing is set here, and closeEvent asks the plain question instead.
        state_.quitConfirmed = true;
    }
    close();
}

void frmMain::mnuOpen_Click()
{
    modPublics::CloseChildWindows(*mdiArea_, QString());
    std::optional<QString> opened;
    {
        const EditScope step(state_, "Open");
        opened = ConfigFile::Open(state_, dialogs_, programFolder_);
    }
    if (opened) {
        state_.history.MarkSaved(state_);
        ShowFile(*opened);
    }
}

void frmMain::mnuSave_Click()
{
    modPublics::CloseChildWindows(*mdiArea_, QString());
    // An empty optional means nothing was written, and the title and recent files stay unchanged.
    if (const std::optional<QString> saved = ConfigFile::Save(state_, dialogs_, programFolder_)) {
        state_.history.MarkSaved(state_);
        ShowFile(*saved);
    }
}

void frmMain::mnuPrint_Click()
{
    modPublics::CloseChildWindows(*mdiArea_, QString());
    // The printer dialog gets the print help topic; after any choice, cancel included, the topic
    // goes back to ~ABOUT.
    state_.helpTopic = "~PRINT";
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Corvane configuration"));
    printer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    switch (dialogs_.ChoosePrinter(printer)) {
    case PrintChoice::Print:
        PrintReport(printer);
        break;
    case PrintChoice::Preview:
        // The preview calls the lambda to render its pages into the printer it passes.
        dialogs_.PreviewPrint(printer, [this](QPrinter& target) { PrintReport(target); });
        break;
    case PrintChoice::Cancel:
        break;
    }
    state_.helpTopic = "~ABOUT";
}

void frmMain::PrintReport(QPrinter& printer)
{
    // Each editor is loaded from the image exactly as when the user opens it,
    // and printed without ever being shown.
    frmSysData common(state_, dialogs_);
    // Both editors live only on the stack and are destroyed when printing ends.
    frmChanData channels(state_, dialogs_);
    ReportPrinter::PrintWindows(printer, {&common, &channels});
}

void frmMain::mnuSiteReport_Click()
{
    modPublics::CloseChildWindows(*mdiArea_, QString());
    SiteReportCommand::Print(state_, dialogs_, QDateTime::currentDateTime());
}

void frmMain::mnuCommonData_Click()
{
    modPublics::CloseChildWindows(*mdiArea_, QString());
    modPublics::ShowChildWindow(*mdiArea_, new frmSysData(state_, dialogs_));
}

void frmMain::mnuChanData_Click()
{
    modPublics::CloseChildWindows(*mdiArea_, QString());
    modPublics::ShowChildWindow(*mdiArea_, new frmChanData(state_, dialogs_));
}

void frmMain::mnuDownload_Click() { RunTransfer(SendImage); }

void frmMain::mnuUpload_Click()
{
    // The scope wraps the whole receive; the title changes only if the transfer reports success.
    const EditScope step(state_, "Receive");
    if (RunTransfer(ReceiveImage))
        ShowDocument(tr("Received from repeater"));
}

bool frmMain::RunTransfer(bool (*transfer)(LinkServices&, QMdiArea&))
{
    QList<QAction*> disabled;
    for (QAction* action : findChildren<QAction*>()) {
        // Only actions that were enabled are switched off and back on, so actions already off stay
        // off afterwards.
        if (action->isEnabled()) {
            action->setEnabled(false);
            disabled.append(action);
        }
    }
    const bool done = transfer(link_, *mdiArea_);
    for (QAction* action : std::as_const(disabled))
        action->setEnabled(true);
    ShowState();
    // A file that arrived during the transfer opens now; before start-up has finished, it is
    // queued again.
    OpenPending();
    return done;
}

void frmMain::mnuCommport_Click()
{
    modPublics::CloseChildWindows(*mdiArea_, QString());
    modPublics::ShowChildWindow(*mdiArea_, new frmCom(link_));
}

void frmMain::mnuHelp2_Click() { frmHelp::Show(*mdiArea_, state_, helpFile_); }

void frmMain::mnuSupport_Click() { SupportLauncher::Run(dialogs_, programFolder_); }

void frmMain::HelpForFocus()
{
    // The viewer is closed first so that it reopens on the current topic rather than staying on
    // the old one.
    modPublics::CloseChildWindow(*mdiArea_, QStringLiteral("frmHelp"));
    mnuHelp2_Click();
}

void frmMain::mnuAbout_Click()
{
    const QString text = tr("Corvane Programmer\r\nVersion %1.%2.%3\r\nBuilt with Qt %4, running on Qt %5\r\n\r\n"
                            "Copyright Corvane. All rights reserved.")
                             .arg(CORVANE_VERSION_MAJOR)
                             .arg(CORVANE_VERSION_MINOR)
                             .arg(CORVANE_VERSION_PATCH)
                             .arg(QStringLiteral(QT_VERSION_STR), QString::fromLatin1(qVersion()));
    dialogs_.Tell(text, tr("About Corvane Programmer"), Icon::Information);
}

void frmMain::ShowHexDump() { modPublics::ShowChildWindow(*mdiArea_, new frmSram(state_)); }

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    // The window is drawn as part of handling its first exposure; what start-up
    // has to tell is queued behind that.
    if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed()
        && !std::exchange(finishQueued_, true)) {
        QMetaObject::invokeMethod(this, &frmMain::FinishStartUp, Qt::QueuedConnection);
        return QMainWindow::eventFilter(watched, event);
    }
    const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    const bool release = event->type() == QEvent::MouseButtonRelease;
    auto* widget = qobject_cast<QWidget*>(watched);
    // From here on, only mouse presses and releases on the toolbar or a widget inside it are
    // handled.
    if ((!press && !release) || !widget || (widget != Toolbar1 && !Toolbar1->isAncestorOf(widget)))
        return QMainWindow::eventFilter(watched, event);

    auto* mouse = static_cast<QMouseEvent*>(event);
    // Positions are mapped into toolbar coordinates and then twips, the units of the hot spot
    // bounds.
    const QPoint at = widget->mapTo(Toolbar1, mouse->position().toPoint());
    const double xTw = modPublics::PixelsToTwips(at.x(), Toolbar1);
    const double yTw = modPublics::PixelsToTwips(at.y(), Toolbar1);
    // An Alt-click on the hot spot is not also a click on the button beneath it.
    const bool onHotSpot = IsHexDumpHotSpot(Qt::LeftButton, Qt::NoButton, mouse->modifiers(), xTw, yTw);
    if (press)
        return (mouse->button() == Qt::LeftButton && onHotSpot) || QMainWindow::eventFilter(watched, event);

    // Every release over the toolbar goes to Toolbar1_MouseUp with the real buttons; it is
    // swallowed only for a left release on the hot spot.
    Toolbar1_MouseUp(mouse->button(), mouse->buttons(), mouse->modifiers(), xTw, yTw);
    return (mouse->button() == Qt::LeftButton && onHotSpot) || QMainWindow::eventFilter(watched, event);
}

}  // namespace corvane
