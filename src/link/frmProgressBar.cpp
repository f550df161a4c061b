/*
 * Shows a transfer progress bar from 0 to 12, with fixed "0%" and "100%" labels under its ends.
 * Callers move it only through SetValue.
 */
#include "link/frmProgressBar.h"

#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>

namespace corvane {

frmProgressBar::frmProgressBar(QWidget* parent) : QWidget(parent), ProgressBar1(new QProgressBar(this))
{
    setObjectName(QStringLiteral("frmProgressBar"));
    setWindowTitle(QStringLiteral("Tranfer Progress"));

    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 12);
    // The bar's own text is hidden, and the two labels below mark its ends instead.
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setMinimumWidth(320);

    auto* label1 = new QLabel(QStringLiteral("0%"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    auto* label2 = new QLabel(QStringLiteral("100%"), this);
    label2->setObjectName(QStringLiteral("Label2"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(ProgressBar1, 0, 0, 1, 2);
    layout->addWidget(label1, 1, 0, Qt::AlignLeft);
    layout->addWidget(label2, 1, 1, Qt::AlignRight);
}

void frmProgressBar::SetValue(int value)
{
    // The value is passed through unchanged, and QProgressBar leaves its value as it was when
    // given one outside 0..12.
    ProgressBar1->setValue(value);
}

}  // namespace corvane
