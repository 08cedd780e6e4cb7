#include "krono/dgtimeinter.h"

#include "dataprog/editdouble.h"
#include "objbase/fordate.h"
#include "objbase/textnum.h"
#include "platform/core/classregistry.h"
#include "platform/core/userio.h"

#include <cmath>
#include <string>

VEK_REGISTER_CLASS(DGTimeInter, Dialog);

namespace {

constexpr unsigned kEdit = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;

const DialogItem timeInterItems[] = {
    {CTL_EDIT, DGTimeInter::YearId, "", 8, 16, 30, 12, kEdit},
    {CTL_EDIT, DGTimeInter::MonthId, "", 44, 16, 22, 12, kEdit},
    {CTL_EDIT, DGTimeInter::DayId, "", 72, 16, 22, 12, kEdit},
    {CTL_EDIT, DGTimeInter::HourId, "", 100, 16, 22, 12, kEdit},
    {CTL_EDIT, DGTimeInter::MinuteId, "", 128, 16, 22, 12, kEdit},
    {CTL_STATIC, DGTimeInter::YearLabelId, "Year", 8, 5, 30, 9, SS_LEFT},
    {CTL_STATIC, DGTimeInter::MonthLabelId, "Month", 44, 5, 26, 9, SS_LEFT},
    {CTL_STATIC, DGTimeInter::DayLabelId, "Day", 72, 5, 22, 9, SS_LEFT},
    {CTL_STATIC, DGTimeInter::HourLabelId, "Hour", 100, 5, 22, 9, SS_LEFT},
    {CTL_STATIC, DGTimeInter::MinuteLabelId, "Min", 128, 5, 22, 9, SS_LEFT},
    {CTL_BUTTON, DGTimeInter::OkId, "OK", 30, 36, 46, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {CTL_BUTTON, DGTimeInter::CancelId, "Cancel", 84, 36, 46, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
const DialogResource D_G_TIME_INTER = {
    "D_G_TIME_INTER", "", 40, 40, 158, 56, WS_POPUP | WS_CAPTION | WS_SYSMENU, "MS Sans Serif", 8,
    timeInterItems};
VEK_DIALOG_RESOURCE(D_G_TIME_INTER);

const int kFields[] = {DGTimeInter::YearId, DGTimeInter::MonthId, DGTimeInter::DayId,
                       DGTimeInter::HourId, DGTimeInter::MinuteId};

// The whole number in the text; false for a blank text, one that is no
// number, or one outside low to high.
bool readField(std::string text, int low, int high, int& value) {
    if (text.size() > static_cast<size_t>(DGTimeInter::kMaxText))
        text.resize(DGTimeInter::kMaxText);
    if (isBlank(text.c_str())) return false;
    bool valid = false;
    const double v = std::trunc(parseNumberText(text.c_str(), valid));
    if (!valid || !(v >= low && v <= high)) return false;
    value = static_cast<int>(v);
    return true;
}

} // namespace

int DGTimeInter::run(Window* owner, DateTime& date, const char* title) {
    DGTimeInter dialog(owner, date, title);
    if (dialog.result != 1) return 0;
    date = dialog.date;
    return 1;
}

DGTimeInter::DGTimeInter(Window* owner, const DateTime& value, const char* title)
    : Dialog("D_G_TIME_INTER", owner), date(value) {
    if (title) setTitle(title);
    const bool shown = value.year >= 1901 && value.year <= 2099;
    const int numbers[] = {value.year, value.month, value.day, value.hour, value.minute};
    for (int i = 0; i < 5; ++i)
        setItemText(kFields[i], shown ? std::to_string(numbers[i]) : " ");
    setDefaultId(OkId);
    setItemFocus(YearId);
    runModal();
}

DGTimeInter::DGTimeInter() : Dialog(std::string(), nullptr) {}

DGTimeInter::~DGTimeInter() = default;

int DGTimeInter::read(DateTime& out) const {
    // Each field is held to what its byte of the date can take, so that a
    // number out of range is refused, not wrapped into a valid one.
    static const int highs[] = {32767, 127, 127, 127, 127};
    int numbers[5] = {};
    int mark = 0;
    for (int i = 0; i < 5; ++i)
        if (!readField(itemText(kFields[i]), i == 0 ? 0 : -128, highs[i], numbers[i]))
            mark = kFields[i];
    if (mark) return mark;
    if (numbers[0] < 100) numbers[0] = windowedYear(numbers[0]);
    DateTime d;
    d.year = static_cast<int16_t>(numbers[0]);
    d.month = static_cast<int8_t>(numbers[1]);
    d.day = static_cast<int8_t>(numbers[2]);
    d.hour = static_cast<int8_t>(numbers[3]);
    d.minute = static_cast<int8_t>(numbers[4]);
    if (const int fault = checkDateTime(d)) return kFields[fault - 1];
    out = d;
    return 0;
}

void DGTimeInter::accept() {
    DateTime d = date;
    if (const int mark = read(d)) {
        beep();
        setItemFocus(mark);
        return;
    }
    date = d;
    result = 1;
    end(IDOK);
}

int DGTimeInter::defaultAction() {
    const int at = focusId();
    for (int i = 0; i < 5; ++i)
        if (at == kFields[i]) {
            setItemFocus(i < 4 ? kFields[i + 1] : static_cast<int>(OkId));
            return 1;
        }
    if (at == CancelId) return command(CancelId, NotifyClicked);
    return command(OkId, NotifyClicked);
}

int DGTimeInter::command(int id, int notification) {
    if (notification != NotifyClicked) return Dialog::command(id, notification);
    if (id == OkId || id == IDOK) {
        accept();
        return 1;
    }
    if (id == CancelId || id == IDCANCEL) {
        result = 0;
        end(IDCANCEL);
        return 1;
    }
    return Dialog::command(id, notification);
}
