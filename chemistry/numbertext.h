// The text of a value of a chemistry table through its column's number
// format, readable back in every case: a value the format's width cannot
// hold (which the format shows as a field of "*") is given in full.
#pragma once

#include <string>

class ForNum;

// The format's text of the value: its width, style and decimals, right-
// aligned. A value that overflows the width is written in full instead,
// without leading blanks.
std::string numberText(ForNum& format, double value);
// The value in full in the format's style and decimals, without leading
// blanks; exponent form when not even that holds it.
std::string fullNumberText(ForNum& format, double value);
// True when the text, as a format wrote it, leaves no blank before the
// number: it fills or overflows the width.
bool fillsWidth(const std::string& text);
