// The Common Data window's controls: the file name, the lists, the switches
// and the option groups, their help topic keys and their handlers.
#include "frmSysData.h"

#include "SysDataParts.h"
#include "ui/FocusHelp.h"
#include "ui/SizedList.h"
#include "model/SystemBlock.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QValidator>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane {

using sysdata::ToQt;

namespace {

// The file name box: letters turn to upper case, and only characters that the
// image's file name text can hold and read back are accepted (codes 30 to 96
// once upper-cased; the keyboard gives space to "`"). Anything else would be
// stored as bytes that read back as the default name, or not fit in one byte
// at all. A name read from an image may hold codes 30 and 31, and refusing
// them would lock every edit that keeps them.
class FileNameValidator final : public QValidator {
public:
    using QValidator::QValidator;

    // Upper-cases the text in place before any check, so typed or pasted lower-case letters are
    // stored as capitals. Only Acceptable or Invalid is returned, never Intermediate, so a
    // keystroke or paste that breaks either rule is refused as a whole and the previous text
    // stays.
    State validate(QString& input, int& /*pos*/) const override
    {
        input = input.toUpper();
        // A text that is too long is refused rather than cut, a second limit beside the box's
        // maximum length set in BuildControls.
        if (input.size() > static_cast<qsizetype>(kFileNameLength))
            return Invalid;
        // An empty box passes, since all_of over no characters is true; "ab_1" becomes "AB_1",
        // whose codes 65, 66, 95 and 49 all lie in range, while "AB{" fails on code 123.
        const bool storable = std::all_of(input.cbegin(), input.cend(), [](QChar c) {
            return c.unicode() >= 30 && c.unicode() <= 96;
        });
        return storable ? Acceptable : Invalid;
    }
};

}  // namespace

// Builds one titled frame holding a column of radio buttons and hands its new button group back
// through group. Each button's id is its position in options, so id 0 is the first option and id 1
// the second; SelectOption, the tab order and the click handlers reach the buttons by these ids.
// The group is parented to the frame and deleted with it.
QGroupBox* frmSysData::BuildOptionGroup(const QString& name, const QString& title, const QStringList& options,
                                        QButtonGroup*& group)
{
    auto* frame = new QGroupBox(title, this);
    frame->setObjectName(name);
    group = new QButtonGroup(frame);
    group->setObjectName(name + QStringLiteral("Buttons"));
    auto* column = new QVBoxLayout(frame);
    for (int i = 0; i < options.size(); ++i) {
        auto* option = new QRadioButton(options[i], frame);
        // Names follow the group, e.g. "optCOR_0" and "optCOR_1".
        option->setObjectName(name + QLatin1Char('_') + QString::number(i));
        group->addButton(option, i);
        column->addWidget(option);
    }
    return frame;
}

