#include "ui/MaskedEdit.h"

#include "ui/PictureStyle.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include <utility>

namespace corvane {

namespace {

bool IsPlaceholder(QChar m) { return m == QLatin1Char('9') || m == QLatin1Char('A'); }

// Keys the line edit handles itself without changing the text.
bool IsNavigation(QKeyEvent* event)
{
    static const QKeySequence::StandardKey kKeys[] = {
        QKeySequence::MoveToNextChar,      QKeySequence::MoveToPreviousChar, QKeySequence::MoveToNextWord,
        QKeySequence::MoveToPreviousWord,  QKeySequence::MoveToStartOfLine,  QKeySequence::MoveToEndOfLine,
        QKeySequence::MoveToStartOfBlock,  QKeySequence::MoveToEndOfBlock,   QKeySequence::SelectNextChar,
        QKeySequence::SelectPreviousChar,  QKeySequence::SelectNextWord,     QKeySequence::SelectPreviousWord,
        QKeySequence::SelectStartOfLine,   QKeySequence::SelectEndOfLine,    QKeySequence::SelectStartOfBlock,
        QKeySequence::SelectEndOfBlock,    QKeySequence::SelectAll,          QKeySequence::Copy};
    for (QKeySequence::StandardKey key : kKeys) {
        if (event->matches(key))
            return true;
    }
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    default:
        return false;
    }
}

}  // namespace

MaskedEdit::MaskedEdit(QWidget* parent) : QLineEdit(parent)
{
    // Every change goes through the positions: no context menu, no drops and
    // no input method, whose edits would bypass them.
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setStyle(PictureStyle::Shared());
}

bool MaskedEdit::Accepts(QChar maskChar, QChar c)
{
    if (c.unicode() > 127)
        return false;
    if (maskChar == QLatin1Char('9'))
        return c.isDigit();
    if (maskChar == QLatin1Char('A'))
        return c.isLetterOrNumber();
    return false;
}

void MaskedEdit::SetMaskText(const QString& mask)
{
    mask_ = mask;
    SetText(QString());
}

void MaskedEdit::SetPromptChar(QChar prompt)
{
    QString display = text();
    bool changed = false;
    for (qsizetype i = 0; i < display.size() && i < mask_.size(); ++i) {
        if (IsEditable(i) && display[i] == prompt_) {
            display[i] = prompt;
            changed = true;
        }
    }
    prompt_ = prompt;
    // Laying out the text again is the costly part of a new box.
    if (changed)
        setText(display);
}

void MaskedEdit::SetText(const QString& text)
{
    QString display(mask_.size(), prompt_);
    for (qsizetype i = 0; i < mask_.size(); ++i) {
        if (!IsEditable(i))
            display[i] = mask_[i];
        else if (i < text.size() && Accepts(mask_[i], text[i]))
            display[i] = text[i];
    }
    setText(display);
    // Typing starts at the first position, as it does after a new text.
    setCursorPosition(0);
    setModified(false);
    typed_.clear();
    undone_.clear();
}

bool MaskedEdit::UndoTyping() { return StepTyping(typed_, undone_); }

bool MaskedEdit::RedoTyping() { return StepTyping(undone_, typed_); }

bool MaskedEdit::StepTyping(QList<Shown>& from, QList<Shown>& to)
{
    if (from.isEmpty() || isReadOnly())
        return false;
    to.append(Shown{text(), cursorPosition(), isModified()});
    const Shown back = from.takeLast();
    setText(back.text);
    setCursorPosition(back.cursor);
    setModified(back.modified);
    return true;
}

bool MaskedEdit::IsEditable(qsizetype position) const
{
    return position >= 0 && position < mask_.size() && IsPlaceholder(mask_[position]);
}

bool MaskedEdit::ClearSelection(QString& display, qsizetype& cursor) const
{
    if (!hasSelectedText())
        return false;
    const qsizetype start = selectionStart();
    const qsizetype end = start + selectedText().size();
    for (qsizetype i = start; i < end; ++i) {
        if (IsEditable(i))
            display[i] = prompt_;
    }
    cursor = start;
    return true;
}

