#include "frmChanData.h"

#include "ui/ControlName.h"
#include "ui/Dialogs.h"
#include "ui/EditKeys.h"
#include "ui/LoadingScope.h"
#include "ui/MaskedEdit.h"
#include "ui/modPublics.h"
#include "model/ChannelRecord.h"
#include "model/ChannelRules.h"
#include "model/CodeTables.h"
#include "model/Image.h"
#include "model/RunState.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPalette>
#include <QPushButton>
#include <QStringListModel>
#include <QTimer>

#include <algorithm>

namespace corvane {

namespace {

// Layout in twips: header line, first row, row pitch, control height.
constexpr int kHeaderTop = 0;
constexpr int kHeaderHeight = 465;
constexpr int kFirstRowTop = 480;
constexpr int kRowPitch = 360;
constexpr int kControlHeight = 315;
constexpr int kWindowBase = 1905;  // outer height without rows
constexpr int kOkBase = 785;       // OK button top without rows
constexpr int kClientWidth = 12340;

struct Column {
    int left;
    int width;
};
constexpr Column kNumColumn{120, 480};
constexpr Column kRxColumn{720, 1215};
constexpr Column kTxColumn{1980, 1215};
constexpr Column kTypeColumn{3240, 1215};
constexpr Column kRxCodeColumn{4560, 975};
constexpr Column kTxCodeColumn{5640, 975};
constexpr Column kLockColumn{6720, 975};
constexpr Column kKeyColumn{7800, 735};
constexpr Column kEncryptColumn{8600, 600};
constexpr Column kEmgColumn{9200, 600};
constexpr Column kNarrowColumn{9800, 540};
constexpr Column kCourtesyColumn{10340, 900};
constexpr Column kPwrColumn{11300, 875};
constexpr Column kOkButton{5560, 1215};
constexpr int kOkHeight = 375;

const QString kSameRx1Tx = QStringLiteral("RX1 and TX codes should not be the same!");
const QString kSameTxRx1 = QStringLiteral("TX and RX1 codes should not be the same!");
const QString kSameRxTx = QStringLiteral("RX and TX codes should not be the same!");
const QString kSameTxRx = QStringLiteral("TX and RX codes should not be the same!");

QString Q(std::string_view text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

template <std::size_t N>
QStringList ListOf(const std::array<std::string_view, N>& entries)
{
    QStringList out;
    for (std::string_view e : entries)
        out.append(Q(e));
    return out;
}

QStringList KeyEntries()
{
    QStringList out;
    for (int k = 1; k <= 16; ++k)
        out.append(QString::number(k).rightJustified(2, QLatin1Char(' ')));
    return out;
}

bool IsDigital(int type) { return type >= kNxdn; }

QString CodeMask(int type)
{
    switch (type) {
    case kNxdn: return QStringLiteral("999");
    case kDmr: return QStringLiteral("99");
    case kP25: return QStringLiteral("AAA");
    default: return {};
    }
}

// The system colours of the window: odd rows are shaded in the info
// background, a band behind the row and the row's entry boxes. The lists keep
// the system palette: in this toolkit a drawn list with a palette of its own
// leaves memory behind when it is destroyed, which would add up with every
// opening of the window (about 90 KB each time).
struct Shading {
    QPalette band;         // behind an odd row
    QPalette box;          // entry boxes of an odd row
    QPalette focusedCheck; // a check box with the focus
};

const Shading& SystemShading()
{
    static const Shading shading = [] {
        const QPalette system = QApplication::palette();
        const QColor info = system.color(QPalette::ToolTipBase);
        Shading s;
        s.band.setColor(QPalette::Window, info);
        s.box.setColor(QPalette::Base, info);
        s.focusedCheck.setColor(QPalette::Window, system.color(QPalette::Button));
        s.focusedCheck.setColor(QPalette::WindowText, system.color(QPalette::Highlight));
        return s;
    }();
    return shading;
}

}  // namespace

frmChanData::frmChanData(RunState& state, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), state_(state), dialogs_(dialogs)
{
    setObjectName(QStringLiteral("frmChanData"));
    setWindowTitle(QStringLiteral("Corvane  Channel Data"));
    BuildLists();
    BuildControls();
    ConnectHandlers();
    Form_Load();
    EditKeys::Install(*this);
}

void frmChanData::BuildLists()
{
    // Every row's lists show the same fixed entries: one model each, shared
    // by the 20 rows, opens the window quickly.
    auto model = [this](const QStringList& entries) { return new QStringListModel(entries, this); };
    lists_.types = model(ListOf(SignallingTypeNames()));
    lists_.power = model({QStringLiteral("LOW"), QStringLiteral("MID"), QStringLiteral("HIGH")});
    lists_.timeSlots = model({QStringLiteral("1"), QStringLiteral("2")});
    lists_.keys = model(KeyEntries());
    lists_.tones = model(ListOf(CtcssTones()));
    lists_.dcs = model(ListOf(DcsCodes()));
    lists_.analogueLock = model(ListOf(LockToneEntries(kCtcss)));
    lists_.digitalLock = model(ListOf(LockToneEntries(kNxdn)));
}

void frmChanData::BuildControls()
{
    // A header is centred over its column and may use the room up to the
    // middle of the gaps beside it; a text too long for that wraps at its
    // blanks. So neighbouring headers never run into each other.
    constexpr Column kHeaderColumns[] = {kNumColumn,    kRxColumn,      kTxColumn,     kTypeColumn,   kRxCodeColumn,
                                         kTxCodeColumn, kLockColumn,    kKeyColumn,    kEncryptColumn, kEmgColumn,
                                         kNarrowColumn, kCourtesyColumn, kPwrColumn};
    constexpr int kOuterRoom = 60;
    auto header = [&](const char* name, const QString& text, Column column) {
        const auto at = std::find_if(std::begin(kHeaderColumns), std::end(kHeaderColumns),
                                     [&](Column c) { return c.left == column.left; });
        const std::size_t i = static_cast<std::size_t>(at - std::begin(kHeaderColumns));
        auto right = [](Column c) { return c.left + c.width; };
        const int slotLeft = i == 0 ? column.left - kOuterRoom : (right(kHeaderColumns[i - 1]) + column.left) / 2;
        const int slotRight = i + 1 == std::size(kHeaderColumns) ? right(column) + kOuterRoom
                                                                 : (right(column) + kHeaderColumns[i + 1].left) / 2;
        auto* label = new QLabel(text, this);
        label->setObjectName(QLatin1String(name));
        label->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        label->setWordWrap(true);
        const int left = modPublics::TwipsToPixels(slotLeft, this);
        label->setGeometry(left, modPublics::TwipsToPixels(kHeaderTop, this),
                           modPublics::TwipsToPixels(slotRight, this) - left,
                           modPublics::TwipsToPixels(kHeaderHeight, this));
        return label;
    };
    header("lblChNum", QStringLiteral("Ch #"), kNumColumn);
    lblRxFreq = header("lblRxFreq", QStringLiteral("Rx Frequency"), kRxColumn);
    lblTxFreq = header("lblTxFreq", QStringLiteral("Tx Frequency"), kTxColumn);
    header("lblSquelch", QStringLiteral("Signaling Type"), kTypeColumn);
    header("lblRXCode", QStringLiteral("Rx Code"), kRxCodeColumn);
    header("lblTXCode", QStringLiteral("Tx Code"), kTxCodeColumn);
    header("lblLockTone", QStringLiteral("Lock Tone"), kLockColumn);
    header("lblKey", QStringLiteral("Encrypt Key"), kKeyColumn);
    header("lblEncrypt", QStringLiteral("Encry ption"), kEncryptColumn);
    header("lblEmg", QStringLiteral("EMG"), kEmgColumn);
    header("lblWide", QStringLiteral("NB"), kNarrowColumn);
    header("lblCourtesy", QStringLiteral("Courtesy Beep"), kCourtesyColumn);
    header("lblPwr", QStringLiteral("Tx Pwr"), kPwrColumn);

    for (int r = 0; r < kRows; ++r)
        BuildRow(r);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->installEventFilter(this);
    PlaceControls();
    SetTabOrder();
}

void frmChanData::BuildRow(int r)
{
    const QString n = QLatin1Char('_') + QString::number(r);
    auto named = [&](QWidget* control, const char* name) {
        control->setObjectName(QLatin1String(name) + n);
        rowOf_.insert(control, r);
        return control;
    };
    auto list = [&](const char* name) { return static_cast<QComboBox*>(named(new QComboBox(this), name)); };
    auto box = [&](const char* name, QChar prompt) {
        auto* edit = static_cast<MaskedEdit*>(named(new MaskedEdit(this), name));
        edit->SetPromptChar(prompt);
        return edit;
    };
    auto check = [&](const char* name) { return static_cast<QCheckBox*>(named(new QCheckBox(this), name)); };

    if (r % 2 == 1) {
        rowBand[r] = new QWidget(this);
        rowBand[r]->setObjectName(QStringLiteral("rowBand") + n);
        rowBand[r]->setAutoFillBackground(true);
        rowBand[r]->setPalette(SystemShading().band);
    }
    lblNum[r] = static_cast<QLabel*>(named(new QLabel(QString::number(r + 1), this), "lblNum"));
    lblNum[r]->setAlignment(Qt::AlignCenter);
    Label1[r] = static_cast<QLabel*>(named(new QLabel(QStringLiteral("Simplex"), this), "Label1"));
    Label1[r]->setAlignment(Qt::AlignCenter);
    mbRxChan[r] = box("mbRxChan", QLatin1Char(' '));
    mbRxChan[r]->SetMaskText(QStringLiteral("999.99999"));
    mbTxChan[r] = box("mbTxChan", QLatin1Char(' '));
    mbTxChan[r]->SetMaskText(QStringLiteral("999.99999"));
    cmbSquelch[r] = list("cmbSquelch");
    mskRX1Code[r] = box("mskRX1Code", QLatin1Char('_'));
    cmbRX1Code[r] = list("cmbRX1Code");
    mskTXCode[r] = box("mskTXCode", QLatin1Char('_'));
    cmbTXCode[r] = list("cmbTXCode");
    cmbTimeSlot[r] = list("cmbTimeSlot");
    cmbLockTone[r] = list("cmbLockTone");
    cmbKey[r] = list("cmbKey");
    cmbKey[r]->setModel(lists_.keys);
    cbEncrypt[r] = check("cbEncrypt");
    cbEmg[r] = check("cbEmg");
    cbNarrow[r] = check("cbNarrow");
    cbCourtesy[r] = check("cbCourtesy");
    cmbPwr[r] = list("cmbPwr");

    // Every focusable control: a click on it that a refused entry took back
    // is dropped.
    for (QWidget* control : {static_cast<QWidget*>(cmbTimeSlot[r]), static_cast<QWidget*>(cmbKey[r])})
        control->installEventFilter(this);
    // A screen reader announces each control by its channel and column.
    const QString channel = QStringLiteral("Channel %1 ").arg(r + 1);
    const std::pair<QWidget*, const char*> spoken[] = {
        {lblNum[r], "number"},         {mbRxChan[r], "RX frequency"},  {mbTxChan[r], "TX frequency"},
        {Label1[r], "simplex"},        {cmbSquelch[r], "signaling type"}, {mskRX1Code[r], "RX code"},
        {cmbRX1Code[r], "RX code"},    {mskTXCode[r], "TX code"},      {cmbTXCode[r], "TX code"},
        {cmbTimeSlot[r], "time slot"}, {cmbLockTone[r], "lock tone"},  {cmbKey[r], "encryption key"},
        {cbEncrypt[r], "encryption"},  {cbEmg[r], "emergency"},        {cbNarrow[r], "narrow band"},
        {cbCourtesy[r], "courtesy beep"}, {cmbPwr[r], "TX power"}};
    for (const auto& [control, column] : spoken) {
        control->setAccessibleName(channel + QLatin1String(column));
#ifdef Q_OS_UNIX
        // Here Qt names a drop-down list by its current entry and leaves the
        // label to a label relation, which these lists have no room for;
        // screen readers announce the description as well.
        if (qobject_cast<QComboBox*>(control))
            control->setAccessibleDescription(control->accessibleName());
#endif
    }

    SetHelpKey(mbRxChan[r], "~RX CHANNEL DATA");
    SetHelpKey(mbTxChan[r], "~TX CHANNEL DATA");
    SetHelpKey(cmbSquelch[r], "~SQUELCH TYPE");
    SetHelpKey(mskRX1Code[r], "~RX CODE");
    SetHelpKey(cmbRX1Code[r], "~RX CODE");
    SetHelpKey(mskTXCode[r], "~TX CODE");
    SetHelpKey(cmbTXCode[r], "~TX CODE");
    SetHelpKey(cmbLockTone[r], "~LOCK TONE");
    SetHelpKey(cbEncrypt[r], "~P25 ENCRYPTION");
    SetHelpKey(cbEmg[r], "~EMERGENCY");
    SetHelpKey(cbNarrow[r], "~NARROW BAND");
    SetHelpKey(cbCourtesy[r], "~COURTESY");
    SetHelpKey(cmbPwr[r], "~TX PWR");
}

void frmChanData::PlaceControls()
{
    auto tw = [this](int twips) { return modPublics::TwipsToPixels(twips, this); };
    const int height = tw(kControlHeight);
    for (int r = 0; r < kRows; ++r) {
        const int top = tw(kFirstRowTop + kRowPitch * r);
        auto place = [&](QWidget* control, Column column) {
            control->setGeometry(tw(column.left), top, tw(column.width), height);
        };
        // The band spans the row from the channel number to the power list.
        if (rowBand[r]) {
            const int bandTop = tw(kFirstRowTop + kRowPitch * r - (kRowPitch - kControlHeight) / 2);
            const int bandRight = tw(kPwrColumn.left + kPwrColumn.width + 60);
            rowBand[r]->setGeometry(tw(kNumColumn.left), bandTop, bandRight - tw(kNumColumn.left), tw(kRowPitch));
        }
        place(lblNum[r], kNumColumn);
        place(mbRxChan[r], kRxColumn);
        place(mbTxChan[r], kTxColumn);
        place(Label1[r], kTxColumn);
        place(cmbSquelch[r], kTypeColumn);
        place(mskRX1Code[r], kRxCodeColumn);
        place(cmbRX1Code[r], kRxCodeColumn);
        place(mskTXCode[r], kTxCodeColumn);
        place(cmbTXCode[r], kTxCodeColumn);
        place(cmbTimeSlot[r], kTxCodeColumn);
        place(cmbLockTone[r], kLockColumn);
        place(cmbKey[r], kKeyColumn);
        place(cmbPwr[r], kPwrColumn);
        // A check box is as wide as its indicator, centred under its header.
        const Column boxes[] = {kEncryptColumn, kEmgColumn, kNarrowColumn, kCourtesyColumn};
        QCheckBox* const checks[] = {cbEncrypt[r], cbEmg[r], cbNarrow[r], cbCourtesy[r]};
        for (std::size_t i = 0; i < std::size(checks); ++i) {
            const int side = checks[i]->sizeHint().width();
            checks[i]->setGeometry(tw(boxes[i].left) + (tw(boxes[i].width) - side) / 2, top, side, height);
        }
    }
}

void frmChanData::SetTabOrder()
{
    QWidget* previous = nullptr;
    for (int r = 0; r < kRows; ++r) {
        QWidget* const order[] = {mbRxChan[r],  mbTxChan[r],    cmbSquelch[r], mskRX1Code[r], cmbRX1Code[r],
                                  mskTXCode[r], cmbTXCode[r],   cmbTimeSlot[r], cmbLockTone[r], cmbKey[r],
                                  cbEncrypt[r], cbEmg[r],       cbNarrow[r],   cbCourtesy[r],  cmbPwr[r]};
        for (QWidget* control : order) {
            if (previous)
                setTabOrder(previous, control);
            previous = control;
        }
    }
    setTabOrder(previous, cmdOK);
}

void frmChanData::SetHelpKey(QWidget* control, const char* key)
{
    helpKeys_.insert(control, key);
    control->installEventFilter(this);
}

void frmChanData::ConnectHandlers()
{
    for (int r = 0; r < kRows; ++r) {
        connect(cmbSquelch[r], &QComboBox::activated, this, [this, r] { cmbSquelch_Click(r); });
        connect(cmbRX1Code[r], &QComboBox::activated, this, [this, r] { cmbRX1Code_Click(r); });
        connect(cmbTXCode[r], &QComboBox::activated, this, [this, r] { cmbTXCode_Click(r); });
        connect(cmbLockTone[r], &QComboBox::activated, this, [this, r] { cmbLockTone_Click(r); });
        connect(cmbPwr[r], &QComboBox::activated, this, [this, r] { cmbPwr_Click(r); });
        connect(cmbTimeSlot[r], &QComboBox::activated, this, [this, r] { cmbTimeSlot_Click(r); });
        connect(cmbKey[r], &QComboBox::activated, this, [this, r] { cmbKey_Click(r); });
        // Check boxes react to every change of state: the narrow-band rule
        // checks its box and relies on the box's own handler to store it.
        connect(cbEncrypt[r], &QCheckBox::toggled, this, [this, r] { cbEncrypt_Click(r); });
        connect(cbEmg[r], &QCheckBox::toggled, this, [this, r] { cbEmg_Click(r); });
        connect(cbNarrow[r], &QCheckBox::toggled, this, [this, r] { cbNarrow_Click(r); });
        connect(cbCourtesy[r], &QCheckBox::toggled, this, [this, r] { cbCourtesy_Click(r); });
    }
    connect(cmdOK, &QPushButton::clicked, this, &frmChanData::cmdOK_Click);
}

QSize frmChanData::sizeHint() const
{
    const int rows = std::clamp(state_.channelCount, 0, kRows);
    int height = modPublics::TwipsToPixels(rows * kRowPitch + kWindowBase, this);
    if (const auto* frame = qobject_cast<const QMdiSubWindow*>(parentWidget())) {
        const QMargins margins = frame->contentsMargins();
        height -= margins.top() + margins.bottom();
    }
    return {modPublics::TwipsToPixels(kClientWidth, this), height};
}

void frmChanData::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (shown_)
        return;
    shown_ = true;
    if (const auto* frame = qobject_cast<const QMdiSubWindow*>(parentWidget()); frame && frame->mdiArea())
        modPublics::CloseChildWindows(*frame->mdiArea(), QStringLiteral("ChanData"));
}

void frmChanData::Form_Load()
{
    const int rows = std::clamp(state_.channelCount, 0, kRows);
    const int okTop = modPublics::TwipsToPixels(rows * kRowPitch + kOkBase, this);
    cmdOK->setGeometry(modPublics::TwipsToPixels(kOkButton.left, this), okTop,
                       modPublics::TwipsToPixels(kOkButton.width, this), modPublics::TwipsToPixels(kOkHeight, this));
    resize(sizeHint());

    LoadingScope loading(state_.editorLoading);
    const bool simplex = state_.bandIndex == 4;
    lblTxFreq->setVisible(!simplex);
    lblRxFreq->setText(simplex ? QStringLiteral("Frequency") : QStringLiteral("Rx Frequency"));
    for (int r = 0; r < kRows; ++r)
        LoadRow(r);
    for (int r = rows; r < kRows; ++r) {
        if (rowBand[r])
            rowBand[r]->hide();
        for (QWidget* control : std::initializer_list<QWidget*>{
                 Label1[r], lblNum[r], mbRxChan[r], mbTxChan[r], cmbSquelch[r], cmbRX1Code[r], cmbTXCode[r],
                 mskRX1Code[r], mskTXCode[r], cmbTimeSlot[r], cmbLockTone[r], cmbKey[r], cbEncrypt[r], cbEmg[r],
                 cbNarrow[r], cbCourtesy[r], cmbPwr[r]})
            control->hide();
    }
    if (rows > 0)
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

void frmChanData::LoadRow(int r)
{
    const ChannelRecord record(state_.image, r);
    mbRxChan[r]->SetText(QString::fromStdString(record.RxFrequency()));
    mbTxChan[r]->SetText(QString::fromStdString(record.TxFrequency()));

    const bool simplex = state_.bandIndex == 4;
    mbTxChan[r]->setVisible(!simplex);
    Label1[r]->setVisible(simplex);
    mbRxChan[r]->setAccessibleName(QStringLiteral("Channel %1 %2").arg(r + 1).arg(simplex ? "frequency" : "RX frequency"));

    cmbSquelch[r]->setModel(lists_.types);
    cmbPwr[r]->setModel(lists_.power);
    cmbTimeSlot[r]->setModel(lists_.timeSlots);

    const int type = record.SignallingType();
    cmbSquelch[r]->setCurrentIndex(type);
    FillCodeLists(r, type);
    ApplyTypeStates(r, type);

    const QString rxCode = QString::fromStdString(record.RxCode(type));
    const QString txCode = QString::fromStdString(record.TxCode(type));
    if (IsDigital(type)) {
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
    cmbTimeSlot[r]->setCurrentIndex(record.TimeSlot());
    cmbKey[r]->setCurrentIndex(record.Key() - 1);

    cbEncrypt[r]->setChecked(record.Encryption());
    cbEmg[r]->setChecked(record.Emergency());
    cbNarrow[r]->setChecked(record.Narrow());
    cbCourtesy[r]->setChecked(record.Courtesy());
    ShowKeyState(r);
    ShadeRow(r);
}

void frmChanData::ApplyTypeStates(int r, int type)
{
    const bool analogue = !IsDigital(type);
    cmbRX1Code[r]->setVisible(analogue);
    cmbTXCode[r]->setVisible(analogue);
    if (analogue)
        cmbTXCode[r]->setEnabled(true);
    mskRX1Code[r]->setVisible(!analogue);
    mskRX1Code[r]->setEnabled(type != kDmr);
    mskTXCode[r]->setVisible(type == kNxdn || type == kP25);
    if (!analogue) {
        mskTXCode[r]->setEnabled(type != kDmr);
        mskRX1Code[r]->SetMaskText(CodeMask(type));
        mskTXCode[r]->SetMaskText(CodeMask(type));
    }
    cmbTimeSlot[r]->setVisible(type == kDmr);
    cmbTimeSlot[r]->setEnabled(type == kDmr);
    cbNarrow[r]->setEnabled(type == kNxdn);
    cbEncrypt[r]->setEnabled(!analogue);
    cbEmg[r]->setEnabled(!analogue);
    ShowKeyState(r);
}

void frmChanData::FillCodeLists(int r, int type)
{
    QStringListModel* entries = nullptr;
    if (type == kCtcss)
        entries = lists_.tones;
    else if (type == kDcs)
        entries = lists_.dcs;
    else
        return;
    cmbRX1Code[r]->setModel(entries);
    cmbTXCode[r]->setModel(entries);
}

void frmChanData::FillLockTones(int r, int type)
{
    cmbLockTone[r]->setModel(IsDigital(type) ? lists_.digitalLock : lists_.analogueLock);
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

void frmChanData::ShadeRow(int r)
{
    if (r % 2 == 0)
        return;
    for (MaskedEdit* box : {mbRxChan[r], mbTxChan[r], mskRX1Code[r], mskTXCode[r]})
        box->setPalette(SystemShading().box);
}

// The key list is usable only while the channel is digital and encrypted;
// otherwise it shows greyed.
void frmChanData::ShowKeyState(int r)
{
    cmbKey[r]->setEnabled(IsDigital(SelectedType(r)) && cbEncrypt[r]->isChecked());
}

void frmChanData::ShowFocusCue(QCheckBox* box, bool focused)
{
    box->setPalette(focused ? SystemShading().focusedCheck : QPalette());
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
}

// ---- Leaving a box ----------------------------------------------------------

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
            if (!box->isModified() || EntryAccepted(r, box))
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
    return !IsDigital(type) || ChannelRules::CodeAccepted(type, text);
}

void frmChanData::StorePendingEntry()
{
    if (QWidget* current = CheckedFocus())
        LeaveCheck(current, true);
}

bool frmChanData::eventFilter(QObject* watched, QEvent* event)
{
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
    case QEvent::FocusIn:
        if (auto* box = qobject_cast<QCheckBox*>(control))
            ShowFocusCue(box, true);
        if (const auto key = helpKeys_.constFind(watched); key != helpKeys_.cend())
            state_.helpTopic = key.value();
        break;
    case QEvent::FocusOut: {
        if (auto* box = qobject_cast<QCheckBox*>(control))
            ShowFocusCue(box, false);
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // A message box, a menu or another program taking the focus leaves
        // it where it is as far as the window is concerned.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            break;
        if (quiet_ || closing_ || !rowOf_.contains(watched))
            break;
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
                          Q(ChannelRules::kRangeTitle));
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
                          Q(ChannelRules::kRangeTitle));
        if (rule == ChannelRules::NarrowRule::WidebandWarning) {
            dialogs_.Tell(Q(ChannelRules::kWidebandWarning), Q(ChannelRules::kWidebandTitle));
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
    if (!box->isModified() || !IsDigital(type))
        return true;
    const QString text = box->text();
    if (!ChannelRules::CodeAccepted(type, text.toStdString())) {
        if (!silent)
            dialogs_.Tell(Q(ChannelRules::CodeRefusedMessage(type)), kAppTitle, Icon::Critical);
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

// ---- Change handlers ----------------------------------------------------------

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
    if (IsDigital(type)) {
        const ChannelRules::CodeDefaults defaults = ChannelRules::DefaultCodes(type);
        // The defaults count as entries of the user's: they reach the record
        // when the box is left, when the window closes or on OK.
        mskRX1Code[r]->SetText(Q(defaults.rx));
        mskTXCode[r]->SetText(Q(defaults.tx));
        mskRX1Code[r]->setModified(true);
        mskTXCode[r]->setModified(true);
    } else {
        cmbRX1Code[r]->setCurrentIndex(0);
        cmbRX1Code_Click(r);
        cmbTXCode[r]->setCurrentIndex(2);
        cmbTXCode_Click(r);
    }
    cmbLockTone[r]->setCurrentIndex(0);
    cmbLockTone_Click(r);
}

void frmChanData::cmbRX1Code_Click(int r)
{
    Write(r, [&](ChannelRecord& record) {
        const int type = SelectedType(r);
        if (!IsDigital(type))
            record.SetRxCode(type, cmbRX1Code[r]->currentText().toStdString());
    });
}

void frmChanData::cmbTXCode_Click(int r)
{
    Write(r, [&](ChannelRecord& record) {
        const int type = SelectedType(r);
        if (!IsDigital(type))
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

// ---- Ways out -------------------------------------------------------------------

void frmChanData::cmdOK_Click()
{
    if (!CheckEditedBoxes())
        return;
    state_.helpTopic = "~ABOUT";
    for (int r = 0; r < kRows; ++r) {
        const int type = SelectedType(r);
        if (!IsDigital(type))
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
