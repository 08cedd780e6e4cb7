/*
 * Counts nested waits in one shared counter: the first begin sets Qt's override cursor, the last
 * end restores it, and surplus ends do nothing.
 */
#include "platform/views/cursor.h"

#include <QApplication>
#include <QCursor>

namespace {
int waits = 0;
}

void beginWaitCursor() {
    if (waits++ == 0 && qApp) QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void endWaitCursor() {
    if (waits == 0) return;
    if (--waits == 0 && qApp) QApplication::restoreOverrideCursor();
}

void setArrowCursor() {
    if (waits > 0 && qApp) QApplication::restoreOverrideCursor();
    waits = 0;
}

bool waitCursorShown() { return waits > 0; }
