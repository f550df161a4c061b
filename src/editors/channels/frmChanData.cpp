// Loading the channel window from the image, and the states of a row's
// controls for its signalling type.
#include "frmChanData.h"

#include "ChanDataParts.h"
#include "ui/EditKeys.h"
#include "ui/FocusHelp.h"
#include "ui/LoadingScope.h"
#include "ui/MaskedEdit.h"
#include "ui/modPublics.h"
#include "model/ChannelRecord.h"
#include "model/RunState.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>

#include <algorithm>

namespace corvane {

using chandata::Q;
using chandata::TypeInfo;
using chandata::Typed;

frmChanData::frmChanData(RunState& state, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), state_(state), dialogs_(dialogs), focus_(new FocusHelp(state.helpTopic, this))
{
    setObjectName(QStringLiteral("frmChanData"));
    setWindowTitle(QStringLiteral("Corvane  Channel Data"));
    for (const SignallingTypeInfo& type : SignallingTypes())
        typeNames_.append(Q(type.name));
    BuildHeaders();
    for (int r = 0; r < kRows; ++r)
        BuildRow(r);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->installEventFilter(this);
    SetTabOrder();
    ConnectHandlers();
    editKeys_ = EditKeys::Install(*this);
    // The row keys go before the editing keys (the filter installed last runs
    // first).
    for (int r = 0; r < kRows; ++r) {
        for (QWidget* control : controls_[r]) {
            if (control)
                control->installEventFilter(this);
        }
    }
    built_ = true;
    Form_Load();
}

void frmChanData::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (shown_)
        return;
    shown_ = true;
    // A number takes the focus on a click only, so Tab still skips it. A
    // label that takes the focus when it is polished builds a text document
    // for its text, about as costly as the rest of its row: the numbers,
    // polished by now, get theirs only when they first take the focus.
    for (QLabel* number : lblNum)
        number->setFocusPolicy(Qt::ClickFocus);
    // A focus given while the window was hidden would have it drawn twice
    // as it first shows.
    FocusFirst();
    if (const auto* frame = qobject_cast<const QMdiSubWindow*>(parentWidget()); frame && frame->mdiArea())
        modPublics::CloseChildWindows(*frame->mdiArea(), QStringLiteral("ChanData"));
}

void frmChanData::Form_Load()
{
    SizeToRows();
    LoadingScope loading(state_.editorLoading);
    ShowSimplex();
    for (int r = 0; r < kRows; ++r)
        LoadRow(r);
    const int rows = chandata::ShownRows(state_.channelCount);
    for (int r = rows; r < kRows; ++r) {
        if (rowBand[r])
            rowBand[r]->hide();
        for (QWidget* control : controls_[r]) {
            if (control)
                control->hide();
        }
    }
    // Before the first showing the focus is given when the window shows.
    if (shown_)
        FocusFirst();
}

void frmChanData::FocusFirst()
{
    if (chandata::ShownRows(state_.channelCount) > 0)
        mbRxChan[0]->setFocus();
    else
        cmdOK->setFocus();
}

void frmChanData::Reload()
{
    const QPointer<QWidget> focused = focusWidget();
    // Rows a smaller channel count hid may be back: everything shows, and the
    // load hides again what the image leaves out.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->show();
    Form_Load();
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->adjustSize();
    if (focused && focused->isVisible() && focused->isEnabled())
        focused->setFocus(Qt::OtherFocusReason);
}

// The 764-870 MHz band has one frequency: its columns and headers, and the
// names they go by.
void frmChanData::ShowSimplex()
{
    const bool simplex = state_.bandIndex == 4;
    for (std::size_t c = 0; c < kChannelControls; ++c) {
        const ChannelColumn& column = ChannelColumns()[c];
        if (column.simplex == Simplex::Always && column.simplexHeader.empty())
            continue;
        const bool shown = column.simplex == Simplex::Always || (column.simplex == Simplex::Only) == simplex;
        if (QLabel* header = headers_[c]) {
            header->setVisible(shown);
            if (!column.simplexHeader.empty())
                header->setText(Q(simplex ? column.simplexHeader : column.header));
        }
        for (int r = 0; r < kRows; ++r) {
            QWidget* control = shown ? Need(r, static_cast<ChannelControl>(c)) : controls_[r][c];
            if (!control)
                continue;
            control->setVisible(shown);
            if (!column.simplexSpoken.empty())
                control->setAccessibleName(
                    QStringLiteral("Channel %1 %2").arg(r + 1).arg(Q(simplex ? column.simplexSpoken : column.spoken)));
        }
    }
}

