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
#include <QMenuBar>
#include <QMouseEvent>
#include <QPrinter>
#include <QScreen>
#include <QShortcut>
#include <QToolBar>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace corvane {

namespace {

const QString kKeyProperty = QStringLiteral("key");

const QString kUnsavedQuestion = QStringLiteral("Current data not saved!\r\nQuit program anyway?");
const QString kDataNotSaved = QStringLiteral("Data Not Saved");

QAction* AddItem(QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut = {})
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(shortcut);
    return action;
}

}  // namespace

frmMain::frmMain(Dialogs& dialogs, SerialPort& port, QWidget* parent)
    : QMainWindow(parent), dialogs_(dialogs), port_(port), programFolder_(QCoreApplication::applicationDirPath())
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowIcon(ToolbarIcon(QStringLiteral("Frequencies")));

    mdiArea_ = new QMdiArea(this);
    mdiArea_->setObjectName(QStringLiteral("MdiArea"));
    setCentralWidget(mdiArea_);
    edit_ = new EditCommands(state_, *mdiArea_, *this);

    BuildMenus();
    BuildToolbar();
    statusBar_ = new MainStatusBar(this);
    setStatusBar(statusBar_);
    state_.changed = [this] { ShowState(); };
    ShowDocument(tr("Untitled"));
    connect(new FileDrop(*this), &FileDrop::dropped, this, &frmMain::OpenFile);
    connect(this, &frmMain::hexDumpRequested, this, &frmMain::ShowHexDump);
    link_.keepImage = [this](const Image& image, const QString& kind) { link_.KeepBackup(image, kind); };

    // Room for the channel table with all 20 channels; on a smaller screen
    // the area scrolls to reach the rest of a child window.
    mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    WindowPlacement::Restore(*this, QSize(1000, 780));
}

frmMain::~frmMain() = default;

void frmMain::BuildMenus()
{
    QMenu* mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    connect(AddItem(mnuFile, "mnuOpen", QStringLiteral("&Open"), QKeySequence(Qt::CTRL | Qt::Key_O)),
            &QAction::triggered, this, &frmMain::mnuOpen_Click);
    QMenu* mnuOpenRecent = mnuFile->addMenu(tr("Open &Recent"));
    mnuOpenRecent->setObjectName(QStringLiteral("mnuOpenRecent"));
    mnuOpenRecent->menuAction()->setObjectName(QStringLiteral("mnuOpenRecent"));
    connect(new RecentFiles(*mnuOpenRecent), &RecentFiles::openRequested, this, &frmMain::OpenFile);
    connect(AddItem(mnuFile, "mnuSave", QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S)),
            &QAction::triggered, this, &frmMain::mnuSave_Click);
    connect(AddItem(mnuFile, "mnuPrint", QStringLiteral("&Print"), QKeySequence(Qt::CTRL | Qt::Key_P)),
            &QAction::triggered, this, &frmMain::mnuPrint_Click);
    connect(AddItem(mnuFile, "mnuSiteReport", QStringLiteral("Print Site &Report\u2026")), &QAction::triggered, this,
            &frmMain::mnuSiteReport_Click);
    QAction* mnuExit = AddItem(mnuFile, "mnuExit", QStringLiteral("E&xit"), QKeySequence(Qt::CTRL | Qt::Key_X));
    mnuExit->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::CTRL | Qt::Key_Q)});
    connect(mnuExit, &QAction::triggered, this, &frmMain::mnuExit_Click);

    edit_->AddMenu(*menuBar());

    QMenu* mnuData = menuBar()->addMenu(QStringLiteral("&Data"));
    mnuData->setObjectName(QStringLiteral("mnuData"));
    connect(AddItem(mnuData, "mnuCommonData", QStringLiteral("&Common Data"), QKeySequence(Qt::CTRL | Qt::Key_C)),
            &QAction::triggered, this, &frmMain::mnuCommonData_Click);
    connect(AddItem(mnuData, "mnuChanData", QStringLiteral("&Frequencies"), QKeySequence(Qt::CTRL | Qt::Key_F)),
            &QAction::triggered, this, &frmMain::mnuChanData_Click);

    QMenu* mnuTransfer = menuBar()->addMenu(QStringLiteral("&Transfer"));
    mnuTransfer->setObjectName(QStringLiteral("mnuTransfer"));
    connect(AddItem(mnuTransfer, "mnuDownload", QStringLiteral("Send &Upload"), QKeySequence(Qt::CTRL | Qt::Key_U)),
            &QAction::triggered, this, &frmMain::mnuDownload_Click);
    connect(AddItem(mnuTransfer, "mnuUpload", QStringLiteral("Receive &Download"), QKeySequence(Qt::CTRL | Qt::Key_D)),
            &QAction::triggered, this, &frmMain::mnuUpload_Click);
    mnuTransfer->addSeparator();
    connect(AddItem(mnuTransfer, "mnuCompare", tr("Co&mpare With Repeater")), &QAction::triggered, this,
            [this] { RunTransfer(CompareWithRepeater); });
    // Remembered from run to run.
    QAction* mnuVerify = AddItem(mnuTransfer, "mnuVerify", tr("&Verify After Sending"));
    mnuVerify->setCheckable(true);
    mnuVerify->setChecked(modRegistry::GetSetting(QStringLiteral("Transfer"), QStringLiteral("VerifyAfterSend"),
                                                  QStringLiteral("0")) == QLatin1String("1"));
    link_.verifyAfterSend = mnuVerify->isChecked();
    connect(mnuVerify, &QAction::toggled, this, [this](bool on) {
        link_.verifyAfterSend = on;
        modRegistry::SaveSetting(QStringLiteral("Transfer"), QStringLiteral("VerifyAfterSend"),
                                 on ? QStringLiteral("1") : QStringLiteral("0"));
    });

    // A title without items: choosing the title is the command.
    QAction* mnuCommport = menuBar()->addAction(QStringLiteral("&Comm Port"));
    mnuCommport->setObjectName(QStringLiteral("mnuCommport"));
    connect(mnuCommport, &QAction::triggered, this, &frmMain::mnuCommport_Click);

    QMenu* mnuHelp = menuBar()->addMenu(QStringLiteral("&Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    connect(AddItem(mnuHelp, "mnuHelp2", QStringLiteral("Help")), &QAction::triggered, this, &frmMain::mnuHelp2_Click);
    connect(AddItem(mnuHelp, "mnuSupport", QStringLiteral("Remote Technical Support")), &QAction::triggered, this,
            &frmMain::mnuSupport_Click);
    connect(AddItem(mnuHelp, "mnuAbout", tr("About Corvane Programmer")), &QAction::triggered, this,
            &frmMain::mnuAbout_Click);

    new QShortcut(QKeySequence(Qt::Key_F1), this, this, &frmMain::HelpForFocus);
    // The hex dump from the keyboard; left out of the menus, as the hot spot is.
    new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_H), this, this, &frmMain::ShowHexDump);
}

