// DgChwlC: "Column Attributes" (resource DG_CHWL_C), one column of a log
// design: heading, data and graph width, automatic graph width, line or
// bar graph, linear or logarithmic axis, the value range and the two
// colours. It works on a copy of the column; OK puts the copy in place
// once the range is valid. With EPM shown the range is shown in EPM (the
// constituent's conversion factor applied) and kept in PPM; a bound left as
// shown keeps its stored value exactly.
//
// For playback scripts: "dialog DG_CHWL_C" (or "Column Attributes"),
// heading 106, data width 107, graph width 108, "Auto Size" 110, "Line"
// 112 / "Bar" 113, "Linear" 115 / "Log" 116, minimum 120, maximum 121,
// "Line Color" 123, "Fill Color" 124, "Cancel" 125, "OK" 126.
#pragma once

#include "chemistry/ionrawelldesign.h"
#include "dataprog/editdouble.h"
#include "platform/views/controls.h"
#include "platform/views/dialog.h"

#include <string>

class DgChwlC : public Dialog {
public:
    enum : int {
        HeadingId = 106,
        DataWidthId = 107,
        GraphWidthId = 108,
        GraphTypeId = 109,
        AutoSizeId = 110,
        HeadingLabelId = 111,
        LineId = 112,
        BarId = 113,
        RangeId = 114,
        LinearId = 115,
        LogId = 116,
        DataWidthLabelId = 117,
        GraphWidthLabelId = 118,
        AxisTypeId = 119,
        MinimumId = 120,
        MaximumId = 121,
        ColorsId = 122,
        LineColorId = 123,
        FillColorId = 124,
        CancelId = 125,
        OkId = 126,
    };
    static constexpr int kHeadingLength = WellDesignColumn::kNameSize - 1;

    // Runs modally on a copy of the column; epm: the range is shown in EPM.
    DgChwlC(WellDesignColumn& column, bool epm, Window* owner);
    // The class registry's creator: no window.
    DgChwlC();
    ~DgChwlC() override;

    // The heading, the widths and range, the box and the radio buttons.
    void initControls();
    // Takes the controls into the copy: false, with a beep (and a message
    // for the range) and the focus on the field, when a value is refused.
    bool readControls();
    int command(int id, int notification) override;

    WellDesignColumn copy;
    WellDesignColumn* target = nullptr;
    bool epm = false;
    // The constituent's PPM to EPM factor.
    double factor = 1.0;
    int result = 0; // 1 after an accepted OK

    EditLine headingEdit;
    EditDouble dataWidth;
    EditDouble graphWidth;
    EditDouble minimum;
    EditDouble maximum;
    CheckBox autoSize;
    RadioButton lineButton;
    RadioButton barButton;
    RadioButton linearButton;
    RadioButton logButton;

private:
    void refuse(int id, const char* message);

    // The range's texts as shown.
    std::string shownMinimum_;
    std::string shownMaximum_;
};
