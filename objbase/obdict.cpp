#include "objbase/obdict.h"

#include "objbase/dbase.h"
#include "objbase/objmngr.h"
#include "objbase/obserial.h"
#include "objbase/perskind.h"
#include "objbase/textnum.h"
#include "objbase/txtlst.h"
#include "platform/core/classregistry.h"
#include "platform/core/strformat.h"
#include "platform/core/userio.h"

#include <cstring>
#include <vector>

VEK_REGISTER_CLASS(ObDict, ObSeqObj);
VEK_REGISTER_CLASS(OBaseTree, ObDict);

namespace {

// The components of a dotted path, split at every ".".
std::vector<std::string> components(const char* path) {
    std::vector<std::string> parts;
    const char* start = path;
    for (const char* p = path;; ++p) {
        if (*p == '.' || *p == 0) {
            parts.emplace_back(start, static_cast<size_t>(p - start));
            if (*p == 0) break;
            start = p + 1;
        }
    }
    return parts;
}

std::string joined(const std::vector<std::string>& parts, size_t n) {
    std::string s;
    for (size_t i = 0; i < n && i < parts.size(); ++i) {
        if (i) s += '.';
        s += parts[i];
    }
    return s;
}

int leadingBlanks(const char* text) {
    int n = 0;
    while (text && text[n] == ' ')
        ++n;
    return n;
}

std::string trimmed(const char* text) {
    std::string copy(text ? text : "");
    return std::string(trimBlanks(copy.data()));
}

// The directory of a path's last component, reached through its inner
// components, each of which must name a sub-directory; null when one does
// not. The sub-directories passed are held open in open.
OBaseTree* innerDirectory(OBaseTree* dir, const std::vector<std::string>& parts,
                          std::vector<std::unique_ptr<OBaseTree>>& open) {
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        int32_t r = dir->refOf(parts[i].c_str());
        if (r == 0 || currentKindOf(r) != KindBaseTree) return nullptr;
        open.push_back(std::make_unique<OBaseTree>(r));
        dir = open.back().get();
    }
    return dir;
}

void tooDeepMessage() {
    messageBox(formatText("The directory tree is deeper than %d levels:\n"
                          "the levels below are not listed.",
                          OBaseTree::kMaxLevels));
}

} // namespace

int kindInList(int kind, const int16_t* kinds) {
    if (!kinds) return 1;
    for (const int16_t* k = kinds; *k > 0; ++k)
        if (*k == kind) return 1;
    return 0;
}

// ------------------------------------------------------------------ ObDict

namespace {
// Every dictionary handle alive, for the commit points. Never destroyed:
// a data base closed at exit, after static objects go, still lets go of its
// dictionaries through it.
std::vector<ObDict*>& openDictionaries() {
    static auto* open = new std::vector<ObDict*>;
    return *open;
}
} // namespace

void saveChangedNames() {
    // A copy: saving makes and releases streams, never dictionaries, but the
    // list is not walked while anything may change it.
    const std::vector<ObDict*> open = openDictionaries();
    for (ObDict* d : open)
        if (d->changed) d->commitNames();
}

ObDict::ObDict(PersKind kind) : ObSeqObj(kind, 8) {
    openDictionaries().push_back(this);
    names = std::make_unique<TxtLst>();
    bindings = std::make_unique<ObSeqObj>();
    std::unique_ptr<ObSerial> stream(names->toSerial());
    setAt(0, stream.get());
    stream.reset();
    setAt(1, bindings.get());
    current = -1;
    changed = true;
}

ObDict::ObDict(int32_t r) : ObSeqObj(r) {
    openDictionaries().push_back(this);
    if (!isA(KindDictionary)) dataBaseErrorStop();
    int32_t namesRef = ObSeqObj::refAt(0);
    int32_t bindingsRef = ObSeqObj::refAt(1);
    names = std::make_unique<TxtLst>(namesRef);
    bindings = std::make_unique<ObSeqObj>(bindingsRef);
    current = -1;
    changed = false;
    // A stored list out of order (written by something else, or damaged)
    // is searched name by name; one in order by halves.
    for (int i = 1; i < count() && sorted_; ++i)
        sorted_ = compareBlankPadded(names->at(i - 1), names->at(i)) < 0;
}

