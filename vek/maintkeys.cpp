// The maintenance hot keys of the shell: the text listing and the binary
// dump of the object tree of the data base, and the data base rebuilt from
// a binary dump. The files lie in the current directory.
#include "vek/vekmain.h"

#include "objbase/basedump.h"
#include "objbase/dbase.h"
#include "objbase/lebytes.h"
#include "objbase/objmngr.h"
#include "objbase/perskind.h"
#include "objbase/statuslines.h"
#include "objbase/textnum.h"
#include "platform/core/paths.h"
#include "platform/core/userio.h"
#include "platform/views/cursor.h"
#include "platform/views/stdboxes.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Reads the whole binary dump as loading would, without loading it: every
// record header valid, every presence byte 0 or 1, nothing cut short and
// nothing behind the tree. Empty when the dump is whole, else what is wrong.
std::string checkWholeDump(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::strerror(errno);
    std::string why;
    std::vector<uint8_t> bytes(static_cast<size_t>(ObjMngr::kMaxLength) + 1);
    // Per open level, the children still to come.
    std::vector<int> pending;
    bool first = true;
    while (why.empty() && (first || !pending.empty())) {
        if (!first && pending.back() == 0) {
            pending.pop_back();
            continue;
        }
        if (!first) --pending.back();
        uint8_t head[4];
        if (std::fread(head, 1, 4, f) != 4) {
            why = "it ends inside the tree";
            break;
        }
        int kind = getLE16(head), length = getLE16(head + 2);
        if (kind < 1 || kind >= kKindCount || length < 0 || length > ObjMngr::kMaxLength) {
            why = "it holds a record of kind " + std::to_string(kind) + " and length " + std::to_string(length);
            break;
        }
        if (first && (kind != KindObjectSequence || length != ObjMngr::kAnchorLength)) {
            why = "it does not begin with the anchor of a data base";
            break;
        }
        first = false;
        if (isElementary(kind)) {
            if (length > 0 && std::fread(bytes.data(), 1, static_cast<size_t>(length), f) != static_cast<size_t>(length))
                why = "it ends inside the tree";
            continue;
        }
        size_t elements = static_cast<size_t>(length / 4);
        if (std::fread(bytes.data(), 1, elements, f) != elements) {
            why = "it ends inside the tree";
            break;
        }
        int children = 0;
        for (size_t i = 0; i < elements; ++i) {
            if (bytes[i] > 1) why = "it holds a presence byte of " + std::to_string(bytes[i]);
            children += bytes[i];
        }
        if (static_cast<int>(pending.size()) >= kMaxDumpDepth) why = "its tree is too deep";
        pending.push_back(children);
    }
    if (why.empty() && std::fgetc(f) != EOF) why = "more data follow the end of the tree";
    std::fclose(f);
    return why;
}

} // namespace

void VEKMain::dumpText() {
    if (checkDataBase() != 0) return;
    OBApplView::openDataBase();
    if (!currentDataBase) {
        messageBox("VEK: base == NIL !!!");
        return;
    }
    if (!currentObjects()) {
        messageBox("VEK: mngr == NIL !!!");
        closeDataBase();
        return;
    }
    {
        WaitCursor wait;
        // Without object 1 it says "root obj = NIL".
        dumpBaseText();
    }
    closeDataBase();
}

int VEKMain::dumpBinary() {
    if (checkDataBase() != 0) return 0;
    OBApplView::openDataBase();
    if (!isDataBaseOpen()) return 0;
    int whole;
    {
        WaitCursor wait;
        whole = dumpBaseBinary();
    }
    closeDataBase();
    return whole;
}

void VEKMain::loadBinary() {
    loadDump(true);
    // Loading shows each object in the progress box; it goes with the load.
    hideStatus();
}

void VEKMain::loadDump(bool ask) {
    const char* text = dataBaseName();
    if (!text || compareBlankPadded(text, " ") == 0) {
        messageBox("VEK data base is not opened");
        return;
    }
    const std::string name = text;
    // The dump is read whole before anything is made of it; the data base
    // is rebuilt beside the old file, which it replaces only when complete.
    BaseDumpReader reader(kBinaryDumpFile);
    if (!reader.isOpen()) return;
    const std::string damage = checkWholeDump(kBinaryDumpFile);
    if (!damage.empty()) {
        messageBox(std::string(kBinaryDumpFile) + " is damaged: " + damage +
                   ".\nThe data base is left as it was.");
        return;
    }
    struct stat st {};
    if (ask && ::stat(name.c_str(), &st) == 0) {
        YesNo question(this,
                       "Replace the contents of the data base\n" + name + "\nwith the dump " + kBinaryDumpFile + " ?",
                       "VEK", MB_ICONEXCLAMATION | MB_DEFBUTTON2);
        if (!question.yes()) return;
    }
    if (currentDataBase) closeDataBase();
    WaitCursor wait;
    std::string pattern = joinPath(dirName(name), ".vek-load-XXXXXX");
    std::vector<char> temporary(pattern.begin(), pattern.end());
    temporary.push_back(0);
    int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        messageBox("Can't create a data base beside\n" + name + "\n" + std::strerror(errno));
        return;
    }
    ::close(fd);
    currentDataBase = new DBase(temporary.data());
    if (currentDataBase->create() != 1) {
        closeDataBase();
        ::unlink(temporary.data());
        messageBox("Can't create \"" + std::string(temporary.data()) + "\"");
        return;
    }
    dataBaseOpen = true;
    int loaded = reader.loadIntoAnchor();
    closeDataBase();
    std::string failure;
    if (!loaded) failure = "the dump did not load";
    // The rebuilt file keeps the permissions of the one it replaces.
    if (failure.empty() &&
        (::chmod(temporary.data(), modeForReplacing(name)) != 0 || ::rename(temporary.data(), name.c_str()) != 0))
        failure = std::strerror(errno);
    if (!failure.empty()) {
        ::unlink(temporary.data());
        messageBox("The data base\n" + name + "\nis left as it was: " + failure + ".");
    }
}

void VEKMain::dumpAndReload() {
    if (dumpBinary() != 1) return;
    showStatus(0, "Reading object id...");
    // The dump was made from the data base a moment ago: no question.
    loadDump(false);
    hideStatus();
}
