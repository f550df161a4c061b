// The Common Data window: opening, loading the system block into the
// controls, and what every change does to the image.
#include "frmSysData.h"

#include "SysDataParts.h"
#include "ui/EditKeys.h"
#include "ui/FocusHelp.h"
#include "ui/LoadingScope.h"
#include "model/Image.h"
#include "model/RunState.h"
#include "model/SystemBlock.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace corvane {

using sysdata::IsChecked;
using sysdata::ToQt;
using sysdata::WithoutTrailingBlanks;

frmSysData::frmSysData(RunState& state, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), state_(state), dialogs_(dialogs), focus_(new FocusHelp(state.helpTopic, this))
{
    setObjectName(QStringLiteral("frmSysData"));
    setWindowTitle(QStringLiteral("Common Data"));
    BuildControls();
    ConnectHandlers();
    Form_Load();
    EditKeys::Install(*this);
}

void frmSysData::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (shown_)
        return;
    shown_ = true;
    // The window opens with the focus on "Accept Changes": merely opening and
    // closing it must not store the file name, and the help topic stays
    // "~ABOUT". Given while the window was hidden, the focus would have it
    // drawn twice as it first shows.
    btnOK->setFocus();
}

bool frmSysData::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && watched == MB_File
        && FocusHelp::Leaves(*static_cast<QFocusEvent*>(event)))
        MB_File_LostFocus();
    return QWidget::eventFilter(watched, event);
}

void frmSysData::SelectOption(QButtonGroup* group, bool firstOption)
{
    group->button(firstOption ? 0 : 1)->setChecked(true);
}

void frmSysData::ShowCurrentBand()
{
    cmbBand->setCurrentIndex(state_.bandIndex >= 0 && state_.bandIndex < kBandCount ? state_.bandIndex : -1);
}

void frmSysData::FillHomeList(int channelCount)
{
    cmbHome->clear();
    cmbHome->addItems(ToQt(SystemLists::HomeChannelEntries(channelCount)));
}

void frmSysData::Form_Load()
{
    LoadingScope loading(state_.editorLoading);
    const SystemBlock block(state_.image);

    MB_File->setText(WithoutTrailingBlanks(QString::fromLatin1(block.FileName())));

    const std::optional<std::string> firmware = block.FirmwareText();
    lblFirmware->setText(firmware ? QString::fromStdString(*firmware) : QString());
    lblFirmware->setVisible(firmware.has_value());

    ShowCurrentBand();

    SelectOption(optCOR, block.CorHigh());

    // The third radio type has no option: neither is chosen, and its bits stay
    // as they are until the user picks one.
    if (block.Radio() == RadioType::Third) {
        optRadio->setExclusive(false);
        for (QAbstractButton* option : optRadio->buttons())
            option->setChecked(false);
        optRadio->setExclusive(true);
    } else {
        SelectOption(optRadio, block.Radio() == RadioType::Conventional);
    }

    SelectOption(optHome, !block.PowerUpHome());
    cmbHome->setEnabled(block.PowerUpHome());

    cmbRevert->setCurrentIndex(SystemLists::RevertPosition(block.RevertDelay()));

    SelectOption(optOnAir, block.OnAirHigh());
    SelectOption(optTxAud, block.TxPreEmphasis());
    SelectOption(optRxAud, block.RxDeEmphasis());
    SelectOption(optEmgFormat, !block.EmergencyWithVoice());
    SelectOption(optEnablePol, block.EnableActiveHigh());
    SelectOption(optPriFormat, !block.OvixPriority());

    cbP25BeaconAud->setEnabled(block.OvixPriority());
    cbP25BeaconAud->setChecked(block.AudibleOvixP25());

    chkFrontSw->setChecked(block.FrontSwitch());
    cbLocalMic->setChecked(block.LocalMicRepeat());
    cbPriority->setChecked(block.PrioritySampling());

    cmbSample->setCurrentIndex(SystemLists::SamplePosition(block.SampleInterval()));
    cmbSample->setEnabled(IsChecked(cbPriority));
    lblSample->setEnabled(IsChecked(cbPriority));

    cmbTOT->setCurrentIndex(SystemLists::TimeOutPosition(block.TimeOutTimer()));

    cmbNumChans->setCurrentIndex(SystemLists::ChannelCountPosition(block.ChannelCount()));

    FillHomeList(block.ChannelCount());
    cmbHome->setCurrentIndex(SystemLists::HomeChannelPosition(block.HomeChannel(), block.ChannelCount()));
}

void frmSysData::Reload()
{
    // A name being typed gives way to the one in the image.
    fileNameEdited_ = false;
    Form_Load();
}

void frmSysData::Changed()
{
    state_.saved = false;
    state_.image[kChecksumIndex] = ImageChecksum(state_.image);
    NotifyChanged(state_);
}

}  // namespace corvane
