// The channel window's checks when the focus leaves a box: the frequency
// range and the narrow-band rule, the codes of the typed signalling types,
// and the warnings of equal RX and TX codes.
#include "frmChanData.h"

#include "ChanDataParts.h"
#include "ui/ControlName.h"
#include "ui/Dialogs.h"
#include "ui/FocusHelp.h"
#include "ui/MaskedEdit.h"
#include "model/ChannelRecord.h"
#include "model/ChannelRules.h"
#include "model/RunState.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QTimer>

#include <algorithm>

namespace corvane {

namespace {

const QString kSameRx1Tx = QStringLiteral("RX1 and TX codes should not be the same!");
const QString kSameTxRx1 = QStringLiteral("TX and RX1 codes should not be the same!");
const QString kSameRxTx = QStringLiteral("RX and TX codes should not be the same!");
const QString kSameTxRx = QStringLiteral("TX and RX codes should not be the same!");

}  // namespace

QWidget* frmChanData::CheckedFocus() const
{
    QWidget* focus = QApplication::focusWidget();
    const auto row = rowOf_.constFind(focus);
    if (row == rowOf_.cend())
        return nullptr;
    const int r = row.value();
    const QWidget* const checked[] = {mbRxChan[r], mbTxChan[r], mskRX1Code[r], mskTXCode[r], cmbRX1Code[r],
                                      cmbTXCode[r]};
    return std::find(std::begin(checked), std::end(checked), focus) != std::end(checked) ? focus : nullptr;
}

bool frmChanData::LeaveCheck(QWidget* control, bool silent)
{
    const int r = rowOf_.value(control, -1);
    if (r < 0)
        return true;
    const EditScope step(state_, ControlName(control).toStdString());
    if (control == mbRxChan[r])
        return mbRxChan_Validate(r, silent);
    if (control == mbTxChan[r])
        return mbTxChan_Validate(r, silent);
    if (control == mskRX1Code[r])
        return mskRX1Code_Validate(r, silent);
    if (control == mskTXCode[r])
        return mskTXCode_Validate(r, silent);
    if (silent)
        return true;
    if (control == cmbRX1Code[r])
        cmbRX1Code_Validate(r);
    else if (control == cmbTXCode[r])
        cmbTXCode_Validate(r);
    return true;
}

void frmChanData::ReloadBox(QWidget* control)
{
    const int r = rowOf_.value(control, -1);
    if (r < 0)
        return;
    const ChannelRecord record(state_.image, r);
    const int type = SelectedType(r);
    if (control == mbRxChan[r])
        mbRxChan[r]->SetText(QString::fromStdString(record.RxFrequency()));
    else if (control == mbTxChan[r])
        mbTxChan[r]->SetText(QString::fromStdString(record.TxFrequency()));
    else if (control == mskRX1Code[r])
        mskRX1Code[r]->SetText(QString::fromStdString(record.RxCode(type)));
    else if (control == mskTXCode[r])
        mskTXCode[r]->SetText(QString::fromStdString(record.TxCode(type)));
}

bool frmChanData::CheckEditedBoxes()
{
    // As a click elsewhere would: a refused entry keeps the window open.
    if (QWidget* current = CheckedFocus(); current && !LeaveCheck(current, false))
        return false;
    // An edited box the focus left without its check (another window took
    // the focus) is checked now, in the order of the rows; the first refused
    // one shows its message and gets the focus.
    for (int r = 0; r < kRows; ++r) {
        for (MaskedEdit* box : {mbRxChan[r], mbTxChan[r], mskRX1Code[r], mskTXCode[r]}) {
            if (!box || !box->isModified() || EntryAccepted(r, box))
                continue;
            quiet_ = true;
            box->setFocus(Qt::OtherFocusReason);
            quiet_ = false;
            LeaveCheck(box, false);
            return false;
        }
    }
    return true;
}

bool frmChanData::EntryAccepted(int r, const MaskedEdit* box) const
{
    const std::string text = box->text().toStdString();
    if (box == mbRxChan[r] || box == mbTxChan[r]) {
        const double mhz = ChannelRules::ReadFrequency(text).value;
        return ChannelRules::FrequencyAccepted(mhz, state_.bandIndex, state_.bandLower, state_.bandUpper);
    }
    const int type = SelectedType(r);
    return !chandata::Typed(type) || ChannelRules::CodeAccepted(type, text);
}

void frmChanData::StorePendingEntry()
{
    if (QWidget* current = CheckedFocus())
        LeaveCheck(current, true);
}

bool frmChanData::eventFilter(QObject* watched, QEvent* event)
{
    if (RowEvent(watched, event))
        return true;
    auto* control = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // The click whose focus change a refused entry took back.
        if (refusedClick_ && control == refusedClick_) {
            refusedClick_ = nullptr;
            return true;
        }
        break;
    case QEvent::FocusOut: {
        const auto& focus = *static_cast<QFocusEvent*>(event);
        if (!FocusHelp::Leaves(focus) || quiet_ || closing_ || !rowOf_.contains(watched))
            break;
        const Qt::FocusReason reason = focus.reason();
        const bool byUser = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                            reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason;
        // The focus taken away by the program (the main window's close guard,
        // a command) stores what the check would accept, without a message;
        // a refused entry goes back to what the record holds, so that nothing
        // later can store it.
        if (!byUser) {
            if (!LeaveCheck(control, true))
                ReloadBox(control);
            break;
        }
        // The focus already sits on the control the user went to.
        QWidget* next = QApplication::focusWidget();
        if (!LeaveCheck(control, false)) {
            quiet_ = true;
            control->setFocus(Qt::OtherFocusReason);
            quiet_ = false;
            // A click gives the focus before the control sees the press.
            if (reason == Qt::MouseFocusReason && next) {
                refusedClick_ = next;
                QTimer::singleShot(0, this, [this] { refusedClick_ = nullptr; });
            }
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

bool frmChanData::mbRxChan_Validate(int r, bool silent)
{
    MaskedEdit* box = mbRxChan[r];
    if (!box->isModified())
        return true;
    const ChannelRules::Frequency entry = ChannelRules::ReadFrequency(box->text().toStdString());
    const bool accepted =
        ChannelRules::FrequencyAccepted(entry.value, state_.bandIndex, state_.bandLower, state_.bandUpper);
    if (!silent) {
        box->SetText(QString::fromStdString(entry.text));
        if (!accepted) {
            box->setModified(true);
            dialogs_.Tell(QString::fromStdString(ChannelRules::RangeMessage(state_.bandLower, state_.bandUpper)),
                          chandata::Q(ChannelRules::kRangeTitle));
            return false;
        }
    }
    if (accepted) {
        Write(r, [&](ChannelRecord& record) { record.SetRxFrequency(entry.text); });
        box->setModified(false);
    }
    return accepted;
}

bool frmChanData::mbTxChan_Validate(int r, bool silent)
{
    MaskedEdit* box = mbTxChan[r];
    if (!box->isModified())
        return true;
    const ChannelRules::Frequency entry = ChannelRules::ReadFrequency(box->text().toStdString());
    const bool accepted =
        ChannelRules::FrequencyAccepted(entry.value, state_.bandIndex, state_.bandLower, state_.bandUpper);
    const ChannelRules::NarrowRule rule = ChannelRules::NarrowBandRule(state_.bandIndex, entry.value);
    if (!silent) {
        box->SetText(QString::fromStdString(entry.text));
        if (!accepted)
            dialogs_.Tell(QString::fromStdString(ChannelRules::RangeMessage(state_.bandLower, state_.bandUpper)),
                          chandata::Q(ChannelRules::kRangeTitle));
        if (rule == ChannelRules::NarrowRule::WidebandWarning) {
            dialogs_.Tell(chandata::Q(ChannelRules::kWidebandWarning), chandata::Q(ChannelRules::kWidebandTitle));
            cbNarrow[r]->setEnabled(true);
        }
    }
    // Narrow band is the rule up to 470 MHz; a refused entry still applies
    // it while the user is there to see it.
    if (rule == ChannelRules::NarrowRule::ForceNarrow && (accepted || !silent)) {
        cbNarrow[r]->setEnabled(false);
        cbNarrow[r]->setChecked(true);
    }
    if (!accepted) {
        box->setModified(true);
        return false;
    }
    Write(r, [&](ChannelRecord& record) { record.SetTxFrequency(entry.text); });
    box->setModified(false);
    return true;
}

bool frmChanData::mskRX1Code_Validate(int r, bool silent) { return CodeBox_Validate(r, silent, true); }

bool frmChanData::mskTXCode_Validate(int r, bool silent) { return CodeBox_Validate(r, silent, false); }

bool frmChanData::CodeBox_Validate(int r, bool silent, bool rx)
{
    MaskedEdit* box = rx ? mskRX1Code[r] : mskTXCode[r];
    MaskedEdit* other = rx ? mskTXCode[r] : mskRX1Code[r];
    const int type = SelectedType(r);
    if (!box->isModified() || !chandata::Typed(type))
        return true;
    const QString text = box->text();
    if (!ChannelRules::CodeAccepted(type, text.toStdString())) {
        if (!silent)
            dialogs_.Tell(chandata::Q(ChannelRules::CodeRefusedMessage(type)), kAppTitle, Icon::Critical);
        return false;
    }
    // From the RX box the warning counts only while the TX box is in use.
    if (!silent && (!rx || other->isEnabled()) && text == other->text())
        dialogs_.Tell(rx ? kSameRxTx : kSameTxRx, kAppTitle, Icon::Exclamation);
    Write(r, [&](ChannelRecord& record) {
        if (rx)
            record.SetRxCode(type, text.toStdString());
        else
            record.SetTxCode(type, text.toStdString());
    });
    box->setModified(false);
    return true;
}

void frmChanData::cmbRX1Code_Validate(int r)
{
    if (cmbTXCode[r]->isEnabled() && cmbRX1Code[r]->currentIndex() == cmbTXCode[r]->currentIndex())
        dialogs_.Tell(kSameRx1Tx, kAppTitle, Icon::Exclamation);
}

void frmChanData::cmbTXCode_Validate(int r)
{
    if (cmbRX1Code[r]->currentIndex() == cmbTXCode[r]->currentIndex())
        dialogs_.Tell(kSameTxRx1, kAppTitle, Icon::Exclamation);
}

}  // namespace corvane
