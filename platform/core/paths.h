// Where the system's files are: the Windows directory of the settings files,
// the installation directory, the running program's own folder.
#pragma once

#include <string>
#include <vector>

// $VEK_WINDIR when set, else $XDG_CONFIG_HOME/vek, else ~/.config/vek.
std::string windowsDirectory();

// The installation directory: $VEK when set; otherwise the installation next
// to the running program (<bin>/../share/vek, which is also where the build
// tree keeps it). Empty when none of them exists.
std::string installDirectory();
// True when the installation directory was found through $VEK.
bool installDirectoryFromEnvironment();

// The running program's executable and its folder.
std::string executablePath();
std::string executableDirectory();

// a + "/" + b, without doubling the separator; b absolute stays b.
std::string joinPath(const std::string& a, const std::string& b);
// The path of name in dir, matched without regard to case when no file has
// exactly that name; empty when there is none.
std::string findFileNoCase(const std::string& dir, const std::string& name);
// A file in the installation directory, found as findFileNoCase does; empty
// when there is no installation or no such file.
std::string installFile(const std::string& name);

bool fileExists(const std::string& path);
// Anything at the path: a file, a folder or another entry.
bool pathExists(const std::string& path);
bool directoryExists(const std::string& path);
// mkdir -p; true when the directory exists afterwards.
bool makeDirectories(const std::string& path);
// The file name part (after the last '/').
std::string baseName(const std::string& path);
// The folder part (before the last '/'), "." for a bare name.
std::string dirName(const std::string& path);
