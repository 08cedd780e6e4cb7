// SampleDiagram: what the diagrams of the water samples share. A diagram
// object lives for one command: construction reads its colours and fonts
// from its own section of VEK.INI (the "...Disp" keys for the screen, the
// "...Print" keys for printing and saving), creates a new drawing and
// records the fixed frame; plotSamples adds every sample of the group and
// hands the drawing to the caller.
//
// Lengths are tenths of a millimetre, y up. Samples are marked with one
// character of the symbol alphabet in plotting order and listed in a
// legend in the band of height / 5 below the diagram, in columns of
// height / 5 from the left.
#pragma once

#include "dataprog/aligndlg.h"
#include "graphics/obasedrawing.h"
#include "objbase/inifile.h"

#include <cstdint>
#include <memory>
#include <string>

class IonraFile;

class SampleDiagram {
public:
    // The symbols in plotting order; the 62nd sample starts again at "1".
    static constexpr char kSymbols[] = "123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    static constexpr int kSymbolCount = sizeof kSymbols - 1;

    virtual ~SampleDiagram();

    // Every sample of the group (the records marked 2 or more) in index
    // order: loaded, checked and plotted. The record current before is
    // current and loaded again afterwards; with an empty group nothing
    // changes. The drawing with the frame and the samples; null when it was
    // handed over already.
    std::unique_ptr<OBaseDrawing> plotSamples();
    OBaseDrawing* drawing() const { return drawing_.get(); }
    // The drawing as it stands, handed to the caller; null afterwards.
    std::unique_ptr<OBaseDrawing> takeDrawing();

    int width() const { return width_; }
    int height() const { return height_; }
    float scaleFactor() const { return scale_; }
    int legendX() const { return legendX_; }
    int legendY() const { return legendY_; }
    // Samples plotted so far, modulo the alphabet.
    int symbolCounter() const { return counter_; }

    // Text height in tenths of a millimetre of a size in points.
    static int16_t pointsToTenths(int points);

    // A field of the file's loaded record that exists and holds a finite
    // value: true with its value (EPM for the constituents); false with 0.
    static bool fieldValue(IonraFile* file, const char* name, double& v);

protected:
    SampleDiagram() = default;
    // The settings of the section and the new drawing; the frame is the
    // derived diagram's.
    SampleDiagram(IonraFile* file, int width, int height, int display, const char* section);

    // The loaded record's values; the diagram reports what it lacks
    // (incomplete) or plots it.
    virtual void plotRecord(const std::string& well) = 0;

    // fieldValue of the diagram's file.
    bool value(const char* name, double& v) const { return fieldValue(file_, name, v); }
    // "Analysis incomplete" for the well, naming what it lacks.
    void incomplete(const std::string& well, const char* what) const;

    // The colour or font of the key plus "Disp" or "Print" by the display
    // flag; the font's size in tenths of a millimetre.
    COLORREF color(const char* key, const char* def) const;
    FontSpec font(const char* key, const char* def) const;
    // A text of the section, at most size - 1 characters.
    std::string text(const char* key, const char* def, int size) const;

    // The symbol of the sample plotted now; the counter advances.
    const char* nextSymbol();
    // The symbol and the well in the label font at the legend's point, then
    // the point one line lower or at the top of the next column. Nothing is
    // recorded for a line that would not lie inside the drawing.
    void legendLine(const char* symbol, const std::string& well, int size, const FontSpec& labelFont);
    // Whether a legend line at the legend's point, reaching right by
    // length, lies inside the drawing; one that does not is left out, so
    // that a large group neither runs off the drawing nor, past 16 bits,
    // back onto it.
    bool legendFits(int length) const;
    // The legend's point a step lower; below limit, at top of the next
    // column, height / 5 to the right, while the columns are inside the
    // drawing.
    void nextLegendLine(int step, int limit, int top);
    void selectFont(const FontSpec& font);
    void selectFont(const FontSpec& font, COLORREF colour);
    // Recorders on 32-bit coordinates, held to 16 bits.
    void moveTo(int x, int y);
    void lineTo(int x, int y);
    void textOut(const char* text, int x, int y, int size, float angle, int align);
    void textOutRel(const char* text, int dx, int dy, int size, float angle, int align);
    void rectangle(int x1, int y1, int x2, int y2);

    IonraFile* file_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    int display_ = 0;
    float scale_ = 0.0f;
    const char* section_ = "";
    std::unique_ptr<OBaseDrawing> drawing_;
    int legendX_ = 0;
    int legendY_ = 0;
    int band_ = 0;

private:
    char symbol_[2] = {};
    int16_t counter_ = 0;
};
