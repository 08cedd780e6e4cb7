#include "sections/dgleg.h"

#include "appframe/fontseldlg.h"
#include "dataprog/editdouble.h"
#include "graphics/saturate.h"
#include "objbase/inifile.h"
#include "platform/core/classregistry.h"
#include "platform/core/userio.h"

#include <string>

VEK_REGISTER_CLASS(DGLeg, Dialog);

namespace {

constexpr unsigned kEdit = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr unsigned kList = WS_BORDER | WS_VSCROLL | LBS_NOTIFY | WS_TABSTOP;

const DialogItem legItems[] = {
    {CTL_STATIC, DGLeg::PromptId, "Relate corner points of map and legend", 8, 6, 190, 9, SS_LEFT},
    {CTL_STATIC, -1, "Map Corner Point", 8, 20, 90, 9, SS_LEFT},
    {CTL_LISTBOX, DGLeg::MapCornerId, "", 8, 30, 90, 44, kList},
    {CTL_STATIC, -1, "Legend Corner Point", 108, 20, 90, 9, SS_LEFT},
    {CTL_LISTBOX, DGLeg::LegendCornerId, "", 108, 30, 90, 44, kList},
    {CTL_STATIC, -1, "Additional Offset [mm]", 8, 80, 90, 9, SS_LEFT},
    {CTL_STATIC, -1, "X", 8, 94, 10, 9, SS_LEFT},
    {CTL_EDIT, DGLeg::OffsetXId, "", 20, 92, 30, 12, kEdit},
    {CTL_STATIC, -1, "Y", 56, 94, 10, 9, SS_LEFT},
    {CTL_EDIT, DGLeg::OffsetYId, "", 68, 92, 30, 12, kEdit},
    {CTL_STATIC, -1, "Legend Field Dimension [mm]", 108, 80, 100, 9, SS_LEFT},
    {CTL_STATIC, -1, "X", 108, 94, 10, 9, SS_LEFT},
    {CTL_EDIT, DGLeg::WidthId, "", 120, 92, 30, 12, kEdit},
    {CTL_STATIC, -1, "Y", 156, 94, 10, 9, SS_LEFT},
    {CTL_EDIT, DGLeg::HeightId, "", 168, 92, 30, 12, kEdit},
    {CTL_BUTTON, DGLeg::OkId, "OK", 8, 114, 56, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {CTL_BUTTON, DGLeg::CancelId, "Cancel", 75, 114, 56, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {CTL_BUTTON, DGLeg::FontId, "Font", 142, 114, 56, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
const DialogResource D_G_LEG = {"D_G_LEG",
                                "Legend Parameters",
                                40,
                                30,
                                206,
                                136,
                                WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                "MS Sans Serif",
                                8,
                                legItems};
VEK_DIALOG_RESOURCE(D_G_LEG);

const char* const kCorners[] = {"Lower Left", "Upper Left", "Upper Right", "Lower Right"};

} // namespace

int DGLeg::ask(Window* parent, Answer& a) {
    DGLeg dialog(parent);
    if (!dialog.result) return 0;
    a = dialog.answer;
    return 1;
}

DGLeg::DGLeg(Window* parent)
    : Dialog("D_G_LEG", parent), mapCorner(this, MapCornerId), legendCorner(this, LegendCornerId) {
    for (const char* corner : kCorners) {
        mapCorner.addString(corner);
        legendCorner.addString(corner);
    }
    mapCorner.select(2);
    legendCorner.select(1);
    setDefaultId(OkId);
    runModal();
}

DGLeg::DGLeg()
    : Dialog(std::string(), nullptr), mapCorner(nullptr, MapCornerId),
      legendCorner(nullptr, LegendCornerId) {}

void DGLeg::onOK() {
    int16_t* const targets[] = {&answer.offsetX, &answer.offsetY, &answer.width, &answer.height};
    const int ids[] = {OffsetXId, OffsetYId, WidthId, HeightId};
    int16_t values[4] = {};
    for (int k = 0; k < 4; ++k) {
        std::string text = itemText(ids[k]);
        if (text.size() > static_cast<size_t>(kTextLimit)) text.resize(kTextLimit);
        bool valid = true;
        const double v = parseNumberText(text.c_str(), valid);
        if (!valid) {
            beep();
            setItemFocus(ids[k]);
            return;
        }
        values[k] = truncToShort(v);
    }
    for (int k = 0; k < 4; ++k)
        *targets[k] = values[k];
    answer.mapCorner = static_cast<int16_t>(mapCorner.selected());
    answer.legendCorner = static_cast<int16_t>(legendCorner.selected());
    result = 1;
    end(IDOK);
}

int DGLeg::command(int id, int notification) {
    if (notification != NotifyClicked) return Dialog::command(id, notification);
    switch (id) {
    case OkId:
    case IDOK:
        onOK();
        return 1;
    case FontId: {
        FontSpec font = defaultFontSpec;
        iniReadFont("Legend", "Font", kLegendFontDefault, font);
        chooseFontSpec(font, this);
        iniWriteFont("Legend", "Font", font);
        return 1;
    }
    case CancelId:
    case IDCANCEL:
        result = 0;
        end(IDCANCEL);
        return 1;
    default:
        return Dialog::command(id, notification);
    }
}
