/*
 * Keeps stored objects in a direct-mapped cache in front of the data base file and counts the
 * references to them. A reference leads through the directory to a page of 20-byte descriptors,
 * and the descriptor leads to the data block. Descriptors are fetched first and data when an
 * access needs them; changes stay in the slot, marked by state 1, until the slot is reused,
 * flushed, committed or shut down. When a count falls to zero, the object and whatever it alone
 * held are deleted. build must run before objects are used, and the directory is written after the
 * slots because writing a slot may add a page.
 */
#include "objbase/objmngr.h"

#include "objbase/blockmngr.h"
#include "objbase/dbase.h"
#include "objbase/dbcheck.h"
#include "objbase/dbfile.h"
#include "objbase/lebytes.h"
#include "objbase/obdict.h"
#include "objbase/objref.h"
#include "objbase/perskind.h"
#include "objbase/refmngr.h"
#include "objbase/textnum.h"
#include "platform/core/classregistry.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <string>

VEK_REGISTER_ABSTRACT_CLASS(ObjMngr, Object);

// ---------------------------------------------------------------- ObjBuffer

ObjBuffer::ObjBuffer(int cap) : capacity(cap > 0 ? cap : 20), bytes(new uint8_t[capacity]()) {}

// Ensures room for n bytes and keeps the contents. The new array starts zeroed, and deleteAt and
// emptySlot clear what they give up, so bytes past used are zero; a write beyond the end relies on
// this for its gap.
void ObjBuffer::reserve(int n) {
    if (capacity >= n) return;
    int grown = n < capacity + 20 ? n + 20 : n;
    // Sequences grow element by element: grow by half at least, so that
    // filling one costs linear time.
    grown = std::max(grown, std::min(capacity + capacity / 2, 32767));
    // For example, capacity 100 and n = 104 give 124 from the first rule and 150 from growth by
    // half, so 150 bytes are allocated; n = 500 gives exactly 500.
    std::unique_ptr<uint8_t[]> b(new uint8_t[grown]());
    std::memcpy(b.get(), bytes.get(), static_cast<size_t>(used));
    bytes = std::move(b);
    capacity = grown;
}

// Overwrites in place and extends used when the write reaches past it. The caller checks the
// length limit beforehand, as used is a 16-bit number.
void ObjBuffer::writeAt(int position, const void* source, int count) {
    reserve(position + count);
    assert(position + count <= capacity);
    std::memcpy(bytes.get() + position, source, static_cast<size_t>(count));
    if (position + count > used) used = static_cast<int16_t>(position + count);
}

void ObjBuffer::insertAt(const void* source, int position, int count) {
    if (position >= used) {
        // Past the end there is nothing to move up.
        writeAt(position, source, count);
        return;
    }
    reserve(used + count);
    assert(used + count <= capacity);
    // The tail moves up before the source is copied in; memmove is needed because the two ranges
    // overlap when the tail is longer than the gap.
    std::memmove(bytes.get() + position + count, bytes.get() + position,
                 static_cast<size_t>(used - position));
    std::memcpy(bytes.get() + position, source, static_cast<size_t>(count));
    used = static_cast<int16_t>(used + count);
}

void ObjBuffer::deleteAt(int position, int count) {
    if (position >= used || count <= 0) return;
    // A count reaching past the end is cut to what is there: with 10 bytes used, deleting 8 from
    // position 6 removes 4.
    count = std::min(count, used - position);
    std::memmove(bytes.get() + position, bytes.get() + position + count,
                 static_cast<size_t>(used - position - count));
    std::memset(bytes.get() + used - count, 0, static_cast<size_t>(count));
    used = static_cast<int16_t>(used - count);
}

int ObjBuffer::readAt(void* target, int position, int count) const {
    if (position >= used || count <= 0) return 0;
    int n = std::min(count, used - position);
    std::memcpy(target, bytes.get() + position, static_cast<size_t>(n));
    return n;
}

// ------------------------------------------------------------------ ObjMngr

