#include "chemistry/dgchwlc.h"

#include "chemistry/conversiontable.h"
#include "graphics/dgcolsel.h"
#include "graphics/saturate.h"
#include "platform/core/classregistry.h"
#include "platform/core/userio.h"

#include <cmath>

VEK_REGISTER_CLASS(DgChwlC, Dialog);

namespace {

constexpr unsigned kEdit = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;

const DialogItem columnItems[] = {
    {CTL_STATIC, DgChwlC::HeadingLabelId, "Heading", 6, 8, 40, 9, SS_LEFT},
    {CTL_EDIT, DgChwlC::HeadingId, "", 50, 6, 140, 12, kEdit},
    {CTL_STATIC, DgChwlC::DataWidthLabelId, "Data Width [mm]", 6, 24, 70, 9, SS_LEFT},
    {CTL_EDIT, DgChwlC::DataWidthId, "", 80, 22, 30, 12, kEdit},
    {CTL_STATIC, DgChwlC::GraphWidthLabelId, "Graph Width [mm]", 6, 40, 70, 9, SS_LEFT},
    {CTL_EDIT, DgChwlC::GraphWidthId, "", 80, 38, 30, 12, kEdit},
    {CTL_BUTTON, DgChwlC::AutoSizeId, "Auto Size", 120, 39, 66, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
    {CTL_BUTTON, DgChwlC::GraphTypeId, "Graph", 6, 56, 88, 40, BS_GROUPBOX | WS_GROUP},
    {CTL_BUTTON, DgChwlC::LineId, "Line", 14, 68, 70, 10, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
    {CTL_BUTTON, DgChwlC::BarId, "Bar", 14, 80, 70, 10, BS_AUTORADIOBUTTON},
    {CTL_BUTTON, DgChwlC::AxisTypeId, "Axis", 102, 56, 88, 40, BS_GROUPBOX | WS_GROUP},
    {CTL_BUTTON, DgChwlC::LinearId, "Linear", 110, 68, 70, 10, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
    {CTL_BUTTON, DgChwlC::LogId, "Log", 110, 80, 70, 10, BS_AUTORADIOBUTTON},
    {CTL_BUTTON, DgChwlC::RangeId, "Extreme Values", 6, 100, 184, 32, BS_GROUPBOX | WS_GROUP},
    {CTL_STATIC, -1, "Minimum", 12, 115, 34, 9, SS_LEFT},
    {CTL_EDIT, DgChwlC::MinimumId, "", 48, 113, 44, 12, kEdit},
    {CTL_STATIC, -1, "Maximum", 100, 115, 34, 9, SS_LEFT},
    {CTL_EDIT, DgChwlC::MaximumId, "", 138, 113, 44, 12, kEdit},
    {CTL_BUTTON, DgChwlC::ColorsId, "Colors", 6, 136, 184, 28, BS_GROUPBOX | WS_GROUP},
    {CTL_BUTTON, DgChwlC::LineColorId, "Line Color", 14, 147, 76, 12, BS_PUSHBUTTON | WS_TABSTOP},
    {CTL_BUTTON, DgChwlC::FillColorId, "Fill Color", 106, 147, 76, 12, BS_PUSHBUTTON | WS_TABSTOP},
    {CTL_BUTTON, DgChwlC::OkId, "OK", 40, 170, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP},
    {CTL_BUTTON, DgChwlC::CancelId, "Cancel", 106, 170, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
const DialogResource DG_CHWL_C = {"DG_CHWL_C", "Column Attributes", 40, 30, 196, 190,
                                  WS_POPUP | WS_CAPTION | WS_SYSMENU, "MS Sans Serif", 8, columnItems};
VEK_DIALOG_RESOURCE(DG_CHWL_C);

} // namespace

DgChwlC::DgChwlC(WellDesignColumn& column, bool epm, Window* owner)
    : Dialog("DG_CHWL_C", owner), copy(column), target(&column), epm(epm),
      factor(conversionFactor(column.constituent)), headingEdit(this, HeadingId),
      dataWidth(this, DataWidthId, column.dataWidth), graphWidth(this, GraphWidthId, column.graphWidth),
      minimum(this, MinimumId, 0.0), maximum(this, MaximumId, 0.0), autoSize(this, AutoSizeId),
      lineButton(this, LineId), barButton(this, BarId), linearButton(this, LinearId), logButton(this, LogId) {
    setDefaultId(OkId);
    initControls();
    setItemFocus(HeadingId);
    runModal();
}

DgChwlC::DgChwlC()
    : Dialog(std::string(), nullptr), headingEdit(nullptr, HeadingId), dataWidth(nullptr, DataWidthId, 0.0),
      graphWidth(nullptr, GraphWidthId, 0.0), minimum(nullptr, MinimumId, 0.0), maximum(nullptr, MaximumId, 0.0),
      autoSize(nullptr, AutoSizeId), lineButton(nullptr, LineId), barButton(nullptr, BarId),
      linearButton(nullptr, LinearId), logButton(nullptr, LogId) {}

DgChwlC::~DgChwlC() = default;

void DgChwlC::initControls() {
    headingEdit.limitText(kHeadingLength);
    headingEdit.setText(copy.heading);
    dataWidth.setValue(copy.dataWidth);
    graphWidth.setValue(copy.graphWidth);
    const double shown = epm ? factor : 1.0;
    minimum.setValue(copy.minimum * shown);
    maximum.setValue(copy.maximum * shown);
    shownMinimum_ = minimum.text();
    shownMaximum_ = maximum.text();
    autoSize.check(copy.flags & WellDesignColumn::AutoSize ? 1 : 0);
    checkRadio(LineId, BarId, copy.flags & WellDesignColumn::Bar ? BarId : LineId);
    checkRadio(LinearId, LogId, copy.flags & WellDesignColumn::Logarithmic ? LogId : LinearId);
    // The title tells the unit only where the two differ.
    if (factor != 1.0) setItemText(RangeId, std::string("Extreme Values") + (epm ? " [EPM]" : " [PPM]"));
}

void DgChwlC::refuse(int id, const char* message) {
    beep();
    messageBox(message, " ", MB_OK | MB_ICONEXCLAMATION);
    setItemFocus(id);
}

bool DgChwlC::readControls() {
    std::string heading = headingEdit.text();
    if (heading.size() > static_cast<size_t>(kHeadingLength)) heading.resize(kHeadingLength);
    // Whole millimetres; a text that is no number has beeped already.
    const double data = dataWidth.readValue();
    if (!dataWidth.isValid()) return false;
    const double graph = graphWidth.readValue();
    if (!graphWidth.isValid()) return false;
    double lo = minimum.readValue();
    if (!minimum.isValid()) return false;
    double hi = maximum.readValue();
    if (!maximum.isValid()) return false;
    // A bound left as shown keeps its stored value exactly.
    const bool converted = epm && factor != 1.0;
    const bool loShown = converted && minimum.text() == shownMinimum_;
    const bool hiShown = converted && maximum.text() == shownMaximum_;
    if (!(lo < hi)) {
        refuse(MinimumId, "Minimum should be < maximum !");
        return false;
    }
    uint8_t flags = WellDesignColumn::DataPart | WellDesignColumn::GraphPart;
    if (autoSize.isChecked()) flags |= WellDesignColumn::AutoSize;
    if (barButton.isChecked()) flags |= WellDesignColumn::Bar;
    const bool log = logButton.isChecked();
    if (log) flags |= WellDesignColumn::Logarithmic;
    if (log && !(lo > 0.0)) {
        refuse(MinimumId, "For logarithmic display values should be > 0 !");
        return false;
    }
    if (converted) {
        lo = loShown ? copy.minimum : lo / factor;
        hi = hiShown ? copy.maximum : hi / factor;
    }
    WellDesignColumn::setName(copy.heading, heading.c_str());
    copy.dataWidth = truncToShort(data);
    copy.graphWidth = truncToShort(graph);
    copy.minimum = lo;
    copy.maximum = hi;
    copy.flags = flags;
    return true;
}

int DgChwlC::command(int id, int notification) {
    if (notification != NotifyClicked) return Dialog::command(id, notification);
    switch (id) {
    case LineColorId:
        copy.lineColor = DGColSel::selectColor("Line Color", copy.lineColor, this);
        return 1;
    case FillColorId:
        copy.fillColor = DGColSel::selectColor("Fill Color", copy.fillColor, this);
        return 1;
    case OkId:
    case IDOK:
        if (readControls()) {
            *target = copy;
            result = 1;
            end(IDOK);
        }
        return 1;
    case CancelId:
    case IDCANCEL:
        result = 0;
        end(IDCANCEL);
        return 1;
    default:
        return Dialog::command(id, notification);
    }
}
