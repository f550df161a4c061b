// The "Common Data" child window: edits the system block of the configuration
// image. Every change is written into the image at once; there is no buffer and
// no cancel, so "Accept Changes" only closes the window.
#pragma once

#include <QWidget>

#include <functional>
#include <string>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace corvane {

class Dialogs;
class FocusHelp;
class SystemBlock;
struct RunState;

class frmSysData : public QWidget {
    Q_OBJECT

public:
    // Builds the controls and loads them from the image. Placing the window is
    // the business of whoever shows it as a child window.
    frmSysData(RunState& state, Dialogs& dialogs, QWidget* parent = nullptr);

    // Shows the image again after it changed under the open window (an undo),
    // the focus staying where it was.
    void Reload();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    QGroupBox* BuildOptionGroup(const QString& name, const QString& title, const QStringList& options,
                                QButtonGroup*& group);
    void ConnectHandlers();
    void SetHelpKey(QWidget* control, const char* key);
    void Form_Load();
    void SelectOption(QButtonGroup* group, bool firstOption);
    void FillHomeList(int channelCount);
    // The band index decides the shown band, not byte 2.
    void ShowCurrentBand();
    // Common end of every change handler: the image is no longer saved and its
    // checksum follows the change at once.
    void Changed();
    // A change handler's write: nothing while the editor is loading, then the
    // common end.
    void Write(const std::function<void(SystemBlock&)>& change);

    void MB_File_LostFocus();
    void cmbBand_Click(int position);
    void cmbNumChans_Click(int position);
    void cmbTOT_Click(int position);
    void cmbRevert_Click(int position);
    void cmbSample_Click(int position);
    void cmbHome_Click(int position);
    void cbPriority_Click();
    void cbLocalMic_Click();
    void cbP25BeaconAud_Click();
    void chkFrontSw_Click();
    void optCOR_Click(int index);
    void optOnAir_Click(int index);
    void optTxAud_Click(int index);
    void optRxAud_Click(int index);
    void optRadio_Click(int index);
    void optHome_Click(int index);
    void optEmgFormat_Click(int index);
    void optPriFormat_Click(int index);
    void optEnablePol_Click(int index);
    void btnOK_Click();

    RunState& state_;
    Dialogs& dialogs_;

    QLineEdit* MB_File = nullptr;
    QLabel* lblFirmware = nullptr;
    QComboBox* cmbBand = nullptr;
    QComboBox* cmbNumChans = nullptr;
    QComboBox* cmbTOT = nullptr;
    QComboBox* cmbRevert = nullptr;
    QCheckBox* cbPriority = nullptr;
    QLabel* lblSample = nullptr;
    QComboBox* cmbSample = nullptr;
    QCheckBox* cbLocalMic = nullptr;
    QCheckBox* cbP25BeaconAud = nullptr;
    QCheckBox* chkFrontSw = nullptr;
    QComboBox* cmbHome = nullptr;
    QButtonGroup* optCOR = nullptr;
    QButtonGroup* optOnAir = nullptr;
    QButtonGroup* optTxAud = nullptr;
    QButtonGroup* optRxAud = nullptr;
    QButtonGroup* optRadio = nullptr;
    QButtonGroup* optHome = nullptr;
    QButtonGroup* optEmgFormat = nullptr;
    QButtonGroup* optPriFormat = nullptr;
    QButtonGroup* optEnablePol = nullptr;
    QPushButton* btnOK = nullptr;

    // The help topic keys and the check boxes' focus cue.
    FocusHelp* focus_;
    // The user typed into the file name box since it was last stored.
    bool fileNameEdited_ = false;
    bool shown_ = false;
};

}  // namespace corvane
