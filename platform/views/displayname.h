// Qt's X11 interface (included by <QGuiApplication> and <QApplication>)
// declares a global type named Display, which is the name of our window
// port. Included before any Qt header, this keeps Qt's type under another
// name; the drawing headers include it first, so a source file only has to
// include a drawing header before <QGuiApplication> or <QApplication>.
#pragma once

#ifndef QGUIAPPLICATION_PLATFORM_H
#define Display QtX11Display
#include <QtGui/qguiapplication_platform.h>
#undef Display
#define VEK_DISPLAY_NAME_FREE 1
#endif
