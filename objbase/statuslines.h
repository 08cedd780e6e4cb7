// The two status lines of the program's progress box. The engine and the
// record model call showStatus/hideStatus without knowing the box; the
// application base connects the box (PrStat) through setStatusLines.
#pragma once

class StatusLines {
public:
    virtual ~StatusLines() = default;
    virtual void show(int line, const char* text) = 0;
    virtual void hide() = 0;
};

// Line 0 is the first line, 1 the second; another number only shows the box.
// A null text does nothing. Without a box connected both calls do nothing.
void showStatus(int line, const char* text);
void hideStatus();
// Connects the box (not owned); null disconnects it. Returns the previous one.
StatusLines* setStatusLines(StatusLines* lines);