ObDict::~ObDict() {
    std::erase(openDictionaries(), this);
    // Names as they were read stay in their stream: a handle that only
    // looked writes nothing.
    if (changed || ObSeqObj::refAt(0) <= 0 || ObSeqObj::refAt(1) <= 0) saveNames();
    names.reset();
    bindings.reset();
}

void ObDict::saveNames() {
    if (!names || ref <= 0) return;
    std::unique_ptr<ObSerial> stream(names->toSerial());
    setAt(0, stream.get());
    stream.reset();
    setAt(1, bindings.get());
    changed = false;
}

namespace {
// How many bytes two stretches have in common at their start, and at their
// end: compared in blocks first, as a long list of names mostly agrees.
int64_t commonPrefix(const uint8_t* x, const uint8_t* y, int64_t n) {
    int64_t i = 0;
    while (i + 256 <= n && std::memcmp(x + i, y + i, 256) == 0) i += 256;
    while (i < n && x[i] == y[i]) ++i;
    return i;
}

int64_t commonSuffix(const uint8_t* x, const uint8_t* y, int64_t n) {
    int64_t i = 0;
    while (i + 256 <= n && std::memcmp(x + n - i - 256, y + n - i - 256, 256) == 0) i += 256;
    while (i < n && x[n - 1 - i] == y[n - 1 - i]) ++i;
    return i;
}
} // namespace

void ObDict::commitNames() {
    ObjMngr* t = currentObjects();
    if (!changed || !names || ref <= 0 || !t) return;
    const int32_t streamRef = ObSeqObj::refAt(0);
    if (streamRef <= 0 || !isKindOf(t->kindOf(streamRef), KindSerial)) {
        saveNames();
        return;
    }
    ObSeqObj stream(streamRef);
    const int chunks = stream.count();
    std::vector<int32_t> chunk(static_cast<size_t>(chunks));
    std::vector<int64_t> start(static_cast<size_t>(chunks) + 1, 0);
    for (int i = 0; i < chunks; ++i) {
        const int32_t c = stream.refAt(i);
        const int n = c > 0 && t->kindOf(c) == KindCharSequence ? t->length(c) : -1;
        if (n < 0) {
            saveNames();
            return;
        }
        chunk[static_cast<size_t>(i)] = c;
        start[static_cast<size_t>(i) + 1] = start[static_cast<size_t>(i)] + n;
    }
    // Kept from commit to commit: a long list is not allocated anew each time.
    static std::vector<uint8_t> now;
    names->storedBytes(now);
    const int64_t a = start[static_cast<size_t>(chunks)], b = static_cast<int64_t>(now.size());
    if (chunks == 0 || start[1] < 3 || b < 3) {
        saveNames();
        return;
    }
    // What the old and the new record have in common at their start (the
    // tag and the count apart, which are written in place) and at their end.
    int64_t p = 3, s = 0;
    const uint8_t* bytes = nullptr;
    for (int i = 0; i < chunks; ++i) {
        const int n = t->view(chunk[static_cast<size_t>(i)], bytes);
        const int64_t k = std::max<int64_t>(p - start[static_cast<size_t>(i)], 0);
        const int64_t same = commonPrefix(bytes + k, now.data() + p, std::min<int64_t>(n - k, b - p));
        p += same;
        if (k + same < n) break;
    }
    for (int i = chunks - 1; i >= 0 && s < std::min(a, b) - p; --i) {
        const int n = t->view(chunk[static_cast<size_t>(i)], bytes);
        // Bytes of this chunk not yet matched from the end on.
        const int64_t left = n - std::max<int64_t>(start[static_cast<size_t>(i) + 1] - (a - s), 0);
        const int64_t most = std::min<int64_t>(left, std::min(a, b) - p - s);
        const int64_t same = commonSuffix(bytes + left - most, now.data() + (b - s) - most, most);
        s += same;
        if (same < left) break;
    }
    t->view(chunk[0], bytes);
    if (std::memcmp(bytes, now.data(), 3) != 0) t->writeAt(chunk[0], now.data(), 0, 3);
    if (p == a && p == b) {
        changed = false;
        return;
    }
    // The chunks from the one the change begins in to the one it ends in
    // take the new bytes of their stretch, split again into chunks of at
    // most 4096 bytes.
    int f = 0;
    while (f + 1 < chunks && start[static_cast<size_t>(f) + 1] <= p) ++f;
    int l = f;
    while (l + 1 < chunks && start[static_cast<size_t>(l) + 1] < a - s) ++l;
    const int64_t from = start[static_cast<size_t>(f)];
    const int64_t length = start[static_cast<size_t>(l) + 1] + (b - a) - from;
    const int pieces = std::max<int>(1, static_cast<int>((length + ObSerial::kChunkSize - 1) / ObSerial::kChunkSize));
    if (pieces > ObjMngr::kMaxElements - chunks + (l - f + 1)) {
        saveNames();
        return;
    }
    for (int k = 0; k < pieces; ++k) {
        const int64_t pa = from + length * k / pieces, pb = from + length * (k + 1) / pieces;
        const int n = static_cast<int>(pb - pa);
        int32_t c;
        if (k <= l - f) {
            c = chunk[static_cast<size_t>(f + k)];
        } else {
            ObSeqChar added;
            stream.insertAt(f + k, &added);
            c = added.ref;
        }
        const int had = t->length(c);
        if (n > 0) t->writeAt(c, now.data() + pa, 0, n);
        if (had > n) t->deleteAt(c, n, had - n);
    }
    for (int k = l - f; k >= pieces; --k)
        stream.removeAt(f + k);
    changed = false;
}

