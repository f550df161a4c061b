/*
 * Shows how the configuration in the program differs from the one the repeater holds. The
 * constructor calls ListDifferences once and sets the summary line by the count of differences. It
 * then fills a read-only table with one row per difference and sizes it. Nothing is refreshed
 * later, and Summary and Rows read the label and the table cells back, so they return exactly what
 * the window shows.
 */
#include "link/frmCompare.h"

#include "model/ImageReport.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane {

namespace {
// Turns the model's std::string texts into cell texts for the setting, program and repeater
// columns.
QString FromStd(const std::string& text) { return QString::fromStdString(text); }
}  // namespace

frmCompare::frmCompare(const Image& program, const Image& repeater, QWidget* parent)
    : QWidget(parent), lblSummary(new QLabel), tblDifferences(new QTableWidget(0, 4))
{
    setObjectName(QStringLiteral("frmCompare"));
    setWindowTitle(tr("Compare With Repeater"));

    const std::vector<Difference> differences = ListDifferences(program, repeater);
    lblSummary->setObjectName(QStringLiteral("lblSummary"));
    // Three wordings by count: none, exactly one, or the number, so three differences read "3
    // settings differ between the program and the repeater:".
    if (differences.empty())
        lblSummary->setText(tr("The repeater holds the same configuration as the program."));
    else if (differences.size() == 1)
        lblSummary->setText(tr("1 setting differs between the program and the repeater:"));
    else
        lblSummary->setText(tr("%1 settings differ between the program and the repeater:").arg(differences.size()));

    tblDifferences->setObjectName(QStringLiteral("tblDifferences"));
    tblDifferences->setHorizontalHeaderLabels({tr("Channel"), tr("Setting"), tr("In the program"),
                                               tr("In the repeater")});
    tblDifferences->verticalHeader()->hide();
    tblDifferences->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblDifferences->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblDifferences->setAccessibleName(tr("Differences"));
    for (const Difference& d : differences) {
        const int row = tblDifferences->rowCount();
        tblDifferences->insertRow(row);
        // A channel of 0 or less leaves the Channel cell empty rather than showing "0".
        const QString channel = d.channel > 0 ? QString::number(d.channel) : QString();
        const QStringList cells{channel, FromStd(d.setting), FromStd(d.from), FromStd(d.to)};
        for (int column = 0; column < cells.size(); ++column)
            tblDifferences->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
    tblDifferences->resizeColumnsToContents();
    tblDifferences->horizontalHeader()->setStretchLastSection(true);
    // With no differences the table is hidden, and the summary line is all the window shows.
    tblDifferences->setVisible(!differences.empty());
    if (!differences.empty()) {
        // Every column whole and up to twelve rows in view, as far as a
        // laptop's screen allows.
        const int frame = 2 * tblDifferences->frameWidth();
        // The scroll bar's width is reserved whether or not it appears, so the last column is
        // never covered.
        const int scrollBar = tblDifferences->verticalScrollBar()->sizeHint().width();
        // Width is the columns' total plus the scroll bar and both frames, capped at 720; height
        // is the header plus up to 12 rows of the first row's height. For example, columns of 600,
        // a scroll bar of 17 and a frame of 1 give min(600 + 17 + 2, 720) = 619; with 30
        // differences the table is still sized for 12 rows, and the rest scroll.
        const int rows = std::min(static_cast<int>(differences.size()), 12);
        tblDifferences->setMinimumSize(
            std::min(tblDifferences->horizontalHeader()->length() + scrollBar + frame, 720),
            tblDifferences->horizontalHeader()->sizeHint().height() + rows * tblDifferences->rowHeight(0) + frame);
    }

    auto* btnClose = new QPushButton(tr("Close"));
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setDefault(true);
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
    // Escape closes the window as well, but only while focus is in this window or one of its
    // children.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &QWidget::close);
    escape->setContext(Qt::WidgetWithChildrenShortcut);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblSummary);
    layout->addWidget(tblDifferences, 1);
    layout->addLayout(buttons);
}

QString frmCompare::Summary() const { return lblSummary->text(); }

// Reads the cells row by row in column order, giving per row the four texts in header order.
QList<QStringList> frmCompare::Rows() const
{
    QList<QStringList> rows;
    for (int row = 0; row < tblDifferences->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < tblDifferences->columnCount(); ++column)
            cells.append(tblDifferences->item(row, column)->text());
        rows.append(cells);
    }
    return rows;
}

}  // namespace corvane
