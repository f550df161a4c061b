// The channel window: one row of controls per channel record of the image.
// Every change is written into the image at once; OK writes the digital codes
// of all 20 rows from their code boxes and closes the window.
//
// The window is built from the column and signalling type descriptions of
// the model, in five parts:
//   ChanDataLayout.cpp    headers, rows, placement, tab order, shading
//   frmChanData.cpp       loading the rows and the per-type control states
//   ChanDataLeave.cpp     the checks when the focus leaves a box
//   ChanDataHandlers.cpp  the change handlers and the ways out
//   ChanDataRows.cpp      selecting rows; copy, paste and fill down
//
// Rows are selected by a click on their number (Shift+click for a range,
// Ctrl+click to add, Ctrl+A on a number for all rows shown). With rows
// selected, Ctrl+C and Ctrl+V on a number or a list copy and paste whole
// rows, and the fill-down key writes the focused column of the first
// selected row into the others; in a text box the keys keep their meaning.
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

#include "model/ChannelColumns.h"

#include "model/Image.h"

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>
#include <span>
#include <utility>
#include <string_view>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QStringListModel;

namespace corvane {

class ChannelRecord;
class Dialogs;
class FocusHelp;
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

    // The selected rows shown, from 0, in order.
    QList<int> SelectedRows() const;
    // The selected rows onto the clipboard as a spreadsheet takes them; rows
    // from the clipboard onto them; the focused column of the first into the
    // others. Each checks an edited box first, and a paste or fill is one
    // step or, refused, a message naming every refused cell and no change.
    // False when there is no selection to act on.
    bool CopyRows();
    bool PasteRows();
    bool FillDown();
    // Ctrl+Shift+D: Ctrl+D is the main window's Receive.
    static QKeySequence FillDownKey();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Layout.
    const QStringList& Texts(std::span<const std::string_view> entries);
    // Puts the entries into a list.
    void Fill(QComboBox* list, std::span<const std::string_view> entries);
    void BuildHeaders();
    // A row's controls, but for those made on demand.
    void BuildRow(int r);
    // The controls a row makes only once its signalling type or the band
    // needs them: a row shows one of its pairs of code box and code list,
    // a time slot only as a DMR row and its "Simplex" only in the 764-870 MHz
    // band. Made once, a control stays, hidden when not needed.
    static bool MadeOnDemand(ChannelControl control);
    // Row r's control, made now if it was not there.
    QWidget* Need(int r, ChannelControl control);
    QWidget* MakeControl(int r, std::size_t c);
    // The row's pointers by column, from its controls.
    void RememberRow(int r);
    void PlaceBand(int r);
    void PlaceControl(int r, std::size_t c);
    // The control that Tab leaves for row r's control of column c.
    QWidget* PreviousInTabOrder(int r, std::size_t c) const;
    void SetTabOrder();
    // The window's height and the OK button's place for the channel count.
    void SizeToRows();
    QWidget* At(int r, ChannelControl control) const { return controls_[r][static_cast<std::size_t>(control)]; }

    // Loading and the per-type control states.
    void Form_Load();
    // The first frequency box, or OK when no row is shown.
    void FocusFirst();
    void ShowSimplex();
    void LoadRow(int r);
    void ApplyTypeStates(int r, int type);
    void FillCodeLists(int r, int type);
    void FillLockTones(int r, int type);
    int FindRXCode(int r, const QString& code) const;
    int FindTXCode(int r, const QString& code) const;
    int SelectedType(int r) const;
    void ShowKeyState(int r);

    // Leaving a box. `silent`: the window is closing, so no message, and an
    // edited entry is stored only when the check would accept it. False when
    // the entry is refused.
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

    // Selecting rows, and the keys that act on them.
    void SelectRow(int r, Qt::KeyboardModifiers modifiers);
    void SelectAllRows();
    void ShowSelection();
    // True when the event was a row command's and is done.
    bool RowEvent(QObject* watched, QEvent* event);
    // Checks and stores the entry of the focused box before a row command;
    // false when it was refused (its message shown).
    bool StoreEditedBox();
    // The field of a row's control in the export's order; -1 when none.
    int FieldOrderOf(const QWidget* control) const;
    // The image with a paste or fill in it, as one step, and shown.
    void Store(const Image& image, const QString& label);

    // Change handlers. A handler's write into record r: nothing while the
    // editor is loading; otherwise the image is no longer saved.
    void ConnectHandlers();
    void ConnectHandler(int r, ChannelControl control);
    void Write(int r, const std::function<void(ChannelRecord&)>& change);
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
    FocusHelp* focus_;

    // Every row's controls by column, and the same by name; null where a
    // control made on demand is not made yet.
    std::array<std::array<QWidget*, kChannelControls>, kRows> controls_{};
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
    // The column headers, by column; null where a column shares its place's.
    std::array<QLabel*, kChannelControls> headers_{};
    // Left and width of each column in pixels, each row's top, a control's
    // height and a check box's width.
    std::array<std::pair<int, int>, kChannelControls> columnPixels_{};
    std::array<int, kRows> rowTops_{};
    int controlHeight_ = 0;
    int checkSide_ = 0;
    QLabel* lblRxFreq = nullptr;
    QLabel* lblTxFreq = nullptr;
    QPushButton* cmdOK = nullptr;

    // The entries of the rows' lists as texts, and the models the long lists
    // share, by the entries they show.
    QStringList typeNames_;
    QHash<const void*, QStringList> texts_;
    QHash<const void*, QStringListModel*> models_;

    // The row of every per-row control.
    QHash<const QObject*, int> rowOf_;
    // The control a refused entry's click was aimed at: its press is dropped.
    QPointer<QWidget> refusedClick_;
    // Set while a refused entry takes the focus back, and once closing has
    // started: focus changes then run no check.
    bool quiet_ = false;
    bool closing_ = false;
    bool shown_ = false;
    // Set once the window's controls are built, with their tab order and
    // filters: a control made on demand then joins them itself.
    bool built_ = false;
    QObject* editKeys_ = nullptr;
    std::array<bool, kRows> selected_{};
    int anchor_ = 0;  // the row a Shift+click range starts from
};

}  // namespace corvane
