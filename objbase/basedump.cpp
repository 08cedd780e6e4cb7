#include "objbase/basedump.h"

#include "objbase/dbase.h"
#include "objbase/dbcheck.h"
#include "objbase/lebytes.h"
#include "objbase/obdict.h"
#include "objbase/objmngr.h"
#include "objbase/objref.h"
#include "objbase/perskind.h"
#include "objbase/refmngr.h"
#include "objbase/statuslines.h"
#include "objbase/textnum.h"
#include "platform/core/fileopen.h"
#include "platform/core/strformat.h"
#include "platform/core/userio.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

// Each object's reference goes to the second line of the progress box.
void showRef(int32_t ref) {
    showStatus(1, longToText(ref));
}

void cantOpen(const std::string& path, const std::string& reason) {
    messageBox(formatText("Can't open file %s\nOperation terminated.", path.c_str()) +
               (reason.empty() ? "" : "\n" + reason));
}

// What a dump of a data base opened for reading after a failed examination
// follows: only objects that can be read whole, never one that lies on its
// own path (a damaged file may hold a loop), and no more objects than a data
// base can hold (a damaged file may refer to one object from everywhere).
class Salvage {
public:
    Salvage() : damage_(currentDataBase ? currentDataBase->damage.get() : nullptr) {
        if (damage_) onPath_.assign(static_cast<size_t>(damage_->referenceLimit()), 0);
    }
    bool active() const { return damage_ != nullptr; }
    bool follow(int32_t element) const {
        if (!damage_) return true;
        return damage_->readable(element) && !onPath_[static_cast<size_t>(element)] && written_ < kMostObjects;
    }
    void enter(int32_t ref) {
        ++written_;
        if (damage_ && damage_->readable(ref)) onPath_[static_cast<size_t>(ref)] = 1;
    }
    void leave(int32_t ref) {
        if (damage_ && damage_->readable(ref)) onPath_[static_cast<size_t>(ref)] = 0;
    }
    // The objects of the file that could not be read.
    void report(int* skipped) const {
        if (skipped) *skipped = damage_ ? damage_->unreadableCount() : 0;
    }

private:
    static constexpr long kMostObjects = RefMngr::kLargestId;
    const DbCheck* damage_;
    std::vector<char> onPath_;
    long written_ = 0;
};

// A dump of object 1 of a damaged data base keeps everything that can be
// read: its slots as far as they can be read (without object 1, slot 0 is
// the one directory that nothing else refers to, if there is one), and
// lists, in free slots, of the objects that nothing read from there reaches
// any more.
struct SalvagePlan {
    static constexpr int kSlots = ObjMngr::kAnchorLength / 4;
    int32_t slots[kSlots] = {};
    // Index of the list in a slot, -1 for none.
    int lists[kSlots];
    std::vector<std::vector<int32_t>> lost;
};

std::vector<int32_t> elementsOf(ObjMngr& t, int32_t ref, int length);

