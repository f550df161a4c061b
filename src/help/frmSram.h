// The hidden hex dump: the whole configuration image as hexadecimal bytes and
// characters, 16 to a row, as it was when the window opened.
#pragma once

#include "model/Image.h"

#include <QStringList>
#include <QWidget>

class QLabel;
class QPlainTextEdit;

namespace corvane {

struct RunState;

class frmSram : public QWidget {
    Q_OBJECT

public:
    frmSram(const RunState& state, QWidget* parent = nullptr);

    // The 24 rows of the dump, bytes 0..383, each 65 characters: 16 bytes as
    // two hexadecimal digits and a blank, the same 16 bytes as characters
    // (0x20..0x7F as themselves, any other byte as "."), and a blank.
    static QStringList DumpRows(const Image& image);

private:
    void Form_Load();

    const RunState& state_;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QPlainTextEdit* Text1 = nullptr;
};

}  // namespace corvane
