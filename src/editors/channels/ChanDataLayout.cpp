// The channel window's layout, built from the column descriptions: the
// headers, the rows of controls with their names, accessible names and help
// keys, their places, the tab order and the shading of odd rows.
#include "frmChanData.h"

#include "ChanDataParts.h"
#include "ui/FocusHelp.h"
#include "ui/MaskedEdit.h"
#include "ui/PictureStyle.h"
#include "ui/WheelGuard.h"
#include "ui/modPublics.h"
#include "model/ChannelRecord.h"
#include "model/RunState.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPalette>
#include <QPushButton>
#include <QStringListModel>

#include <algorithm>

namespace corvane {

using chandata::Q;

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
constexpr int kOkLeft = 5560;
constexpr int kOkWidth = 1215;
constexpr int kOkHeight = 375;
// Room beside the outermost headers, and beyond the last column of a shaded row.
constexpr int kOuterRoom = 60;

const QString kFrequencyMask = QStringLiteral("999.99999");

// The system colours of the window: odd rows are shaded in the info
// background, a band behind the row and the row's entry boxes. The lists keep
// the system palette: in this toolkit a drawn list with a palette of its own
// leaves memory behind when it is destroyed, which would add up with every
// opening of the window (about 90 KB each time).
struct Shading {
    QPalette band;  // behind an odd row
    QPalette box;   // entry boxes of an odd row
};

const Shading& SystemShading()
{
    static const Shading shading = [] {
        const QColor info = QApplication::palette().color(QPalette::ToolTipBase);
        Shading s;
        s.band.setColor(QPalette::Window, info);
        s.box.setColor(QPalette::Base, info);
        return s;
    }();
    return shading;
}

int Right(const ChannelColumn& column) { return column.left + column.width; }

}  // namespace

bool frmChanData::MadeOnDemand(ChannelControl control)
{
    using C = ChannelControl;
    return control == C::Label1 || control == C::mskRX1Code || control == C::cmbRX1Code ||
           control == C::mskTXCode || control == C::cmbTXCode || control == C::cmbTimeSlot;
}

int chandata::ShownRows(int channelCount) { return std::clamp(channelCount, 0, frmChanData::kRows); }

const QStringList& frmChanData::Texts(std::span<const std::string_view> entries)
{
    QStringList& texts = texts_[entries.data()];
    if (texts.isEmpty()) {
        for (std::string_view entry : entries)
            texts.append(Q(entry));
    }
    return texts;
}

void frmChanData::Fill(QComboBox* list, std::span<const std::string_view> entries)
{
    // A list's own model takes its entries more quickly than the list
    // switches to another model (up to the 16 keys), but holds them in more
    // memory; the long code lists share one model each.
    constexpr std::size_t kLongList = 20;
    if (entries.size() < kLongList) {
        list->clear();
        list->addItems(Texts(entries));
        return;
    }
    QStringListModel*& model = models_[entries.data()];
    if (!model)
        model = new QStringListModel(Texts(entries), this);
    list->setModel(model);
}

void frmChanData::BuildHeaders()
{
    // A header is centred over its column and may use the room up to the
    // middle of the gaps beside it; a text too long for that wraps at its
    // blanks. So neighbouring headers never run into each other.
    std::vector<const ChannelColumn*> headed;
    for (const ChannelColumn& column : ChannelColumns()) {
        if (!column.headerName.empty())
            headed.push_back(&column);
    }
    for (std::size_t i = 0; i < headed.size(); ++i) {
        const ChannelColumn& column = *headed[i];
        const int slotLeft = i == 0 ? column.left - kOuterRoom : (Right(*headed[i - 1]) + column.left) / 2;
        const int slotRight = i + 1 == headed.size() ? Right(column) + kOuterRoom : (Right(column) + headed[i + 1]->left) / 2;
        auto* label = new QLabel(Q(column.header), this);
        label->setObjectName(Q(column.headerName));
        label->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        label->setWordWrap(true);
        const int left = modPublics::TwipsToPixels(slotLeft, this);
        label->setGeometry(left, modPublics::TwipsToPixels(kHeaderTop, this),
                           modPublics::TwipsToPixels(slotRight, this) - left,
                           modPublics::TwipsToPixels(kHeaderHeight, this));
        headers_[static_cast<std::size_t>(&column - ChannelColumns().data())] = label;
    }
    lblRxFreq = headers_[static_cast<std::size_t>(ChannelControl::mbRxChan)];
    lblTxFreq = headers_[static_cast<std::size_t>(ChannelControl::mbTxChan)];
}

