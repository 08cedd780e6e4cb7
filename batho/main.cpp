// The concentration-depth program: batho <data base> IonraConcDepth, as the
// shell starts it.
#include "appframe/winmain.h"
#include "batho/wchemistry.h"
#include "platform/views/cursor.h"

int programMain(int argc, char** argv) {
    // Nothing to work on without a data base and a data class.
    if (argc < 3) return 1;
    std::vector<char*> arguments = applicationArguments(argc, argv);
    WChemistry* app = nullptr;
    {
        WaitCursor wait;
        app = new WChemistry(argv[1], arguments.data());
    }
    // A chemistry file that failed its check: the window shows, and the
    // program ends at once.
    if (!app->ready()) {
        app->show();
        app->quit();
    }
    return runApplication(app);
}
