// The Common Data window's change handlers: each writes its setting into the
// system block at once. And the way out, "Accept Changes".
#include "frmSysData.h"

#include "SysDataParts.h"
#include "ui/ControlName.h"
#include "ui/Dialogs.h"
#include "ui/modRegistry.h"
#include "model/Image.h"
#include "model/RunState.h"
#include "model/SystemBlock.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace corvane {

using sysdata::IsChecked;
using sysdata::WithoutTrailingBlanks;

// Nothing is written while controls are being filled at load. The step is named after the control
// whose signal ran the handler.
void frmSysData::Write(const std::function<void(SystemBlock&)>& change)
{
    if (state_.editorLoading)
        return;
    // One step for the control whose handler runs; the writes of handlers it
    // sets off join it.
    const EditScope step(state_, ControlName(sender()).toStdString());
    SystemBlock block(state_.image);
    change(block);
    Changed();
}

// The flag is cleared before writing, so a second loss of focus stores nothing.
void frmSysData::MB_File_LostFocus()
{
    // Only a name the user edited is stored: a box that merely had the focus
    // must leave the image, its checksum byte and the saved flag alone.
    if (!fileNameEdited_)
        return;
    fileNameEdited_ = false;
    const EditScope step(state_, ControlName(MB_File).toStdString());
    if (MB_File->text().trimmed().isEmpty())
        MB_File->setText(WithoutTrailingBlanks(QString::fromLatin1(kDefaultFileName.data(),
                                                                   static_cast<qsizetype>(kDefaultFileName.size()))));
    // leftJustified with truncation pads or cuts the name to kFileNameLength. With a length of 8,
    // "AB" becomes "AB" followed by six blanks, and a ten-letter name loses its last two.
    const QString padded = MB_File->text().leftJustified(static_cast<qsizetype>(kFileNameLength), QLatin1Char(' '),
                                                          true);
    SystemBlock(state_.image).SetFileName(padded.toLatin1().toStdString());
    Changed();
}

void frmSysData::cmbBand_Click(int position)
{
    // Choosing the band already in use asks nothing.
    if (state_.editorLoading || position == state_.bandIndex)
        return;
    const Answer answer = dialogs_.Ask(Message{
        QStringLiteral("Warning: Changing Frequency Band\r\nwill Reset All Frequency Data!\r\nProceed Anyway?"),
        QStringLiteral("Frequency Change"), Buttons::OkCancel, Icon::Critical, Answer::Ok});
    if (answer != Answer::Ok) {
        // Cancelling puts the list back on the current band.
        ShowCurrentBand();
        return;
    }
    const EditScope step(state_, ControlName(cmbBand).toStdString());
    SetBand(state_, position);
    const RecordBytes record = BandResetChannelRecord(position);
    // Every one of the kChannelSlots records is overwritten with the new band's reset record,
    // inside the same step as the band code.
    for (int k = 0; k < kChannelSlots; ++k)
        std::copy(record.begin(), record.end(), state_.image.begin() + static_cast<std::ptrdiff_t>(RecordOffset(k)));
    SystemBlock(state_.image).SetBandCode(Bands()[static_cast<std::size_t>(position)].code);
    Changed();
    modRegistry::SaveBand(position);
}

void frmSysData::cmbNumChans_Click(int position)
{
    // The count is read before the loading test, but nothing is written while loading.
    SystemBlock block(state_.image);
    const std::uint8_t count = SystemLists::ChannelCountValue(position);
    if (state_.editorLoading || count == block.ChannelCount())
        return;
    const EditScope step(state_, ControlName(cmbNumChans).toStdString());
    block.SetChannelCount(count);
    FillHomeList(count);
    // A home channel beyond the new count falls back to 1: going from 16 to 8 channels with home
    // 12 gives home 1. If moving cmbHome runs its handler, that write joins this step.
    if (block.ChannelCount() < block.HomeChannel())
        block.SetHomeChannel(1);
    cmbHome->setCurrentIndex(SystemLists::HomeChannelPosition(block.HomeChannel(), count));
    // Keeps the channel window's shown row count in step with the block.
    state_.channelCount = count;
    Changed();
}