void frmMain::BuildToolbar()
{
    Toolbar1 = addToolBar(QStringLiteral("Toolbar1"));
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    Toolbar1->setFloatable(false);
    Toolbar1->setContextMenuPolicy(Qt::PreventContextMenu);
    Toolbar1->setIconSize(QSize(24, 24));

    struct Button {
        const char* key;
        const char* tooltip;
        bool separatorAfter;
    };
    static constexpr Button kButtons[] = {
        {"Open", "Open File", false},
        {"Save", "Save File", false},
        {"Print", "Print", true},
        {"Frequencies", "Edit Frequencies", false},
        {"Common Data", "Edit Common Data", true},
        {"Upload", "Read From Corvane", false},
        {"Download", "Send Data to Corvane", true},
        {"Help", "Help", true},
        {"Undo", "Undo", false},
        {"Redo", "Redo", false},
    };
    for (const Button& b : kButtons) {
        const QString key = QLatin1String(b.key);
        QAction* action = Toolbar1->addAction(ToolbarIcon(key), key);
        action->setProperty(kKeyProperty.toLatin1().constData(), key);
        action->setToolTip(QLatin1String(b.tooltip));
        connect(action, &QAction::triggered, this, [this, key] { Toolbar1_ButtonClick(key); });
        // A screen reader announces what the button does, as its tooltip says.
        Toolbar1->widgetForAction(action)->setAccessibleName(action->toolTip());
        if (b.separatorAfter)
            Toolbar1->addSeparator();
    }
    edit_->FollowButtons(*Toolbar1);

    // Mouse releases over the buttons reach the toolbar's filter too, for the
    // hex dump hot spot.
    Toolbar1->installEventFilter(this);
    for (QToolButton* button : Toolbar1->findChildren<QToolButton*>())
        button->installEventFilter(this);
}

void frmMain::showEvent(QShowEvent* event)
{
    const bool first = !std::exchange(shown_, true);
    Prepare();
    QMainWindow::showEvent(event);
    // The frame is known once the window system has shown the window.
    if (first)
        QTimer::singleShot(0, this, [this] { WindowPlacement::KeepOnScreen(*this); });
}

void frmMain::Prepare()
{
    Load();
    if (std::exchange(prepared_, true))
        return;
    const bool hidden = !isVisible();
    if (hidden) {
        ensurePolished();
        for (QWidget* child : findChildren<QWidget*>())
            child->ensurePolished();
        layout()->activate();
    }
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
    loaded_ = true;

    state_.quitConfirmed = false;
    std::fill_n(state_.image.begin(), kConfigSize, std::uint8_t{0});
    modRegistry::ReadSettings(state_);
    BuildDefaultImage(state_);
    state_.saved = true;
    state_.helpFileOpen = false;
    OpenHelpFile();
    CheckPort();
    ShowState();
}

