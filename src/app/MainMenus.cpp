// The main window's menus and toolbar, and what the toolbar's buttons and its
// hex dump hot spot do.
#include "app/frmMain.h"

#include "app/EditCommands.h"
#include "app/RecentFiles.h"
#include "app/ToolbarIcons.h"
#include "link/Transfers.h"
#include "ui/modRegistry.h"

#include <QAction>
#include <QMenuBar>
#include <QShortcut>
#include <QToolBar>
#include <QToolButton>

namespace corvane {

namespace {

// Name of the dynamic property each toolbar action carries; EditCommands::FollowButtons looks for
// the Undo and Redo actions under this key, so the text must stay the same on both sides.
const QString kKeyProperty = QStringLiteral("key");

// Gives the new item an object name so it can be found by name. An empty key sequence, the
// default, leaves the item without a shortcut; the menu owns the returned action.
QAction* AddItem(QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut = {})
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(shortcut);
    return action;
}

}  // namespace

void frmMain::BuildMenus()
{
    QMenu* mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    connect(AddItem(mnuFile, "mnuOpen", QStringLiteral("&Open"), QKeySequence(Qt::CTRL | Qt::Key_O)),
            &QAction::triggered, this, &frmMain::mnuOpen_Click);
    QMenu* mnuOpenRecent = mnuFile->addMenu(tr("Open &Recent"));
    mnuOpenRecent->setObjectName(QStringLiteral("mnuOpenRecent"));
    // The submenu and the action that shows it inside File both carry the name, so either one can
    // be found by it.
    mnuOpenRecent->menuAction()->setObjectName(QStringLiteral("mnuOpenRecent"));
    // The RecentFiles object is parented to the submenu and lives as long as it; choosing a listed
    // file calls OpenFile with that path.
    connect(new RecentFiles(*mnuOpenRecent), &RecentFiles::openRequested, this, &frmMain::OpenFile);
    connect(AddItem(mnuFile, "mnuSave", QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S)),
            &QAction::triggered, this, &frmMain::mnuSave_Click);
    connect(AddItem(mnuFile, "mnuPrint", QStringLiteral("&Print"), QKeySequence(Qt::CTRL | Qt::Key_P)),
            &QAction::triggered, this, &frmMain::mnuPrint_Click);
    connect(AddItem(mnuFile, "mnuSiteReport", QStringLiteral("Print Site &Report\u2026")), &QAction::triggered, this,
            &frmMain::mnuSiteReport_Click);
    QAction* mnuExit = AddItem(mnuFile, "mnuExit", QStringLiteral("E&xit"), QKeySequence(Qt::CTRL | Qt::Key_X));
    // setShortcuts replaces the single shortcut AddItem set, so Exit answers to both Ctrl+X and
    // Ctrl+Q.
    mnuExit->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::CTRL | Qt::Key_Q)});
    connect(mnuExit, &QAction::triggered, this, &frmMain::mnuExit_Click);

    // Menus appear in the order they are added, so Edit sits between File and Data; edit_ must
    // already exist when BuildMenus runs.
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
    // The setting is stored as text and only "1" checks the item; a missing value reads as "0", so
    // the item starts unchecked.
    mnuVerify->setChecked(modRegistry::GetSetting(QStringLiteral("Transfer"), QStringLiteral("VerifyAfterSend"),
                                                  QStringLiteral("0")) == QLatin1String("1"));
    // Copied into link_ here as well, because the toggled handler below is not connected yet when
    // setChecked runs.
    link_.verifyAfterSend = mnuVerify->isChecked();
    // Each toggle updates the link state and writes the setting at once, so the choice is kept
    // without any save.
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

    // F1 and the hex dump key are shortcuts on the window rather than menu actions, so they work
    // while any child of the window has focus.
    new QShortcut(QKeySequence(Qt::Key_F1), this, this, &frmMain::HelpForFocus);
    // The hex dump from the keyboard; left out of the menus, as the hot spot is.
    new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_H), this, this, &frmMain::ShowHexDump);
}

// Builds Toolbar1 from a fixed table. Each button's key picks its icon, is stored on the action
// and is passed to Toolbar1_ButtonClick, so all three places must spell it the same way.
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
    // Table order is toolbar order; separatorAfter puts a gap after Print, Common Data, Download
    // and Help.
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
        // The property name is converted to Latin-1 for setProperty; the value is the same key
        // text that picked the icon.
        action->setProperty(kKeyProperty.toLatin1().constData(), key);
        action->setToolTip(QLatin1String(b.tooltip));
        // key is captured by value, so each button's lambda keeps its own key after the loop moves
        // on.
        connect(action, &QAction::triggered, this, [this, key] { Toolbar1_ButtonClick(key); });
        // A screen reader announces what the button does, as its tooltip says.
        Toolbar1->widgetForAction(action)->setAccessibleName(action->toolTip());
        if (b.separatorAfter)
            Toolbar1->addSeparator();
    }
    // Runs after the loop, once the Undo and Redo actions carry their key property.
    edit_->FollowButtons(*Toolbar1);

    // Mouse releases over the buttons reach the toolbar's filter too, for the
    // hex dump hot spot.
    Toolbar1->installEventFilter(this);
    // findChildren only sees buttons that exist now, so a button added to the toolbar later would
    // not get the filter.
    for (QToolButton* button : Toolbar1->findChildren<QToolButton*>())
        button->installEventFilter(this);
}

// Dispatches on the key text from kButtons. Undo and Redo go to EditCommands and the rest go to
// the same handlers the menus use; an unknown key does nothing.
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

// True only for a left-button release with no other button still down and Alt held without Shift
// or Control, inside an open box in twips whose bounds are excluded. Example: Alt at x 3700, y 200
// gives true; Alt+Shift at the same point, or x of exactly 3585, gives false.
bool frmMain::IsHexDumpHotSpot(Qt::MouseButton button, Qt::MouseButtons buttonsStillDown,
                               Qt::KeyboardModifiers modifiers, double xTwips, double yTwips)
{
    // Other modifiers such as keypad or Meta are masked out, so they neither block the check nor
    // satisfy it.
    const Qt::KeyboardModifiers held = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    return button == Qt::LeftButton && buttonsStillDown == Qt::NoButton && held == Qt::AltModifier &&
           xTwips > 3585 && xTwips < 3925 && yTwips > 29 && yTwips < 331;
}

// The position arrives already in twips; this method does no conversion and only emits
// hexDumpRequested when the hot spot test passes.
void frmMain::Toolbar1_MouseUp(Qt::MouseButton button, Qt::MouseButtons buttonsStillDown,
                               Qt::KeyboardModifiers modifiers, double xTwips, double yTwips)
{
    if (IsHexDumpHotSpot(button, buttonsStillDown, modifiers, xTwips, yTwips))
        emit hexDumpRequested();
}

}  // namespace corvane
