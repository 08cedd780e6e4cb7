// Stiff: the composition of one water sample as a polygon about a vertical
// centre line, cations to the left, anions to the right, one row per ion
// pair (Ca and HCO3 + CO3 at the top, then Mg and SO4, Na + K and Cl, Fe and
// NO3), each value in milliequivalents per litre on a scale whose end is
// 1, 2 or 5 times a power of ten, the first above the largest value. Fe and
// NO3 may be missing (negative); their row then folds onto the centre
// line. No legend, no symbol, and text sizes are the fonts' own. Settings
// in section "Stiff" of VEK.INI.
#pragma once

#include "ionra/samplediagram.h"

class Stiff : public SampleDiagram {
public:
    // The order of the values the constructor takes.
    enum Value : int { Mg, Ca, Na, K, Cl, Fe, SO4, HCO3, CO3, NO3, kValueCount };
    // The eight plotted values, in the order they are kept.
    enum Plotted : int { PMg, PCa, PNaK, PFe, PCarbonate, PSO4, PCl, PNO3, kPlottedCount };

    // For the class registry: no drawing.
    Stiff();
    // The whole diagram of the ten values (EPM), over width x height;
    // display nonzero: the screen's settings, else those for printing. The
    // well is not drawn.
    Stiff(int width, int height, int display, const char* well, const double values[kValueCount]);
    ~Stiff() override;

    // The plot box, its centre and rows (y1 lowest), the scale end and its
    // intervals.
    int left = 0, right = 0, bottom = 0, top = 0, xm = 0;
    int y1 = 0, y2 = 0, y3 = 0, y4 = 0;
    double scaleEnd() const { return scale_end_; }
    int intervals() const { return n_; }
    double plotted(int which) const { return v_[which]; }
    const std::string& heading() const { return heading_; }
    const FontSpec& symbolFont() const { return symbolFont_; }
    const FontSpec& labelFont() const { return labelFont_; }

    // The first of 0.0001, 0.0002, 0.0005, 0.001 ... that is greater than
    // the largest value, with 5, 4 or 5 intervals.
    static void scaleFor(double largest, double& end, int& intervals);

private:
    void drawFrame(int x0, int y0, int w, int h);
    void plotRecord(const std::string&) override {}
    // Where a value lies; a missing Fe or NO3 on the centre line.
    int cationX(double v) const;
    int anionX(double v) const;

    int16_t u_ = 0;
    double v_[kPlottedCount] = {};
    COLORREF lines_ = 0, border_ = 0, background_ = 0, interior_ = 0;
    FontSpec symbolFont_{};
    FontSpec labelFont_{};
    std::string heading_;
    double scale_end_ = 1.0;
    int n_ = 5;
};
