// The master data program: regista <data base> MasterData, as the shell
// starts it.
#include "appframe/winmain.h"
#include "platform/views/cursor.h"
#include "regista/rgapp.h"

int programMain(int argc, char** argv) {
    // Nothing to work on without a data base.
    if (argc < 2) return 1;
    std::vector<char*> arguments = applicationArguments(argc, argv);
    RGApp* app = nullptr;
    {
        WaitCursor wait;
        app = new RGApp(argv[1], arguments.data());
    }
    return runApplication(app);
}
