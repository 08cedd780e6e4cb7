// printf-style formatting into a string: the programs' messages are format
// strings with %s and %d placeholders.
#pragma once

#include <string>

std::string formatText(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
