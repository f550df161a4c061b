// The transfer progress window: a bar from 0 to 12 between "0%" and "100%".
#pragma once

#include <QWidget>

class QProgressBar;

namespace corvane {

class frmProgressBar final : public QWidget {
    Q_OBJECT

public:
    explicit frmProgressBar(QWidget* parent = nullptr);

    void SetValue(int value);

private:
    QProgressBar* ProgressBar1;
};

}  // namespace corvane