namespace {
// Lays a slot out as its 20-byte descriptor. The kind stands in the flags above the two state
// bits: kind 8 with state 1 is 33 in memory and 32 on disk.
void encodeEntry(const CacheSlot& s, uint8_t* e) {
    putLE32(e, s.ref);
    putLE16(e + 4, s.flags & ~3u); // the state is never stored
    putLE16(e + 6, s.length);
    putLE32(e + 8, s.block);
    putLE32(e + 12, 0); // no buffer on disk
    putLE16(e + 16, s.count);
    putLE16(e + 18, s.spare);
}

DBase& db() {
    return *currentDataBase;
}

// The slot holds what its page and data block hold: writing it back would
// change nothing. Field by field, as encodeEntry would store them.
bool asStored(const CacheSlot& c) {
    // A slot without a buffer can still match, since its data were not loaded and so cannot have
    // changed; with a buffer, both the content and the length must agree.
    if (!c.hasStored || (c.buffer && (!c.dataClean || c.buffer->used != c.length))) return false;
    const uint8_t* e = c.stored;
    return getLE32(e) == c.ref && getLEU16(e + 4) == (c.flags & ~3u) && getLE16(e + 6) == c.length &&
           getLE32(e + 8) == c.block && getLE32(e + 12) == 0 && getLE16(e + 16) == c.count &&
           getLE16(e + 18) == c.spare;
}
} // namespace

ObjMngr::ObjMngr() = default;

ObjMngr::~ObjMngr() = default;

// Loads the directory, or first writes an empty one for a new data base, then clears the cache and
// opens the anchor and the root directory. The anchor comes first because the root slots are
// elements of it.
void ObjMngr::build(bool createMode) {
    if (createMode) {
        std::fill(std::begin(directory), std::end(directory), 0);
        int32_t block = db().allocBlock(kDirectoryLength);
        std::vector<uint8_t> zeros(kDirectoryLength, 0);
        int16_t offset = 0;
        db().write(zeros.data(), block, offset, kDirectoryLength);
        db().setDirectoryAddress(block);
    }
    const DbCheck* damage = db().damage.get();
    // If the directory cannot be read, these zeros stand in for it: no page is known, and a lookup
    // outside the cache finds no object.
    std::vector<uint8_t> b(kDirectoryLength, 0);
    if (!damage || damage->directoryReadable()) {
        int16_t offset = 0;
        db().read(b.data(), db().directoryAddress(), offset, kDirectoryLength);
    }
    for (int i = 0; i < kPages; ++i)
        directory[i] = getLE32(b.data() + 4 * i);
    // Pages are checked on first use, not here, so opening does not have to visit them all.
    pageChecked_.assign(kPages, false);
    for (int s = 0; s < kSlots; ++s)
        emptySlot(s);

    if (readOnly) {
        // The root directory is not opened: reading needs only object 1.
        if (damage && damage->readable(1)) anchor = std::make_unique<ObjRef>(1);
    } else if (createMode) {
        // rootSlot and setRootSlot address the anchor as object 1, so it has to be the first
        // object created in a new data base.
        anchor = std::make_unique<ObjRef>(KindObjectSequence, kAnchorLength);
        addRef(anchor->ref, +1); // the anchor's permanent reference
        root = std::make_unique<OBaseTree>();
        setRootSlot(0, root->ref);
    } else {
        anchor = std::make_unique<ObjRef>(1);
        root = std::make_unique<OBaseTree>(rootSlot(0));
    }
}

// Releases the handles before writing the slots, because a release changes counts held in those
// slots. In read-only mode the slots are dropped and nothing is written.
void ObjMngr::shutDown() {
    if (readOnly) {
        anchor.reset();
        for (int s = 0; s < kSlots; ++s)
            emptySlot(s);
        return;
    }
    if (root) {
        // Twice, as the root directory has always been written at the close:
        // where its stream and identifiers land is part of every file's
        // layout.
        root->saveNames();
        root->saveNames();
        root.reset();
    }
    anchor.reset();
    for (int s = 0; s < kSlots; ++s) {
        if (cache[s].ref > 0 && cache[s].state() == 1) writeBack(s, false);
        emptySlot(s);
    }
    // This comes last: a slot written above may have needed a new page, whose address is so far
    // only in memory.
    writeDirectory();
}

void ObjMngr::writeDirectory() {
    std::vector<uint8_t> b(kDirectoryLength, 0);
    for (int i = 0; i < kPages; ++i)
        putLE32(b.data() + 4 * i, directory[i]);
    int16_t offset = 0;
    db().write(b.data(), db().directoryAddress(), offset, kDirectoryLength);
    directoryChanged_ = false;
}

