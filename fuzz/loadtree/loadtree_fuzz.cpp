// Loads arbitrary bytes as the dump of a data base's object 1 and as a
// record of its own, then uses what was loaded: lists, looks up, stores and
// removes names, dumps the tree both ways, and opens the data base again.
// Loading must stop at what the file does not hold, and nothing loaded may
// crash, hang or write out of bounds.
#include "fuzz/common/fuzzsupport.h"
#include "objbase/basedump.h"
#include "objbase/dbase.h"
#include "objbase/lebytes.h"
#include "objbase/namedobj.h"
#include "objbase/obdict.h"
#include "objbase/objmngr.h"
#include "objbase/objref.h"
#include "objbase/obseq.h"
#include "objbase/perskind.h"
#include "objbase/txtlst.h"
#include "platform/core/userio.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

bool writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    return fuzzWriteFile(path, bytes.data(), bytes.size());
}

void useTheDirectory() {
    std::unique_ptr<TxtLst> tree = rootTreeList();
    for (int i = 0; i < tree->count() && i < 50; ++i) {
        std::string p = OBaseTree::pathOfListLine(*tree, i);
        lookupObject(p.c_str());
    }
    const int16_t kinds[] = {KindForm, KindCharSequence, KindIndexFile, 0};
    rootPathsOfKinds(kinds);
    rootPathsOfKinds(nullptr);
    {
        ObSeqObj form(KindForm, 0);
        saveObjectAs("Fuzz.Form", form);
    }
    removeObject("Fuzz.Form");
    removeObject("Fuzz");
}

void dumpBoth(ObjRef& h, const std::string& binary, const std::string& text) {
    dumpToFile(binary, h);
    printTreeToFile(text, h);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzQuietUser();
    unitsBuilder = nullptr;
    const std::string base = fuzzScratchPath(".VEK"), dump = fuzzScratchPath(".bdm"), text = fuzzScratchPath(".dmp");

    // The bytes as what follows object 1's record header.
    std::vector<uint8_t> file(4);
    putLE16(file.data(), KindObjectSequence);
    putLE16(file.data() + 2, ObjMngr::kAnchorLength);
    file.insert(file.end(), data, data + size);
    if (!writeBytes(dump, file)) return 0;
    {
        DBase db(base);
        currentDataBase = &db;
        BaseDumpReader reader(dump);
        if (reader.isOpen() && db.create() == 1) {
            reader.loadIntoAnchor();
            useTheDirectory();
            dumpBoth(*db.objects->anchor, fuzzScratchPath("-again.bdm"), text);
            db.close();
            if (db.open() == 0) {
                useTheDirectory();
                db.close();
            }
        }
        currentDataBase = nullptr;
    }

    // The bytes as a record of their own, loaded into a new object.
    if (writeBytes(dump, std::vector<uint8_t>(data, data + size))) {
        DBase db(base);
        currentDataBase = &db;
        if (db.create() == 1) {
            int fd = ::open(dump.c_str(), O_RDONLY | O_CLOEXEC);
            int kind = 0, length = 0;
            if (fd >= 0 && readRecordHeader(fd, kind, length)) {
                ObjRef top(kind, length);
                loadTree(fd, top);
                dumpBoth(top, fuzzScratchPath("-again.bdm"), text);
                if (isKindOf(kind, KindDictionary)) {
                    OBaseTree t(top.ref);
                    t.treeList();
                    t.pathsOfKinds(nullptr);
                    t.lookup("a.b");
                }
            }
            if (fd >= 0) ::close(fd);
            db.close();
        }
        currentDataBase = nullptr;
    }
    for (const std::string& p : {base, dump, text, fuzzScratchPath("-again.bdm")})
        std::remove(p.c_str());
    return 0;
}
