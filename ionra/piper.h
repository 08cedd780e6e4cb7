// Piper: the trilinear diagram of the group's samples. A cation triangle
// (Ca, Mg, Na + K) at the bottom left, an anion triangle (Cl, SO4,
// CO3 + HCO3) at the bottom right and the diamond between and above them
// that combines both; each sample is marked in all three with its symbol.
// Settings in section "Piper" of VEK.INI.
//
// The points: K1, K2, K3 the cation triangle's left and right corner and
// apex; N1, N2, N3 the anion triangle's; D1 to D4 the diamond's bottom,
// right, top and left vertex. The diagram fills the drawing above the
// legend band.
#pragma once

#include "ionra/samplediagram.h"

struct PiperPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const PiperPoint&, const PiperPoint&) = default;
};

class Piper : public SampleDiagram {
public:
    // display nonzero: the screen's settings, else those for printing.
    Piper(IonraFile* file, int width, int height, int display);
    ~Piper() override;

    // The sample's marks (milliequivalents per litre) and its legend line.
    void plotSample(const std::string& well, double mg, double ca, double na, double k, double cl, double so4,
                    double co3, double hco3);

    PiperPoint K1, K2, K3, N1, N2, N3, D1, D2, D3, D4;
    // Label text size and the gap between the triangles and the diamond.
    int labelSize() const { return s_; }
    int gap() const { return g_; }
    const FontSpec& symbolFont() const { return symbolFont_; }
    const FontSpec& labelFont() const { return labelFont_; }

private:
    void drawFrame(int x0, int y0, int w, int h);
    // Nine lines from the side E1 F1 to the side E2 F2 at 10 % steps; the
    // 20 % lines start moved by the tick offset.
    void drawGrid(PiperPoint e1, PiperPoint e2, PiperPoint f1, PiperPoint f2, PiperPoint tick);
    // The numbers first, first + 20 ... last along from (0 %) to (100 %);
    // alignment fractions 0, 0.5 or 1 (left, centre, right; bottom,
    // middle, top).
    void drawScale(PiperPoint from, PiperPoint to, float horizontal, float vertical, int first, int last);
    void plotRecord(const std::string& well) override;

    int s_ = 0;
    int g_ = 0;
    int yb_ = 0;
    COLORREF lines_ = 0;
    COLORREF border_ = 0;
    COLORREF background_ = 0;
    FontSpec symbolFont_{};
    FontSpec labelFont_{};
    std::string cations_;
    std::string anions_;
};
