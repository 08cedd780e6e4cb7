// DgWlStyle: "Log Plotting Style" (resource DG_WL_STYLE), how the wells are
// plotted on a cross section: the horizontal scale of the well columns, the
// column width in millimetres, with or without the construction, and the
// constituents of the chemistry file drawn to the right and to the left
// ("<none>" for none). Without a chemistry file both combo boxes stay empty
// and disabled. OK refuses, with a beep and the focus on the edit line, a
// scale or a width that is no number or not above 0.
//
// For playback scripts: "dialog DG_WL_STYLE", construction 105, scale 106,
// width 107, OK 109, Cancel 110, right constituent 111, left 112.
#pragma once

#include "platform/views/controls.h"
#include "platform/views/dialog.h"

#include <cstdint>
#include <string>
#include <vector>

class DgWlStyle : public Dialog {
public:
    enum : int {
        ConstructionId = 105,
        ScaleId = 106,
        WidthId = 107,
        OkId = 109,
        CancelId = 110,
        RightId = 111,
        LeftId = 112,
    };
    static constexpr int kTextLimit = 30;

    // Runs the dialog; on OK the five values take the dialog's and 1 is
    // returned, else 0 with the values untouched. constituents: the
    // chemistry file's list (its first entry the depth column), or null.
    static int ask(const std::vector<std::string>* constituents, double& scale, int16_t& widthMm,
                   int32_t& construction, int16_t& left, int16_t& right, Window* parent);

    DgWlStyle(const std::vector<std::string>* constituents, double scale, int16_t widthMm,
              int32_t construction, int16_t left, int16_t right, Window* parent);
    // The class registry's creator: no window.
    DgWlStyle();

    int command(int id, int notification) override;

    double scale = 0;
    int16_t widthMm = 0;
    int32_t construction = 0;
    int16_t left = 0;
    int16_t right = 0;
    int result = 0;
    CheckBox constructionBox;
    ComboBox rightBox;
    ComboBox leftBox;

private:
    void onOK();
};