// Writes changed slots but keeps them loaded, so work goes on with a warm cache. The names go
// first, since saving them changes objects that the loop must then pick up.
void ObjMngr::commit() {
    if (readOnly) return;
    saveChangedNames();
    for (int s = 0; s < kSlots; ++s)
        if (cache[s].ref > 0 && cache[s].state() == 1) writeBack(s, true);
    if (directoryChanged_) writeDirectory();
}

// Forgets the slot without writing it; a caller that wants its changes kept calls writeBack first.
void ObjMngr::emptySlot(int s) {
    CacheSlot& c = cache[s];
    c.ref = 0;
    c.flags = 0;
    c.length = 0;
    c.block = 0;
    c.count = 0;
    c.spare = 0;
    if (c.buffer) {
        // Small buffers are kept for reuse, up to 256 of them. Only the used part needs clearing,
        // as the bytes behind it are zero already.
        if (c.buffer->capacity <= 4096 && spare_.size() < 256) {
            std::memset(c.buffer->bytes.get(), 0, static_cast<size_t>(c.buffer->used));
            c.buffer->used = 0;
            spare_.push_back(std::move(c.buffer));
        }
        c.buffer.reset();
    }
    c.hasStored = false;
    c.dataClean = false;
}

// Looks at no more than the four buffers returned last, so the search stays short however many are
// spare, and allocates a new one if none of them is large enough.
std::unique_ptr<ObjBuffer> ObjMngr::takeBuffer(int capacity) {
    int want = capacity > 0 ? capacity : 20;
    for (size_t i = spare_.size(), tries = 0; i > 0 && tries < 4; --i, ++tries) {
        if (spare_[i - 1]->capacity >= want) {
            std::unique_ptr<ObjBuffer> b = std::move(spare_[i - 1]);
            spare_.erase(spare_.begin() + static_cast<long>(i - 1));
            assert(b->used == 0); // emptySlot zeroed it
            return b;
        }
    }
    return std::make_unique<ObjBuffer>(capacity);
}

// Gives the block of the page holding a reference's descriptor, making the page if asked. The
// result is 0 when there is no page or none could be allocated.
int32_t ObjMngr::pageOf(int32_t ref, bool make) {
    int p = ref >> 10;
    if (directory[p] == 0 && make) {
        int32_t block = db().allocBlock(kPageLength);
        if (block <= 0) return 0;
        // A page starts all zero, also in a block that held something else.
        std::vector<uint8_t> zeros(kPageLength, 0);
        int16_t offset = 0;
        db().write(zeros.data(), block, offset, kPageLength);
        directory[p] = block;
        // The page has just been written whole at its full length, so pageSound need not examine
        // it.
        pageChecked_[static_cast<size_t>(p)] = true;
        directoryChanged_ = true;
    }
    return directory[p];
}

void ObjMngr::writeEntry(int32_t ref, const uint8_t* entry) {
    int32_t page = pageOf(ref, true);
    if (page == 0) return;
    // A page holds 1024 descriptors: reference 2500 belongs to page 2, entry 452, at offset 9040.
    int16_t offset = static_cast<int16_t>((ref & 1023) * 20);
    db().write(entry, page, offset, 20);
}