SalvagePlan planSalvage(ObjMngr& t, const DbCheck& d) {
    SalvagePlan plan;
    std::fill(std::begin(plan.lists), std::end(plan.lists), -1);
    const size_t n = static_cast<size_t>(d.referenceLimit());
    std::vector<std::vector<int32_t>> elements(n);
    std::vector<char> held(n, 0);
    for (size_t r = 1; r < n; ++r) {
        if (!d.holdsReferences(static_cast<int32_t>(r))) continue;
        elements[r] = elementsOf(t, static_cast<int32_t>(r), t.length(static_cast<int32_t>(r)));
        for (int32_t e : elements[r])
            if (d.readable(e)) held[static_cast<size_t>(e)] = 1;
    }
    if (d.readable(1)) {
        for (size_t i = 0; i < elements[1].size() && i < SalvagePlan::kSlots; ++i)
            if (d.readable(elements[1][i]) && elements[1][i] != 1) plan.slots[i] = elements[1][i];
    } else {
        // The root directory is the directory that nothing refers to; when
        // there are several (the directories above them are lost), none is
        // taken for it, rather than give names to the wrong level.
        int32_t found = 0;
        int count = 0;
        for (size_t r = 2; r < n; ++r)
            if (d.readable(static_cast<int32_t>(r)) && !held[r] && currentKindOf(static_cast<int32_t>(r)) == KindBaseTree) {
                found = static_cast<int32_t>(r);
                ++count;
            }
        if (count == 1) plan.slots[0] = found;
    }
    std::vector<char> reached(n, 0);
    if (n > 1) reached[1] = 1;
    auto reach = [&](int32_t from) {
        std::vector<int32_t> stack{from};
        reached[static_cast<size_t>(from)] = 1;
        while (!stack.empty()) {
            int32_t r = stack.back();
            stack.pop_back();
            for (int32_t e : elements[static_cast<size_t>(r)])
                if (d.readable(e) && !reached[static_cast<size_t>(e)]) {
                    reached[static_cast<size_t>(e)] = 1;
                    stack.push_back(e);
                }
        }
    };
    for (int32_t s : plan.slots)
        if (s > 0 && !reached[static_cast<size_t>(s)]) reach(s);
    // What is left over: first the objects that nothing else left over
    // refers to, then one of each loop among the rest.
    std::vector<char> heldByLost(n, 0);
    for (size_t r = 1; r < n; ++r)
        if (d.readable(static_cast<int32_t>(r)) && !reached[r])
            for (int32_t e : elements[r])
                if (d.readable(e) && !reached[static_cast<size_t>(e)] && e != static_cast<int32_t>(r))
                    heldByLost[static_cast<size_t>(e)] = 1;
    std::vector<int32_t> roots;
    for (int pass = 0; pass < 2; ++pass)
        for (size_t r = 1; r < n; ++r)
            if (d.readable(static_cast<int32_t>(r)) && !reached[r] && (pass == 1 || !heldByLost[r])) {
                roots.push_back(static_cast<int32_t>(r));
                reach(static_cast<int32_t>(r));
            }
    int slot = 2;
    for (size_t at = 0; at < roots.size(); at += ObjMngr::kMaxElements) {
        while (slot < SalvagePlan::kSlots && plan.slots[slot] != 0) ++slot;
        if (slot >= SalvagePlan::kSlots) break;
        const size_t end = std::min(roots.size(), at + ObjMngr::kMaxElements);
        plan.lists[slot++] = static_cast<int>(plan.lost.size());
        plan.lost.emplace_back(roots.begin() + static_cast<long>(at), roots.begin() + static_cast<long>(end));
    }
    return plan;
}

// A dump stopped at an object whose children lie too deep.
void tooDeep(int32_t ref) {
    messageBox(formatText("Object %s lies deeper than %d levels in the tree:\n"
                          "the dump is incomplete.",
                          longToText(ref), kMaxDumpDepth));
}

