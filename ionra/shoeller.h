// Shoeller: the samples of the group as lines across a row of element
// columns (by default Ca, Mg, Na, Cl, SO4, HCO3) on a logarithmic axis in
// milliequivalents per litre between a minimum and a maximum; each column
// also carries its scale in parts per million through the program's
// conversion table. Each sample's line has its own pen style, and the
// legend at the right lists the wells with a piece of their line.
// Settings in section "Schoeller" of VEK.INI.
#pragma once

#include "ionra/samplediagram.h"

#include <vector>

class Shoeller : public SampleDiagram {
public:
    static constexpr int kMaxElements = 20;
    // The pen styles of the samples, in plotting order, again and again.
    static constexpr int16_t kStyles[] = {0, 1, 2, 3, 4, 101, 102, 103, 104, 105, 106};
    static constexpr int kStyleCount = sizeof kStyles / sizeof kStyles[0];

    // For the class registry: no drawing.
    Shoeller();
    // The default elements; display nonzero: the screen's settings, else
    // those for printing. The range needs 0 < minimum < maximum: another
    // draws the axes without scales and no sample lines.
    Shoeller(IonraFile* file, int width, int height, double minimum, double maximum, int display);
    // The elements of the list, ended by null; the first 20 are used.
    Shoeller(IonraFile* file, int width, int height, double minimum, double maximum, int display,
             const char* const* elements);
    ~Shoeller() override;

    // The sample's line through its values of the element list (EPM), and
    // its legend line.
    void plotSample(const std::string& well, const std::vector<double>& values);
    // An element name at (x, y), its digits as subscripts.
    void drawName(const char* text, int x, int y, int size);
    // A logarithmic scale from low at yBottom to high at yTop; labels right
    // of the axis (side > 0) or left of it.
    void drawLogAxis(int x, int yBottom, int yTop, double low, double high, int side);

    // The positions of the frame.
    int xL = 0, xR = 0, yB = 0, yT = 0, yN = 0;
    std::vector<int> columns;
    const std::vector<std::string>& elements() const { return elements_; }
    int textSize() const { return t_; }
    int legendTop() const { return legendTop_; }
    // Where a value lies on the axis.
    int yOf(double v) const;
    // Samples plotted so far.
    int counter() const { return counter_; }

    enum Side : int { LabelsLeft = -1, LabelsRight = 1 };

private:
    void setUp(const char* const* elements);
    void drawFrame(int x0, int y0, int w, int h);
    void plotRecord(const std::string& well) override;
    bool rangeValid() const;

    double minimum_ = 0, maximum_ = 0;
    std::vector<std::string> elements_;
    int t_ = 0;
    int legendTop_ = 0;
    int legendBase_ = 0;
    int counter_ = 0;
    COLORREF lines_ = 0, graph_ = 0, border_ = 0, background_ = 0;
    FontSpec labelFont_{};
};
