#include "profila/dgpfpar.h"

#include "objbase/textnum.h"
#include "platform/core/classregistry.h"
#include "platform/core/userio.h"
#include "sections/dgcspar1.h"

#include <cmath>
#include <string>

VEK_REGISTER_CLASS(DGPFPar, Dialog);

namespace {

constexpr unsigned kEdit = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr unsigned kButton = BS_PUSHBUTTON | WS_TABSTOP;

const DialogItem pfParItems[] = {
    {CTL_STATIC, DGPFPar::StartTitleId, "Starting Point", 8, 6, 200, 9, SS_LEFT},
    {CTL_STATIC, DGPFPar::StartXTitleId, "X", 8, 20, 10, 9, SS_LEFT},
    {CTL_EDIT, DGPFPar::StartXId, "", 20, 18, 80, 12, kEdit},
    {CTL_STATIC, DGPFPar::StartYTitleId, "Y", 112, 20, 10, 9, SS_LEFT},
    {CTL_EDIT, DGPFPar::StartYId, "", 124, 18, 80, 12, kEdit},
    {CTL_STATIC, DGPFPar::EndTitleId, "Ending Point", 8, 36, 200, 9, SS_LEFT},
    {CTL_STATIC, DGPFPar::EndXTitleId, "X", 8, 50, 10, 9, SS_LEFT},
    {CTL_EDIT, DGPFPar::EndXId, "", 20, 48, 80, 12, kEdit},
    {CTL_STATIC, DGPFPar::EndYTitleId, "Y", 112, 50, 10, 9, SS_LEFT},
    {CTL_EDIT, DGPFPar::EndYId, "", 124, 48, 80, 12, kEdit},
    {CTL_STATIC, DGPFPar::ElevationTitleId, "Z Coordinate", 8, 66, 200, 9, SS_LEFT},
    {CTL_STATIC, DGPFPar::FromTitleId, "From", 8, 80, 60, 9, SS_LEFT},
    {CTL_EDIT, DGPFPar::FromId, "", 8, 90, 60, 12, kEdit},
    {CTL_STATIC, DGPFPar::ToTitleId, "To", 76, 80, 60, 9, SS_LEFT},
    {CTL_EDIT, DGPFPar::ToId, "", 76, 90, 60, 12, kEdit},
    {CTL_STATIC, DGPFPar::StepTitleId, "Label Step", 144, 80, 60, 9, SS_LEFT},
    {CTL_EDIT, DGPFPar::StepId, "", 144, 90, 60, 12, kEdit},
    {CTL_STATIC, DGPFPar::ScaleTitleId, "Scale", 8, 108, 60, 9, SS_LEFT},
    {CTL_STATIC, DGPFPar::HorizontalTitleId, "Horizontal 1:", 8, 122, 50, 9, SS_LEFT},
    {CTL_EDIT, DGPFPar::HorizontalId, "", 60, 120, 44, 12, kEdit},
    {CTL_STATIC, DGPFPar::VerticalTitleId, "Vertical 1:", 112, 122, 44, 9, SS_LEFT},
    {CTL_EDIT, DGPFPar::VerticalId, "", 160, 120, 44, 12, kEdit},
    {CTL_BUTTON, DGPFPar::OkId, "OK", 8, 142, 60, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {CTL_BUTTON, DGPFPar::CancelId, "Cancel", 76, 142, 60, 14, kButton},
    {CTL_BUTTON, DGPFPar::MoreId, "More >>", 144, 142, 60, 14, kButton},
};
const DialogResource D_G_C_S_PAR = {"D_G_C_S_PAR",
                                    "Cross Section Parameters",
                                    30,
                                    24,
                                    212,
                                    164,
                                    WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                    "MS Sans Serif",
                                    8,
                                    pfParItems};
VEK_DIALOG_RESOURCE(D_G_C_S_PAR);

std::string fixed(double value, int decimals) {
    return formatFixedTrim(value, 15, decimals);
}

std::string withUnit(const char* title, const std::string& unit) {
    return std::string(title) + " [" + unit + "]";
}

} // namespace

int DGPFPar::ask(SectionParameters& p, XYCSParams& s, Window* parent) {
    DGPFPar dialog(p, s, parent);
    if (!dialog.result) return 0;
    p = dialog.parameters;
    s = dialog.settings;
    return 1;
}

DGPFPar::DGPFPar(const SectionParameters& p, const XYCSParams& s, Window* parent)
    : Dialog("D_G_C_S_PAR", parent), parameters(p), settings(s),
      coordUnit(profilaUnit("CoordUnit")), elevUnit(profilaUnit("ElevUnit")), startX(this, StartXId),
      startY(this, StartYId), endX(this, EndXId), endY(this, EndYId), from(this, FromId), to(this, ToId),
      step(this, StepId), horizontal(this, HorizontalId), vertical(this, VerticalId) {
    const double fc = coordUnit.factor, fe = elevUnit.factor;
    shownStartX = p.startX / fc;
    shownStartY = p.startY / fc;
    shownEndX = p.endX / fc;
    shownEndY = p.endY / fc;
    shownFrom = static_cast<float>(p.bottom / fe);
    shownTo = static_cast<float>(p.top / fe);
    shownStep = static_cast<float>(p.labelStep / fe);

    const struct {
        int id;
        double value;
    } coordinates[] = {{StartXId, shownStartX}, {StartYId, shownStartY}, {EndXId, shownEndX},
                       {EndYId, shownEndY}};
    for (const auto& c : coordinates)
        setItemText(c.id, c.value != 0 ? fixed(c.value, 1) : std::string());
    setItemText(FromId, fixed(shownFrom, 2));
    setItemText(ToId, fixed(shownTo, 2));
    setItemText(StepId, shownStep > 0 ? fixed(shownStep, 2) : std::string());
    setItemText(HorizontalId, p.hScale > 0 ? fixed(p.hScale, 2) : std::string());
    setItemText(VerticalId, p.vScale > 0 ? fixed(p.vScale, 1) : std::string());
    setItemText(StartTitleId, withUnit("Starting Point", coordUnit.name));
    setItemText(EndTitleId, withUnit("Ending Point", coordUnit.name));
    setItemText(ElevationTitleId, withUnit("Z Coordinate", elevUnit.name));
    for (EditLine* edit : {&startX, &startY, &endX, &endY, &from, &to, &step, &horizontal, &vertical})
        edit->limitText(kTextLimit);
    setDefaultId(OkId);
    runModal();
}

DGPFPar::DGPFPar()
    : Dialog(std::string(), nullptr), startX(nullptr, StartXId), startY(nullptr, StartYId),
      endX(nullptr, EndXId), endY(nullptr, EndYId), from(nullptr, FromId), to(nullptr, ToId),
      step(nullptr, StepId), horizontal(nullptr, HorizontalId), vertical(nullptr, VerticalId) {}

int DGPFPar::command(int id, int notification) {
    if (notification != NotifyClicked) return Dialog::command(id, notification);
    switch (id) {
    case OkId:
        onOK();
        return 1;
    case MoreId:
        result = DGCSPar1::ask(settings, this);
        return 1;
    case IDCANCEL:
    case CancelId:
        result = 0;
        end(IDCANCEL);
        return 1;
    default:
        return Dialog::command(id, notification);
    }
}

int DGPFPar::refuse(int id) {
    beep();
    setItemFocus(id);
    return 0;
}

void DGPFPar::onOK() {
    const int ids[] = {StartXId, StartYId, EndXId, EndYId, FromId, ToId, StepId, HorizontalId, VerticalId};
    double v[9];
    for (int k = 0; k < 9; ++k) {
        std::string text = itemText(ids[k]);
        if (text.size() > static_cast<size_t>(kTextLimit)) text.resize(kTextLimit);
        int used = 0;
        v[k] = textToRealCount(text.c_str(), &used);
        if (!isBlank(text.c_str() + used) || !std::isfinite(v[k])) {
            refuse(ids[k]);
            return;
        }
        if (ids[k] == HorizontalId && !(v[k] > 0)) {
            refuse(HorizontalId);
            return;
        }
    }
    // A section needs a vertical scale and a label step above 0 as well.
    if (!(v[8] > 0)) {
        refuse(VerticalId);
        return;
    }
    if (!(v[6] > 0)) {
        refuse(StepId);
        return;
    }
    const double fc = coordUnit.factor, fe = elevUnit.factor;
    SectionParameters& p = parameters;
    p.startX = v[0] * fc;
    p.startY = v[1] * fc;
    p.endX = v[2] * fc;
    p.endY = v[3] * fc;
    p.bottom = v[4] * fe;
    p.top = v[5] * fe;
    p.labelStep = v[6] * fe;
    p.hScale = v[7];
    p.vScale = v[8];

    const double dx = p.endX - p.startX, dy = p.endY - p.startY;
    const double length = std::sqrt(dx * dx + dy * dy);
    if (!(length > 0)) {
        refuse(EndXId);
        return;
    }
    if (!(p.top > p.bottom)) {
        refuse(ToId);
        return;
    }
    if (!(length / p.hScale <= kMaxPaperExtent)) {
        refuse(HorizontalId);
        return;
    }
    if (!((p.top - p.bottom) / p.vScale <= kMaxPaperExtent)) {
        refuse(VerticalId);
        return;
    }
    result = 1;
    end(IDOK);
}
