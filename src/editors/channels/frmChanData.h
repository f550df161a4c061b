// The channel window: one row of controls per channel record of the image.
// Every change is written into the image at once; OK writes the digital codes
// of all 20 rows from their code boxes and closes the window.
//
// Leaving a frequency or code box whose text was edited (Tab, a click on
// another control, OK) checks the entry: a refused one shows its message and
// takes the focus back, and the click that tried to leave goes nowhere. A
// message box taking the focus is no leaving, so it never starts the check
// again. The program taking the focus away stores an acceptable entry without
// a message and puts the record's value back into a refused one. OK checks
// every edited box before it stores anything. Closing the window any other way
// shows no message: an edited entry the check would accept is stored, a
// refused one dropped.
#pragma once

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QStringListModel;

namespace corvane {

class ChannelRecord;
class Dialogs;
class MaskedEdit;
struct RunState;

class frmChanData : public QWidget {
    Q_OBJECT

public:
    static constexpr int kRows = 20;

    // Builds the controls and loads them from the image. Placing the window is
    // the business of whoever shows it as a child window.
    frmChanData(RunState& state, Dialogs& dialogs, QWidget* parent = nullptr);

    // Outer height n x 360 + 1905 twips for n channels, frame included when
    // the window sits in a child-window frame.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // Shows the image again after it changed under the open window (an undo),
    // the focus staying where it was.
    void Reload();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildLists();
    void BuildControls();
    void BuildRow(int r);
    void PlaceControls();
    void SetTabOrder();
    void ConnectHandlers();
    void SetHelpKey(QWidget* control, const char* key);
    void Form_Load();
    void LoadRow(int r);

    // The row's controls for a signalling type (shown, hidden, on, off).
    void ApplyTypeStates(int r, int type);
    void FillCodeLists(int r, int type);
    void FillLockTones(int r, int type);
    int FindRXCode(int r, const QString& code) const;
    int FindTXCode(int r, const QString& code) const;
    int SelectedType(int r) const;
    void ShadeRow(int r);
    void ShowKeyState(int r);
    void ShowFocusCue(QCheckBox* box, bool focused);

    // A change handler's write into record r: nothing while the editor is
    // loading; otherwise the image is no longer saved.
    void Write(int r, const std::function<void(ChannelRecord&)>& change);

    // The check of a control the focus is leaving. `silent`: the window is
    // closing, so no message, and an edited entry is stored only when the
    // check would accept it. False when the entry is refused.
    bool LeaveCheck(QWidget* control, bool silent);
    // The control with the focus, when it is one that checks on leaving.
    QWidget* CheckedFocus() const;
    // Puts the record's value back into a frequency or code box.
    void ReloadBox(QWidget* control);
    // The checks OK runs first: the focused box, then every other edited box;
    // false at the first refused one, which has the focus and whose message
    // was shown.
    bool CheckEditedBoxes();
    // Whether the check of an edited frequency or code box would accept it.
    bool EntryAccepted(int r, const MaskedEdit* box) const;
    void StorePendingEntry();

    bool mbRxChan_Validate(int r, bool silent);
    bool mbTxChan_Validate(int r, bool silent);
    bool mskRX1Code_Validate(int r, bool silent);
    bool mskTXCode_Validate(int r, bool silent);
    // The check of either code box, RX or TX.
    bool CodeBox_Validate(int r, bool silent, bool rx);
    void cmbRX1Code_Validate(int r);
    void cmbTXCode_Validate(int r);
    void cmbSquelch_Click(int r);
    void cmbRX1Code_Click(int r);
    void cmbTXCode_Click(int r);
    void cmbLockTone_Click(int r);
    void cmbPwr_Click(int r);
    void cmbTimeSlot_Click(int r);
    void cmbKey_Click(int r);
    void cbEncrypt_Click(int r);
    void cbEmg_Click(int r);
    void cbNarrow_Click(int r);
    void cbCourtesy_Click(int r);
    void cmdOK_Click();

    RunState& state_;
    Dialogs& dialogs_;

    std::array<QWidget*, kRows> rowBand{};  // odd rows only
    std::array<QLabel*, kRows> lblNum{};
    std::array<QLabel*, kRows> Label1{};
    std::array<MaskedEdit*, kRows> mbRxChan{};
    std::array<MaskedEdit*, kRows> mbTxChan{};
    std::array<QComboBox*, kRows> cmbSquelch{};
    std::array<MaskedEdit*, kRows> mskRX1Code{};
    std::array<QComboBox*, kRows> cmbRX1Code{};
    std::array<MaskedEdit*, kRows> mskTXCode{};
    std::array<QComboBox*, kRows> cmbTXCode{};
    std::array<QComboBox*, kRows> cmbTimeSlot{};
    std::array<QComboBox*, kRows> cmbLockTone{};
    std::array<QComboBox*, kRows> cmbKey{};
    std::array<QCheckBox*, kRows> cbEncrypt{};
    std::array<QCheckBox*, kRows> cbEmg{};
    std::array<QCheckBox*, kRows> cbNarrow{};
    std::array<QCheckBox*, kRows> cbCourtesy{};
    std::array<QComboBox*, kRows> cmbPwr{};
    QLabel* lblRxFreq = nullptr;
    QLabel* lblTxFreq = nullptr;
    QPushButton* cmdOK = nullptr;

    // The fixed entries of the rows' lists.
    struct Lists {
        QStringListModel* types = nullptr;
        QStringListModel* power = nullptr;
        QStringListModel* timeSlots = nullptr;
        QStringListModel* keys = nullptr;
        QStringListModel* tones = nullptr;
        QStringListModel* dcs = nullptr;
        QStringListModel* analogueLock = nullptr;
        QStringListModel* digitalLock = nullptr;
    } lists_;

    // Help topic key of each control that has one, set when it gets the focus.
    QHash<const QObject*, std::string> helpKeys_;
    // The row of every per-row control.
    QHash<const QObject*, int> rowOf_;
    // The control a refused entry's click was aimed at: its press is dropped.
    QPointer<QWidget> refusedClick_;
    // Set while a refused entry takes the focus back, and once closing has
    // started: focus changes then run no check.
    bool quiet_ = false;
    bool closing_ = false;
    bool shown_ = false;
};

}  // namespace corvane
