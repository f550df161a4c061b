// Rows selected by their channel number, and what the selection is for:
// copying the rows as a spreadsheet takes them, pasting rows onto them and
// filling a column down, each change one step of the history.
#include "frmChanData.h"

#include "ChanDataParts.h"
#include "files/csv/ChannelCsv.h"
#include "model/RunState.h"
#include "ui/Dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

namespace corvane {

namespace {

// Compares the whole key combination, modifiers included, with FillDownKey(), so Ctrl+D alone
// never matches. Both the ShortcutOverride and the KeyPress of Ctrl+Shift+D pass.
bool IsFillDownKey(const QKeyEvent& key)
{
    return QKeySequence(key.keyCombination()) == frmChanData::FillDownKey();
}

}  // namespace

QKeySequence frmChanData::FillDownKey()
{
    return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D);
}

// Only rows below ShownRows are read. A row still flagged after a smaller channel count hid it is
// never returned, and the rows come in ascending order.
QList<int> frmChanData::SelectedRows() const
{
    QList<int> rows;
    const int shown = chandata::ShownRows(state_.channelCount);
    for (int r = 0; r < shown; ++r) {
        if (selected_[static_cast<std::size_t>(r)])
            rows << r;
    }
    return rows;
}

// Shift spans from anchor_ to r without moving anchor_. With the anchor at 3, Shift+click on 7
// selects 3–7, and a Shift+click on 1 then selects 1–3. Ctrl toggles one row, and a plain click
// keeps only r; both of these move the anchor.
void frmChanData::SelectRow(int r, Qt::KeyboardModifiers modifiers)
{
    if (modifiers & Qt::ShiftModifier) {
        // A range from the row clicked last, added to the rows kept by Ctrl.
        if (!(modifiers & Qt::ControlModifier))
            selected_.fill(false);
        // The range is inclusive at both ends and works in either direction.
        for (int k = std::min(anchor_, r); k <= std::max(anchor_, r); ++k)
            selected_[static_cast<std::size_t>(k)] = true;
    } else if (modifiers & Qt::ControlModifier) {
        selected_[static_cast<std::size_t>(r)] = !selected_[static_cast<std::size_t>(r)];
        anchor_ = r;
    } else {
        selected_.fill(false);
        selected_[static_cast<std::size_t>(r)] = true;
        anchor_ = r;
    }
    ShowSelection();
}

// Flags every one of the kRows entries, clearing those past the shown count, so hidden rows never
// stay selected.
void frmChanData::SelectAllRows()
{
    const int shown = chandata::ShownRows(state_.channelCount);
    for (int r = 0; r < kRows; ++r)
        selected_[static_cast<std::size_t>(r)] = r < shown;
    ShowSelection();
}

// Repaints all kRows numbers each time. Each starts from a copy of the window's palette, so a
// deselected number goes back to the window's colours and loses its filled background.
void frmChanData::ShowSelection()
{
    // Only the number is highlighted, so the row's shading and its controls
    // read as before.
    for (int r = 0; r < kRows; ++r) {
        QLabel* number = lblNum[r];
        const bool on = selected_[static_cast<std::size_t>(r)];
        QPalette colours = palette();
        if (on) {
            colours.setColor(QPalette::Window, colours.color(QPalette::Highlight));
            colours.setColor(QPalette::WindowText, colours.color(QPalette::HighlightedText));
        }
        number->setPalette(colours);
        number->setAutoFillBackground(on);
        number->setAccessibleDescription(on ? QStringLiteral("selected") : QString());
    }
}

