#include "sections/dgdimension.h"

#include "graphics/saturate.h"
#include "graphics/xycs.h"
#include "objbase/textnum.h"
#include "platform/core/classregistry.h"

#include <cmath>

VEK_REGISTER_ABSTRACT_CLASS(DimensionDialog, Dialog);
VEK_REGISTER_CLASS(DGPFDim, DimensionDialog);
VEK_REGISTER_CLASS(DGMapSP, DimensionDialog);

namespace {

const DialogItem dimensionItems[] = {
    {CTL_STATIC, DimensionDialog::FrameId, "", 6, 6, 136, 36, SS_GRAYFRAME},
    {CTL_STATIC, DimensionDialog::HorizontalTitleId, "Horizontal [cm] ", 12, 12, 70, 9, SS_LEFT},
    {CTL_STATIC, DimensionDialog::HorizontalId, "", 84, 12, 52, 9, SS_RIGHT},
    {CTL_STATIC, DimensionDialog::VerticalTitleId, "Vertical [cm]", 12, 27, 70, 9, SS_LEFT},
    {CTL_STATIC, DimensionDialog::VerticalId, "", 84, 27, 52, 9, SS_RIGHT},
    {CTL_BUTTON, DimensionDialog::OkId, "OK", 49, 48, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
};
const DialogResource DGPFDIM = {"DGPFDIM", "Drawing Dimension", 40, 40, 148, 68,
                                WS_POPUP | WS_CAPTION | WS_SYSMENU, "MS Sans Serif", 8,
                                dimensionItems};
const DialogResource D_G_MAP_S_P = {"D_G_MAP_S_P", "Drawing Dimension", 40, 40, 148, 68,
                                    WS_POPUP | WS_CAPTION | WS_SYSMENU, "MS Sans Serif", 8,
                                    dimensionItems};
VEK_DIALOG_RESOURCE(DGPFDIM);
VEK_DIALOG_RESOURCE(D_G_MAP_S_P);

int paperLength(double min, double max, double scale, int lowMargin, int highMargin) {
    const double world = scale != 0 && std::isfinite(scale) ? (max - min) / scale * 10000.0 : 0.0;
    return truncToInt(world + lowMargin + 0.5) + highMargin;
}

} // namespace

DimensionDialog::DimensionDialog(const char* resource, Window* parent, double width, double height)
    : Dialog(resource, parent), horizontal(width * 0.01), vertical(height * 0.01) {
    setItemText(HorizontalId, formatFixedTrim(horizontal, 12, 2));
    setItemText(VerticalId, formatFixedTrim(vertical, 12, 2));
    setDefaultId(OkId);
    runModal();
}

DimensionDialog::DimensionDialog() : Dialog(std::string(), nullptr) {}

int DimensionDialog::command(int id, int notification) {
    if (id == OkId && notification == NotifyClicked) {
        end(IDOK);
        return 1;
    }
    return Dialog::command(id, notification);
}

DGPFDim::DGPFDim(Window* parent, int width, int height)
    : DimensionDialog("DGPFDIM", parent, width, height) {}

DGMapSP::DGMapSP(const XYCoordSys& system, Window* parent)
    : DimensionDialog("D_G_MAP_S_P", parent, paperWidth(system), paperHeight(system)) {}

int DGMapSP::paperWidth(const XYCoordSys& s) {
    const XYCSParams& p = s.params;
    return paperLength(p.xMin, p.xMax, p.xScale, p.leftMargin, p.rightMargin);
}

int DGMapSP::paperHeight(const XYCoordSys& s) {
    const XYCSParams& p = s.params;
    return paperLength(p.yMin, p.yMax, p.yScale, p.bottomMargin, p.topMargin);
}
