#include "appframe/winmain.h"

#include "objbase/ui/indexlistbox.h"
#include "platform/views/appview.h"

#include <algorithm>
#include <vector>

namespace {
constexpr int kMaxArguments = 20;
}

int main(int argc, char** argv) {
    // Qt sees the program name only: the arguments are the suite's own (a
    // data base path may look like one of Qt's options).
    static char fallbackName[] = "vek";
    int qtArgc = 1;
    char* qtArgv[] = {argc > 0 && argv[0] ? argv[0] : fallbackName, nullptr};
    GuiApplication gui(qtArgc, qtArgv);
    // Record indexes show their list boxes through the window layer.
    useIndexListBoxes();

    std::vector<char*> args(argv, argv + std::clamp(argc, 0, kMaxArguments));
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    return programMain(count, args.data());
}
