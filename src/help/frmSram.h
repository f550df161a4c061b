// The hidden hex dump: the whole configuration image as hexadecimal bytes and
// characters, 16 to a row, as it was when the window opened.
#pragma once

#include <QWidget>

class QLabel;
class QPlainTextEdit;

namespace corvane {

struct RunState;

class frmSram : public QWidget {
    Q_OBJECT

public:
    frmSram(const RunState& state, QWidget* parent = nullptr);

private:
    void Form_Load();

    const RunState& state_;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QPlainTextEdit* Text1 = nullptr;
};

}  // namespace corvane
