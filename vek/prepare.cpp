// The data base built from the installation files (Ctrl+S) and the
// chemistry classes that commands 202 and 203 add to an older data base.
// Reading the structure and form files of the installation is not part of
// the shell yet: the build makes an empty data base and says so, and a
// missing class is reported and left missing.
#include "vek/vekmain.h"

#include "objbase/dbase.h"
#include "objbase/namedobj.h"
#include "platform/core/paths.h"
#include "platform/core/userio.h"
#include "platform/views/cursor.h"
#include "platform/views/stdboxes.h"

#include <sys/stat.h>
#include <unistd.h>

void VEKMain::buildDataBase() {
    FileSelect select(this, "*.VEK", "Create New VEK Data Base", "Data Base Name", true);
    if (!select.ok()) return;
    const std::string name = select.path();
    struct stat st {};
    if (::stat(name.c_str(), &st) == 0) {
        YesNo ask(this, "Erase existing data in\n" + name + " ?", "New VEK Data Base",
                  MB_ICONEXCLAMATION | MB_DEFBUTTON2);
        if (!ask.yes()) return;
    }
    if (currentDataBase) closeDataBase();
    setDataBaseName(name.c_str());
    ::unlink(name.c_str());
    writeMainSetting("VEKDataBase", name.c_str());
    // The missing file is made as a new, empty data base.
    OBApplView::openDataBase();
    showTitle();
    WaitCursor wait;
    if (!isDataBaseOpen()) return;
    messageBox("The installation has no structure files:\n" + name + "\nis an empty data base.");
    closeDataBase();
}

void VEKMain::prepareDataClass(int command) {
    const char* className = command == 202 ? "IonraConcDepth" : "IonraConcTime";
    OBApplView::openDataBase();
    if (!isDataBaseOpen()) return;
    if (lookupObject(className) == 0)
        messageBox(std::string("The installation has no structure files:\nthe data class \"") + className +
                   "\" is not created.");
    closeDataBase();
}
