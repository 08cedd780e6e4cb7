// The wait cursor, shown over every window of the program while long work
// runs. Calls nest: the cursor goes back to the arrow after as many ends as
// begins, or at once with setArrowCursor.
#pragma once

void beginWaitCursor();
void endWaitCursor();
// Back to the arrow, whatever waits were begun.
void setArrowCursor();
bool waitCursorShown();

// The wait cursor for the lifetime of the object.
class WaitCursor {
public:
    WaitCursor() { beginWaitCursor(); }
    ~WaitCursor() { endWaitCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};
