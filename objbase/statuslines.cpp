/*
 * Passes status calls on to the one box connected at the moment and drops them while there is
 * none.
 */
#include "objbase/statuslines.h"

namespace {
StatusLines* connected = nullptr;
}

void showStatus(int line, const char* text) {
    if (text && connected) connected->show(line, text);
}

void hideStatus() {
    if (connected) connected->hide();
}

StatusLines* setStatusLines(StatusLines* lines) {
    StatusLines* previous = connected;
    connected = lines;
    return previous;
}