void frmChanData::LoadRow(int r)
{
    const ChannelRecord record(state_.image, r);
    mbRxChan[r]->SetText(QString::fromStdString(record.RxFrequency()));
    mbTxChan[r]->SetText(QString::fromStdString(record.TxFrequency()));

    const int type = record.SignallingType();
    cmbSquelch[r]->setCurrentIndex(type);
    FillCodeLists(r, type);
    ApplyTypeStates(r, type);

    const QString rxCode = QString::fromStdString(record.RxCode(type));
    const QString txCode = QString::fromStdString(record.TxCode(type));
    if (Typed(type)) {
        mskRX1Code[r]->SetText(rxCode);
        mskTXCode[r]->SetText(txCode);
    } else {
        cmbRX1Code[r]->setCurrentIndex(FindRXCode(r, rxCode));
        cmbTXCode[r]->setCurrentIndex(FindTXCode(r, txCode));
    }

    FillLockTones(r, type);
    cmbLockTone[r]->setCurrentIndex(record.LockToneIndex());
    const int power = record.PowerLevel();
    cmbPwr[r]->setCurrentIndex(power <= 2 ? power : -1);
    if (cmbTimeSlot[r])
        cmbTimeSlot[r]->setCurrentIndex(record.TimeSlot());
    cmbKey[r]->setCurrentIndex(record.Key() - 1);

    cbEncrypt[r]->setChecked(record.Encryption());
    cbEmg[r]->setChecked(record.Emergency());
    cbNarrow[r]->setChecked(record.Narrow());
    cbCourtesy[r]->setChecked(record.Courtesy());
    ShowKeyState(r);
}

void frmChanData::ApplyTypeStates(int r, int type)
{
    const SignallingTypeInfo& info = TypeInfo(type);
    for (const ControlState& state : info.controls) {
        // A type needs what it shows, and a typed one both code boxes: OK
        // writes the code a DMR row's hidden TX box holds.
        const bool needed = state.shown == Turn::On || (!info.Listed() && Column(state.control).kind == ControlKind::CodeBox);
        QWidget* control = needed ? Need(r, state.control) : At(r, state.control);
        if (!control)
            continue;
        if (state.shown != Turn::Keep)
            control->setVisible(state.shown == Turn::On);
        if (state.enabled != Turn::Keep)
            control->setEnabled(state.enabled == Turn::On);
    }
    if (!info.Listed()) {
        mskRX1Code[r]->SetMaskText(Q(info.mask));
        mskTXCode[r]->SetMaskText(Q(info.mask));
    }
    ShowKeyState(r);
}

void frmChanData::FillCodeLists(int r, int type)
{
    const SignallingTypeInfo& info = TypeInfo(type);
    if (!info.Listed())
        return;
    Need(r, ChannelControl::cmbRX1Code);
    Need(r, ChannelControl::cmbTXCode);
    Fill(cmbRX1Code[r], info.codes);
    Fill(cmbTXCode[r], info.codes);
}

void frmChanData::FillLockTones(int r, int type)
{
    Fill(cmbLockTone[r], *TypeInfo(type).lockTones);
}

int frmChanData::FindRXCode(int r, const QString& code) const
{
    return std::max(0, cmbRX1Code[r]->findText(code, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

int frmChanData::FindTXCode(int r, const QString& code) const
{
    return std::max(0, cmbTXCode[r]->findText(code, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

int frmChanData::SelectedType(int r) const { return cmbSquelch[r]->currentIndex(); }

// The key list is usable only where the type allows it and the channel is
// encrypted; otherwise it shows greyed.
void frmChanData::ShowKeyState(int r)
{
    const auto& states = TypeInfo(SelectedType(r)).controls;
    const auto key = std::find_if(states.begin(), states.end(),
                                  [](const ControlState& s) { return s.control == ChannelControl::cmbKey; });
    cmbKey[r]->setEnabled(key != states.end() && key->enabled == Turn::On && cbEncrypt[r]->isChecked());
}

}  // namespace corvane