void frmMain::FinishStartUp()
{
    startUpFinished_ = true;
    for (const QString& message : std::exchange(startUpMessages_, {}))
        dialogs_.Tell(message);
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
        pendingFile_ = path;
        return;
    }
    modPublics::CloseChildWindows(*mdiArea_, QString());
    bool opened = false;
    {
        const EditScope step(state_, "Open");
        opened = ConfigFile::OpenPath(state_, dialogs_, path);
    }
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
    if (!QFileInfo::exists(path)) {
        startUpMessages_.append(QStringLiteral("File: Corvane.hlp not found!"));
        return;
    }
    helpFile_.setFileName(path);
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
        event->ignore();
        return;
    }
    // An entry still being typed in a child window is stored when it loses
    // the focus; it must count before the guard decides whether to ask.
    if (QWidget* focused = QApplication::focusWidget(); focused && mdiArea_->isAncestorOf(focused))
        focused->clearFocus();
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
    if (const std::optional<QString> saved = ConfigFile::Save(state_, dialogs_, programFolder_)) {
        state_.history.MarkSaved(state_);
        ShowFile(*saved);
    }
}

void frmMain::mnuPrint_Click()
{
    modPublics::CloseChildWindows(*mdiArea_, QString());
    state_.helpTopic = "~PRINT";
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Corvane configuration"));
    printer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    switch (dialogs_.ChoosePrinter(printer)) {
    case PrintChoice::Print:
        PrintReport(printer);
        break;
    case PrintChoice::Preview:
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
    const EditScope step(state_, "Receive");
    if (RunTransfer(ReceiveImage))
        ShowDocument(tr("Received from repeater"));
}

bool frmMain::RunTransfer(bool (*transfer)(LinkServices&, QMdiArea&))
{
    QList<QAction*> disabled;
    for (QAction* action : findChildren<QAction*>()) {
        if (action->isEnabled()) {
            action->setEnabled(false);
            disabled.append(action);
        }
    }
    const bool done = transfer(link_, *mdiArea_);
    for (QAction* action : std::as_const(disabled))
        action->setEnabled(true);
    ShowState();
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

void frmMain::Toolbar1_ButtonClick(const QString& key)
{
    if (key == QLatin1String("Open"))
        mnuOpen_Click();
    else if (key == QLatin1String("Undo"))
        edit_->mnuUndo_Click();
    else if (key == QLatin1String("Redo"))
        edit_->mnuRedo_Click();
    else if (key == QLatin1String("Save"))
        mnuSave_Click();
    else if (key == QLatin1String("Print"))
        mnuPrint_Click();
    else if (key == QLatin1String("Frequencies"))
        mnuChanData_Click();
    else if (key == QLatin1String("Common Data"))
        mnuCommonData_Click();
    else if (key == QLatin1String("Upload"))
        mnuUpload_Click();
    else if (key == QLatin1String("Download"))
        mnuDownload_Click();
    else if (key == QLatin1String("Help"))
        mnuHelp2_Click();
}

bool frmMain::IsHexDumpHotSpot(Qt::MouseButton button, Qt::MouseButtons buttonsStillDown,
                               Qt::KeyboardModifiers modifiers, double xTwips, double yTwips)
{
    const Qt::KeyboardModifiers held = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    return button == Qt::LeftButton && buttonsStillDown == Qt::NoButton && held == Qt::AltModifier &&
           xTwips > 3585 && xTwips < 3925 && yTwips > 29 && yTwips < 331;
}

void frmMain::Toolbar1_MouseUp(Qt::MouseButton button, Qt::MouseButtons buttonsStillDown,
                               Qt::KeyboardModifiers modifiers, double xTwips, double yTwips)
{
    if (IsHexDumpHotSpot(button, buttonsStillDown, modifiers, xTwips, yTwips))
        emit hexDumpRequested();
}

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
    if ((!press && !release) || !widget || (widget != Toolbar1 && !Toolbar1->isAncestorOf(widget)))
        return QMainWindow::eventFilter(watched, event);

    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint at = widget->mapTo(Toolbar1, mouse->position().toPoint());
    const double xTw = modPublics::PixelsToTwips(at.x(), Toolbar1);
    const double yTw = modPublics::PixelsToTwips(at.y(), Toolbar1);
    // An Alt-click on the hot spot is not also a click on the button beneath it.
    const bool onHotSpot = IsHexDumpHotSpot(Qt::LeftButton, Qt::NoButton, mouse->modifiers(), xTw, yTw);
    if (press)
        return (mouse->button() == Qt::LeftButton && onHotSpot) || QMainWindow::eventFilter(watched, event);

    Toolbar1_MouseUp(mouse->button(), mouse->buttons(), mouse->modifiers(), xTw, yTw);
    return (mouse->button() == Qt::LeftButton && onHotSpot) || QMainWindow::eventFilter(watched, event);
}

}  // namespace corvane