// Brings the file up to date with a changed slot, then empties the slot unless keep is set. Data
// and descriptor are handled separately, so a change of count alone does not rewrite the data.
void ObjMngr::writeBack(int s, bool keep) {
    CacheSlot& c = cache[s];
    assert(c.ref <= 0 || (c.ref & (kSlots - 1)) == s); // a reference lives in its own slot
    assert(!c.buffer || c.buffer->used <= c.buffer->capacity);
    if (readOnly) {
        // What changed in memory (counts of handles) is dropped.
        if (!keep) emptySlot(s);
        return;
    }
    if (c.ref > 0 && c.state() == 1) {
        if (c.buffer) {
            int32_t n = c.buffer->used;
            if (!c.dataClean) {
                if (c.block != 0) {
                    uint8_t b[2] = {0, 0};
                    int16_t offset = 4;
                    int got = db().read(b, c.block, offset, 2);
                    // A block is reused only for data of the same length. An object grown from 40
                    // to 44 bytes gives up its 46-byte block and takes one of 50, the 6 extra
                    // bytes being the header.
                    if (got < 2 || getLE16(b) != n) {
                        db().freeBlock(c.block);
                        c.block = 0;
                    }
                }
                if (c.block == 0) {
                    int32_t block = db().allocBlock(n + 6);
                    c.block = block > 0 ? block : 0;
                }
                if (c.block != 0) {
                    scratch_.resize(static_cast<size_t>(n) + 6);
                    // The header repeats the reference and the length, which lets fetchObject
                    // verify that a block belongs to the descriptor that led to it.
                    putLE32(scratch_.data(), c.ref);
                    putLE16(scratch_.data() + 4, n);
                    std::memcpy(scratch_.data() + 6, c.buffer->bytes.get(), static_cast<size_t>(n));
                    int16_t offset = 0;
                    db().write(scratch_.data(), c.block, offset, n + 6);
                    c.dataClean = true;
                }
            }
            c.length = static_cast<int16_t>(n);
        }
        c.setState(0);
        uint8_t e[20];
        encodeEntry(c, e);
        // Data rewritten at the same length and in the same block leave the descriptor as it was,
        // and then the page is not touched.
        if (!c.hasStored || std::memcmp(e, c.stored, 20) != 0) {
            writeEntry(c.ref, e);
            std::memcpy(c.stored, e, 20);
            c.hasStored = true;
        }
    }
    if (!keep) emptySlot(s);
}

void ObjMngr::damaged(const std::string& what) {
    db().sawDamage(what);
}

// Checks once per page that its block has the full page length and lies inside the file. Once
// damage is recorded the checks are skipped, and pages are read as they are.
bool ObjMngr::pageSound(int p) {
    if (pageChecked_[static_cast<size_t>(p)] || db().damage) return true;
    const int32_t page = directory[p];
    const int32_t room = db().blocks ? db().blocks->room(page) : 0;
    // The 2 is the block's own length field in front of its content. Without a block manager room
    // is 0, so the first test already fails and lastLength is not read.
    if (room != kPageLength || db().blocks->lastLength != kPageLength ||
        int64_t(page) + 2 + kPageLength > dbFileLength()) {
        damaged("page " + std::to_string(p) + " of its object table (at byte " + std::to_string(page) +
                ") is damaged");
        return false;
    }
    pageChecked_[static_cast<size_t>(p)] = true;
    return true;
}

// Brings a descriptor into its slot and returns the slot number, or -1 when the reference is
// invalid, free or damaged. The data are left for fetchObject.
int ObjMngr::fetchSlot(int32_t ref) {
    if (ref <= 0) return -1;
    // The slot number also serves below as the entry's index within its page, so the number of
    // slots has to equal the 1024 entries of a page.
    int s = ref & (kSlots - 1);
    if (cache[s].ref == ref) return s;
    // References 5 and 1029 share slot 5: loading one writes back and evicts the other, along with
    // its buffer.
    writeBack(s, false);
    assert(cache[s].ref == 0 && !cache[s].buffer); // written back and emptied
    uint8_t e[20] = {};
    // An identifier beyond the largest would index past the directory; it leaves the entry zero
    // and is turned away below as not found.
    if (ref <= RefMngr::kLargestId) {
        int32_t page = directory[ref >> 10];
        if (page != 0) {
            if (!pageSound(ref >> 10)) return -1;
            // A sound page lies whole in the file: its entry is read in place.
            const uint8_t* at = db().damage ? nullptr : dbFile().peek(int64_t(page) + 2 + s * 20, 20);
            if (at) {
                std::memcpy(e, at, 20);
            } else {
                int16_t offset = static_cast<int16_t>(s * 20);
                db().read(e, page, offset, 20);
            }
        }
    }
    int32_t listRef = getLE32(e);
    // A zero here marks a free entry, which is an ordinary miss. Another object's number means the
    // table itself is wrong and is reported as damage.
    if (listRef != ref && listRef != 0 && !db().damage) {
        damaged("the descriptor of object " + std::to_string(ref) + " names object " + std::to_string(listRef));
        return -1;
    }
    // Kind and length are checked before the slot is filled, so that later code can size buffers
    // by them. With damage already recorded the values are accepted, and fetchObject has to cope
    // with them.
    if (!db().damage && listRef == ref) {
        const int kind = getLEU16(e + 4) >> 2;
        const int16_t length = getLE16(e + 6);
        if (kind >= kKindCount) {
            damaged("object " + std::to_string(ref) + " has the unknown kind " + std::to_string(kind));
            return -1;
        }
        if (length < 0 || length > kMaxLength) {
            damaged("object " + std::to_string(ref) + " has the length " + std::to_string(length));
            return -1;
        }
    }
    if (listRef != ref) {
        // The slot stays empty: an entry of another reference must not pass
        // for this one's.
        dataBaseMessage("[1] Ref = %ld, List Ref = %ld", static_cast<long>(ref),
                        static_cast<long>(listRef));
        return -1;
    }
    CacheSlot& c = cache[s];
    c.ref = ref;
    c.flags = getLEU16(e + 4);
    c.length = getLE16(e + 6);
    c.block = getLE32(e + 8);
    c.count = getLE16(e + 16);
    c.spare = getLE16(e + 18);
    std::memcpy(c.stored, e, 20);
    c.hasStored = true;
    c.dataClean = false;
    return s;
}