void frmChanData::BuildRow(int r)
{
    if (r % 2 == 1) {
        rowBand[r] = new QWidget(this);
        rowBand[r]->setObjectName(QStringLiteral("rowBand_") + QString::number(r));
        rowBand[r]->setAutoFillBackground(true);
        rowBand[r]->setPalette(SystemShading().band);
        PlaceBand(r);
    }
    for (std::size_t c = 0; c < kChannelControls; ++c) {
        if (!MadeOnDemand(static_cast<ChannelControl>(c)))
            MakeControl(r, c);
    }
    cmbSquelch[r]->addItems(typeNames_);
}

QWidget* frmChanData::Need(int r, ChannelControl control)
{
    if (QWidget* made = At(r, control))
        return made;
    QWidget* made = MakeControl(r, static_cast<std::size_t>(control));
    // A time slot list made for a row shows the record's slot; the codes are
    // the business of whoever needs their controls.
    if (control == ChannelControl::cmbTimeSlot)
        cmbTimeSlot[r]->setCurrentIndex(ChannelRecord(state_.image, r).TimeSlot());
    return made;
}

QWidget* frmChanData::MakeControl(int r, std::size_t c)
{
    const ChannelColumn& column = ChannelColumns()[c];
    QWidget* control = nullptr;
    switch (column.kind) {
    case ControlKind::Label: {
        auto* label = new QLabel(column.caption.empty() ? QString::number(r + 1) : Q(column.caption), this);
        label->setAlignment(Qt::AlignCenter);
        control = label;
        break;
    }
    case ControlKind::FrequencyBox:
    case ControlKind::CodeBox: {
        auto* box = new MaskedEdit(this);
        const bool frequency = column.kind == ControlKind::FrequencyBox;
        box->SetPromptChar(frequency ? QLatin1Char(' ') : QLatin1Char('_'));
        if (frequency)
            box->SetMaskText(kFrequencyMask);
        // Odd rows' entry boxes are shaded with their row.
        if (r % 2 == 1)
            box->setPalette(SystemShading().box);
        control = box;
        break;
    }
    case ControlKind::List: {
        auto* list = new QComboBox(this);
        if (!column.entries.empty())
            Fill(list, column.entries);
        control = list;
        break;
    }
    case ControlKind::CheckBox:
        control = new QCheckBox(this);
        control->setStyle(PictureStyle::Shared());
        focus_->AddFocusCue(static_cast<QCheckBox*>(control));
        break;
    }
    control->setObjectName(Q(column.control) + QLatin1Char('_') + QString::number(r));
    rowOf_.insert(control, r);
    controls_[r][c] = control;
    RememberRow(r);
    // A screen reader announces each control by its channel and column.
    control->setAccessibleName(QStringLiteral("Channel %1 ").arg(r + 1) + Q(column.spoken));
#ifdef Q_OS_UNIX
    // Here Qt names a drop-down list by its current entry and leaves the
    // label to a label relation, which these lists have no room for;
    // screen readers announce the description as well.
    if (column.kind == ControlKind::List)
        control->setAccessibleDescription(control->accessibleName());
#endif
    // Every focusable control has its help key. The window's own filter (the
    // check of the box the focus leaves, the row keys) comes once the editing
    // keys watch the control, below or in the constructor.
    if (column.kind != ControlKind::Label && !column.helpKey.empty())
        focus_->SetHelpKey(control, std::string(column.helpKey));
    PlaceControl(r, c);
    ConnectHandler(r, static_cast<ChannelControl>(c));
    if (built_) {
        // Made on demand: into the tab order after the control before it, and
        // under the editing keys and then the row keys, as the others are.
        if (column.kind != ControlKind::Label)
            setTabOrder(PreviousInTabOrder(r, c), control);
        control->installEventFilter(editKeys_);
        control->installEventFilter(this);
        if (column.kind == ControlKind::List && shown_)
            WheelGuard::ProtectControl(*control);
    }
    return control;
}

void frmChanData::RememberRow(int r)
{
    using C = ChannelControl;
    lblNum[r] = static_cast<QLabel*>(At(r, C::lblNum));
    Label1[r] = static_cast<QLabel*>(At(r, C::Label1));
    mbRxChan[r] = static_cast<MaskedEdit*>(At(r, C::mbRxChan));
    mbTxChan[r] = static_cast<MaskedEdit*>(At(r, C::mbTxChan));
    cmbSquelch[r] = static_cast<QComboBox*>(At(r, C::cmbSquelch));
    mskRX1Code[r] = static_cast<MaskedEdit*>(At(r, C::mskRX1Code));
    cmbRX1Code[r] = static_cast<QComboBox*>(At(r, C::cmbRX1Code));
    mskTXCode[r] = static_cast<MaskedEdit*>(At(r, C::mskTXCode));
    cmbTXCode[r] = static_cast<QComboBox*>(At(r, C::cmbTXCode));
    cmbTimeSlot[r] = static_cast<QComboBox*>(At(r, C::cmbTimeSlot));
    cmbLockTone[r] = static_cast<QComboBox*>(At(r, C::cmbLockTone));
    cmbKey[r] = static_cast<QComboBox*>(At(r, C::cmbKey));
    cbEncrypt[r] = static_cast<QCheckBox*>(At(r, C::cbEncrypt));
    cbEmg[r] = static_cast<QCheckBox*>(At(r, C::cbEmg));
    cbNarrow[r] = static_cast<QCheckBox*>(At(r, C::cbNarrow));
    cbCourtesy[r] = static_cast<QCheckBox*>(At(r, C::cbCourtesy));
    cmbPwr[r] = static_cast<QComboBox*>(At(r, C::cmbPwr));
}