// Creates every control, fills the member pointers and lays them out: the file row on top, the
// Common Data form beside a 3 by 3 grid of option frames, and the Accept button below. It also
// sets the tab order, the help keys and the file name tracking, and must run before
// ConnectHandlers and Form_Load, which use these pointers.
void frmSysData::BuildControls()
{
    auto* fraFile = new QGroupBox(QStringLiteral("File Name"), this);
    fraFile->setObjectName(QStringLiteral("fraFile"));
    auto* lblFile = new QLabel(QStringLiteral("File Name:"), fraFile);
    lblFile->setObjectName(QStringLiteral("lblFile"));
    MB_File = new QLineEdit(fraFile);
    MB_File->setObjectName(QStringLiteral("MB_File"));
    MB_File->setMaxLength(static_cast<int>(kFileNameLength));
    // Parented to the box, the validator is deleted with it.
    MB_File->setValidator(new FileNameValidator(MB_File));
    // Room for the widest name the box can hold.
    MB_File->setMinimumWidth(MB_File->fontMetrics().horizontalAdvance(QString(16, QLatin1Char('W'))));
    lblFile->setBuddy(MB_File);
    // Left empty here; Form_Load sets its text and hides it when the image has no firmware text.
    lblFirmware = new QLabel(fraFile);
    lblFirmware->setObjectName(QStringLiteral("lblFirmware"));
    auto* fileRow = new QHBoxLayout(fraFile);
    fileRow->addWidget(lblFile);
    fileRow->addWidget(MB_File);
    fileRow->addSpacing(24);
    fileRow->addWidget(lblFirmware);
    fileRow->addStretch(1);

    auto* fraCommon = new QGroupBox(QStringLiteral("Common Data"), this);
    fraCommon->setObjectName(QStringLiteral("fraCommon"));
    auto makeList = [fraCommon](const char* name, const QStringList& entries) {
        auto* list = new SizedList(fraCommon);
        list->setObjectName(QLatin1String(name));
        list->addItems(entries);
        return list;
    };
    auto makeLabel = [fraCommon](const char* name, const char* text, QWidget* buddy) {
        auto* label = new QLabel(QString::fromUtf8(text), fraCommon);
        label->setObjectName(QLatin1String(name));
        label->setBuddy(buddy);
        return label;
    };
    // These lists are filled once; cmbHome starts empty and is filled by FillHomeList, because its
    // entries depend on the channel count.
    cmbBand = makeList("cmbBand", ToQt(SystemLists::BandEntries()));
    cmbNumChans = makeList("cmbNumChans", ToQt(SystemLists::ChannelCountEntries()));
    cmbTOT = makeList("cmbTOT", ToQt(SystemLists::TimeOutEntries()));
    cmbRevert = makeList("cmbRevert", ToQt(SystemLists::RevertEntries()));
    cmbSample = makeList("cmbSample", ToQt(SystemLists::SampleEntries()));
    cbPriority = new QCheckBox(QStringLiteral("Priority Sampling"), fraCommon);
    cbPriority->setObjectName(QStringLiteral("cbPriority"));
    cbLocalMic = new QCheckBox(QStringLiteral("Local Mic Repeat"), fraCommon);
    cbLocalMic->setObjectName(QStringLiteral("cbLocalMic"));
    cbP25BeaconAud = new QCheckBox(QStringLiteral("Audible Ovix in P25"), fraCommon);
    cbP25BeaconAud->setObjectName(QStringLiteral("cbP25BeaconAud"));
    chkFrontSw = new QCheckBox(QStringLiteral("Enable Front Switch"), fraCommon);
    chkFrontSw->setObjectName(QStringLiteral("chkFrontSw"));
    // Kept as a member because Form_Load enables this label and cmbSample only while cbPriority is
    // checked.
    lblSample = makeLabel("lblSample", "Interval", cmbSample);

    // "Priority Sampling" and "Local Mic Repeat" show clearly where the focus
    // is, on the button-face background in both states.
    for (QCheckBox* box : {cbPriority, cbLocalMic}) {
        box->setAutoFillBackground(true);
        focus_->AddFocusCue(box);
    }

    // Column 0 holds the labels and check boxes, columns 1 and 2 the lists, and only column 1
    // takes extra width. Row 4 is an 8-pixel gap and row 9 takes the spare height, so the rows
    // stay packed at the top.
    auto* form = new QGridLayout(fraCommon);
    form->setColumnStretch(1, 1);
    form->addWidget(makeLabel("lblBand", "Band", cmbBand), 0, 0);
    form->addWidget(cmbBand, 0, 1, 1, 2);
    form->addWidget(makeLabel("lblNumChans", "Num of Channels", cmbNumChans), 1, 0);
    form->addWidget(cmbNumChans, 1, 1, 1, 2);
    form->addWidget(makeLabel("lblTOT", "Time Out Timer", cmbTOT), 2, 0);
    form->addWidget(cmbTOT, 2, 1, 1, 2);
    form->addWidget(makeLabel("lblRevert", "Priority Revert Delay", cmbRevert), 3, 0);
    form->addWidget(cmbRevert, 3, 1, 1, 2);
    form->setRowMinimumHeight(4, 8);
    form->addWidget(cbPriority, 5, 0);
    // cbPriority and its interval share row 5: the check box sits in column 0, and the label and
    // list span columns 1 and 2, with the list taking the row's spare width.
    auto* sampleRow = new QHBoxLayout;
    sampleRow->addWidget(lblSample);
    sampleRow->addWidget(cmbSample, 1);
    form->addLayout(sampleRow, 5, 1, 1, 2);
    form->addWidget(cbLocalMic, 6, 0);
    form->addWidget(cbP25BeaconAud, 7, 0, 1, 3);
    form->addWidget(chkFrontSw, 8, 0, 1, 3);
    form->setRowStretch(9, 1);

    // Form_Load chooses id 0 when the flag it passes to SelectOption is true: High when CorHigh()
    // is true; Last Ch, EMG Out Only and Brisko Legacy when PowerUpHome(), EmergencyWithVoice()
    // and OvixPriority() are false.
    QGroupBox* fraCOR = BuildOptionGroup(QStringLiteral("optCOR"), QStringLiteral("COR Polarity"),
                                         {QStringLiteral("High"), QStringLiteral("Low")}, optCOR);
    QGroupBox* fraOnAir = BuildOptionGroup(QStringLiteral("optOnAir"), QStringLiteral("On-Air Polarity"),
                                           {QStringLiteral("High"), QStringLiteral("Low")}, optOnAir);
    QGroupBox* fraEnablePol = BuildOptionGroup(
        QStringLiteral("optEnablePol"), QStringLiteral("Remote Enable Polarity"),
        {QStringLiteral("Active High"), QStringLiteral("Active Low")}, optEnablePol);
    QGroupBox* fraTxAud = BuildOptionGroup(QStringLiteral("optTxAud"), QStringLiteral("Mob Tx Audio"),
                                           {QStringLiteral("Pre-Emp"), QStringLiteral("Flat")}, optTxAud);
    QGroupBox* fraRxAud = BuildOptionGroup(QStringLiteral("optRxAud"), QStringLiteral("Mob Rx Audio"),
                                           {QStringLiteral("De-Emp"), QStringLiteral("Flat")}, optRxAud);
    QGroupBox* fraRadio = BuildOptionGroup(QStringLiteral("optRadio"), QStringLiteral("Radio Type"),
                                           {QStringLiteral("Conv."), QStringLiteral("Trunked")}, optRadio);
    QGroupBox* fraHome = BuildOptionGroup(QStringLiteral("optHome"), QStringLiteral("Power Up Chan"),
                                          {QStringLiteral("Last Ch"), QStringLiteral("Home Ch")}, optHome);
    cmbHome = new SizedList(fraHome);
    cmbHome->setObjectName(QStringLiteral("cmbHome"));
    // "Home Ch" and the channel it powers up on sit on one line.
    auto* homeColumn = static_cast<QVBoxLayout*>(fraHome->layout());
    QWidget* homeOption = optHome->button(1);
    homeColumn->removeWidget(homeOption);
    auto* homeRow = new QHBoxLayout;
    homeRow->addWidget(homeOption);
    homeRow->addWidget(cmbHome);
    homeRow->addStretch(1);
    homeColumn->addLayout(homeRow);
    QGroupBox* fraEmgFormat = BuildOptionGroup(
        QStringLiteral("optEmgFormat"), QStringLiteral("Emergency Format"),
        {QStringLiteral("EMG Out Only"), QStringLiteral("EMG Out /w Voice Rpt")}, optEmgFormat);
    QGroupBox* fraPriFormat = BuildOptionGroup(
        QStringLiteral("optPriFormat"), QStringLiteral("Priority Format"),
        {QStringLiteral("Brisko Legacy"), QString::fromUtf8("Tamsel Ovix\u00ae Priority")}, optPriFormat);

    // Three rows of three frames: the polarities, then audio and radio type, then power-up channel
    // and the two formats, with equal stretch for every column.
    auto* options = new QGridLayout;
    QGroupBox* const order[3][3] = {{fraCOR, fraOnAir, fraEnablePol},
                                          {fraTxAud, fraRxAud, fraRadio},
                                          {fraHome, fraEmgFormat, fraPriFormat}};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col)
            options->addWidget(order[row][col], row, col);
    }
    for (int col = 0; col < 3; ++col)
        options->setColumnStretch(col, 1);

    btnOK = new QPushButton(QStringLiteral("Accept Changes"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);

    auto* middle = new QHBoxLayout;
    middle->addWidget(fraCommon);
    middle->addLayout(options, 1);

    // SetMinimumSize keeps the window from being resized below what its layouts need.
    auto* page = new QVBoxLayout(this);
    page->addWidget(fraFile);
    page->addLayout(middle, 1);
    page->addLayout(buttons);
    page->setSizeConstraint(QLayout::SetMinimumSize);

    // Tab follows the form from top to bottom, then each option frame row by row with its two
    // buttons in id order, with cmbHome right after Home Ch, and ends on Accept Changes. Each
    // setTabOrder call chains one entry to the next.
    QWidget* const tabOrder[] = {MB_File, cmbBand, cmbNumChans, cmbTOT, cmbRevert, cbPriority, cmbSample,
                                 cbLocalMic, cbP25BeaconAud, chkFrontSw, optCOR->button(0), optCOR->button(1), optOnAir->button(0),
                 optOnAir->button(1), optEnablePol->button(0), optEnablePol->button(1), optTxAud->button(0),
                 optTxAud->button(1), optRxAud->button(0), optRxAud->button(1), optRadio->button(0),
                 optRadio->button(1), optHome->button(0), optHome->button(1), cmbHome, optEmgFormat->button(0),
                 optEmgFormat->button(1), optPriFormat->button(0), optPriFormat->button(1), btnOK};
    for (std::size_t i = 1; i < std::size(tabOrder); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
    // btnOK gets "~ABOUT", the topic kept by showEvent when it opens the window with the focus
    // there.
    SetHelpKey(btnOK, "~ABOUT");
    SetHelpKey(MB_File, "~FILE NAME");
    SetHelpKey(cmbNumChans, "~NUMBER OF CHANNELS");
    SetHelpKey(cmbHome, "~HOME CHANNEL");
    SetHelpKey(cbLocalMic, "~LOCAL MIC");
    SetHelpKey(cbPriority, "~PRIORITY SAMPLE");
    SetHelpKey(cmbSample, "~INTERVAL");
    SetHelpKey(cmbBand, "~BAND");
    SetHelpKey(cmbTOT, "~TIME OUT TIMER");
    // Both buttons of a group get the group's key, so either option shows the same topic; Home Ch
    // shares "~LAST CHANNEL" with Last Ch.
    const std::pair<QButtonGroup*, const char*> groupKeys[] = {
        {optCOR, "~MOBILE COR"},         {optRadio, "~MOBILE TYPE"},    {optOnAir, "~ON-AIR POL"},
        {optTxAud, "~TRANSMIT AUDIO"},   {optRxAud, "~RECEIVE AUDIO"},  {optHome, "~LAST CHANNEL"},
        {optEmgFormat, "~EMG FORMAT"},   {optPriFormat, "~PRIORITY FORMAT"}};
    for (const auto& [group, key] : groupKeys) {
        for (QAbstractButton* option : group->buttons())
            SetHelpKey(option, key);
    }
    // An edited file name is stored when its box loses the focus.
    MB_File->installEventFilter(this);
    // QLineEdit::isModified() is reset when the validator turns a letter to
    // upper case, so the window keeps its own note of an edit.
    connect(MB_File, &QLineEdit::textEdited, this, [this] { fileNameEdited_ = true; });
}

// Forwards to FocusHelp, which holds every control's key.
void frmSysData::SetHelpKey(QWidget* control, const char* key) { focus_->SetHelpKey(control, key); }

// Runs once, after BuildControls and before Form_Load, so the handlers are already connected while
// the load sets the controls.
void frmSysData::ConnectHandlers()
{
    // Lists write only on the user's choice (activated); check boxes and
    // options react to every change of state, as the Brisko Legacy choice
    // relies on when it unchecks the P25 box, and are kept quiet during the
    // load by the editor-loading flag.
    connect(cmbBand, &QComboBox::activated, this, &frmSysData::cmbBand_Click);
    connect(cmbNumChans, &QComboBox::activated, this, &frmSysData::cmbNumChans_Click);
    connect(cmbTOT, &QComboBox::activated, this, &frmSysData::cmbTOT_Click);
    connect(cmbRevert, &QComboBox::activated, this, &frmSysData::cmbRevert_Click);
    connect(cmbSample, &QComboBox::activated, this, &frmSysData::cmbSample_Click);
    connect(cmbHome, &QComboBox::activated, this, &frmSysData::cmbHome_Click);
    connect(cbPriority, &QCheckBox::toggled, this, &frmSysData::cbPriority_Click);
    connect(cbLocalMic, &QCheckBox::toggled, this, &frmSysData::cbLocalMic_Click);
    connect(cbP25BeaconAud, &QCheckBox::toggled, this, &frmSysData::cbP25BeaconAud_Click);
    connect(chkFrontSw, &QCheckBox::toggled, this, &frmSysData::chkFrontSw_Click);
    // Each handler receives the id of the newly chosen button, 0 or 1.
    const std::pair<QButtonGroup*, void (frmSysData::*)(int)> groups[] = {
        {optCOR, &frmSysData::optCOR_Click},
        {optOnAir, &frmSysData::optOnAir_Click},
        {optTxAud, &frmSysData::optTxAud_Click},
        {optRxAud, &frmSysData::optRxAud_Click},
        {optRadio, &frmSysData::optRadio_Click},
        {optHome, &frmSysData::optHome_Click},
        {optEmgFormat, &frmSysData::optEmgFormat_Click},
        {optPriFormat, &frmSysData::optPriFormat_Click},
        {optEnablePol, &frmSysData::optEnablePol_Click}};
    for (const auto& [group, click] : groups) {
        // A copy for the lambda: clang 14, which builds the fuzz targets,
        // cannot capture a structured binding.
        const auto handler = click;
        // idToggled fires for the button turned off as well as the one turned on, and checking for
        // true gives one call per change. Choosing Low in optCOR emits (0, false) and (1, true),
        // and only the second calls optCOR_Click(1). Form_Load's clearing of the third radio type
        // only unchecks buttons, so no handler runs.
        connect(group, &QButtonGroup::idToggled, this, [this, handler](int id, bool checked) {
            if (checked)
                (this->*handler)(id);
        });
    }
    connect(btnOK, &QPushButton::clicked, this, &frmSysData::btnOK_Click);
}

}  // namespace corvane
