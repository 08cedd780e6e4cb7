// Wilcox: the irrigation-water classification of the group's samples, each
// marked by its sodium adsorption ratio (0 to 32, up) against its
// conductivity (100 to 5000 micromhos/cm, logarithmic, across). A strip
// left of the plot shows the sodium hazard classes S1 to S4, a strip below
// it the salinity hazard classes C1 to C4, each class in its colour; the
// class boundaries cross the plot. Settings in section "Wilcox" of VEK.INI.
//
// The diagram area has frame units -50 .. 800 across and -50 .. 600 up.
#pragma once

#include "ionra/samplediagram.h"

class Wilcox : public SampleDiagram {
public:
    // For the class registry: no drawing.
    Wilcox();
    // display nonzero: the screen's settings, else those for printing.
    Wilcox(IonraFile* file, int width, int height, int display);
    ~Wilcox() override;

    // The sample's mark (milliequivalents per litre, micromhos/cm) when it
    // falls inside the plot, and its legend line in any case.
    void plotSample(const std::string& well, double na, double ca, double mg, double conductivity);
    // The lines of a text cut at each backslash (at most 20), s apart from
    // y down, the block placed by the alignment's vertical flag.
    void drawLines(const char* text, int x, int y, int size, int align);

    // The positions of the frame.
    int xa = 0, xb = 0, xc = 0, xd = 0;
    int ya = 0, yb = 0, yc = 0, yd = 0, ye = 0, yf = 0;
    // Where a conductivity and a SAR lie. The conductivity's logarithm is
    // taken in single precision like the axis's, so that a sample on a
    // class boundary or an end of the axis lies on its line.
    int xOf(double conductivity) const;
    int yOf(double sar) const;
    int textSize() const { return s_; }
    int legendTop() const { return legendTop_; }

    static constexpr int kMaxLines = 20;

private:
    void drawFrame(int x0, int y0, int w, int h);
    void plotRecord(const std::string& well) override;
    double xPosition(double conductivity) const;

    int legendTop_ = 0;
    int s_ = 0;
    float l100_ = 0, l5000_ = 0;
    COLORREF lines_ = 0, border_ = 0, background_ = 0;
    COLORREF low_ = 0, high_ = 0, medium_ = 0, veryHigh_ = 0;
    FontSpec symbolFont_{};
    FontSpec labelFont_{};
};
