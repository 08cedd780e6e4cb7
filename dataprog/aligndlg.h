// AlignDlg: the reference point dialog, laid out in code and titled by the
// caller: where a text lies against its point (horizontally left, centre or
// right; vertically top, centre or bottom) and its offset from the point in
// tenths of a millimetre. Choosing a button also proposes its offset. Modal
// in its constructor; alignDialog is the way in.
#pragma once

#include "platform/views/controls.h"
#include "platform/views/dialog.h"

#include <cstdint>
#include <string>

// The alignment bits of labels, the dialog and the drawing's texts.
enum : int {
    kAlignLeft = 0x01,
    kAlignHCenter = 0x02,
    kAlignRight = 0x04,
    kAlignBottom = 0x08,
    kAlignVCenter = 0x10,
    kAlignTop = 0x20,
    kAlignHorizontal = 0x07,
    kAlignVertical = 0x38,
};

class AlignDlg : public Dialog {
public:
    // Control ids, for the playback; OK and Cancel are IDOK and IDCANCEL.
    enum : int {
        FrameId = 100,
        HorizontalId = 110,
        LeftId = 111,
        HCenterId = 112,
        RightId = 113,
        VerticalId = 120,
        TopId = 121,
        VCenterId = 122,
        BottomId = 123,
        XOffsetId = 131,
        YOffsetId = 132,
    };
    static constexpr int kOffsetDigits = 4;

    AlignDlg(const std::string& title, int alignment, int xOffset, int yOffset, Window* owner);

    int command(int id, int notification) override;
    // Enter in an offset field moves to the other one.
    int defaultAction() override;

    // The bits of the buttons checked, 0 where none is.
    int horizontalChoice() const;
    int verticalChoice() const;

    int xOffset = 0;
    int yOffset = 0;

    ExclusiveGroup frame;
    ExclusiveGroup horizontal;
    RadioButton left, hCenter, right;
    ExclusiveGroup vertical;
    RadioButton top, vCenter, bottom;
    TextBox xLabel, yLabel;
    EditLine xEdit, yEdit;
    PushButton okButton, cancelButton;

private:
    void takeOffsets();
    void showOffsets();
};

// Runs AlignDlg. On OK the alignment becomes the horizontal bit chosen with
// the vertical bit chosen; without a horizontal choice the old horizontal
// bits stay and the vertical choice replaces the old vertical bits. The
// offsets take the fields' values. Cancel changes nothing. 1 after OK.
int alignDialog(const std::string& title, uint8_t& alignment, int16_t& xOffset, int16_t& yOffset, Window* owner);