int ObDict::count() const {
    return names ? names->count() : 0;
}

int ObDict::lowerBound(const char* name) const {
    int lo = 0, hi = count();
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (compareBlankPadded(names->at(mid), name) < 0) lo = mid + 1;
        else hi = mid;
    }
    return lo;
}

int ObDict::insertName(const char* name) {
    if (!name || !names || !bindings) return -1;
    int n = count();
    int at = n;
    if (sorted_) {
        at = lowerBound(name);
        if (at < n && compareBlankPadded(names->at(at), name) == 0) {
            current = static_cast<int16_t>(at);
            return 1;
        }
    } else {
        // Out of order, the name may stand anywhere.
        for (int i = n - 1; i >= 0; --i) {
            int c = compareBlankPadded(names->at(i), name);
            if (c == 0) {
                current = static_cast<int16_t>(i);
                return 1;
            }
            if (c > 0) at = i;
        }
    }
    // The binding goes in first: a bindings sequence that is full (or
    // missing) takes no name either, so names and bindings stay in step.
    int before = bindings->count();
    bindings->insertAt(at, nullptr);
    if (bindings->count() <= before) {
        current = -1;
        return -1;
    }
    names->insertAt(name, at);
    current = static_cast<int16_t>(at);
    changed = true;
    return 0;
}

int ObDict::insert(const char* name, const ObjRef* object) {
    return insertRef(name, object ? object->ref : 0);
}

int ObDict::insertRef(const char* name, int32_t object) {
    int present = insertName(name);
    if (present < 0) return 0;
    setCurrentRef(object);
    return present;
}

int ObDict::remove(const char* name) {
    if (!seek(name)) return 0;
    int at = current;
    names->removeAt(at);
    bindings->removeAt(at);
    changed = true;
    if (current >= count()) current = static_cast<int16_t>(count() - 1);
    return 1;
}