void frmChanData::PlaceBand(int r)
{
    // The band spans the row from its first column to its last.
    const auto& columns = ChannelColumns();
    const int left = std::min_element(columns.begin(), columns.end(), [](const auto& a, const auto& b) {
                         return a.left < b.left;
                     })->left;
    const int right = Right(*std::max_element(columns.begin(), columns.end(), [](const auto& a, const auto& b) {
        return Right(a) < Right(b);
    }));
    auto tw = [this](int twips) { return modPublics::TwipsToPixels(twips, this); };
    const int bandTop = tw(kFirstRowTop + kRowPitch * r - (kRowPitch - kControlHeight) / 2);
    rowBand[r]->setGeometry(tw(left), bandTop, tw(right + kOuterRoom) - tw(left), tw(kRowPitch));
}

void frmChanData::PlaceControl(int r, std::size_t c)
{
    // The pixels of the columns and rows, once for the window.
    if (controlHeight_ == 0) {
        auto tw = [this](int twips) { return modPublics::TwipsToPixels(twips, this); };
        for (std::size_t k = 0; k < kChannelControls; ++k)
            columnPixels_[k] = {tw(ChannelColumns()[k].left), tw(ChannelColumns()[k].width)};
        for (int k = 0; k < kRows; ++k)
            rowTops_[k] = tw(kFirstRowTop + kRowPitch * k);
        controlHeight_ = tw(kControlHeight);
    }
    const int top = rowTops_[r];
    const int height = controlHeight_;
    const auto [left, width] = columnPixels_[c];
    QWidget* control = controls_[r][c];
    // A check box is as wide as its indicator, centred under its header.
    if (ChannelColumns()[c].kind == ControlKind::CheckBox) {
        if (checkSide_ == 0)
            checkSide_ = control->sizeHint().width();
        control->setGeometry(left + (width - checkSide_) / 2, top, checkSide_, height);
    } else {
        control->setGeometry(left, top, width, height);
    }
}

QWidget* frmChanData::PreviousInTabOrder(int r, std::size_t c) const
{
    // Along a row in the order of the columns, then on to the next row; the
    // first row's frequency box is always there.
    for (;;) {
        if (c == 0) {
            --r;
            c = kChannelControls;
        }
        --c;
        QWidget* control = controls_[r][c];
        if (control && ChannelColumns()[c].kind != ControlKind::Label)
            return control;
    }
}

void frmChanData::SetTabOrder()
{
    QWidget* previous = nullptr;
    for (int r = 0; r < kRows; ++r) {
        for (std::size_t c = 0; c < kChannelControls; ++c) {
            QWidget* control = controls_[r][c];
            if (!control || ChannelColumns()[c].kind == ControlKind::Label)
                continue;
            if (previous)
                setTabOrder(previous, control);
            previous = control;
        }
    }
    setTabOrder(previous, cmdOK);
}

void frmChanData::SizeToRows()
{
    const int rows = chandata::ShownRows(state_.channelCount);
    cmdOK->setGeometry(modPublics::TwipsToPixels(kOkLeft, this),
                       modPublics::TwipsToPixels(rows * kRowPitch + kOkBase, this),
                       modPublics::TwipsToPixels(kOkWidth, this), modPublics::TwipsToPixels(kOkHeight, this));
    resize(sizeHint());
}

QSize frmChanData::sizeHint() const
{
    const int rows = chandata::ShownRows(state_.channelCount);
    int height = modPublics::TwipsToPixels(rows * kRowPitch + kWindowBase, this);
    if (const auto* frame = qobject_cast<const QMdiSubWindow*>(parentWidget())) {
        const QMargins margins = frame->contentsMargins();
        height -= margins.top() + margins.bottom();
    }
    return {modPublics::TwipsToPixels(kClientWidth, this), height};
}

}  // namespace corvane