bool writeAll(int fd, const void* bytes, size_t n) {
    const auto* p = static_cast<const uint8_t*>(bytes);
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        p += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

size_t readAll(int fd, void* bytes, size_t n) {
    auto* p = static_cast<uint8_t*>(bytes);
    size_t got = 0;
    while (got < n) {
        ssize_t r = ::read(fd, p + got, n - got);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        got += static_cast<size_t>(r);
    }
    return got;
}

// The bytes of an object, read as a whole.
std::vector<uint8_t> bytesOf(ObjMngr& t, int32_t ref, int length) {
    std::vector<uint8_t> b(static_cast<size_t>(length > 0 ? length : 0), 0);
    if (length > 0) t.readAt(ref, b.data(), 0, length);
    return b;
}

// The elements of a reference sequence, read as a whole.
std::vector<int32_t> elementsOf(ObjMngr& t, int32_t ref, int length) {
    std::vector<uint8_t> b = bytesOf(t, ref, length);
    std::vector<int32_t> e(b.size() / 4);
    for (size_t i = 0; i < e.size(); ++i)
        e[i] = getLE32(b.data() + 4 * i);
    return e;
}

// One binary dump: after its first short write it writes nothing more.
class Dumper {
public:
    Dumper(int fd, ObjMngr& t) : fd_(fd), t_(t) {}

    bool complete() const { return !failed_; }
    void report(int* skipped) const { salvage_.report(skipped); }

    void dump(ObjRef& h, int depth) {
        salvage_.enter(h.ref);
        dumpObject(h, depth);
        salvage_.leave(h.ref);
    }

    void dumpObject(ObjRef& h, int depth) {
        if (failed_) return;
        int length = h.length();
        int kind = h.kind();
        showRef(h.ref);
        uint8_t head[4];
        putLE16(head, kind);
        putLE16(head + 2, length);
        if (!put(head, 4)) return;
        if (isElementary(kind)) {
            std::vector<uint8_t> b = bytesOf(t_, h.ref, length);
            put(b.data(), b.size());
            return;
        }
        std::vector<int32_t> elements = elementsOf(t_, h.ref, length);
        std::vector<uint8_t> presence(elements.size());
        for (size_t i = 0; i < elements.size(); ++i) {
            if (elements[i] != 0 && !salvage_.follow(elements[i])) elements[i] = 0;
            presence[i] = elements[i] != 0 ? 1 : 0;
        }
        if (!put(presence.data(), presence.size())) return;
        for (int32_t e : elements) {
            if (e == 0) continue;
            if (depth + 1 > kMaxDumpDepth) {
                tooDeep(h.ref);
                failed_ = true;
                return;
            }
            ObjRef child(e);
            dump(child, depth + 1);
            if (failed_) return;
        }
    }

    // Object 1 of a damaged data base as the plan has it.
    void dumpSalvagedAnchor(const SalvagePlan& plan) {
        salvage_.enter(1);
        showRef(1);
        uint8_t head[4];
        putLE16(head, KindObjectSequence);
        putLE16(head + 2, ObjMngr::kAnchorLength);
        if (!put(head, 4)) return;
        uint8_t presence[SalvagePlan::kSlots];
        for (int i = 0; i < SalvagePlan::kSlots; ++i)
            presence[i] = plan.slots[i] != 0 || plan.lists[i] >= 0 ? 1 : 0;
        if (!put(presence, sizeof presence)) return;
        for (int i = 0; i < SalvagePlan::kSlots && !failed_; ++i) {
            if (plan.slots[i] != 0) {
                ObjRef child(plan.slots[i]);
                dump(child, 1);
            } else if (plan.lists[i] >= 0) {
                const std::vector<int32_t>& list = plan.lost[static_cast<size_t>(plan.lists[i])];
                putLE16(head, KindObjectSequence);
                putLE16(head + 2, static_cast<int>(4 * list.size()));
                std::vector<uint8_t> all(list.size(), 1);
                if (!put(head, 4) || !put(all.data(), all.size())) return;
                for (int32_t r : list) {
                    ObjRef child(r);
                    dump(child, 2);
                    if (failed_) return;
                }
            }
        }
    }

    // Any write that falls short ends the dump, whichever piece it was.
    bool put(const void* bytes, size_t n) {
        if (failed_) return false;
        if (n == 0 || writeAll(fd_, bytes, n)) return true;
        messageBox("Disk file full !!!");
        failed_ = true;
        return false;
    }

private:
    int fd_;
    ObjMngr& t_;
    bool failed_ = false;
    Salvage salvage_;
};

int loadObject(int fd, ObjMngr& t, ObjRef& h, int depth) {
    int length = h.length();
    showRef(h.ref);
    if (isElementary(h.kind())) {
        if (length <= 0) return 1;
        std::vector<uint8_t> b(static_cast<size_t>(length), 0);
        size_t got = readAll(fd, b.data(), b.size());
        if (got > 0) t.writeAt(h.ref, b.data(), 0, static_cast<int>(got));
        return got == b.size();
    }
    std::vector<uint8_t> presence(static_cast<size_t>(length > 0 ? length / 4 : 0), 0);
    if (readAll(fd, presence.data(), presence.size()) < presence.size()) return 0;
    static const uint8_t zero[4] = {0, 0, 0, 0};
    for (size_t i = 0; i < presence.size(); ++i) {
        int at = static_cast<int>(4 * i);
        t.writeAt(h.ref, zero, at, 4);
        if (presence[i] == 0) continue;
        int kind = 0, childLength = 0;
        if (!readRecordHeader(fd, kind, childLength)) return 0;
        if (depth + 1 > kMaxDumpDepth) return 0;
        ObjRef child(kind, childLength);
        if (child.isNull()) return 0;
        int ok = loadObject(fd, t, child, depth + 1);
        // A child that failed is kept as far as it was read, and the
        // failure goes up to the top.
        t.addRef(child.ref, +1);
        uint8_t b[4];
        putLE32(b, child.ref);
        t.writeAt(h.ref, b, at, 4);
        if (!ok) return 0;
    }
    return 1;
}

void printLine(std::FILE* stream, int depth, ObjRef& h) {
    std::fprintf(stream, "\r\n%2d", depth);
    for (int i = 0; i < depth; ++i)
        std::fputs("   ", stream);
    std::fprintf(stream, "%s <%s>", longToTextWidth(h.ref, 6), kindName(h.kind()));
    std::fprintf(stream, " L=%d", h.length());
}

bool printLevel(int depth, std::FILE* stream, ObjRef& h, Salvage& salvage) {
    printLine(stream, depth, h);
    ObjMngr* t = currentObjects();
    if (!t || !isKindOf(h.kind(), KindObjectSequence)) return true;
    for (int32_t e : elementsOf(*t, h.ref, h.length())) {
        if (e == 0 || !salvage.follow(e)) {
            std::fprintf(stream, "\r\n%2d", depth + 1);
            continue;
        }
        if (depth + 1 > kMaxDumpDepth) {
            tooDeep(h.ref);
            return false;
        }
        ObjRef child(e);
        salvage.enter(e);
        bool whole = true;
        if (isKindOf(child.kind(), KindObjectSequence)) whole = printLevel(depth + 1, stream, child, salvage);
        else printLine(stream, depth + 1, child);
        salvage.leave(e);
        if (!whole) return false;
    }
    return true;
}

// A directory whose names and bindings are whole, so that opening it meets
// no damage.
bool directoryWhole(ObjMngr& t, int32_t dir) {
    if (dir <= 0 || t.kindOf(dir) != KindBaseTree || t.length(dir) < 8) return false;
    const std::vector<int32_t> parts = elementsOf(t, dir, 8);
    const int32_t names = parts[0], bindings = parts[1];
    if (names <= 0 || !isKindOf(t.kindOf(names), KindSerial) || bindings <= 0 ||
        !isKindOf(t.kindOf(bindings), KindObjectSequence))
        return false;
    std::vector<uint8_t> text;
    for (int32_t chunk : elementsOf(t, names, t.length(names))) {
        if (chunk == 0) continue;
        if (t.kindOf(chunk) != KindCharSequence) return false;
        const std::vector<uint8_t> b = bytesOf(t, chunk, t.length(chunk));
        text.insert(text.end(), b.begin(), b.end());
    }
    return DbCheck::textListWhole(text);
}

// The root directory keeps its names in memory while the data base is
// open; a dump must find them stored.
void storeRootNames() {
    if (ObjMngr* t = currentObjects(); t && t->root) t->root->saveNames();
}

} // namespace