// Returning false lets the watched control and the later filters still handle the event. A press
// on the control a refused entry's click aimed at selects nothing.
bool frmChanData::RowEvent(QObject* watched, QEvent* event)
{
    const auto number = std::find(lblNum.begin(), lblNum.end(), watched);
    const bool onNumber = number != lblNum.end();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (onNumber && watched != refusedClick_ && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            SelectRow(static_cast<int>(number - lblNum.begin()), static_cast<QMouseEvent*>(event)->modifiers());
        return false;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        // The number with the focus is framed: the row keys act there.
        if (onNumber)
            (*number)->setFrameStyle(event->type() == QEvent::FocusIn ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
        return false;
    // Key events go on to the row commands below, and every other event is passed on untouched.
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
        break;
    default:
        return false;
    }
    const auto& key = *static_cast<QKeyEvent*>(event);
    // Up and Down walk the numbers, selecting as a click does (Shift
    // extends, Ctrl only moves).
    if (onNumber && event->type() == QEvent::KeyPress && (key.key() == Qt::Key_Up || key.key() == Qt::Key_Down)) {
        const int r = static_cast<int>(number - lblNum.begin()) + (key.key() == Qt::Key_Up ? -1 : 1);
        if (r >= 0 && r < chandata::ShownRows(state_.channelCount)) {
            lblNum[r]->setFocus(Qt::OtherFocusReason);
            if (!(key.modifiers() & Qt::ControlModifier))
                SelectRow(r, key.modifiers() & Qt::ShiftModifier);
        }
        return true;
    }
    // A list has no text of its own to copy, so Copy and Paste there act on rows. Fill down works
    // on any control listed in rowOf_, and on the numbers.
    const bool onList = qobject_cast<QComboBox*>(watched) != nullptr;
    const bool fill = IsFillDownKey(key) && (onNumber || rowOf_.contains(watched));
    const bool rowKey = (onNumber && key.matches(QKeySequence::SelectAll)) ||
                        ((onNumber || onList) && !SelectedRows().isEmpty() &&
                         (key.matches(QKeySequence::Copy) || key.matches(QKeySequence::Paste)));
    if (!fill && !rowKey)
        return false;
    // Accepting the override makes Qt deliver the key as a KeyPress to this control instead of
    // firing a shortcut elsewhere.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    // Fill is tested first, so its key never falls through to the other commands.
    if (fill)
        FillDown();
    else if (key.matches(QKeySequence::SelectAll))
        SelectAllRows();
    else if (key.matches(QKeySequence::Copy))
        CopyRows();
    else
        PasteRows();
    return true;
}

// Returns true once there is a selection, even when the edited box is refused (LeaveCheck has
// shown its message). Storing the box first puts the entry just typed into the copied text.
bool frmChanData::CopyRows()
{
    const QList<int> rows = SelectedRows();
    if (rows.isEmpty())
        return false;
    if (!StoreEditedBox())
        return true;
    QApplication::clipboard()->setText(ChannelCsv::CopyRows(state_.image, rows));
    return true;
}

bool frmChanData::PasteRows()
{
    const QList<int> rows = SelectedRows();
    if (rows.isEmpty())
        return false;
    if (!StoreEditedBox())
        return true;
    // The paste works on a copy of the image, so a refused paste leaves state_.image unchanged.
    Image image = state_.image;
    QStringList errors;
    if (!ChannelCsv::PasteRows(image, QApplication::clipboard()->text(), rows, chandata::ShownRows(state_.channelCount),
                               errors)) {
        dialogs_.Tell(QStringLiteral("Nothing was pasted:\n\n") + errors.join(QLatin1Char('\n')),
                      QStringLiteral("Paste"), Icon::Exclamation);
        return true;
    }
    Store(image, QStringLiteral("Paste"));
    return true;
}

// Needs two or more selected rows, and a focused control that maps to an export field. Otherwise
// it returns false before any check runs.
bool frmChanData::FillDown()
{
    const QList<int> rows = SelectedRows();
    if (rows.size() < 2)
        return false;
    QWidget* focused = focusWidget();
    const int fieldOrder = FieldOrderOf(focused);
    if (fieldOrder < 0)
        return false;
    if (!StoreEditedBox())
        return true;
    Image image = state_.image;
    QStringList errors;
    if (!ChannelCsv::FillDown(image, rows, fieldOrder, errors)) {
        dialogs_.Tell(QStringLiteral("Nothing was filled down:\n\n") + errors.join(QLatin1Char('\n')),
                      QStringLiteral("Fill Down"), Icon::Exclamation);
        return true;
    }
    // The step is named after the column's CSV name.
    const ChannelColumn& column = *ChannelFields()[static_cast<std::size_t>(fieldOrder)];
    Store(image, QStringLiteral("Fill Down ") + chandata::Q(column.csvName));
    return true;
}

// No checked box focused, or a list focused, counts as stored. Otherwise LeaveCheck runs with
// messages.
bool frmChanData::StoreEditedBox()
{
    // A list stored its entry when it was chosen; its warnings come when the
    // focus leaves it.
    QWidget* box = CheckedFocus();
    return !box || qobject_cast<QComboBox*>(box) || LeaveCheck(box, false);
}

// Finds the row through rowOf_, then the column by scanning that row's controls. A column with a
// negative fieldOrder takes the order of the field entry sharing its field, so a code list and its
// code box give the same order.
int frmChanData::FieldOrderOf(const QWidget* control) const
{
    const int r = rowOf_.value(control, -1);
    if (r < 0)
        return -1;
    for (std::size_t c = 0; c < kChannelControls; ++c) {
        if (controls_[static_cast<std::size_t>(r)][c] != control)
            continue;
        const ChannelColumn& column = ChannelColumns()[c];
        if (column.fieldOrder >= 0)
            return column.fieldOrder;
        // A code's list stands for the code, as its box does.
        for (const ChannelColumn* field : ChannelFields()) {
            if (field->field == column.field)
                return field->fieldOrder;
        }
    }
    return -1;
}

// An unchanged image adds no history step. The inner block ends the step, with the image and the
// cleared saved flag in it, before other views are notified and the rows are reloaded.
void frmChanData::Store(const Image& image, const QString& label)
{
    if (image == state_.image)
        return;
    {
        const EditScope step(state_, label.toStdString());
        state_.image = image;
        state_.saved = false;
    }
    NotifyChanged(state_);
    Reload();
}

}  // namespace corvane
