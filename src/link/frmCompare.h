// The window of differences between the configuration in the program and the
// one the repeater holds: one row per setting that differs, or a line saying
// there is none. It shows what it was given and changes nothing.
#pragma once

#include "model/Image.h"

#include <QWidget>

class QLabel;
class QTableWidget;

namespace corvane {

class frmCompare final : public QWidget {
    Q_OBJECT

public:
    frmCompare(const Image& program, const Image& repeater, QWidget* parent = nullptr);

    // "Channel", "Setting", "In the program", "In the repeater" per row.
    QList<QStringList> Rows() const;
    QString Summary() const;

private:
    QLabel* lblSummary;
    QTableWidget* tblDifferences;
};

}  // namespace corvane