// Makes sure the object's data are in its slot and returns the slot, or -1. Without recorded
// damage a block must match its descriptor exactly; with it, as much as can be read is delivered
// and mismatches are only reported.
int ObjMngr::fetchObject(int32_t ref) {
    int s = findSlot(ref);
    if (s < 0) return -1;
    CacheSlot& c = cache[s];
    if (c.buffer) {
        // The buffer is the authority on the length once it exists.
        c.length = c.buffer->used;
        return s;
    }
    c.buffer = takeBuffer(c.length);
    if (!db().damage) {
        // Open for writing: the block must be the object's, whole in the
        // file, with the header its descriptor names.
        const int need = c.length + 6;
        // An object of 10 bytes has a block length of 16 and ends 18 bytes after the block's
        // address: 2 for the length field, 6 for the header, 10 of data.
        const int64_t end = int64_t(c.block) + 2 + need;
        const int64_t fileLength = dbFileLength();
        const bool inside = c.block >= kHeaderSize && c.length >= 0 && end <= fileLength && db().blocks;
        // The block's length, header and data in place: one copy, into the
        // slot's buffer.
        const uint8_t* at = inside ? dbFile().peek(c.block, need + 2) : nullptr;
        // In the peeked bytes the block length is at 0, the reference at 2, the object's length at
        // 6 and the data at 8. If any of them disagrees, the slower check through the block
        // manager decides.
        if (at && getLE16(at) == need && end <= db().blocks->allocEnd && getLE32(at + 2) == c.ref &&
            getLE16(at + 6) == c.length) {
            std::memcpy(c.buffer->bytes.get(), at + 8, static_cast<size_t>(c.length));
            c.buffer->used = c.length;
            c.dataClean = true;
            return s;
        }
        bool whole = inside && db().blocks->room(c.block) == need && db().blocks->lastLength == need;
        if (whole) {
            scratch_.resize(static_cast<size_t>(need));
            int16_t offset = 0;
            whole = db().read(scratch_.data(), c.block, offset, need) == need && getLE32(scratch_.data()) == c.ref &&
                    getLE16(scratch_.data() + 4) == c.length;
        }
        if (!whole) {
            const std::string at = std::to_string(c.block);
            // Three cases are told apart: a block starting in the allocated area but ending past
            // the file means the file was cut short; one otherwise out of bounds lies outside; one
            // within bounds has wrong content.
            damaged(c.block >= kHeaderSize && end > fileLength && c.block < db().blocks->allocEnd
                        ? "it is cut short: it holds " + std::to_string(fileLength) + " bytes, but its blocks reach to byte " +
                              std::to_string(end)
                    : c.block < kHeaderSize || end > fileLength
                        ? "the data of object " + std::to_string(c.ref) + " (at byte " + at + ") lie outside the file"
                        : "the data of object " + std::to_string(c.ref) + " (at byte " + at + ") are damaged");
            // The slot is given up, so the empty buffer taken above cannot pass for the object's
            // data.
            emptySlot(s);
            return -1;
        }
        std::memcpy(c.buffer->bytes.get(), scratch_.data() + 6, static_cast<size_t>(c.length));
        c.buffer->used = c.length;
        c.dataClean = true;
        return s;
    }
    // Here a block larger than needed is accepted too, as long as its header agrees with the
    // descriptor.
    if (c.length >= 0 && db().blocks && db().blocks->room(c.block) >= c.length + 6) {
        // The whole block is there: header and data in one transfer.
        scratch_.resize(static_cast<size_t>(c.length) + 6);
        int16_t offset = 0;
        db().read(scratch_.data(), c.block, offset, c.length + 6);
        if (getLE32(scratch_.data()) == c.ref && getLE16(scratch_.data() + 4) == c.length) {
            std::memcpy(c.buffer->bytes.get(), scratch_.data() + 6, static_cast<size_t>(c.length));
            c.buffer->used = c.length;
            c.dataClean = true;
            return s;
        }
    }
    // The header and the data are now read separately, so that data can still be delivered under a
    // header that does not match.
    uint8_t h[6] = {};
    int16_t offset = 0;
    db().read(h, c.block, offset, 6);
    bool consistent = true;
    int32_t backRef = getLE32(h);
    int16_t backLength = getLE16(h + 4);
    if (backRef != c.ref) {
        std::string a = longToText(c.ref);
        std::string b = longToText(backRef);
        dataBaseMessage("Ref = %s, Back Pointer = %s", a.c_str(), b.c_str());
        consistent = false;
    }
    if (backLength != c.length) {
        dataBaseMessage("LB = %d, Back Length = %d", c.length, backLength);
        consistent = false;
    }
    if (c.length > 0) {
        offset = 6;
        int got = db().read(c.buffer->bytes.get(), c.block, offset, c.length);
        if (got < c.length) consistent = false;
        c.buffer->used = c.length;
    }
    // A negative length, possible in a damaged descriptor, becomes 0 here because nothing was read
    // into the buffer.
    c.length = c.buffer->used;
    c.dataClean = consistent;
    return s;
}

