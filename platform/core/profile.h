// Settings files with the semantics of the Windows profile functions:
// "[section]" headers and "key=value" lines, sections and keys compared
// without regard to case, values trimmed of surrounding blanks and of one
// pair of enclosing quotes. Writing keeps every other line of the file (and
// its comments) as it was, and replaces the file in one step, so a failed
// write never leaves half a file.
//
// A file name without a directory ("VEK.INI", "WIN.INI") lives in the
// Windows directory: $VEK_WINDIR when set, else $XDG_CONFIG_HOME/vek, else
// ~/.config/vek.
#pragma once

#include <string>
#include <vector>

// The path a profile file name stands for.
std::string profilePath(const std::string& file);

// The key's value, or def when the section or key is missing.
std::string profileReadString(const std::string& section, const std::string& key,
                              const std::string& def, const std::string& file);
// The key's value read as a decimal integer (leading digits with an optional
// sign; 0 when none), or def when the key is missing.
int profileReadInt(const std::string& section, const std::string& key, int def,
                   const std::string& file);
// Writes key=value, creating the section and the file when missing.
bool profileWriteString(const std::string& section, const std::string& key,
                        const std::string& value, const std::string& file);
// Removes the key; true also when it was not there.
bool profileDeleteKey(const std::string& section, const std::string& key, const std::string& file);
// Removes the section with all its lines.
bool profileDeleteSection(const std::string& section, const std::string& file);

// The section's lines ("key=value", as written, comments left out).
std::vector<std::string> profileReadSection(const std::string& section, const std::string& file);
// Replaces the section's lines with these ("key=value" each).
bool profileWriteSection(const std::string& section, const std::vector<std::string>& lines,
                         const std::string& file);
// The names of the sections, and of the keys of one section, in file order.
std::vector<std::string> profileSectionNames(const std::string& file);
std::vector<std::string> profileKeyNames(const std::string& section, const std::string& file);
