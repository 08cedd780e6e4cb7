#include "objbase/storedbytes.h"

#include "objbase/dbase.h"
#include "objbase/lebytes.h"
#include "objbase/objmngr.h"
#include "objbase/perskind.h"
#include "objbase/textnum.h"

#include <algorithm>
#include <cstring>

std::vector<uint8_t> storedBytes(int32_t ref, size_t minimum) {
    std::vector<uint8_t> bytes;
    ObjMngr* t = currentObjects();
    if (t && ref > 0) {
        int n = t->length(ref);
        if (n > 0) {
            bytes.resize(static_cast<size_t>(n));
            int got = t->readAt(ref, bytes.data(), 0, n);
            bytes.resize(static_cast<size_t>(got > 0 ? got : 0));
        }
    }
    if (bytes.size() < minimum) bytes.resize(minimum, 0);
    return bytes;
}

int32_t referenceSequence(int32_t ref) {
    if (ref <= 0) return 0;
    int kind = currentKindOf(ref);
    return kind > 0 && !isElementary(kind) ? ref : 0;
}

namespace {

int32_t refIn(const std::vector<uint8_t>& bytes, size_t index) {
    return 4 * index + 4 <= bytes.size() ? getLE32(bytes.data() + 4 * index) : 0;
}

} // namespace

std::vector<uint8_t> streamBytes(int32_t ref) {
    std::vector<uint8_t> bytes;
    if (ref <= 0 || !isKindOf(currentKindOf(ref), KindSerial)) return bytes;
    const std::vector<uint8_t> chunks = storedBytes(ref);
    for (size_t k = 0; k < chunks.size() / 4; ++k) {
        const int32_t chunk = refIn(chunks, k);
        // A chunk is a plain byte sequence; anything else is no part of it.
        if (chunk <= 0 || currentKindOf(chunk) != KindCharSequence) continue;
        const std::vector<uint8_t> part = storedBytes(chunk);
        bytes.insert(bytes.end(), part.begin(), part.end());
    }
    return bytes;
}

int32_t StoredKeys::refOf(const char* name, bool& found) const {
    for (size_t i = 0; i < names.size(); ++i)
        if (compareBlankPadded(names[i].c_str(), name) == 0) {
            found = true;
            return refs[i];
        }
    found = false;
    return 0;
}

bool storedIndexKeys(int32_t ref, StoredKeys& keys) {
    keys = StoredKeys();
    // The index holds its dictionary, the dictionary its names (a text list
    // in a serial stream) and the bindings, element i bound to name i.
    if (ref <= 0 || !isKindOf(currentKindOf(ref), KindIndex)) return false;
    const int32_t dictionary = refIn(storedBytes(ref), 0);
    if (dictionary <= 0 || !isKindOf(currentKindOf(dictionary), KindDictionary)) return false;
    const std::vector<uint8_t> parts = storedBytes(dictionary);
    const std::vector<uint8_t> list = streamBytes(refIn(parts, 0));
    const int32_t bindings = referenceSequence(refIn(parts, 1));
    const std::vector<uint8_t> bound = bindings ? storedBytes(bindings) : std::vector<uint8_t>();
    // The text list's record: tag, count, then per text its length with the
    // zero byte (0 for none) and its bytes; a record cut short keeps what
    // it holds.
    if (list.size() < 3 || list[0] != KindText) return true;
    const size_t count = getLEU16(list.data() + 1);
    size_t at = 3;
    for (size_t i = 0; i < count && at + 2 <= list.size(); ++i) {
        const size_t length = getLEU16(list.data() + at);
        at += 2;
        const size_t n = std::min(length, list.size() - at);
        std::string name(reinterpret_cast<const char*>(list.data() + at), n);
        name.resize(std::strlen(name.c_str()));
        at += n;
        keys.names.push_back(std::move(name));
        keys.refs.push_back(refIn(bound, i));
    }
    return true;
}