int ObDict::seek(const char* name) {
    int n = count();
    if (sorted_) {
        const int at = lowerBound(name);
        current = static_cast<int16_t>(at < n && compareBlankPadded(names->at(at), name) == 0 ? at : -1);
        return current >= 0 ? 1 : 0;
    }
    for (int i = 0; i < n; ++i) {
        if (compareBlankPadded(names->at(i), name) == 0) {
            current = static_cast<int16_t>(i);
            return 1;
        }
    }
    current = -1;
    return 0;
}

int ObDict::setCurrentIndex(int index) {
    if (index >= 0 && index < count()) {
        current = static_cast<int16_t>(index);
        return 1;
    }
    current = -1;
    return 0;
}

int32_t ObDict::currentRef() const {
    if (current < 0 || current >= count() || !bindings) return 0;
    return bindings->refAt(current);
}

const char* ObDict::currentName() const {
    if (current < 0 || current >= count()) return nullptr;
    return names->at(current);
}

int32_t ObDict::refOf(const char* name) {
    seek(name);
    return currentRef();
}

int32_t ObDict::refAt(int index) {
    setCurrentIndex(index);
    return currentRef();
}

int ObDict::setCurrent(const ObjRef* object) {
    return setCurrentRef(object ? object->ref : 0);
}

int ObDict::setCurrentRef(int32_t object) {
    if (current < 0 || current >= count() || !bindings) return 0;
    bindings->setRefAt(current, object);
    return 1;
}

// --------------------------------------------------------------- OBaseTree

OBaseTree::OBaseTree() : ObDict(KindBaseTree) {}

OBaseTree::OBaseTree(int32_t r) : ObDict(r) {
    if (!isA(KindBaseTree)) dataBaseErrorStop();
}

int32_t OBaseTree::lookup(const char* path) {
    if (!path) return 0;
    std::vector<std::string> parts = components(path);
    // Each sub-directory is held only while the path is followed.
    std::vector<std::unique_ptr<OBaseTree>> open;
    OBaseTree* dir = innerDirectory(this, parts, open);
    if (!dir) return 0;
    return dir->refOf(parts.back().c_str());
}

int OBaseTree::store(const char* path, const ObjRef* object) {
    return storeRef(path, object ? object->ref : 0);
}

int OBaseTree::storeRef(const char* path, int32_t object) {
    if (!path || !currentObjects()) return 0;
    if (std::strlen(path) > static_cast<size_t>(kMaxPath)) {
        messageBox(
            formatText("The name \"%s\" is too long:\nat most %d characters.", path, kMaxPath));
        return 0;
    }
    std::vector<std::string> parts = components(path);
    if (parts.size() > static_cast<size_t>(kMaxLevels)) {
        messageBox(formatText("The name \"%s\" has more than %d levels.", path, kMaxLevels));
        return 0;
    }
    // Directories are made only from the first missing component on, so
    // that a refused path leaves nothing new behind.
    OBaseTree* dir = this;
    std::vector<std::unique_ptr<OBaseTree>> open;
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        int32_t r = dir->refOf(parts[i].c_str());
        int k = r != 0 ? currentKindOf(r) : -1;
        if (k == KindBaseTree) {
            open.push_back(std::make_unique<OBaseTree>(r));
        } else if (k >= 0) {
            std::string taken = joined(parts, i + 1);
            messageBox(formatText("\"%s\" is an object of type \"%s\", not a directory:\n"
                                  "nothing is stored under \"%s\".",
                                  taken.c_str(), kindName(k), path));
            return 0;
        } else {
            // Missing, or bound to nothing: a new directory takes the name.
            open.push_back(std::make_unique<OBaseTree>());
            // A full directory takes no new name (the engine has said so).
            dir->insert(parts[i].c_str(), open.back().get());
            if (dir->current < 0) return 0;
        }
        dir = open.back().get();
    }
    dir->insertRef(parts.back().c_str(), object);
    int stored = dir->current >= 0;
    while (!open.empty())
        open.pop_back();
    return stored;
}

