#include "ionra/samplediagram.h"

#include "graphics/saturate.h"
#include "ionra/ionrafile.h"
#include "objbase/format.h"
#include "objbase/index.h"
#include "objbase/obdict.h"
#include "objbase/textnum.h"
#include "platform/core/strformat.h"
#include "platform/core/userio.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

SampleDiagram::SampleDiagram(IonraFile* file, int width, int height, int display, const char* section)
    : file_(file), width_(width), height_(height), display_(display), section_(section) {
    scale_ = static_cast<float>(width) / 1500.0f;
    band_ = height / 5;
    // Its extent is set with the frame.
    drawing_ = std::make_unique<OBaseDrawing>();
}

SampleDiagram::~SampleDiagram() = default;

int16_t SampleDiagram::pointsToTenths(int points) { return truncToShort(points * 254.0 / 72.0); }

COLORREF SampleDiagram::color(const char* key, const char* def) const {
    const std::string name = std::string(key) + (display_ ? "Disp" : "Print");
    return iniReadColor(section_, name.c_str(), def);
}

FontSpec SampleDiagram::font(const char* key, const char* def) const {
    const std::string name = std::string(key) + (display_ ? "Disp" : "Print");
    FontSpec result{};
    iniReadFont(section_, name.c_str(), def, result);
    result.size = pointsToTenths(result.size);
    return result;
}

std::string SampleDiagram::text(const char* key, const char* def, int size) const {
    std::vector<char> buffer(static_cast<size_t>(size), '\0');
    iniReadString(section_, key, def, buffer.data(), size);
    return buffer.data();
}

bool SampleDiagram::fieldValue(IonraFile* file, const char* name, double& v) {
    v = 0.0;
    Format* f = file ? file->field(name) : nullptr;
    if (!f || !f->isSet()) return false;
    auto* number = dynamic_cast<ForNum*>(f);
    const double read = number ? number->value() : textToReal(f->text());
    // A damaged record can hold anything; what is not finite is no value.
    if (!std::isfinite(read)) return false;
    v = read;
    return true;
}

void SampleDiagram::incomplete(const std::string& well, const char* what) const {
    messageBox(formatText("%s\n%s\n%s", well.c_str(), "Analysis incomplete", what));
}

std::unique_ptr<OBaseDrawing> SampleDiagram::plotSamples() {
    if (!drawing_) return nullptr;
    if (file_ && file_->index && file_->index->gotoNthMarked(0)) {
        Index& index = *file_->index;
        const std::string kept = trimmedText(file_->keyText());
        const int shown = index.dictionary ? index.dictionary->current : -1;
        // The group's marks read once: finding the n-th marked key anew for
        // each sample would walk the index n times.
        const std::string marks = index.markBytes();
        const int total = std::min(index.keyTotal(), static_cast<int>(marks.size()));
        for (int i = 0; i < total; ++i) {
            if (static_cast<uint8_t>(marks[static_cast<size_t>(i)]) < 2 || !index.gotoPosition(i)) continue;
            file_->loadRecord();
            plotRecord(trimmedText(file_->keyText()));
        }
        // The record shown before: a stored one loaded again, one not yet
        // stored cleared as it was.
        if (!isBlank(kept.c_str()) && file_->OBaseXFile::seek(kept.c_str())) {
            file_->loadRecord();
        } else {
            index.gotoPosition(shown);
            file_->clearRecord();
        }
    }
    return takeDrawing();
}

std::unique_ptr<OBaseDrawing> SampleDiagram::takeDrawing() {
    if (drawing_) drawing_->end();
    return std::move(drawing_);
}

const char* SampleDiagram::nextSymbol() {
    symbol_[0] = kSymbols[counter_ % kSymbolCount];
    symbol_[1] = '\0';
    counter_ = static_cast<int16_t>((counter_ + 1) % kSymbolCount);
    return symbol_;
}

void SampleDiagram::legendLine(const char* symbol, const std::string& well, int size, const FontSpec& labelFont) {
    if (legendFits(50)) {
        selectFont(labelFont);
        textOut(symbol, legendX_, legendY_, size, 0.0f, kAlignLeft);
        textOut(well.c_str(), legendX_ + 50, legendY_, size, 0.0f, kAlignLeft);
    }
    nextLegendLine(static_cast<int>(legendY_ - 1.2 * size) - legendY_, size, band_ - 50);
}

bool SampleDiagram::legendFits(int length) const {
    return legendX_ >= 0 && legendX_ + length < width_ && legendY_ >= 0 && legendY_ < height_;
}

void SampleDiagram::nextLegendLine(int step, int limit, int top) {
    legendY_ += step;
    if (legendY_ < limit && legendX_ < width_) {
        legendY_ = top;
        legendX_ += height_ / 5;
    }
}

void SampleDiagram::selectFont(const FontSpec& font) { selectFont(font, font.colour); }

void SampleDiagram::selectFont(const FontSpec& font, COLORREF colour) {
    drawing_->setFont(font.face, font.bold, font.italic, colour);
}

void SampleDiagram::moveTo(int x, int y) { drawing_->moveTo(truncToShort(x), truncToShort(y)); }

void SampleDiagram::lineTo(int x, int y) { drawing_->lineTo(truncToShort(x), truncToShort(y)); }

void SampleDiagram::textOut(const char* text, int x, int y, int size, float angle, int align) {
    drawing_->textOut(text, truncToShort(x), truncToShort(y), truncToShort(size), angle, static_cast<int16_t>(align));
}

void SampleDiagram::textOutRel(const char* text, int dx, int dy, int size, float angle, int align) {
    drawing_->textOutRel(text, truncToShort(dx), truncToShort(dy), truncToShort(size), angle,
                         static_cast<int16_t>(align));
}

void SampleDiagram::rectangle(int x1, int y1, int x2, int y2) {
    drawing_->rectangle(truncToShort(x1), truncToShort(y1), truncToShort(x2), truncToShort(y2));
}
