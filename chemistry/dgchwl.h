// DgChWl: "Chemical Well Log" (resource DG_CH_WL), the design of a depth
// log: heading and axis heights, the two fonts, the depth / level unit, the
// scale, the scale columns at the left and right edge with their width,
// and which columns are drawn in which order. It works on copies of the
// design's block, columns and selection; OK copies them back, Cancel drops
// them. A refused value beeps and takes the focus; the dialog stays open.
//
// For playback scripts: "dialog DG_CH_WL" (or "Chemical Well Log"),
// heading height 106, axis height 107, "Heading Font" 108, "Axis Font" 111,
// unit 112, scale 114, left "Plot" 116 with "Depth" 119 / "Level" 120,
// right "Plot" 117 with "Depth" 122 / "Level" 123, scale column width 126,
// "Fields" 128 (selecting a line appends it), "Selected" 129 (pressing it
// opens the attributes of its selected line), "Attributes" 130, "Del" 135,
// "Cancel" 133, "OK" 134.
#pragma once

#include "chemistry/ionrawelldesign.h"
#include "dataprog/editdouble.h"
#include "dataprog/unitcombo.h"
#include "platform/views/controls.h"
#include "platform/views/dialog.h"

#include <memory>
#include <vector>

struct DesignLists;

class DgChWl : public Dialog {
public:
    enum : int {
        HeadingHeightId = 106,
        AxisHeightId = 107,
        HeadingFontId = 108,
        HeadingHeightLabelId = 109,
        AxisHeightLabelId = 110,
        AxisFontId = 111,
        UnitId = 112,
        UnitLabelId = 113,
        ScaleId = 114,
        ScaleLabelId = 115,
        LeftPlotId = 116,
        RightPlotId = 117,
        LeftGroupId = 118,
        LeftDepthId = 119,
        LeftLevelId = 120,
        RightGroupId = 121,
        RightDepthId = 122,
        RightLevelId = 123,
        ScaleWidthLabelId = 124,
        ScaleColumnsId = 125,
        ScaleWidthId = 126,
        FieldsLabelId = 127,
        FieldsId = 128,
        SelectedId = 129,
        AttributesId = 130,
        SelectedLabelId = 131,
        CancelId = 133,
        OkId = 134,
        DelId = 135,
    };

    // Runs modally on copies of the design's parts; epm: the column ranges
    // are shown in EPM.
    DgChWl(IonraWellDesign& design, bool epm, Window* owner);
    // The class registry's creator: no window.
    DgChWl();
    ~DgChWl() override;

    // The numbers, the unit, the scale columns and the two lists.
    void initControls();
    // Reads the numbers and the scale columns in order; false at the first
    // refused one (beep, focus there). The radio pairs follow their "Plot".
    bool readParameters();
    // readParameters, then the copies and the unit go to the design and the
    // dialog ends with 1.
    void onOk();
    int command(int id, int notification) override;

    IonraWellDesign* design = nullptr;
    bool epm = false;
    WellDesignParams params;
    std::vector<std::unique_ptr<WellDesignColumn>> columns;
    // The selected column indexes in display order, without the end mark.
    std::vector<int16_t> selection;
    int result = 0; // 1 after an accepted OK

    EditDouble headingHeight;
    EditDouble axisHeight;
    UnitCombo unit;
    EditDouble scale;
    CheckBox leftPlot;
    CheckBox rightPlot;
    RadioButton leftDepth;
    RadioButton leftLevel;
    RadioButton rightDepth;
    RadioButton rightLevel;
    EditDouble scaleWidth;
    ListBox fields;
    ListBox selected;

private:
    // The pair's mode from its "Plot" and "Level", enabling the pair to match.
    uint8_t readScaleMode(CheckBox& plot, RadioButton& depth, RadioButton& level);
    void showScaleMode(uint8_t mode, CheckBox& plot, RadioButton& depth, RadioButton& level);
    // The two lists on the copies.
    DesignLists lists();
};
