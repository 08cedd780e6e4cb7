// ObjMngr: the object table. Reference r has a 20-byte descriptor in page
// r / 1024 (a block of 1024 descriptors, made when first needed), entry
// r % 1024; the page directory (1024 page offsets) is a block named at
// header offset 1000. Descriptor: ref (4), flags (2: state in bits 0-1, kind
// in bits 2-15), length (2), data block (4), buffer (4, always 0 on disk),
// count (2), spare (2). A data block holds the back reference (4), the back
// length (2) and the object's bytes.
//
// 1024 descriptors are cached, slot r % 1024, each with the object's bytes
// once they are used. A changed slot is written back when its slot is
// taken, when a handle on it is released and when the table closes; a slot
// written back stays cached until another reference needs its place.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ObjRef;
class OBaseTree;

// The bytes of one object in memory.
class ObjBuffer {
public:
    explicit ObjBuffer(int capacity = 20);
    void reserve(int n);
    void writeAt(int position, const void* source, int count);
    void insertAt(const void* source, int position, int count);
    void deleteAt(int position, int count);
    int readAt(void* target, int position, int count) const;

    int16_t used = 0;
    int capacity = 0;
    std::unique_ptr<uint8_t[]> bytes; // zero beyond used
};

struct CacheSlot {
    int32_t ref = 0;
    uint16_t flags = 0;
    int16_t length = 0;
    int32_t block = 0;
    int16_t count = 0;
    int16_t spare = 0;
    std::unique_ptr<ObjBuffer> buffer;
    // The entry as its page holds it, so that an unchanged descriptor is not
    // written again, and whether the buffer equals the data block.
    uint8_t stored[20] = {};
    bool hasStored = false;
    bool dataClean = false;

    int state() const { return flags & 3; }
    int kind() const { return flags >> 2; }
    void setState(int s) { flags = static_cast<uint16_t>((flags & ~3u) | (s & 3)); }
};

class ObjMngr {
public:
    static constexpr int kSlots = 1024;
    static constexpr int kPages = 1024;
    static constexpr int32_t kPageLength = 20 * 1024;
    static constexpr int32_t kDirectoryLength = 4 * kPages;
    static constexpr int32_t kAnchorLength = 320;
    // An object's data block is at most 32767 bytes: 6 of them its header.
    static constexpr int32_t kMaxLength = 32761;
    static constexpr int32_t kMaxElements = 8190;

    ObjMngr();
    ~ObjMngr();
    ObjMngr(const ObjMngr&) = delete;
    ObjMngr& operator=(const ObjMngr&) = delete;

    // Reads (createMode: first makes) the directory, then makes or opens
    // object 1 and the root directory. The table must already be the data
    // base's, since the handles made here reach it through currentDataBase.
    void build(bool createMode);
    // Writes the root directory's names, every changed object and the
    // directory back; the table is empty afterwards.
    void shutDown();
    // A commit point's part: the names of every open dictionary that
    // changed, every changed object (each stays cached) and the directory,
    // when it changed, are written to the file.
    void commit();

    int32_t newObject(int kind, int capacity);
    // The slot of the reference's descriptor, read in when not cached; -1
    // when it cannot be found.
    int findSlot(int32_t ref) {
        const int s = ref & (kSlots - 1);
        return ref > 0 && cache[s].ref == ref ? s : fetchSlot(ref);
    }
    // findSlot, with the object's bytes in the slot's buffer.
    int loadObject(int32_t ref) {
        const int s = ref & (kSlots - 1);
        if (ref > 0 && cache[s].ref == ref && cache[s].buffer) {
            cache[s].length = cache[s].buffer->used;
            return s;
        }
        return fetchObject(ref);
    }
    // Writes return false when nothing was written.
    bool writeAt(int32_t ref, const void* source, int position, int count);
    bool insertAt(int32_t ref, const void* source, int position, int count);
    bool deleteAt(int32_t ref, int position, int count);
    int readAt(int32_t ref, void* target, int position, int count);
    // The object's bytes in place, without a copy: valid until the table is
    // used again. Its length, or -1 when it cannot be found.
    int view(int32_t ref, const uint8_t*& bytes);
    int length(int32_t ref);
    int kindOf(int32_t ref);
    int addRef(int32_t ref, int delta);
    void setElement(int32_t sequence, int index, int32_t ref);
    void flushRef(int32_t ref);
    void setRootSlot(int index, int32_t object);
    int32_t rootSlot(int index);

    // The messages of the length limits: an object that would grow past
    // kMaxLength bytes, a reference sequence past kMaxElements.
    static void tooLongMessage(int32_t ref, int64_t length);
    static void sequenceFullMessage(int32_t sequence);

    // Set before build for a data base opened for reading: nothing is
    // written back, no object is deleted and no page is made; only what the
    // examination (DBase::damage) found readable is opened.
    bool readOnly = false;
    int32_t directory[kPages] = {};
    CacheSlot cache[kSlots];
    std::unique_ptr<ObjRef> anchor;
    std::unique_ptr<OBaseTree> root;

private:
    int fetchSlot(int32_t ref);
    int fetchObject(int32_t ref);
    void writeBack(int slot, bool keep);
    void writeDirectory();
    void emptySlot(int slot);
    int32_t pageOf(int32_t ref, bool make);
    void writeEntry(int32_t ref, const uint8_t* entry);
    bool isLive(int32_t ref);
    // Lowers the count of an object found in the table: -1 not found, 0 the
    // count reached zero, 1 it lives on.
    int lower(int32_t ref, int delta);
    void deleteObject(int32_t ref);
    bool tooLong(int32_t ref, int64_t length);
    // A page of a data base open for writing is checked (its block's
    // length, inside the file) when it is first read; false when damaged,
    // which has been told.
    bool pageSound(int p);
    // Damage read from the file of a data base open for writing.
    void damaged(const std::string& what);
    std::vector<bool> pageChecked_ = std::vector<bool>(kPages, false);

    // Buffers of emptied slots, zeroed, for the next objects loaded.
    std::unique_ptr<ObjBuffer> takeBuffer(int capacity);
    std::vector<std::unique_ptr<ObjBuffer>> spare_;

    std::vector<int32_t> deleting_;
    // A page was made since the directory was last written.
    bool directoryChanged_ = false;
    std::vector<uint8_t> scratch_;
};
