#include "sections/dglinstr.h"

#include "appframe/fontseldlg.h"
#include "graphics/dgcolsel.h"
#include "graphics/saturate.h"
#include "objbase/textnum.h"
#include "platform/core/classregistry.h"

#include <cstring>

VEK_REGISTER_CLASS(DGLinStr, Dialog);

namespace {

const DialogItem linStrItems[] = {
    {CTL_STATIC, DGLinStr::PenTitleId, "Pen Attributes", 8, 6, 100, 9, SS_LEFT},
    {CTL_STATIC, DGLinStr::ThicknessTitleId, "Thickness", 14, 20, 56, 9, SS_LEFT},
    {CTL_COMBOBOX, DGLinStr::ThicknessId, "", 82, 18, 44, 90,
     CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
    {CTL_STATIC, DGLinStr::PatternTitleId, "Line Pattern", 14, 36, 56, 9, SS_LEFT},
    {CTL_COMBOBOX, DGLinStr::PatternId, "", 82, 34, 92, 80,
     CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
    {CTL_BUTTON, DGLinStr::LineColorId, "Line Color >>", 82, 50, 64, 14,
     BS_PUSHBUTTON | WS_TABSTOP},
    {CTL_STATIC, DGLinStr::LineTitleId, "Line Attributes", 8, 72, 100, 9, SS_LEFT},
    {CTL_STATIC, DGLinStr::LabelTitleId, "Label", 14, 87, 56, 9, SS_LEFT},
    {CTL_EDIT, DGLinStr::LabelId, "", 82, 85, 120, 12, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {CTL_STATIC, DGLinStr::Distance1TitleId, "Distance #1 [mm] ", 14, 103, 66, 9, SS_LEFT},
    {CTL_EDIT, DGLinStr::Distance1Id, "", 82, 101, 40, 12, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {CTL_STATIC, DGLinStr::Distance2TitleId, "Distance # 2 [mm] ", 14, 119, 66, 9, SS_LEFT},
    {CTL_EDIT, DGLinStr::Distance2Id, "", 82, 117, 40, 12, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {CTL_BUTTON, DGLinStr::LabelFontId, "Label Font >>", 82, 133, 64, 14,
     BS_PUSHBUTTON | WS_TABSTOP},
    {CTL_BUTTON, DGLinStr::OkId, "OK", 48, 158, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {CTL_BUTTON, DGLinStr::CancelId, "Cancel", 112, 158, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
const DialogResource DGLINSTR = {"DGLINSTR",
                                 "Line Attributes",
                                 30,
                                 30,
                                 210,
                                 180,
                                 WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                 "MS Sans Serif",
                                 8,
                                 linStrItems};
VEK_DIALOG_RESOURCE(DGLINSTR);

const char* const kThicknessItems[] = {"1", "2", "3", "4", "6", "8", "10", "12"};
const char* const kPatternItems[DGLinStr::kPatterns] = {
    "Solid Line", "Dash Line", "Dot Line", "Dash Dot Line", "Dash Dot Dot Line", "No Line"};

} // namespace

void DGLinStr::edit(LinStr& set, Window* owner, const char* title) {
    DGLinStr dialog(set, owner, title);
}

DGLinStr::DGLinStr(LinStr& lines, Window* owner, const char* title)
    : Dialog("DGLINSTR", owner), thickness(this, ThicknessId), pattern(this, PatternId),
      label(this, LabelId), distance1(this, Distance1Id), distance2(this, Distance2Id),
      colorButton(this, LineColorId), fontButton(this, LabelFontId), okButton(this, OkId),
      cancelButton(this, CancelId), set(&lines) {
    if (title) setTitle(title);

    // A width or style the lists do not hold shows width 2 and a solid line.
    int width = 1, style = 0;
    for (int k = 0; k < 8; ++k) {
        thickness.addString(kThicknessItems[k]);
        if (kWidths[k] == lines.penWidth()) width = k;
    }
    for (int k = 0; k < kPatterns; ++k) {
        pattern.addString(kPatternItems[k]);
        if (k == lines.penStyle()) style = k;
    }
    thickness.select(width);
    pattern.select(style);

    label.limitText(LinStr::kLabelSize - 1);
    label.setText(lines.labelText());
    distance1.setText(formatFixedTrim(lines.labelStart() / 10, 6, 0));
    distance2.setText(formatFixedTrim(lines.labelSpacing() / 10, 6, 0));

    penColour = lines.penColour();
    std::memcpy(face, lines.labelFace(), sizeof face);
    face[sizeof face - 1] = '\0';
    fontSize = lines.labelSize();
    bold = lines.labelBold();
    italic = lines.labelItalic();
    runModal();
}

DGLinStr::DGLinStr()
    : Dialog(std::string(), nullptr), thickness(nullptr, ThicknessId), pattern(nullptr, PatternId),
      label(nullptr, LabelId), distance1(nullptr, Distance1Id), distance2(nullptr, Distance2Id),
      colorButton(nullptr, LineColorId), fontButton(nullptr, LabelFontId), okButton(nullptr, OkId),
      cancelButton(nullptr, CancelId) {}

void DGLinStr::chooseFace() {
    int points = sizeToPoints(fontSize);
    int b = bold, i = italic;
    if (!chooseFont(face, sizeof face, points, b, i, 0, this)) return;
    fontSize = truncToShort(pointsToSize(points));
    bold = static_cast<int16_t>(b);
    italic = static_cast<int16_t>(i);
}

int DGLinStr::command(int id, int notification) {
    if (notification != NotifyClicked) return Dialog::command(id, notification);
    switch (id) {
    case LineColorId:
        penColour = DGColSel::selectColor("Line Color", penColour, this);
        return 1;
    case LabelFontId:
        chooseFace();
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

void DGLinStr::onOK() {
    int width = thickness.selected(), style = pattern.selected();
    if (width < 0 || width >= 8) width = 1;
    if (style < 0 || style >= kPatterns) style = 0;
    set->setPen(kWidths[width], static_cast<int16_t>(style), penColour);
    set->setFont(face, fontSize, bold, italic, set->labelColour());

    // Not checked: a text that is no number gives 0.
    const int16_t start = truncToShort(textToReal(distance1.text().c_str()) * 10);
    const int16_t spacing = truncToShort(textToReal(distance2.text().c_str()) * 10);
    std::string text = label.text();
    if (text.size() > static_cast<size_t>(LinStr::kLabelSize - 1))
        text.resize(LinStr::kLabelSize - 1);
    set->setLabel(text.c_str(), start, spacing);
    ok = 1;
    end(IDOK);
}