int dumpTree(int file, ObjRef& handle, int* skipped) {
    ObjMngr* t = currentObjects();
    if (!t) return 0;
    Dumper d(file, *t);
    d.dump(handle, 0);
    d.report(skipped);
    return d.complete() ? 1 : 0;
}

int dumpToFile(const std::string& path, ObjRef& handle, int* skipped) {
    std::string reason;
    int fd = openRegularFile(path, FileAccess::Write, &reason);
    if (fd < 0) {
        cantOpen(path, reason);
        return 0;
    }
    storeRootNames();
    showStatus(0, "Writing object id...");
    int ok = dumpTree(fd, handle, skipped);
    if (::close(fd) != 0 && ok) {
        messageBox("Disk file full !!!");
        ok = 0;
    }
    hideStatus();
    return ok;
}

int readRecordHeader(int file, int& kind, int& length) {
    uint8_t head[4];
    if (readAll(file, head, 4) < 4) return 0;
    kind = getLE16(head);
    length = getLE16(head + 2);
    return kind >= 1 && kind < kKindCount && length >= 0 && length <= ObjMngr::kMaxLength;
}

int loadTree(int file, ObjRef& handle) {
    ObjMngr* t = currentObjects();
    if (!t || handle.isNull()) return 0;
    return loadObject(file, *t, handle, 0);
}

