// Texts cross into Qt as Windows-1252: stored texts and files keep one byte a
// character, the screen speaks Unicode.
#pragma once

#include "platform/core/text1252.h"

#include <QString>

#include <string>

// Each byte is one UTF-16 unit (the code page lies in the first plane):
// straight into the string, without UTF-8 between.
inline QString toQt(const std::string& cp1252) {
    if (cp1252.empty()) return QString::fromStdString(cp1252);
    QString out(static_cast<qsizetype>(cp1252.size()), Qt::Uninitialized);
    char16_t* unit = reinterpret_cast<char16_t*>(out.data());
    for (unsigned char b : cp1252)
        *unit++ = b < 0x80 || b >= 0xA0 ? char16_t(b) : static_cast<char16_t>(cp1252ToUnicode(b));
    return out;
}
inline std::string fromQt(const QString& text) { return utf8ToCp1252(text.toStdString()); }