void ObjMngr::tooLongMessage(int32_t ref, int64_t length) {
    dataBaseMessage("Object %s too long: %ld bytes, at most %d", longToText(ref),
                    static_cast<long>(length), kMaxLength);
}

void ObjMngr::sequenceFullMessage(int32_t sequence) {
    dataBaseMessage("Sequence %s full: at most %d references", longToText(sequence), kMaxElements);
}

// Reports and refuses a length over the limit. The length is 64 bits wide so that a sum of
// position and count cannot overflow before it is compared.
bool ObjMngr::tooLong(int32_t ref, int64_t n) {
    if (n <= kMaxLength) return false;
    tooLongMessage(ref, n);
    return true;
}

// Overwrites or extends an object's data; false means nothing was changed. A position past the end
// is allowed, and the gap reads as zeros.
bool ObjMngr::writeAt(int32_t ref, const void* source, int position, int count) {
    if (ref <= 0 || position < 0 || count <= 0 || !source) return false;
    if (tooLong(ref, int64_t(position) + count)) return false;
    int s = loadObject(ref);
    if (s < 0) return false;
    CacheSlot& c = cache[s];
    c.buffer->writeAt(position, source, count);
    c.length = c.buffer->used;
    // Both marks are needed: state 1 gets the slot written back, and dataClean = false makes that
    // include the data block.
    c.dataClean = false;
    c.setState(1);
    return true;
}

bool ObjMngr::insertAt(int32_t ref, const void* source, int position, int count) {
    if (ref <= 0 || position < 0 || count <= 0 || !source) return false;
    int s = loadObject(ref);
    if (s < 0) return false;
    CacheSlot& c = cache[s];
    // The limit depends on the present length, so the object is loaded first. With 100 bytes used,
    // inserting 4 at position 10 makes 104, and at position 120 makes 124.
    if (tooLong(ref, std::max<int64_t>(c.buffer->used, position) + count)) return false;
    c.buffer->insertAt(source, position, count);
    c.length = c.buffer->used;
    c.dataClean = false;
    c.setState(1);
    return true;
}

// Removes bytes and closes the gap. A count running past the end is cut short, but a start at or
// past the end fails.
bool ObjMngr::deleteAt(int32_t ref, int position, int count) {
    if (ref <= 0 || position < 0 || count <= 0) return false;
    int s = loadObject(ref);
    if (s < 0) return false;
    CacheSlot& c = cache[s];
    if (position >= c.buffer->used) return false;
    c.buffer->deleteAt(position, count);
    c.length = c.buffer->used;
    c.dataClean = false;
    c.setState(1);
    return true;
}