void printHandle(int depth, std::FILE* stream, ObjRef& handle) {
    if (stream) printLine(stream, depth, handle);
}

void printTree(int depth, std::FILE* stream, ObjRef& handle, int* skipped) {
    if (!stream) return;
    Salvage salvage;
    salvage.enter(handle.ref);
    printLevel(depth, stream, handle, salvage);
    salvage.report(skipped);
}

int printTreeToFile(const std::string& path, ObjRef& handle, int* skipped) {
    std::string reason;
    std::FILE* f = openRegularStream(path, FileAccess::Write, &reason);
    if (!f) {
        cantOpen(path, reason);
        return 0;
    }
    storeRootNames();
    Salvage salvage;
    salvage.enter(handle.ref);
    bool whole = printLevel(0, f, handle, salvage);
    salvage.report(skipped);
    bool written = std::ferror(f) == 0;
    if (std::fclose(f) != 0) written = false;
    if (!written) messageBox("Disk file full !!!");
    return whole && written ? 1 : 0;
}

namespace {
ObjRef* anchorHandle() {
    ObjMngr* t = currentObjects();
    if (!t || !t->anchor) {
        messageBox("root obj = NIL");
        return nullptr;
    }
    return t->anchor.get();
}
} // namespace

namespace {
const DbCheck* damageOfOpenBase() {
    return currentDataBase && currentObjects() ? currentDataBase->damage.get() : nullptr;
}

int salvageBinary(ObjMngr& t, const DbCheck& d, int* skipped) {
    std::string reason;
    int fd = openRegularFile(kBinaryDumpFile, FileAccess::Write, &reason);
    if (fd < 0) {
        cantOpen(kBinaryDumpFile, reason);
        return 0;
    }
    showStatus(0, "Writing object id...");
    const SalvagePlan plan = planSalvage(t, d);
    Dumper dumper(fd, t);
    dumper.dumpSalvagedAnchor(plan);
    dumper.report(skipped);
    int ok = dumper.complete() ? 1 : 0;
    if (::close(fd) != 0 && ok) {
        messageBox("Disk file full !!!");
        ok = 0;
    }
    hideStatus();
    return ok;
}

int salvageText(ObjMngr& t, const DbCheck& d, int* skipped) {
    std::string reason;
    std::FILE* f = openRegularStream(kTextDumpFile, FileAccess::Write, &reason);
    if (!f) {
        cantOpen(kTextDumpFile, reason);
        return 0;
    }
    const SalvagePlan plan = planSalvage(t, d);
    Salvage salvage;
    bool whole = true;
    // The tree from object 1 (or the root directory found without it), then
    // each object that nothing read reaches any more, as a tree of its own.
    std::vector<int32_t> tops;
    if (t.anchor) tops.push_back(1);
    else if (plan.slots[0] != 0) tops.push_back(plan.slots[0]);
    for (const std::vector<int32_t>& list : plan.lost) tops.insert(tops.end(), list.begin(), list.end());
    for (int32_t top : tops) {
        ObjRef h(top);
        salvage.enter(top);
        whole = printLevel(0, f, h, salvage);
        salvage.leave(top);
        if (!whole) break;
    }
    salvage.report(skipped);
    bool written = std::ferror(f) == 0;
    if (std::fclose(f) != 0) written = false;
    if (!written) messageBox("Disk file full !!!");
    return whole && written ? 1 : 0;
}
} // namespace

