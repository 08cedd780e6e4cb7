// The chemistry samples program: ionra <data base> Chemistry, as the shell
// starts it.
#include "appframe/winmain.h"
#include "ionra/chemistry.h"
#include "platform/views/cursor.h"

#include <vector>

int programMain(int argc, char** argv) {
    // Nothing to work on without a data base.
    if (argc < 2) return 1;
    std::vector<char*> arguments = applicationArguments(argc, argv);
    Chemistry* app = nullptr;
    {
        WaitCursor wait;
        app = new Chemistry(argv[1], arguments.data());
    }
    return runApplication(app);
}
