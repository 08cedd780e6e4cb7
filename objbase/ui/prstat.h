// PrStat: the program's progress box, two centred lines in a small modeless
// box without caption. The application object makes it hidden and connects
// it to the status lines (objbase/statuslines.h), through which the engine
// and the record model report progress without knowing the window layer.
#pragma once

#include "objbase/statuslines.h"
#include "platform/views/controls.h"
#include "platform/views/dialog.h"

class PrStat : public Dialog {
public:
    // From the resource "PR_STAT", owned by parent, not shown.
    explicit PrStat(Window* parent);
    // The class registry's creator: no window.
    PrStat();
    // Disconnects the status lines when they are still this box's.
    ~PrStat() override;

    // Sets each line whose text is not null.
    void setLines(const char* first, const char* second);
    // What showStatus does: a null text does nothing; otherwise a hidden
    // box is shown and painted, then line 0 or 1 gets the text (another
    // line number only shows the box).
    void showLine(int line, const char* text);
    // What hideStatus does: both lines become a single blank, the box hides.
    void hideLines();

    // The box as the status lines reach it; pass to setStatusLines.
    StatusLines* statusLines() { return &lines_; }

    TextBox frame;
    TextBox line1;
    TextBox line2;

private:
    class Lines : public StatusLines {
    public:
        explicit Lines(PrStat& box) : box_(box) {}
        void show(int line, const char* text) override { box_.showLine(line, text); }
        void hide() override { box_.hideLines(); }

    private:
        PrStat& box_;
    };
    void setLine(TextBox& line, const char* text);
    Lines lines_{*this};
};

// The program's progress box while the application object lives; else null.
extern PrStat* statusBox;
