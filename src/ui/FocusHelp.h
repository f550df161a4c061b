// What an editor window does when the focus moves, shared by both editors:
// a control given a help topic key stores it as the current topic when it
// gets the focus, and a check box given the focus cue shows the focus in the
// highlight colour, on the button-face background in both states.
#pragma once

#include <QHash>
#include <QObject>
#include <QSet>

#include <string>

class QCheckBox;
class QFocusEvent;
class QWidget;

namespace corvane {

class FocusHelp : public QObject {
    Q_OBJECT

public:
    // `helpTopic`: the run's current help topic key.
    FocusHelp(std::string& helpTopic, QObject* parent);

    void SetHelpKey(QWidget* control, std::string key);
    void AddFocusCue(QCheckBox* box);

    // Whether a focus change leaves the control as far as the window is
    // concerned: a message box, a menu or another program taking the focus
    // leaves it where it is.
    static bool Leaves(const QFocusEvent& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static void ShowFocusCue(QCheckBox* box, bool focused);

    std::string& helpTopic_;
    QHash<const QObject*, std::string> keys_;
    QSet<const QObject*> cued_;
};

}  // namespace corvane
