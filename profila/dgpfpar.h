// DGPFPar: the "Cross Section Parameters" dialog (resource D_G_C_S_PAR) over
// copies of a section's parameters and display settings: the end points in
// the coordinate unit, the elevation range and label step in the elevation
// unit (both of section "Profila"), the two scales, and through "More >>"
// the display settings. OK refuses, with a beep and the focus on the edit
// line, a text that is not a number alone, scales and a label step not
// above 0, To not above From, coinciding end points, and a section longer
// or higher than 3.0 base units on paper.
#pragma once

#include "profila/profilasection.h"
#include "platform/views/controls.h"
#include "platform/views/dialog.h"

class DGPFPar : public Dialog {
public:
    enum : int {
        StartTitleId = 101,
        StartXTitleId = 102,
        StartXId = 103,
        StartYTitleId = 104,
        StartYId = 105,
        HorizontalTitleId = 106,
        HorizontalId = 107,
        VerticalTitleId = 108,
        VerticalId = 109,
        ScaleTitleId = 110,
        EndTitleId = 111,
        EndXTitleId = 112,
        EndXId = 113,
        EndYTitleId = 114,
        EndYId = 115,
        OkId = 120,
        CancelId = 121,
        FromId = 122,
        MoreId = 123,
        ToId = 124,
        StepId = 125,
        ElevationTitleId = 126,
        FromTitleId = 127,
        ToTitleId = 128,
        StepTitleId = 129,
    };
    static constexpr int kTextLimit = 49;
    // The largest extent of a section on paper, in base length units.
    static constexpr double kMaxPaperExtent = 3.0;

    // Runs the dialog; on OK copies its parameters and settings over the
    // caller's and returns 1, else 0 with both untouched.
    static int ask(SectionParameters& parameters, XYCSParams& settings, Window* parent);

    DGPFPar(const SectionParameters& parameters, const XYCSParams& settings, Window* parent);
    // The class registry's creator: no window.
    DGPFPar();

    int command(int id, int notification) override;
    void onOK();

    SectionParameters parameters;
    XYCSParams settings;
    ProfilaUnit coordUnit;
    ProfilaUnit elevUnit;
    // As shown: coordinates in the coordinate unit, elevations and step in
    // the elevation unit.
    double shownStartX = 0, shownStartY = 0, shownEndX = 0, shownEndY = 0;
    float shownFrom = 0, shownTo = 0, shownStep = 0;
    int result = 0;
    EditLine startX, startY, endX, endY, from, to, step, horizontal, vertical;

private:
    // Beeps and puts the focus on the edit line: 0 for the caller to return.
    int refuse(int id);
};