int OBaseTree::remove(const char* path) {
    if (!path) return 0;
    std::vector<std::string> parts = components(path);
    // Each sub-directory is held only while the path is followed.
    std::vector<std::unique_ptr<OBaseTree>> open;
    OBaseTree* dir = innerDirectory(this, parts, open);
    if (!dir) return 0;
    int removed = dir->ObDict::remove(parts.back().c_str());
    while (!open.empty())
        open.pop_back();
    return removed;
}

std::unique_ptr<TxtLst> OBaseTree::treeList() {
    auto list = std::make_unique<TxtLst>();
    bool tooDeep = false;
    listLevel(*list, 0, tooDeep);
    if (tooDeep) tooDeepMessage();
    return list;
}

void OBaseTree::listLevel(TxtLst& list, int depth, bool& tooDeep) {
    std::string indent(static_cast<size_t>(3 * depth), ' ');
    for (int i = 0; i < count(); ++i) {
        int32_t r = refAt(i);
        if (r == 0) continue;
        const char* name = names->at(i);
        list.add((indent + (name ? name : "")).c_str());
        if (currentKindOf(r) != KindBaseTree) continue;
        if (depth + 1 >= kMaxLevels) {
            tooDeep = true;
            continue;
        }
        OBaseTree sub(r);
        sub.listLevel(list, depth + 1, tooDeep);
    }
}

std::unique_ptr<TxtLst> OBaseTree::namesOfKinds(const int16_t* kinds) {
    auto list = std::make_unique<TxtLst>();
    for (int i = 0; i < count(); ++i) {
        int32_t r = refAt(i);
        if (r != 0 && kindInList(currentKindOf(r), kinds)) list->add(names->at(i));
    }
    return list;
}

std::unique_ptr<TxtLst> OBaseTree::pathsOfKinds(const int16_t* kinds) {
    auto list = std::make_unique<TxtLst>();
    bool tooDeep = false;
    pathsLevel(*list, "", kinds, 0, tooDeep);
    if (tooDeep) tooDeepMessage();
    return list;
}

void OBaseTree::pathsLevel(TxtLst& list, const std::string& prefix, const int16_t* kinds, int depth,
                           bool& tooDeep) {
    for (int i = 0; i < count(); ++i) {
        int32_t r = refAt(i);
        if (r == 0) continue;
        const char* name = names->at(i);
        std::string text =
            prefix.empty() ? std::string(name ? name : "") : prefix + "." + (name ? name : "");
        int k = currentKindOf(r);
        if (k == KindBaseTree) {
            if (depth + 1 >= kMaxLevels) {
                tooDeep = true;
                continue;
            }
            OBaseTree sub(r);
            sub.pathsLevel(list, text, kinds, depth + 1, tooDeep);
        } else if (kindInList(k, kinds)) {
            list.add(text.c_str());
        }
    }
}

std::string OBaseTree::pathOfListLine(const TxtLst& list, int index) {
    if (index < 0 || index >= list.count()) return std::string();
    const char* line = list.at(index);
    std::vector<std::string> parts{trimmed(line)};
    int last = leadingBlanks(line);
    for (int j = index - 1; j >= 0 && last > 0; --j) {
        const char* above = list.at(j);
        int blanks = leadingBlanks(above);
        if (blanks >= last) continue;
        if (parts.size() >= static_cast<size_t>(kMaxLevels)) {
            messageBox(formatText("The line \"%s\" lies deeper than %d levels.",
                                  trimmed(line).c_str(), kMaxLevels));
            return std::string();
        }
        parts.push_back(trimmed(above));
        last = blanks;
    }
    std::string path;
    for (size_t i = parts.size(); i-- > 0;) {
        path += parts[i];
        if (i) path += '.';
    }
    return path;
}
