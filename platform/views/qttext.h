// Texts cross into Qt as Windows-1252: stored texts and files keep one byte a
// character, the screen speaks Unicode.
#pragma once

#include "platform/core/text1252.h"

#include <QString>

#include <string>

inline QString toQt(const std::string& cp1252) { return QString::fromStdString(cp1252ToUtf8(cp1252)); }
inline std::string fromQt(const QString& text) { return utf8ToCp1252(text.toStdString()); }
