// The channel window's change handlers: each writes its field into the
// channel record at once. And the two ways out, OK and closing.
#include "frmChanData.h"

#include "ChanDataParts.h"
#include "ui/ControlName.h"
#include "ui/MaskedEdit.h"
#include "model/ChannelRecord.h"
#include "model/ChannelRules.h"
#include "model/RunState.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QPushButton>

namespace corvane {

void frmChanData::ConnectHandlers()
{
    connect(cmdOK, &QPushButton::clicked, this, &frmChanData::cmdOK_Click);
}

void frmChanData::ConnectHandler(int r, ChannelControl control)
{
    const auto list = [&](void (frmChanData::*handler)(int)) {
        connect(static_cast<QComboBox*>(At(r, control)), &QComboBox::activated, this,
                [this, r, handler] { (this->*handler)(r); });
    };
    // Check boxes react to every change of state: the narrow-band rule
    // checks its box and relies on the box's own handler to store it.
    const auto box = [&](void (frmChanData::*handler)(int)) {
        connect(static_cast<QCheckBox*>(At(r, control)), &QCheckBox::toggled, this,
                [this, r, handler] { (this->*handler)(r); });
    };
    using C = ChannelControl;
    switch (control) {
    case C::cmbSquelch: list(&frmChanData::cmbSquelch_Click); break;
    case C::cmbRX1Code: list(&frmChanData::cmbRX1Code_Click); break;
    case C::cmbTXCode: list(&frmChanData::cmbTXCode_Click); break;
    case C::cmbLockTone: list(&frmChanData::cmbLockTone_Click); break;
    case C::cmbPwr: list(&frmChanData::cmbPwr_Click); break;
    case C::cmbTimeSlot: list(&frmChanData::cmbTimeSlot_Click); break;
    case C::cmbKey: list(&frmChanData::cmbKey_Click); break;
    case C::cbEncrypt: box(&frmChanData::cbEncrypt_Click); break;
    case C::cbEmg: box(&frmChanData::cbEmg_Click); break;
    case C::cbNarrow: box(&frmChanData::cbNarrow_Click); break;
    case C::cbCourtesy: box(&frmChanData::cbCourtesy_Click); break;
    default: break;
    }
}

void frmChanData::Write(int r, const std::function<void(ChannelRecord&)>& change)
{
    if (state_.editorLoading)
        return;
    // One step for the control whose handler runs; the writes of handlers it
    // sets off join it.
    const QObject* control = rowOf_.contains(sender()) ? sender() : nullptr;
    const QString label = control ? ControlName(control) : QStringLiteral("Channel %1").arg(r + 1);
    const EditScope step(state_, label.toStdString());
    ChannelRecord record(state_.image, r);
    change(record);
    state_.saved = false;
    NotifyChanged(state_);
}

void frmChanData::cmbSquelch_Click(int r)
{
    if (state_.editorLoading)
        return;
    // The type with its codes and lock tone is one step.
    const EditScope step(state_, ControlName(cmbSquelch[r]).toStdString());
    const int type = SelectedType(r);
    // A new type starts with key " 1"; clearing only some key bits would
    // turn the chosen key into another one.
    Write(r, [&](ChannelRecord& record) {
        record.SetKey(1);
        cmbKey[r]->setCurrentIndex(0);
        ApplyTypeStates(r, type);
        record.SetSignallingType(type);
    });
    FillCodeLists(r, type);
    FillLockTones(r, type);
    const ChannelRules::CodeDefaults defaults = ChannelRules::DefaultCodes(type);
    if (chandata::Typed(type)) {
        // The defaults count as entries of the user's: they reach the record
        // when the box is left, when the window closes or on OK.
        mskRX1Code[r]->SetText(chandata::Q(defaults.rx));
        mskTXCode[r]->SetText(chandata::Q(defaults.tx));
        mskRX1Code[r]->setModified(true);
        mskTXCode[r]->setModified(true);
    } else {
        cmbRX1Code[r]->setCurrentIndex(FindRXCode(r, chandata::Q(defaults.rx)));
        cmbRX1Code_Click(r);
        cmbTXCode[r]->setCurrentIndex(FindTXCode(r, chandata::Q(defaults.tx)));
        cmbTXCode_Click(r);
    }
    cmbLockTone[r]->setCurrentIndex(0);
    cmbLockTone_Click(r);
}

void frmChanData::cmbRX1Code_Click(int r)
{
    Write(r, [&](ChannelRecord& record) {
        const int type = SelectedType(r);
        if (!chandata::Typed(type))
            record.SetRxCode(type, cmbRX1Code[r]->currentText().toStdString());
    });
}

void frmChanData::cmbTXCode_Click(int r)
{
    Write(r, [&](ChannelRecord& record) {
        const int type = SelectedType(r);
        if (!chandata::Typed(type))
            record.SetTxCode(type, cmbTXCode[r]->currentText().toStdString());
    });
}

void frmChanData::cmbLockTone_Click(int r)
{
    Write(r, [&](ChannelRecord& record) { record.SetLockToneIndex(cmbLockTone[r]->currentIndex()); });
}

void frmChanData::cmbPwr_Click(int r)
{
    Write(r, [&](ChannelRecord& record) { record.SetPowerLevel(cmbPwr[r]->currentIndex()); });
}

void frmChanData::cmbTimeSlot_Click(int r)
{
    Write(r, [&](ChannelRecord& record) {
        record.SetTimeSlot(cmbTimeSlot[r]->currentText() == QLatin1String("2") ? 1 : 0);
    });
}

void frmChanData::cmbKey_Click(int r)
{
    Write(r, [&](ChannelRecord& record) { record.SetKey(cmbKey[r]->currentIndex() + 1); });
}

void frmChanData::cbEncrypt_Click(int r)
{
    Write(r, [&](ChannelRecord& record) {
        record.SetEncryption(cbEncrypt[r]->isChecked());
        ShowKeyState(r);
    });
}

void frmChanData::cbEmg_Click(int r)
{
    Write(r, [&](ChannelRecord& record) { record.SetEmergency(cbEmg[r]->isChecked()); });
}

void frmChanData::cbNarrow_Click(int r)
{
    Write(r, [&](ChannelRecord& record) { record.SetNarrow(cbNarrow[r]->isChecked()); });
}

void frmChanData::cbCourtesy_Click(int r)
{
    Write(r, [&](ChannelRecord& record) { record.SetCourtesy(cbCourtesy[r]->isChecked()); });
}

void frmChanData::cmdOK_Click()
{
    if (!CheckEditedBoxes())
        return;
    state_.helpTopic = "~ABOUT";
    for (int r = 0; r < kRows; ++r) {
        const int type = SelectedType(r);
        if (!chandata::Typed(type))
            continue;
        ChannelRecord record(state_.image, r);
        record.SetRxCode(type, mskRX1Code[r]->text().toStdString());
        record.SetTxCode(type, mskTXCode[r]->text().toStdString());
        mskRX1Code[r]->setModified(false);
        mskTXCode[r]->setModified(false);
    }
    close();
}

void frmChanData::closeEvent(QCloseEvent* event)
{
    if (!closing_) {
        StorePendingEntry();
        closing_ = true;
    }
    state_.helpTopic = "~ABOUT";
    event->accept();
}

}  // namespace corvane