int ObjMngr::readAt(int32_t ref, void* target, int position, int count) {
    if (ref <= 0 || position < 0 || count <= 0 || !target) return 0;
    int s = loadObject(ref);
    if (s < 0) return 0;
    return cache[s].buffer->readAt(target, position, count);
}

// Lends the cached bytes without a copy and returns their number, or -1. The pointer holds only
// until the object is changed or its slot goes to another reference, so it must not be kept across
// other accesses.
int ObjMngr::view(int32_t ref, const uint8_t*& bytes) {
    bytes = nullptr;
    if (ref <= 0) return -1;
    int s = loadObject(ref);
    if (s < 0) return -1;
    assert(cache[s].buffer && cache[s].length == cache[s].buffer->used); // loadObject leaves them agreeing
    bytes = cache[s].buffer->bytes.get();
    return cache[s].buffer->used;
}

int ObjMngr::length(int32_t ref) {
    if (ref <= 0) {
        dataBaseErrorStop();
        return 0;
    }
    // This loads the data as well, unlike kindOf, which needs just the descriptor.
    int s = loadObject(ref);
    return s < 0 ? 0 : cache[s].length;
}

int ObjMngr::kindOf(int32_t ref) {
    int s = findSlot(ref);
    return s < 0 ? -1 : cache[s].kind();
}

// Looks into the page directly instead of through fetchSlot, so probing an identifier evicts
// nothing and gives no message when it is free. The reference must be a positive one within the
// table.
bool ObjMngr::isLive(int32_t ref) {
    if (cache[ref & (kSlots - 1)].ref == ref) return true;
    int32_t page = directory[ref >> 10];
    if (page == 0) return false;
    uint8_t b[4] = {};
    int16_t offset = static_cast<int16_t>((ref & 1023) * 20);
    db().read(b, page, offset, 4);
    return getLE32(b) == ref;
}

// Creates an object in the cache and returns its reference, 0 on failure or in read-only mode. It
// starts with a count of 0, so the caller has to add the first reference.
int32_t ObjMngr::newObject(int kind, int capacity) {
    if (readOnly || !db().refs) return 0;
    int32_t ref = 0;
    // An identifier whose descriptor is in use (a damaged pool) is never
    // handed out again.
    do {
        ref = db().refs->takeId();
    } while (ref > 0 && isLive(ref));
    if (ref <= 0) return 0;
    capacity = std::clamp(capacity, 0, static_cast<int>(kMaxLength));
    int s = ref & (kSlots - 1);
    writeBack(s, false);
    CacheSlot& c = cache[s];
    c.ref = ref;
    // State 1 from the start: the object exists only in this slot until it is written back.
    c.flags = static_cast<uint16_t>((kind << 2) | 1);
    c.length = static_cast<int16_t>(capacity);
    c.block = 0;
    c.count = 0;
    c.spare = 0;
    // The capacity only reserves room; the buffer's used length is still 0 until something is
    // written.
    c.buffer = takeBuffer(capacity);
    c.hasStored = false;
    c.dataClean = false;
    return ref;
}

// Changes a count without deleting: 1 when references remain, 0 when none do, -1 when the object
// cannot be fetched. deleteObject relies on this to schedule deletions itself.
int ObjMngr::lower(int32_t ref, int delta) {
    int s = findSlot(ref);
    if (s < 0) return -1;
    CacheSlot& c = cache[s];
    c.count = static_cast<int16_t>(c.count + delta);
    // A handle's release puts the count back as stored: the slot is then
    // as its page holds it, with nothing to write back.
    c.setState(asStored(c) ? 0 : 1);
    return c.count > 0 ? 1 : 0;
}

// Changes a count and deletes the object when none remain. References of 0 or below are ignored,
// so callers may pass an empty element.
int ObjMngr::addRef(int32_t ref, int delta) {
    if (ref <= 0) return 0;
    int r = lower(ref, delta);
    if (r != 0) return r > 0 ? 1 : 0;
    // An object whose deletion is under way (it refers to itself in a
    // damaged file) is not deleted twice.
    if (std::find(deleting_.begin(), deleting_.end(), ref) == deleting_.end()) deleteObject(ref);
    return 0;
}

