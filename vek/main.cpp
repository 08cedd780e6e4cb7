// The shell's main function: the data base of the command line or of
// VEK.INI, and the restart "vek *" by a program that has ended.
#include "appframe/winmain.h"
#include "vek/vekmain.h"

#include <string>

int programMain(int argc, char** argv) {
    const std::string stored = readMainSetting("VEKDataBase");
    const bool restart = argc > 1 && argv[1] && argv[1][0] == '*';
    const int n = restart ? 1 : argc;
    // A name from the command line is not written back to the settings.
    const char* name = n >= 2 ? argv[1] : stored.c_str();
    char* arguments[] = {argc > 1 ? argv[1] : nullptr, n >= 3 ? argv[2] : nullptr, nullptr};
    auto* shell = new VEKMain(name, arguments);
    if (restart) shell->markRestart();
    // The shell's destructor starts nothing (noRestart).
    return runApplication(shell);
}
