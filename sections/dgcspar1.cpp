#include "sections/dgcspar1.h"

#include "appframe/fontseldlg.h"
#include "graphics/dgcolsel.h"
#include "graphics/saturate.h"
#include "objbase/inifile.h"
#include "objbase/textnum.h"
#include "platform/core/classregistry.h"
#include "platform/core/userio.h"

#include <string>

VEK_REGISTER_CLASS(DGCSPar1, Dialog);

namespace {

const DialogItem csParItems[] = {
    {CTL_STATIC, DGCSPar1::TextFrameId, "Text", 6, 4, 100, 86, SS_GRAYFRAME},
    {CTL_STATIC, DGCSPar1::MarginsTitleId, "Margins [mm]", 12, 8, 88, 9, SS_LEFT},
    {CTL_STATIC, DGCSPar1::LeftTitleId, "Left", 12, 24, 36, 9, SS_LEFT},
    {CTL_EDIT, DGCSPar1::LeftId, "", 52, 22, 46, 12, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {CTL_STATIC, DGCSPar1::RightTitleId, "Right", 12, 40, 36, 9, SS_LEFT},
    {CTL_EDIT, DGCSPar1::RightId, "", 52, 38, 46, 12, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {CTL_STATIC, DGCSPar1::AboveTitleId, "Above", 12, 56, 36, 9, SS_LEFT},
    {CTL_EDIT, DGCSPar1::AboveId, "", 52, 54, 46, 12, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {CTL_STATIC, DGCSPar1::BelowTitleId, "Below", 12, 72, 36, 9, SS_LEFT},
    {CTL_EDIT, DGCSPar1::BelowId, "", 52, 70, 46, 12, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {CTL_STATIC, DGCSPar1::SecondFrameId, "Text", 112, 4, 100, 86, SS_GRAYFRAME},
    {CTL_STATIC, DGCSPar1::ColorsTitleId, "Colors", 118, 8, 88, 9, SS_LEFT},
    {CTL_BUTTON, DGCSPar1::BorderId, "Border >>", 118, 20, 88, 12, BS_PUSHBUTTON | WS_TABSTOP},
    {CTL_BUTTON, DGCSPar1::BackgroundId, "Background >>", 118, 33, 88, 12,
     BS_PUSHBUTTON | WS_TABSTOP},
    {CTL_BUTTON, DGCSPar1::FrameId, "Frame Line >>", 118, 46, 88, 12, BS_PUSHBUTTON | WS_TABSTOP},
    {CTL_BUTTON, DGCSPar1::CoordLinesId, "Coord. Lines >>", 118, 59, 88, 12,
     BS_PUSHBUTTON | WS_TABSTOP},
    {CTL_BUTTON, DGCSPar1::LabelColorId, "Label >>", 118, 72, 88, 12, BS_PUSHBUTTON | WS_TABSTOP},
    {CTL_STATIC, DGCSPar1::FontTitleId, "Font", 12, 100, 36, 9, SS_LEFT},
    {CTL_BUTTON, DGCSPar1::LabelFontId, "Label >>", 52, 98, 46, 12, BS_PUSHBUTTON | WS_TABSTOP},
    {CTL_STATIC, DGCSPar1::TickTitleId, "Tick Height [mm]", 118, 100, 60, 9, SS_LEFT},
    {CTL_EDIT, DGCSPar1::TickId, "", 180, 98, 32, 12, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {CTL_BUTTON, DGCSPar1::OkId, "OK", 52, 120, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {CTL_BUTTON, DGCSPar1::CancelId, "Cancel", 118, 120, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
const DialogResource D_G_C_S_PAR1 = {"D_G_C_S_PAR1",
                                     "Drawing Parameters",
                                     30,
                                     30,
                                     218,
                                     142,
                                     WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                     "MS Sans Serif",
                                     8,
                                     csParItems};
VEK_DIALOG_RESOURCE(D_G_C_S_PAR1);

const char* const kSection = "XYCS";

// Tenths of a millimetre shown in millimetres.
std::string millimetres(int16_t tenths) {
    return formatFixedTrim(tenths / 10.0, 10, 1);
}

} // namespace

int DGCSPar1::ask(XYCSParams& settings, Window* owner) {
    DGCSPar1 dialog(settings, owner);
    if (!dialog.ok) return 0;
    settings = dialog.params;
    writeXYCSSettings(settings);
    return 1;
}

DGCSPar1::DGCSPar1(const XYCSParams& settings, Window* owner)
    : Dialog("D_G_C_S_PAR1", owner), params(settings), left(this, LeftId), right(this, RightId),
      above(this, AboveId), below(this, BelowId), tick(this, TickId) {
    const int16_t values[] = {params.leftMargin, params.rightMargin, params.topMargin,
                              params.bottomMargin, params.iniStyle.crossH};
    EditLine* edits[] = {&left, &right, &above, &below, &tick};
    for (int k = 0; k < 5; ++k) {
        edits[k]->limitText(kTextLimit);
        edits[k]->setText(millimetres(values[k]));
    }
    runModal();
}

DGCSPar1::DGCSPar1()
    : Dialog(std::string(), nullptr), left(nullptr, LeftId), right(nullptr, RightId),
      above(nullptr, AboveId), below(nullptr, BelowId), tick(nullptr, TickId) {}

int DGCSPar1::command(int id, int notification) {
    if (notification != NotifyClicked) return Dialog::command(id, notification);
    XYCSStyle& s = params.iniStyle;
    switch (id) {
    case BorderId:
        s.border = DGColSel::selectColor("Border", s.border, this);
        return 1;
    case BackgroundId:
        s.back = DGColSel::selectColor("Background", s.back, this);
        return 1;
    case FrameId:
        s.frame = DGColSel::selectColor("Frame", s.frame, this);
        return 1;
    case CoordLinesId:
        s.cLin = DGColSel::selectColor("Coordinate Lines", s.cLin, this);
        return 1;
    case LabelColorId:
        s.label = DGColSel::selectColor("Label", s.label, this);
        return 1;
    case LabelFontId:
        chooseFontSpec(params.labelFont, this);
        return 1;
    case OkId:
        onOK();
        return 1;
    case IDCANCEL:
    case CancelId:
        ok = 0;
        end(IDCANCEL);
        return 1;
    default:
        return Dialog::command(id, notification);
    }
}

void DGCSPar1::onOK() {
    struct Field {
        EditLine* edit;
        int id;
        int16_t* target;
    };
    const Field fields[] = {{&left, LeftId, &params.leftMargin},
                            {&right, RightId, &params.rightMargin},
                            {&above, AboveId, &params.topMargin},
                            {&below, BelowId, &params.bottomMargin},
                            {&tick, TickId, &params.iniStyle.crossH}};
    for (const Field& f : fields) {
        std::string text = f.edit->text();
        if (text.size() > static_cast<size_t>(kTextLimit)) text.resize(kTextLimit);
        int used = 0;
        const double number = textToRealCount(text.c_str(), &used);
        if (!isBlank(text.c_str() + used)) {
            beep();
            setItemFocus(f.id);
            return;
        }
        *f.target = truncToShort(number * 10);
    }
    // The axes draw with the second field.
    params.style.crossH = params.iniStyle.crossH;
    ok = 1;
    end(IDOK);
}

void writeXYCSSettings(const XYCSParams& p) {
    const XYCSStyle& s = p.iniStyle;
    iniWriteColor(kSection, "Border", s.border);
    iniWriteColor(kSection, "Back", s.back);
    iniWriteColor(kSection, "Frame", s.frame);
    iniWriteColor(kSection, "CLin", s.cLin);
    iniWriteColor(kSection, "Label", s.label);
    iniWriteInt(kSection, "VS", s.vs);
    iniWriteInt(kSection, "FrameT", s.frameT);
    iniWriteInt(kSection, "CrossT", s.crossT);
    iniWriteInt(kSection, "CrossH", s.crossH);
    iniWriteInt(kSection, "LMarg", p.leftMargin);
    iniWriteInt(kSection, "UMarg", p.topMargin);
    iniWriteInt(kSection, "RMarg", p.rightMargin);
    iniWriteInt(kSection, "BMarg", p.bottomMargin);
    iniWriteFont(kSection, "LabelFont", p.labelFont);
}
