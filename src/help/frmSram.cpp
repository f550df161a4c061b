#include "help/frmSram.h"

#include "model/HexDump.h"
#include "model/RunState.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>

namespace corvane {

namespace {

constexpr int kBytesPerRow = 16;
constexpr int kRows = static_cast<int>(kHexDumpRows);
constexpr int kRowLength = static_cast<int>(kHexDumpRowWidth);

// One digit over each byte's two hexadecimal digits, and over each character.
QString ColumnHeader()
{
    QString hex;
    QString characters;
    for (int c = 0; c < kBytesPerRow; ++c) {
        const QString digit = QString::number(c, 16).toUpper();
        hex += QLatin1Char(' ') + digit + QLatin1Char(' ');
        characters += digit;
    }
    return hex + characters;
}

QString RowOffsets()
{
    QStringList offsets;
    for (int r = 0; r < kRows; ++r)
        offsets.append(QString::number(r * kBytesPerRow, 16)
                           .toUpper()
                           .rightJustified(2, QLatin1Char('0'))
                           .rightJustified(3, QLatin1Char(' ')));
    return offsets.join(QLatin1Char('\n'));
}

}  // namespace

frmSram::frmSram(const RunState& state, QWidget* parent) : QWidget(parent), state_(state)
{
    setObjectName(QStringLiteral("frmSram"));
    setWindowTitle(QStringLiteral("Hexdump"));

    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setFont(fixed);
    Text1->setAccessibleName(QStringLiteral("Configuration bytes"));
    // A snapshot to look at and copy from; what is typed could never reach
    // the image anyway.
    Text1->setReadOnly(true);
    Text1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // The labels sit exactly where the text's first column and first row
    // begin, so every header lines up with its column and row.
    const int inset = Text1->frameWidth() + static_cast<int>(Text1->document()->documentMargin());
    Label1 = new QLabel(ColumnHeader(), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(fixed);
    Label1->setContentsMargins(inset, 0, 0, 0);
    Label2 = new QLabel(RowOffsets(), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(fixed);
    Label2->setAlignment(Qt::AlignRight | Qt::AlignTop);
    Label2->setContentsMargins(0, inset, 0, 0);

    // Every row in full, without scrolling.
    const QFontMetrics metrics(fixed);
    Text1->setFixedSize(2 * inset + metrics.horizontalAdvance(QString(kRowLength + 1, QLatin1Char('0'))),
                        2 * inset + kRows * metrics.lineSpacing() + metrics.descent());

    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    grid->addWidget(Label1, 0, 1);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(Text1, 1, 1);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    Form_Load();
}

void frmSram::Form_Load()
{
    // Each row on its own line, beside its offset.
    const QString dump = QString::fromLatin1(HexDumpText(state_.image));
    QStringList rows;
    for (qsizetype at = 0; at < dump.size(); at += kRowLength)
        rows.append(dump.mid(at, kRowLength));
    Text1->setPlainText(rows.join(QLatin1Char('\n')));
}

}  // namespace corvane
