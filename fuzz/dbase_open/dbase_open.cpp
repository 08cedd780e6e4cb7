// Opens arbitrary bytes as a data base, walks every object its page
// directory names, stores and deletes an object, and closes it again: the
// engine must show its messages and go on, never crash or hang.
#include "fuzz/common/fuzzsupport.h"
#include "objbase/dbase.h"
#include "objbase/dbfile.h"
#include "objbase/lebytes.h"
#include "objbase/objmngr.h"
#include "objbase/objref.h"
#include "objbase/obseq.h"
#include "objbase/perskind.h"
#include "platform/core/userio.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

void walkObjects(ObjMngr& table, int32_t fileLength) {
    int visited = 0;
    std::vector<uint8_t> page(ObjMngr::kPageLength);
    for (int p = 0; p < ObjMngr::kPages && visited < 2000; ++p) {
        int32_t block = table.directory[p];
        if (block < kHeaderSize || block >= fileLength) continue;
        std::fill(page.begin(), page.end(), 0);
        int16_t offset = 0;
        currentDataBase->read(page.data(), block, offset, ObjMngr::kPageLength);
        for (int e = 0; e < 1024 && visited < 2000; ++e) {
            int32_t ref = p * 1024 + e;
            if (ref == 0 || getLE32(page.data() + 20 * e) != ref) continue;
            ++visited;
            ObjRef* h = ObjRef::openByKind(ref);
            int n = table.length(ref);
            std::vector<uint8_t> bytes(static_cast<size_t>(n > 0 ? n : 0));
            if (n > 0) table.readAt(ref, bytes.data(), 0, n);
            if (!isElementary(table.kindOf(ref)))
                for (int i = 0; i + 4 <= n && i < 64; i += 4)
                    table.kindOf(getLE32(bytes.data() + i));
            delete h;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzQuietUser();
    static const std::string path = fuzzScratchPath(".VEK");
    if (!fuzzWriteFile(path, data, size)) return 0;
    DBase::check(path);
    {
        DBase db(path);
        currentDataBase = &db;
        if (db.open() == 0) {
            walkObjects(*db.objects, dbFileLength());
            {
                ObSeqObj list(KindObjectSequence, 0);
                ObSeqChar item(KindCharSequence, 0);
                item.writeString("fuzz");
                list.setAt(2, &item);
                db.objects->setRootSlot(5, list.ref);
                list.removeAt(2);
            }
            db.objects->setRootSlot(5, 0);
            db.close();
        }
        currentDataBase = nullptr;
    }
    std::remove(path.c_str());
    return 0;
}
