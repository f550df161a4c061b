#include "ui/EditKeys.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace corvane {

namespace {

bool IsEditingKey(const QKeyEvent& key)
{
    return key.matches(QKeySequence::Copy) || key.matches(QKeySequence::Cut) || key.matches(QKeySequence::Paste);
}

// Undo and redo belong to the main window's commands, which take back a text
// box's own typing first and the configuration's steps after it.
bool IsHistoryKey(const QKeyEvent& key)
{
    const QKeySequence keys(key.keyCombination());
    return key.matches(QKeySequence::Undo) || key.matches(QKeySequence::Redo) ||
           keys == QKeySequence(Qt::CTRL | Qt::Key_Y) || keys == QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
}

bool IsTextBox(const QObject* control)
{
    return qobject_cast<const QLineEdit*>(control) || qobject_cast<const QAbstractSpinBox*>(control) ||
           qobject_cast<const QTextEdit*>(control) || qobject_cast<const QPlainTextEdit*>(control);
}

}  // namespace

EditKeys* EditKeys::Install(QWidget& window)
{
    auto* keys = new EditKeys(&window);
    window.installEventFilter(keys);
    for (QWidget* control : window.findChildren<QWidget*>())
        control->installEventFilter(keys);
    return keys;
}

bool EditKeys::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
        return false;
    const auto& key = static_cast<const QKeyEvent&>(*event);
    // Left unclaimed, the key reaches the menu even from a text box.
    if (type == QEvent::ShortcutOverride && IsHistoryKey(key))
        return true;
    if (!IsEditingKey(key))
        return false;
    // Claimed here, the key is no shortcut of the menu.
    if (type == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    if (IsTextBox(watched))
        return false;
    if (const auto* list = qobject_cast<const QComboBox*>(watched); list && key.matches(QKeySequence::Copy))
        QApplication::clipboard()->setText(list->currentText());
    return true;
}

}  // namespace corvane