bool MaskedEdit::TypeOne(QString& display, qsizetype& cursor, QChar c) const
{
    qsizetype position = cursor;
    while (position < mask_.size() && !IsEditable(position))
        ++position;
    if (position < mask_.size() && Accepts(mask_[position], c)) {
        display[position] = c;
        cursor = position + 1;
        while (cursor < mask_.size() && !IsEditable(cursor))
            ++cursor;
        return true;
    }
    // A literal typed ahead of where it stands moves past it ("15." jumps to
    // the point), the literal just passed is typed again out of habit ("450"
    // then "."). Either way the positions skipped and the group after the
    // literal are emptied: what follows is typed anew, and an old digit left
    // there would change the entry behind the user's back.
    qsizetype literal = mask_.indexOf(c, cursor);
    if (literal < 0 || IsEditable(literal)) {
        if (cursor == 0 || IsEditable(cursor - 1) || mask_[cursor - 1] != c)
            return false;
        literal = cursor - 1;
    }
    for (qsizetype i = cursor; i < literal; ++i) {
        if (IsEditable(i))
            display[i] = prompt_;
    }
    for (qsizetype i = literal + 1; IsEditable(i); ++i)
        display[i] = prompt_;
    cursor = literal + 1;
    return true;
}

void MaskedEdit::Type(const QString& typed)
{
    QString display = text();
    qsizetype cursor = cursorPosition();
    const bool cleared = ClearSelection(display, cursor);
    bool changed = cleared;
    for (QChar c : typed) {
        if (TypeOne(display, cursor, c))
            changed = true;
    }
    if (changed)
        Show(display, cursor);
}

void MaskedEdit::Backspace()
{
    QString display = text();
    qsizetype cursor = cursorPosition();
    if (!ClearSelection(display, cursor)) {
        qsizetype position = cursor - 1;
        while (position >= 0 && !IsEditable(position))
            --position;
        if (position < 0)
            return;
        display[position] = prompt_;
        cursor = position;
    }
    Show(display, cursor);
}

void MaskedEdit::Delete()
{
    QString display = text();
    qsizetype cursor = cursorPosition();
    if (!ClearSelection(display, cursor)) {
        qsizetype position = cursor;
        while (position < mask_.size() && !IsEditable(position))
            ++position;
        if (position >= mask_.size())
            return;
        display[position] = prompt_;
    }
    Show(display, cursor);
}

void MaskedEdit::Show(const QString& display, qsizetype cursor)
{
    if (display != text()) {
        typed_.append(Shown{text(), cursorPosition(), isModified()});
        undone_.clear();
    }
    setText(display);
    setCursorPosition(static_cast<int>(cursor));
    setModified(true);
}

void MaskedEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)) {
        if (event->matches(QKeySequence::Undo) ? UndoTyping() : RedoTyping())
            return;
        event->ignore();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        Type(QApplication::clipboard()->text());
        return;
    }
    if (event->matches(QKeySequence::Cut)) {
        if (hasSelectedText()) {
            QApplication::clipboard()->setText(selectedText());
            Delete();
        }
        return;
    }
    if (event->key() == Qt::Key_Backspace) {
        Backspace();
        return;
    }
    if (event->key() == Qt::Key_Delete) {
        Delete();
        return;
    }
    if (IsNavigation(event)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const Qt::KeyboardModifiers command =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const QString typed = event->text();
    if (command == Qt::NoModifier && !typed.isEmpty() && typed.at(0).isPrint()) {
        Type(typed);
        return;
    }
    // Anything else (word deletion and the like) would bypass the
    // positions; it goes on to the window, as keys the box does not use do.
    event->ignore();
}

void MaskedEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // Coming back from a message box, a menu or another program is no new
    // entry: the user goes on where the cursor was.
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return;
    selectAll();
    // A click gives the focus before the box sees its press, which would
    // place the cursor and drop the selection.
    focusingClick_ = reason == Qt::MouseFocusReason;
}

void MaskedEdit::focusOutEvent(QFocusEvent* event)
{
    // The focusing press may never arrive (a window dropped it).
    focusingClick_ = false;
    QLineEdit::focusOutEvent(event);
}

void MaskedEdit::mousePressEvent(QMouseEvent* event)
{
    if (std::exchange(focusingClick_, false) && event->button() == Qt::LeftButton) {
        event->accept();
        return;
    }
    QLineEdit::mousePressEvent(event);
}

void MaskedEdit::mouseReleaseEvent(QMouseEvent* event)
{
    // The X11 selection paste inserts behind the positions' back.
    if (event->button() == Qt::MiddleButton) {
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

}  // namespace corvane
