#include "chemistry/dgconst.h"

#include "chemistry/bathofile.h"
#include "chemistry/ionraconst.h"
#include "dataprog/editdouble.h"
#include "graphics/dgcolsel.h"
#include "graphics/saturate.h"
#include "objbase/format.h"
#include "objbase/textnum.h"
#include "platform/core/classregistry.h"
#include "platform/core/userio.h"

VEK_REGISTER_CLASS(DgConst, Dialog);

namespace {

constexpr unsigned kEdit = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;

const DialogItem constItems[] = {
    {CTL_STATIC, -1, "Constituents", 6, 6, 80, 9, SS_LEFT},
    {CTL_LISTBOX, DgConst::ListId, "", 6, 16, 80, 110,
     WS_BORDER | WS_VSCROLL | LBS_NOTIFY | WS_TABSTOP},
    {CTL_BUTTON, DgConst::LineColorId, "Line Color", 96, 16, 70, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {CTL_BUTTON, DgConst::FillColorId, "Fill Color", 172, 16, 70, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {CTL_STATIC, -1, "Min", 96, 40, 30, 9, SS_LEFT},
    {CTL_EDIT, DgConst::MinimumId, "", 128, 38, 60, 12, kEdit},
    {CTL_STATIC, -1, "Max", 96, 56, 30, 9, SS_LEFT},
    {CTL_EDIT, DgConst::MaximumId, "", 128, 54, 60, 12, kEdit},
    {CTL_STATIC, -1, "Width [mm] for cross section plotting", 96, 72, 146, 9, SS_LEFT},
    {CTL_EDIT, DgConst::WidthId, "", 128, 84, 60, 12, kEdit},
    {CTL_BUTTON, DgConst::LogarithmicId, "Logarithmic", 96, 102, 70, 10,
     BS_AUTOCHECKBOX | WS_TABSTOP},
    {CTL_BUTTON, DgConst::BarId, "Bar", 172, 102, 60, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
    {CTL_BUTTON, DgConst::OkId, "OK", 96, 116, 60, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {CTL_BUTTON, DgConst::CancelId, "Cancel", 172, 116, 60, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
const DialogResource DG_CONST = {"DG_CONST",
                                 "Constituents Attributes",
                                 40,
                                 30,
                                 250,
                                 136,
                                 WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                 "MS Sans Serif",
                                 8,
                                 constItems};
VEK_DIALOG_RESOURCE(DG_CONST);

const char kFormatError[] = "Data Format Error";

} // namespace

DgConst::DgConst(BathoFile& file, Window* owner)
    : Dialog("DG_CONST", owner), list(this, ListId), logarithmic(this, LogarithmicId),
      bar(this, BarId), minimumEdit(this, MinimumId), maximumEdit(this, MaximumId),
      widthEdit(this, WidthId), file_(&file) {
    for (int i = 1; i < file.fieldCount(); ++i) {
        const IonraConst* d = file.description(i);
        Attributes a;
        a.name = file.fieldName(i);
        if (d) {
            a.lineColor = d->lineColor;
            a.fillColor = d->fillColor;
            a.flags = d->flags;
            a.minimum = d->minimum;
            a.maximum = d->maximum;
            a.width = d->width;
        }
        copies.push_back(a);
        list.addString(a.name);
    }
    for (EditLine* edit : {&minimumEdit, &maximumEdit, &widthEdit})
        edit->limitText(kTextLimit);
    setDefaultId(OkId);
    runModal();
}

DgConst::DgConst()
    : Dialog(std::string(), nullptr), list(nullptr, ListId), logarithmic(nullptr, LogarithmicId),
      bar(nullptr, BarId), minimumEdit(nullptr, MinimumId), maximumEdit(nullptr, MaximumId),
      widthEdit(nullptr, WidthId) {}

bool DgConst::refuse(const char* text, const std::string& caption, int focus, bool withBeep) {
    if (withBeep) beep();
    messageBox(text, caption, MB_OK | MB_ICONEXCLAMATION);
    list.select(shown);
    setItemFocus(focus);
    return false;
}

bool DgConst::takeShown() {
    if (shown < 0 || shown >= static_cast<int>(copies.size())) return true;
    Attributes& a = copies[static_cast<size_t>(shown)];
    auto read = [&](int id, bool& valid) {
        std::string text = itemText(id);
        if (text.size() > static_cast<size_t>(kTextLimit)) text.resize(kTextLimit);
        return parseNumberText(text.c_str(), valid);
    };
    bool valid = true;
    const double hi = read(MaximumId, valid);
    if (!valid) return refuse(kFormatError, "Maximum", MaximumId, true);
    a.maximum = static_cast<float>(hi);
    const double lo = read(MinimumId, valid);
    if (!valid) return refuse(kFormatError, "Minimum", MinimumId, true);
    a.minimum = static_cast<float>(lo);
    if (!(a.minimum < a.maximum))
        return refuse("Minimum is not < Maximum", a.name, MinimumId, false);
    const double width = read(WidthId, valid);
    if (!valid) return refuse(kFormatError, "Width", WidthId, true);
    a.width = truncToShort(width);
    a.flags = logarithmic.isChecked() ? IonraConst::Logarithmic : 0;
    if (bar.isChecked()) a.flags |= IonraConst::Bar;
    if ((a.flags & IonraConst::Logarithmic) && !(a.minimum > 0))
        return refuse("For logarithmic plot, values should be > 0", "Error", MinimumId, true);
    return true;
}

void DgConst::show(int index) {
    shown = index;
    if (index < 0 || index >= static_cast<int>(copies.size())) {
        shown = -1;
        return;
    }
    const Attributes& a = copies[static_cast<size_t>(index)];
    setItemText(MinimumId, formatRealTrim(a.minimum, 12, 8));
    setItemText(MaximumId, formatRealTrim(a.maximum, 12, 8));
    setItemText(WidthId, formatFixedTrim(a.width, 8, 0));
    logarithmic.check(a.flags & IonraConst::Logarithmic ? 1 : 0);
    bar.check(a.flags & IonraConst::Bar ? 1 : 0);
}

int DgConst::command(int id, int notification) {
    if (id == ListId) {
        if (notification != NotifySelChange) return Dialog::command(id, notification);
        if (takeShown()) show(list.selected());
        return 1;
    }
    if (notification != NotifyClicked) return Dialog::command(id, notification);
    switch (id) {
    case LineColorId:
    case FillColorId: {
        const int at = list.selected();
        if (at < 0 || at >= static_cast<int>(copies.size())) return 1;
        Attributes& a = copies[static_cast<size_t>(at)];
        const bool line = id == LineColorId;
        const std::string title = trimmedText(a.name) + (line ? " - Line Color" : " - Fill Color");
        uint32_t& colour = line ? a.lineColor : a.fillColor;
        colour = DGColSel::selectColor(title.c_str(), colour, this);
        return 1;
    }
    case OkId:
    case IDOK:
        if (!takeShown()) return 1;
        for (int i = 1; file_ && i < file_->fieldCount(); ++i) {
            IonraConst* d = file_->description(i);
            const size_t k = static_cast<size_t>(i - 1);
            if (!d || k >= copies.size()) continue;
            const Attributes& a = copies[k];
            d->lineColor = a.lineColor;
            d->fillColor = a.fillColor;
            d->flags = a.flags;
            d->minimum = a.minimum;
            d->maximum = a.maximum;
            d->width = a.width;
        }
        result = 1;
        end(IDOK);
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