void frmSysData::cmbTOT_Click(int position)
{
    Write([&](SystemBlock& block) { block.SetTimeOutTimer(SystemLists::TimeOutValue(position)); });
}

void frmSysData::cmbRevert_Click(int position)
{
    Write([&](SystemBlock& block) { block.SetRevertDelay(SystemLists::RevertValue(position)); });
}

void frmSysData::cmbSample_Click(int position)
{
    Write([&](SystemBlock& block) { block.SetSampleInterval(SystemLists::SampleValue(position)); });
}

void frmSysData::cmbHome_Click(int position)
{
    Write([&](SystemBlock& block) { block.SetHomeChannel(SystemLists::HomeChannelValue(position)); });
}

void frmSysData::cbPriority_Click()
{
    Write([&](SystemBlock& block) {
        const bool on = IsChecked(cbPriority);
        block.SetPrioritySampling(on);
        // The sample interval is usable only while priority sampling is on.
        cmbSample->setEnabled(on);
        lblSample->setEnabled(on);
    });
}

void frmSysData::cbLocalMic_Click()
{
    Write([&](SystemBlock& block) { block.SetLocalMicRepeat(IsChecked(cbLocalMic)); });
}

void frmSysData::cbP25BeaconAud_Click()
{
    Write([&](SystemBlock& block) { block.SetAudibleOvixP25(IsChecked(cbP25BeaconAud)); });
}

void frmSysData::chkFrontSw_Click()
{
    Write([&](SystemBlock& block) { block.SetFrontSwitch(IsChecked(chkFrontSw)); });
}

void frmSysData::optCOR_Click(int index)
{
    // Index 0 of each of these option pairs selects the high setting.
    Write([&](SystemBlock& block) { block.SetCorHigh(index == 0); });
}

void frmSysData::optOnAir_Click(int index)
{
    Write([&](SystemBlock& block) { block.SetOnAirHigh(index == 0); });
}

void frmSysData::optTxAud_Click(int index)
{
    Write([&](SystemBlock& block) { block.SetTxPreEmphasis(index == 0); });
}

void frmSysData::optRxAud_Click(int index)
{
    Write([&](SystemBlock& block) { block.SetRxDeEmphasis(index == 0); });
}

void frmSysData::optRadio_Click(int index)
{
    // Index 0 selects conventional, and any other index trunked.
    Write([&](SystemBlock& block) { block.SetRadio(index == 0 ? RadioType::Conventional : RadioType::Trunked); });
}

void frmSysData::optHome_Click(int index)
{
    Write([&](SystemBlock& block) {
        // The home channel list is usable only with power-up home chosen (index 1).
        block.SetPowerUpHome(index == 1);
        cmbHome->setEnabled(index == 1);
    });
}

void frmSysData::optEmgFormat_Click(int index)
{
    Write([&](SystemBlock& block) { block.SetEmergencyWithVoice(index == 1); });
}

void frmSysData::optPriFormat_Click(int index)
{
    Write([&](SystemBlock& block) {
        const bool ovix = index == 1;
        block.SetOvixPriority(ovix);
        // Unchecking runs the box's own handler, which clears its bit.
        if (!ovix)
            cbP25BeaconAud->setChecked(false);
        cbP25BeaconAud->setEnabled(ovix);
    });
}

void frmSysData::optEnablePol_Click(int index)
{
    Write([&](SystemBlock& block) { block.SetEnableActiveHigh(index == 0); });
}

void frmSysData::btnOK_Click()
{
    // The help topic is set through this local reference rather than the window's member, after
    // close() has run.
    RunState& state = state_;
    close();
    state.helpTopic = "~ABOUT";
}

}  // namespace corvane
