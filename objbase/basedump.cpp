#include "objbase/basedump.h"

#include "objbase/dbase.h"
#include "objbase/lebytes.h"
#include "objbase/obdict.h"
#include "objbase/objmngr.h"
#include "objbase/objref.h"
#include "objbase/perskind.h"
#include "objbase/statuslines.h"
#include "objbase/textnum.h"
#include "platform/core/strformat.h"
#include "platform/core/userio.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

// Each object's reference goes to the second line of the progress box.
void showRef(int32_t ref) {
    showStatus(1, longToText(ref));
}

void cantOpen(const std::string& path) {
    messageBox(formatText("Can't open file %s\nOperation terminated.", path.c_str()));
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

    void dump(ObjRef& h, int depth) {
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
        for (size_t i = 0; i < elements.size(); ++i)
            presence[i] = elements[i] != 0 ? 1 : 0;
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

bool printLevel(int depth, std::FILE* stream, ObjRef& h) {
    printLine(stream, depth, h);
    ObjMngr* t = currentObjects();
    if (!t || !isKindOf(h.kind(), KindObjectSequence)) return true;
    for (int32_t e : elementsOf(*t, h.ref, h.length())) {
        if (e == 0) {
            std::fprintf(stream, "\r\n%2d", depth + 1);
            continue;
        }
        if (depth + 1 > kMaxDumpDepth) {
            tooDeep(h.ref);
            return false;
        }
        ObjRef child(e);
        if (isKindOf(child.kind(), KindObjectSequence)) {
            if (!printLevel(depth + 1, stream, child)) return false;
        } else {
            printLine(stream, depth + 1, child);
        }
    }
    return true;
}

// The root directory keeps its names in memory while the data base is
// open; a dump must find them stored.
void storeRootNames() {
    if (ObjMngr* t = currentObjects(); t && t->root) t->root->saveNames();
}

} // namespace

int dumpTree(int file, ObjRef& handle) {
    ObjMngr* t = currentObjects();
    if (!t) return 0;
    Dumper d(file, *t);
    d.dump(handle, 0);
    return d.complete() ? 1 : 0;
}

int dumpToFile(const std::string& path, ObjRef& handle) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        cantOpen(path);
        return 0;
    }
    storeRootNames();
    showStatus(0, "Writing object id...");
    int ok = dumpTree(fd, handle);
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

void printTree(int depth, std::FILE* stream, ObjRef& handle) {
    if (stream) printLevel(depth, stream, handle);
}

int printTreeToFile(const std::string& path, ObjRef& handle) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        cantOpen(path);
        return 0;
    }
    storeRootNames();
    bool whole = printLevel(0, f, handle);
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

int dumpBaseBinary() {
    ObjRef* anchor = anchorHandle();
    return anchor ? dumpToFile(kBinaryDumpFile, *anchor) : 0;
}

int dumpBaseText() {
    ObjRef* anchor = anchorHandle();
    return anchor ? printTreeToFile(kTextDumpFile, *anchor) : 0;
}

// ------------------------------------------------------------ BaseDumpReader

BaseDumpReader::BaseDumpReader(const std::string& path) : path_(path) {
    file_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file_ < 0) {
        cantOpen(path);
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
    if (root > 0 && t->kindOf(root) == KindBaseTree) t->root = std::make_unique<OBaseTree>(root);
    if (!ok)
        messageBox(
            formatText("%s is damaged:\nthe data base holds what was loaded before the damage.",
                       path_.c_str()));
    return ok;
}
