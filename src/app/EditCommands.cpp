/*
 * Connects the model's edit history to the Edit menu and the toolbar's Undo and Redo buttons, and
 * routes the channel window's row commands. Every change to the history calls Update through the
 * listener set in the constructor, and Update refreshes captions and enabled states. AddMenu and
 * FollowButtons each call Update and it skips whatever is still null, so the two may run in either
 * order. Undo and Redo first try the focused text box. Only when that has nothing to step do they
 * step the history, then save a changed band and reload the open editor windows.
 */
#include "app/EditCommands.h"

#include "editors/channels/frmChanData.h"
#include "editors/common/frmSysData.h"
#include "model/RunState.h"
#include "ui/MaskedEdit.h"
#include "ui/modPublics.h"
#include "ui/modRegistry.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace corvane {

namespace {

// "Undo Channel 3 RX frequency"; the bare command when there is nothing.
QString Caption(const char* command, const std::string& label)
{
    // An empty label gives the bare command, for example "Undo"; otherwise the label follows after
    // a space.
    const QString name = QString::fromStdString(label);
    return name.isEmpty() ? QLatin1String(command) : QLatin1String(command) + QLatin1Char(' ') + name;
}

void Name(QAction* action, QToolBar* toolbar, const QString& caption, bool enabled)
{
    // A toolbar without an Undo or Redo action leaves its pointer null, and that case is skipped
    // here.
    if (!action)
        return;
    action->setEnabled(enabled);
    action->setToolTip(caption);
    // The caption is also set as the toolbar button's accessible name, so a screen reader
    // announces "Undo Channel 3 RX frequency" and not only the icon's text.
    if (QWidget* button = toolbar ? toolbar->widgetForAction(action) : nullptr)
        button->setAccessibleName(caption);
}

}  // namespace

EditCommands::EditCommands(RunState& state, QMdiArea& area, QWidget& mainWindow)
    : QObject(&mainWindow), state_(state), area_(area), mainWindow_(mainWindow)
{
    // Every history change, including one made inside an editor window, refreshes the menu and the
    // buttons.
    state_.history.SetListener([this] { Update(); });
}

void EditCommands::AddMenu(QMenuBar& bar)
{
    QMenu* mnuEdit = bar.addMenu(QStringLiteral("&Edit"));
    mnuEdit->setObjectName(QStringLiteral("mnuEdit"));
    mnuUndo = mnuEdit->addAction(QStringLiteral("&Undo"));
    mnuUndo->setObjectName(QStringLiteral("mnuUndo"));
    mnuUndo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    mnuRedo = mnuEdit->addAction(QStringLiteral("&Redo"));
    mnuRedo->setObjectName(QStringLiteral("mnuRedo"));
    mnuRedo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    connect(mnuUndo, &QAction::triggered, this, &EditCommands::mnuUndo_Click);
    connect(mnuRedo, &QAction::triggered, this, &EditCommands::mnuRedo_Click);
    mnuEdit->addSeparator();
    // The channel window's row commands. Ctrl+C and Ctrl+V are the window's
    // own keys on a row; here they would clash with Common Data and are no
    // shortcut. There is no Cut: a channel cannot be removed.
    const auto rowCommand = [&](const char* name, const QString& caption, bool (frmChanData::*command)()) {
        QAction* action = mnuEdit->addAction(caption);
        action->setObjectName(QLatin1String(name));
        // The channel window is looked up on each click rather than stored, because it can be
        // closed and reopened; when it is not open, the command does nothing.
        connect(action, &QAction::triggered, this, [this, command] {
            if (auto* channels =
                    qobject_cast<frmChanData*>(modPublics::FindChildWindow(area_, QStringLiteral("frmChanData"))))
                (channels->*command)();
        });
        return action;
    };
    rowCommand("mnuCopy", QStringLiteral("&Copy"), &frmChanData::CopyRows);
    rowCommand("mnuPaste", QStringLiteral("&Paste"), &frmChanData::PasteRows);
    // Only Fill Down takes a shortcut here, and it uses the key the channel window itself defines.
    rowCommand("mnuFillDown", QStringLiteral("Fill &Down"), &frmChanData::FillDown)
        ->setShortcut(frmChanData::FillDownKey());
    Update();
}

