// A masked entry box with fixed positions: every position of the mask is
// always shown, an empty one as the prompt character, and typing overwrites
// the position at the cursor instead of shifting the rest. The text the
// program reads is the whole display, literals and prompts included
// ("450.125  " with a blank prompt, "0_5" with "_").
//
// Mask characters: "9" a digit, "A" a letter or a digit; any other character
// is a literal shown as it is ("." in "999.99999"). Typing a literal moves the
// cursor past it and empties the positions it skipped and the group after it,
// so "15.5" fills "15 .5    " and "151.5" typed over "160.61000" gives
// "151.5    ": no digit of the old entry survives unseen.
//
// Getting the focus (click, Tab, Shift+Tab or the program) selects every
// position, so the first character typed replaces the whole entry; a click
// into the box that already has the focus places the cursor as usual.
#pragma once

#include <QLineEdit>

namespace corvane {

class MaskedEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit MaskedEdit(QWidget* parent = nullptr);

    // A new mask empties every position.
    void SetMaskText(const QString& mask);
    const QString& MaskText() const { return mask_; }
    void SetPromptChar(QChar prompt);
    QChar PromptChar() const { return prompt_; }

    // Puts a text into the positions one for one: a character a position does
    // not take shows as the prompt, a literal position keeps its literal, and
    // characters beyond the mask are dropped. Leaves the box unmodified, with
    // the cursor on the first position.
    void SetText(const QString& text);

    // Takes back (makes again) the last typing since the text was set; false
    // when there is none.
    bool UndoTyping();
    bool RedoTyping();

    // True when the position takes the character.
    static bool Accepts(QChar maskChar, QChar c);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool IsEditable(qsizetype position) const;
    void Type(const QString& typed);
    // One typed character at the cursor; false when no position takes it.
    bool TypeOne(QString& display, qsizetype& cursor, QChar c) const;
    // Clears the selected positions to the prompt; the cursor goes to where
    // the selection started. False when nothing was selected.
    bool ClearSelection(QString& display, qsizetype& cursor) const;
    void Backspace();
    void Delete();
    void Show(const QString& display, qsizetype cursor);

    struct Shown {
        QString text;
        int cursor;
        bool modified;
    };
    bool StepTyping(QList<Shown>& from, QList<Shown>& to);

    // What the box showed before each typing, and the typing taken back.
    QList<Shown> typed_;
    QList<Shown> undone_;
    QString mask_;
    QChar prompt_ = QLatin1Char(' ');
    // The press of the click that gave the focus is still to come.
    bool focusingClick_ = false;
};

}  // namespace corvane
