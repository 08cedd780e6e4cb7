#include "chemistry/dgchwl.h"

#include "appframe/fontseldlg.h"
#include "chemistry/designlists.h"
#include "graphics/saturate.h"
#include "platform/core/classregistry.h"
#include "platform/core/userio.h"

#include <cmath>
#include <cstring>

VEK_REGISTER_CLASS(DgChWl, Dialog);

namespace {

constexpr unsigned kEdit = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr unsigned kList = WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY;

const DialogItem wellLogItems[] = {
    {CTL_STATIC, DgChWl::HeadingHeightLabelId, "Heading Height [mm]", 6, 8, 86, 9, SS_LEFT},
    {CTL_EDIT, DgChWl::HeadingHeightId, "", 94, 6, 34, 12, kEdit},
    {CTL_BUTTON, DgChWl::HeadingFontId, "Heading Font", 136, 5, 60, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {CTL_STATIC, DgChWl::AxisHeightLabelId, "Column Axis Height [mm]", 6, 24, 86, 9, SS_LEFT},
    {CTL_EDIT, DgChWl::AxisHeightId, "", 94, 22, 34, 12, kEdit},
    {CTL_BUTTON, DgChWl::AxisFontId, "Axis Font", 136, 21, 60, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {CTL_STATIC, DgChWl::UnitLabelId, "Depth / Level Unit", 6, 42, 86, 9, SS_LEFT},
    {CTL_COMBOBOX, DgChWl::UnitId, "", 94, 40, 60, 70, CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP},
    {CTL_STATIC, DgChWl::ScaleLabelId, "Scale 1 : ", 6, 58, 86, 9, SS_LEFT},
    {CTL_EDIT, DgChWl::ScaleId, "", 94, 56, 60, 12, kEdit},
    {CTL_BUTTON, DgChWl::ScaleColumnsId, "Scale Columns", 6, 74, 190, 76, BS_GROUPBOX | WS_GROUP},
    {CTL_BUTTON, DgChWl::LeftGroupId, "Left ", 12, 84, 86, 46, BS_GROUPBOX | WS_GROUP},
    {CTL_BUTTON, DgChWl::LeftPlotId, "Plot", 18, 95, 70, 10, BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP},
    {CTL_BUTTON, DgChWl::LeftDepthId, "Depth", 28, 106, 60, 10, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
    {CTL_BUTTON, DgChWl::LeftLevelId, "Level", 28, 117, 60, 10, BS_AUTORADIOBUTTON},
    {CTL_BUTTON, DgChWl::RightGroupId, "Right ", 104, 84, 86, 46, BS_GROUPBOX | WS_GROUP},
    {CTL_BUTTON, DgChWl::RightPlotId, "Plot", 110, 95, 70, 10, BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP},
    {CTL_BUTTON, DgChWl::RightDepthId, "Depth", 120, 106, 60, 10, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
    {CTL_BUTTON, DgChWl::RightLevelId, "Level", 120, 117, 60, 10, BS_AUTORADIOBUTTON},
    {CTL_STATIC, DgChWl::ScaleWidthLabelId, "Column Width [mm]", 12, 136, 80, 9, SS_LEFT | WS_GROUP},
    {CTL_EDIT, DgChWl::ScaleWidthId, "", 94, 134, 34, 12, kEdit},
    {CTL_STATIC, DgChWl::FieldsLabelId, "Fields", 206, 6, 70, 9, SS_LEFT},
    {CTL_LISTBOX, DgChWl::FieldsId, "", 206, 16, 70, 110, kList},
    {CTL_STATIC, DgChWl::SelectedLabelId, "Selected", 284, 6, 70, 9, SS_LEFT},
    {CTL_LISTBOX, DgChWl::SelectedId, "", 284, 16, 70, 110, kList},
    {CTL_BUTTON, DgChWl::AttributesId, "Attributes", 206, 132, 70, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {CTL_BUTTON, DgChWl::DelId, "Del", 284, 132, 70, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {CTL_BUTTON, DgChWl::OkId, "OK", 206, 158, 70, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {CTL_BUTTON, DgChWl::CancelId, "Cancel", 284, 158, 70, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
const DialogResource DG_CH_WL = {"DG_CH_WL", "Chemical Well Log", 20, 20, 362, 180,
                                 WS_POPUP | WS_CAPTION | WS_SYSMENU, "MS Sans Serif", 8, wellLogItems};
VEK_DIALOG_RESOURCE(DG_CH_WL);

} // namespace

DgChWl::DgChWl(IonraWellDesign& design, bool epm, Window* owner)
    : Dialog("DG_CH_WL", owner), design(&design), epm(epm), params(design.params),
      headingHeight(this, HeadingHeightId, design.params.headingHeight),
      axisHeight(this, AxisHeightId, design.params.axisHeight), unit(this, UnitId, design.params.depthUnit),
      scale(this, ScaleId, design.params.scale), leftPlot(this, LeftPlotId), rightPlot(this, RightPlotId),
      leftDepth(this, LeftDepthId), leftLevel(this, LeftLevelId), rightDepth(this, RightDepthId),
      rightLevel(this, RightLevelId), scaleWidth(this, ScaleWidthId, design.params.scaleWidth),
      fields(this, FieldsId), selected(this, SelectedId) {
    lists().copyFrom(design);
    setDefaultId(OkId);
    initControls();
    setItemFocus(HeadingHeightId);
    runModal();
}

DgChWl::DgChWl()
    : Dialog(std::string(), nullptr), headingHeight(nullptr, HeadingHeightId, 0.0),
      axisHeight(nullptr, AxisHeightId, 0.0), unit(nullptr, UnitId, ""), scale(nullptr, ScaleId, 0.0),
      leftPlot(nullptr, LeftPlotId), rightPlot(nullptr, RightPlotId), leftDepth(nullptr, LeftDepthId),
      leftLevel(nullptr, LeftLevelId), rightDepth(nullptr, RightDepthId), rightLevel(nullptr, RightLevelId),
      scaleWidth(nullptr, ScaleWidthId, 0.0), fields(nullptr, FieldsId), selected(nullptr, SelectedId) {}

DgChWl::~DgChWl() = default;

void DgChWl::showScaleMode(uint8_t mode, CheckBox& plot, RadioButton& depth, RadioButton& level) {
    plot.check(mode != WellDesignParams::NoScale ? 1 : 0);
    const bool isLevel = mode == WellDesignParams::LevelScale;
    level.check(isLevel);
    depth.check(!isLevel);
    depth.enable(mode != WellDesignParams::NoScale);
    level.enable(mode != WellDesignParams::NoScale);
}

void DgChWl::initControls() {
    showScaleMode(params.leftScale, leftPlot, leftDepth, leftLevel);
    showScaleMode(params.rightScale, rightPlot, rightDepth, rightLevel);
    lists().fill();
}

uint8_t DgChWl::readScaleMode(CheckBox& plot, RadioButton& depth, RadioButton& level) {
    const bool shown = plot.isChecked() != 0;
    depth.enable(shown);
    level.enable(shown);
    if (!shown) return WellDesignParams::NoScale;
    return level.isChecked() ? WellDesignParams::LevelScale : WellDesignParams::DepthScale;
}

bool DgChWl::readParameters() {
    const double heading = headingHeight.readValue();
    if (!headingHeight.isValid()) return false;
    const double axis = axisHeight.readValue();
    if (!axisHeight.isValid()) return false;
    params.headingHeight = truncToShort(heading);
    params.axisHeight = truncToShort(axis);
    const double s = scale.readValue();
    if (!scale.isValid()) return false;
    if (!(s > 0.0) || !std::isfinite(s)) {
        beep();
        setItemFocus(ScaleId);
        return false;
    }
    params.scale = s;
    params.leftScale = readScaleMode(leftPlot, leftDepth, leftLevel);
    params.rightScale = readScaleMode(rightPlot, rightDepth, rightLevel);
    const double width = scaleWidth.readValue();
    if (!scaleWidth.isValid()) return false;
    params.scaleWidth = truncToShort(width);
    if (params.scaleWidth <= 0) {
        beep();
        setItemFocus(ScaleWidthId);
        return false;
    }
    return true;
}

void DgChWl::onOk() {
    if (!readParameters()) return;
    // A unit left empty keeps the design's.
    const std::string chosen = unit.selectedUnit();
    if (!chosen.empty()) {
        std::memset(params.depthUnit, 0, sizeof params.depthUnit);
        std::strncpy(params.depthUnit, chosen.c_str(), sizeof params.depthUnit - 1);
    }
    design->params = params;
    lists().giveTo(*design);
    result = 1;
    end(IDOK);
}

DesignLists DgChWl::lists() { return {columns, selection, fields, selected}; }

int DgChWl::command(int id, int notification) {
    if (lists().command(id, notification, epm, this)) return 1;
    if (notification != NotifyClicked) return Dialog::command(id, notification);
    switch (id) {
    case HeadingFontId:
        chooseFontSpec(params.headingFont, this, "Headings Font");
        return 1;
    case AxisFontId:
        chooseFontSpec(params.axisFont, this, "Data Font");
        return 1;
    case LeftPlotId:
    case RightPlotId:
        readParameters();
        return 1;
    case OkId:
    case IDOK:
        onOk();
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