void ObjMngr::deleteObject(int32_t ref) {
    if (readOnly) return;
    // Depth first without recursion, so that a long chain of objects cannot
    // exhaust the stack: each object's elements are released in order, and
    // an object is freed after everything it held.
    struct Frame {
        int32_t ref;
        std::vector<int32_t> elements;
        size_t next = 0;
    };
    std::vector<Frame> stack;
    // The elements are copied out because deleting them loads other objects, which may evict this
    // one from its slot.
    auto push = [&](int32_t r) {
        Frame f{r, {}, 0};
        int s = loadObject(r);
        if (s >= 0 && !isElementary(cache[s].kind())) {
            const ObjBuffer& b = *cache[s].buffer;
            f.elements.resize(static_cast<size_t>(b.used / 4));
            for (size_t i = 0; i < f.elements.size(); ++i)
                f.elements[i] = getLE32(b.bytes.get() + 4 * i);
        }
        deleting_.push_back(r);
        stack.push_back(std::move(f));
    };
    push(ref);
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next < top.elements.size()) {
            int32_t e = top.elements[top.next++];
            if (e <= 0) continue;
            // If a sequence holds the same object twice and nothing else does, the first element
            // lowers its count from 2 to 1 and the second to 0; only then is it pushed.
            if (lower(e, -1) != 0) continue;
            if (std::find(deleting_.begin(), deleting_.end(), e) != deleting_.end()) continue;
            // Pushing may move the stack's storage, which invalidates top; the loop therefore
            // starts over and fetches it again.
            push(e);
            continue;
        }
        int32_t r = top.ref;
        assert(!deleting_.empty() && deleting_.back() == r); // one entry per frame, pushed together
        stack.pop_back();
        deleting_.pop_back();
        // The slot is looked up anew, as work on the elements may have displaced it since the
        // push.
        int s = findSlot(r);
        if (s < 0) continue;
        db().freeBlock(cache[s].block);
        if (db().refs) db().refs->giveId(r);
        // Emptied without a write-back, so a later eviction cannot put the old descriptor back
        // over the zeros written next.
        emptySlot(s);
        uint8_t zeros[20] = {};
        // A zero entry is what isLive and fetchSlot recognise as free, so the identifier can be
        // given out again.
        writeEntry(r, zeros);
    }
}

// Puts a reference into a sequence and moves the counts along with it. An index past the end
// extends the sequence, leaving empty elements between: index 5 in a sequence of two makes
// elements 2 to 4 zero.
void ObjMngr::setElement(int32_t sequence, int index, int32_t ref) {
    if (sequence <= 0) return;
    int s = findSlot(sequence);
    if (s < 0 || isElementary(cache[s].kind()) || index < 0) return;
    if (index >= kMaxElements) {
        sequenceFullMessage(sequence);
        return;
    }
    // The new reference is counted before the old one is released. Storing an object again where
    // it already stands, with a count of 1, goes 1, 2, 1; the other order would reach 0 and delete
    // it.
    addRef(ref, +1);
    uint8_t old[4] = {0, 0, 0, 0};
    int got = readAt(sequence, old, index * 4, 4);
    uint8_t b[4];
    putLE32(b, ref);
    writeAt(sequence, b, index * 4, 4);
    // Fewer than 4 bytes read means the element did not exist, so there is nothing to release.
    if (got == 4) addRef(getLE32(old), -1);
}

// Writes one changed object at once and keeps it cached; a page added on the way reaches the
// stored directory at the next commit or shutdown.
void ObjMngr::flushRef(int32_t ref) {
    if (ref <= 0) return;
    int s = ref & (kSlots - 1);
    if (cache[s].ref == ref && cache[s].state() == 1) writeBack(s, true);
}

void ObjMngr::setRootSlot(int index, int32_t object) {
    setElement(1, index, object);
}

int32_t ObjMngr::rootSlot(int index) {
    if (!anchor) {
        dataBaseMessage("root = NIL !!!");
        return 0;
    }
    uint8_t b[4] = {0, 0, 0, 0};
    // An index past the anchor's end reads nothing and leaves the zeros, so the result is 0, as
    // for an empty slot.
    readAt(1, b, index * 4, 4);
    return getLE32(b);
}