int dumpBaseBinary(int* skipped) {
    if (const DbCheck* d = damageOfOpenBase()) return salvageBinary(*currentObjects(), *d, skipped);
    ObjRef* anchor = anchorHandle();
    return anchor ? dumpToFile(kBinaryDumpFile, *anchor, skipped) : 0;
}

int dumpBaseText(int* skipped) {
    if (const DbCheck* d = damageOfOpenBase()) return salvageText(*currentObjects(), *d, skipped);
    ObjRef* anchor = anchorHandle();
    return anchor ? printTreeToFile(kTextDumpFile, *anchor, skipped) : 0;
}

// ------------------------------------------------------------ BaseDumpReader

BaseDumpReader::BaseDumpReader(const std::string& path) : path_(path) {
    std::string reason;
    file_ = openRegularFile(path, FileAccess::Read, &reason);
    if (file_ < 0) {
        cantOpen(path, reason);
        return;
    }
    bool valid = readRecordHeader(file_, kind_, length_);
    if (!valid || kind_ != KindObjectSequence || length_ != ObjMngr::kAnchorLength) {
        messageBox(
            formatText("%s is not a dump of a data base.\nOperation terminated.", path.c_str()));
        ::close(file_);
        file_ = -1;
    }
}

BaseDumpReader::~BaseDumpReader() {
    if (file_ >= 0) ::close(file_);
}

int BaseDumpReader::loadIntoAnchor() {
    ObjMngr* t = currentObjects();
    if (file_ < 0 || !t || !t->anchor) return 0;
    if (t->kindOf(1) != kind_ || t->length(1) != length_) return 0;
    // What object 1 held goes first, so that it does not stay in the file
    // unreferenced: the root directory's handle, then every slot.
    t->root.reset();
    for (int i = 0; i < length_ / 4; ++i)
        if (t->rootSlot(i) != 0) t->setRootSlot(i, 0);
    int ok = loadTree(file_, *t->anchor);
    int32_t root = t->rootSlot(0);
    if (directoryWhole(*t, root)) t->root = std::make_unique<OBaseTree>(root);
    return ok;
}

int BaseDumpReader::nameUnnamedObjects() {
    ObjMngr* t = currentObjects();
    if (!t || !t->anchor) return 0;
    // Each is held by a handle while the slots are emptied.
    std::vector<std::unique_ptr<ObjRef>> unnamed;
    auto keep = [&](int32_t ref) {
        if (ref > 0) unnamed.push_back(std::make_unique<ObjRef>(ref));
    };
    if (!t->root) {
        keep(t->rootSlot(0));
        auto fresh = std::make_unique<OBaseTree>();
        t->setRootSlot(0, fresh->ref);
        t->root = std::move(fresh);
    }
    if (int32_t units = t->rootSlot(1); units > 0 && t->kindOf(units) != KindCharSequence) {
        keep(units);
        t->setRootSlot(1, 0);
    }
    for (int i = 2; i < ObjMngr::kAnchorLength / 4; ++i) {
        const int32_t slot = t->rootSlot(i);
        if (slot <= 0) continue;
        if (t->kindOf(slot) == KindObjectSequence) {
            for (int32_t e : elementsOf(*t, slot, t->length(slot))) keep(e);
        } else {
            keep(slot);
        }
        t->setRootSlot(i, 0);
    }
    int named = 0, number = 0;
    for (auto& handle : unnamed) {
        std::string name;
        do {
            name = "Salvaged.Object" + std::to_string(++number);
        } while (t->root->lookup(name.c_str()) != 0);
        if (t->root->store(name.c_str(), handle.get())) ++named;
    }
    return named;
}