void EditCommands::FollowButtons(QToolBar& toolbar)
{
    for (QAction* action : toolbar.actions()) {
        // Toolbar actions are recognised by their "key" property, not by their text, which Update
        // rewrites.
        const QString key = action->property("key").toString();
        if (key == QLatin1String("Undo"))
            undoButton_ = action;
        else if (key == QLatin1String("Redo"))
            redoButton_ = action;
    }
    Update();
}

void EditCommands::Update()
{
    const EditHistory& history = state_.history;
    const QString undo = Caption("Undo", history.UndoLabel());
    const QString redo = Caption("Redo", history.RedoLabel());
    if (mnuUndo) {
        // Ampersands in the label are doubled so they show literally, and the leading "&" makes
        // the first letter the mnemonic. For example, the label "R&B" gives "&Undo R&&B".
        mnuUndo->setText(QLatin1Char('&') + QString(undo).replace(QLatin1Char('&'), QLatin1String("&&")));
        mnuUndo->setEnabled(history.CanUndo());
        mnuRedo->setText(QLatin1Char('&') + QString(redo).replace(QLatin1Char('&'), QLatin1String("&&")));
        mnuRedo->setEnabled(history.CanRedo());
    }
    auto* toolbar = undoButton_ ? qobject_cast<QToolBar*>(undoButton_->parent()) : nullptr;
    Name(undoButton_, toolbar, undo, history.CanUndo());
    Name(redoButton_, toolbar, redo, history.CanRedo());
}

bool EditCommands::TextBoxStep(bool undo) const
{
    QWidget* focused = QApplication::focusWidget();
    // Focus in another top-level window, or no focus at all, leaves the step to the edit history.
    if (!focused || !mainWindow_.isAncestorOf(focused))
        return false;
    // A MaskedEdit keeps its own typing history, and its answer decides whether the history step
    // is skipped.
    if (auto* masked = qobject_cast<MaskedEdit*>(focused))
        return undo ? masked->UndoTyping() : masked->RedoTyping();
    auto* box = qobject_cast<QLineEdit*>(focused);
    // A read-only box, or one with nothing to undo or redo, falls through to the edit history, so
    // Ctrl+Z still works from a box the user has not typed in.
    if (!box || box->isReadOnly() || !(undo ? box->isUndoAvailable() : box->isRedoAvailable()))
        return false;
    if (undo)
        box->undo();
    else
        box->redo();
    return true;
}

void EditCommands::mnuUndo_Click()
{
    if (TextBoxStep(true))
        return;
    // The band is remembered before the step so AfterStep can tell whether the step changed it.
    const int band = state_.bandIndex;
    if (state_.history.Undo(state_))
        AfterStep(band);
}

void EditCommands::mnuRedo_Click()
{
    if (TextBoxStep(false))
        return;
    const int band = state_.bandIndex;
    if (state_.history.Redo(state_))
        AfterStep(band);
}

void EditCommands::AfterStep(int previousBand)
{
    // The band is kept for the next start, as a band change keeps it.
    if (state_.bandIndex != previousBand)
        modRegistry::SaveBand(state_.bandIndex);
    // Open windows reload from the restored image; a closed window reads the image when it is next
    // opened.
    if (auto* common = qobject_cast<frmSysData*>(modPublics::FindChildWindow(area_, QStringLiteral("frmSysData"))))
        common->Reload();
    if (auto* channels = qobject_cast<frmChanData*>(modPublics::FindChildWindow(area_, QStringLiteral("frmChanData"))))
        channels->Reload();
    // The title's mark and the status bar follow.
    NotifyChanged(state_);
}

}  // namespace corvane
