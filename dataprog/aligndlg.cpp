#include "dataprog/aligndlg.h"

#include "platform/core/classregistry.h"
#include "platform/core/strformat.h"
#include "platform/core/userio.h"

#include <cstdlib>

// Made only by alignDialog, never by name.
VEK_REGISTER_ABSTRACT_CLASS(AlignDlg, Dialog);

namespace {

WindowPlace inGroup(double y) { return WindowPlace::fractions(0.12, y, 0.8, 0.2); }

int firstChecked(const RadioButton* const* buttons, const int* bits) {
    for (int i = 0; i < 3; ++i)
        if (buttons[i]->isChecked()) return bits[i];
    return 0;
}

} // namespace

AlignDlg::AlignDlg(const std::string& title, int alignment, int xOffset, int yOffset, Window* owner)
    : Dialog(owner, 30, 30, 170, 108, title), xOffset(xOffset), yOffset(yOffset),
      frame(this, FrameId, "Reference Point", unitsPlace(4, 2, 162, 64)),
      horizontal(&frame, HorizontalId, "Horizontally", WindowPlace::fractions(0.04, 0.16, 0.44, 0.78)),
      left(&horizontal, LeftId, "Left", inGroup(0.25)), hCenter(&horizontal, HCenterId, "Center", inGroup(0.5)),
      right(&horizontal, RightId, "Right", inGroup(0.75)),
      vertical(&frame, VerticalId, "Vertically", WindowPlace::fractions(0.52, 0.16, 0.44, 0.78)),
      top(&vertical, TopId, "Top", inGroup(0.25)), vCenter(&vertical, VCenterId, "Center", inGroup(0.5)),
      bottom(&vertical, BottomId, "Bottom", inGroup(0.75)),
      xLabel(this, -1, "X - offset [/10 mm]", unitsPlace(6, 74, 80, 8)),
      yLabel(this, -1, "Y - offset [/10 mm]", unitsPlace(6, 90, 80, 8)),
      xEdit(this, XOffsetId, "", unitsPlace(88, 72, 30, 12)), yEdit(this, YOffsetId, "", unitsPlace(88, 88, 30, 12)),
      okButton(this, IDOK, "OK", unitsPlace(126, 72, 40, 14), BS_DEFPUSHBUTTON),
      cancelButton(this, IDCANCEL, "Cancel", unitsPlace(126, 88, 40, 14)) {
    xEdit.limitText(kOffsetDigits);
    yEdit.limitText(kOffsetDigits);
    if (alignment & kAlignLeft) left.check();
    else if (alignment & kAlignHCenter) hCenter.check();
    else if (alignment & kAlignRight) right.check();
    if (alignment & kAlignTop) top.check();
    else if (alignment & kAlignVCenter) vCenter.check();
    else if (alignment & kAlignBottom) bottom.check();
    showOffsets();
    setDefaultId(IDOK);
    setItemFocus(XOffsetId);
    runModal();
}

int AlignDlg::horizontalChoice() const {
    const RadioButton* const b[] = {&left, &hCenter, &right};
    const int bits[] = {kAlignLeft, kAlignHCenter, kAlignRight};
    return firstChecked(b, bits);
}

int AlignDlg::verticalChoice() const {
    const RadioButton* const b[] = {&top, &vCenter, &bottom};
    const int bits[] = {kAlignTop, kAlignVCenter, kAlignBottom};
    return firstChecked(b, bits);
}

void AlignDlg::takeOffsets() {
    xOffset = std::atoi(xEdit.text().substr(0, kOffsetDigits).c_str());
    yOffset = std::atoi(yEdit.text().substr(0, kOffsetDigits).c_str());
}

void AlignDlg::showOffsets() {
    xEdit.setText(formatText("%d", xOffset));
    yEdit.setText(formatText("%d", yOffset));
}

int AlignDlg::command(int id, int notification) {
    takeOffsets();
    if (notification != NotifyClicked) return Dialog::command(id, notification);
    switch (id) {
    case LeftId: xOffset = 10; break;
    case HCenterId: xOffset = 0; break;
    case RightId: xOffset = -10; break;
    case TopId: yOffset = 0; break;
    case VCenterId: yOffset = 0; break;
    case BottomId: yOffset = -10; break;
    default: return Dialog::command(id, notification);
    }
    showOffsets();
    return 1;
}

int AlignDlg::defaultAction() {
    switch (focusId()) {
    case XOffsetId: setItemFocus(YOffsetId); return 1;
    case YOffsetId: setItemFocus(XOffsetId); return 1;
    default: return Dialog::defaultAction();
    }
}

int alignDialog(const std::string& title, uint8_t& alignment, int16_t& xOffset, int16_t& yOffset, Window* owner) {
    AlignDlg dialog(title, alignment, xOffset, yOffset, owner);
    if (dialog.endCode() != IDOK) return 0;
    int h = dialog.horizontalChoice();
    int v = dialog.verticalChoice();
    if (h) alignment = static_cast<uint8_t>(h | v);
    else alignment = static_cast<uint8_t>((alignment & ~kAlignVertical) | v);
    xOffset = static_cast<int16_t>(dialog.xOffset);
    yOffset = static_cast<int16_t>(dialog.yOffset);
    return 1;
}
