// The data base file layer: every byte of the open data base file is read
// and written here, at a tracked 32-bit position. A program has one open data
// base file (the process-wide file behind the dbFile functions).
//
// DbFile buffers what is written in chunks of 16 KiB held in memory (2 MiB
// at most) and writes changed sectors of 4 KiB back when a chunk's room is
// needed, on flush and at a commit, so that the engine's many small
// transfers cost no system call each. A sector whose bytes a write leaves as
// they are is not written again. A file open for writing is also mapped for
// reading: a read of bytes no chunk holds copies them from the mapping (the
// kernel's own cache of the file), so that a small read costs no system
// call and brings in no chunk. The lock keeps other programs of the system
// from cutting the file under the mapping; a file opened for reading only is
// read through the chunks. Of the mapping at most 64 MiB stay in the
// program's memory (setMapResident): past that its pages are let go (they
// stay in the kernel's cache, and the next read of one maps it again, at the
// cost of a page fault), so that reading a large file costs the program no
// more memory than a file of that size.
//
// Commits. What the file holds at a commit is kept whatever happens next:
// before a sector of the file as it stood at the last commit is first
// overwritten, its bytes go to the rollback journal beside the file
// (dbjournal.h), and the journal is on disk (fdatasync) before the file is
// written; growth past the old end needs only the old length, which the
// journal's header holds. Changes that do not fit the chunks go back
// before the commit, the journal first, all at once. commit() puts every
// change on disk (fdatasync), then voids the journal, on disk too: from then
// on the change stays. The journal file lasts the session (its name is on
// disk once) and goes, durably, at the close. A program that stops between
// two commits leaves the journal, and the next open plays it back: the
// sectors get their old bytes, the file its old length. A file made empty
// (Mode::Create) has nothing to protect until its first commit. A write
// that fails keeps the journal for the rest of the session, so that the next
// open undoes what was written since the last commit.
//
// Holders. While a file is open for writing, an exclusive advisory lock (an
// open-file lock of fcntl, which closing another descriptor of the file
// leaves alone) is held on it: a second program is refused with "It is in
// use by another program.", and a file nobody holds whose in-use marker is
// set was left by a program that stopped. On a file system that takes no
// lock the marker alone tells: a marked file is refused ("It is marked in
// use.") unless the user has said that no program holds it (Mode::Takeover).
#pragma once

#include "platform/core/fileopen.h"

#include <cstdint>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

class DbJournal;

// The system calls through which DbFile and DbJournal change files and take
// their locks (reads are made directly). A test puts its own in place to
// record them, or to fail or lose them; the default makes the calls. Each
// returns what its system call returns (-1 with errno set on failure),
// except lock, which returns 0 or the error number.
class DbFileSystem {
public:
    virtual ~DbFileSystem() = default;
    virtual int open(const std::string& path, FileAccess access, std::string* reason, unsigned permissions = 0666);
    virtual ssize_t write(int fd, const void* bytes, size_t count, int64_t offset);
    // The file's bytes and length on disk (fdatasync).
    virtual int flush(int fd);
    virtual int truncate(int fd, int64_t length);
    // The names made and removed in the folder on disk (fsync of the folder).
    virtual int flushFolder(const std::string& folder);
    virtual int remove(const std::string& path);
    virtual int rename(const std::string& from, const std::string& to);
    // An advisory lock without waiting: exclusive, or shared when asked.
    virtual int lock(int fd, bool shared);
    virtual int close(int fd);
};
// The calls in use; setDbFileSystem(nullptr) puts the system's back.
DbFileSystem& dbFileSystem();
DbFileSystem* setDbFileSystem(DbFileSystem* system);

class DbFile {
public:
    DbFile();
    ~DbFile();
    DbFile(const DbFile&) = delete;
    DbFile& operator=(const DbFile&) = delete;

    enum class Mode {
        Create,   // made or emptied, for reading and writing
        Update,   // an existing file, for reading and writing
        Read,     // an existing file, for reading only: writes are kept in
                  // memory and never reach the file, and a journal beside it
                  // is applied in memory only
        Takeover, // Update, also when the file is marked in use and no lock
                  // can tell whether a program holds it: the user has said
                  // none does
    };
    // Only a regular file is opened (a named pipe or a device is refused at
    // once); the position becomes 0. For writing, the lock is taken and a
    // journal left beside the file is played back first. On failure
    // reason() says why.
    bool open(const std::string& name, Mode mode);
    // create: Mode::Create, else Mode::Update.
    bool open(const std::string& name, bool create) { return open(name, create ? Mode::Create : Mode::Update); }
    bool isOpen() const { return fd_ >= 0; }
    bool readOnly() const { return readOnly_; }
    // Why the last open failed, as a sentence ("Permission denied.").
    const std::string& reason() const { return reason_; }
    // The last open found what a program that stopped left: a journal
    // (played back, or ignored when it was cut short or belongs to another
    // file) or, with the lock held, the in-use marker set.
    bool recovered() const { return recovered_; }
    // The lock is held (false on a file system that takes none).
    bool locked() const { return locked_; }

    // Commits, then closes; false when a write failed.
    bool close();
    // Clears the in-use marker of the data base header, then closes; a file
    // opened for reading is only closed.
    bool closeClearingMarker();
    // Drops every change since the last commit (a journal written meanwhile
    // is played back at once) and closes.
    void discard();
    // Writes every change to the file, keeping the journal: not yet a commit.
    bool flush();
    // Puts every change on disk and voids the journal; cheap when nothing
    // changed. false when a write failed (the journal stays).
    bool commit();

    // Damage was seen: from now on nothing reaches the file (writes stay in
    // memory, commits do nothing).
    void hold();
    bool held() const { return held_; }
    // Drops every change since the last commit (a journal written meanwhile
    // is played back at once): the file is as the last commit left it.
    void rollBack();
    // What the next commit first writes over is kept in memory (the data
    // base's open), so that undoOpening can put it back.
    void keepOriginals(bool on);
    // Rolls back and puts back what the kept commit overwrote, committed:
    // the file is byte for byte as before it. false (and nothing done) when
    // another commit followed or the file grew.
    bool undoOpening();

    // Offsets are 32-bit: a negative one, or one past the largest, is refused.
    bool seek(int64_t offset);
    int32_t read(void* buffer, int32_t count);
    int32_t write(const void* buffer, int32_t count);
    // The count bytes at offset in place, when one piece of memory holds
    // them all (a chunk, or the mapping where no chunk does): valid until
    // the file is used again. Null when they cross a chunk's end or the
    // file's; read() then copies them. Counted as a read; the position
    // stays.
    const uint8_t* peek(int64_t offset, int32_t count);
    int64_t length() const { return length_; }
    int64_t position() const { return position_; }

    static constexpr int64_t kMaxLength = 0x7FFFFFFF;
    static constexpr int kSectorShift = 12;
    static constexpr int64_t kSectorSize = int64_t(1) << kSectorShift;

    // Who holds the file at path: 0 nobody (the lock could be taken), 1 a
    // running program (its lock), 2 unknown (the file system takes no lock).
    static int holder(const std::string& path);
    // Whether commits keep a journal: on unless a benchmark measures what the
    // journal costs.
    static void setJournalling(bool on);
    // How many chunks a file opened from now on holds in memory: 128 (2 MiB)
    // unless a test makes it fewer, to meet write-backs with small files.
    static void setChunkLimit(size_t chunks);
    static constexpr size_t kMaxChunks = 128;
    // How many bytes of a mapping made from now on stay in memory at most
    // (counted in the 64 KiB the kernel maps at a fault).
    static void setMapResident(int64_t bytes);
    static constexpr int64_t kMapResident = int64_t(64) << 20;
    // How many transfers read() has made in this process, over every file.
    static uint64_t reads();

private:
    static constexpr int kChunkShift = 14;
    static constexpr int kMapWindowShift = 16;
    static constexpr int64_t kChunkSize = int64_t(1) << kChunkShift;
    static constexpr int kSectorsPerChunk = 1 << (kChunkShift - kSectorShift);

    struct Chunk {
        int64_t number = -1;
        uint8_t dirty = 0; // one bit per sector changed in memory
        bool referenced = false;
        std::unique_ptr<uint8_t[]> bytes;
    };
    Chunk* chunk(int64_t number);
    // Writes the dirty sectors of the chunks back, the journal first.
    bool writeBack(std::vector<Chunk*>& chunks);
    bool writeAllBack();
    bool journalOriginals(const std::vector<Chunk*>& chunks);
    bool writeFailed(const char* what);
    // Plays back or applies a journal left beside the file; false when the
    // file cannot be used (reason_ says why).
    bool recover(Mode mode);
    bool markedOnDisk() const;
    void releaseChunks();
    void mapFile();
    void unmapFile();
    // The mapping's bytes from at to at + count are about to be read: when
    // that reaches a window past the limit of those read since the last
    // time, all are let go first.
    void touchMap(int64_t at, int64_t count) {
        const int64_t w = at >> kMapWindowShift;
        if (w == (at + count - 1) >> kMapWindowShift && ((mapTouched_[static_cast<size_t>(w >> 6)] >> (w & 63)) & 1))
            return;
        touchWindows(at, count);
    }
    void touchWindows(int64_t at, int64_t count);
    // The count bytes at at, all within one chunk: where they are newest.
    const uint8_t* bytesAt(int64_t at, int64_t count);
    bool isJournalled(int64_t sector) const;
    void keepOriginalsOf(const std::vector<Chunk*>& chunks);
    void setJournalled(int64_t sector);

    int fd_ = -1;
    bool readOnly_ = false;
    bool locked_ = false;
    bool recovered_ = false;
    std::string reason_;
    std::string journalName_;
    std::string folder_;
    int64_t position_ = 0;
    int64_t length_ = 0;          // logical length, cached writes included
    int64_t diskLength_ = 0;      // what the file on disk holds
    int64_t committedLength_ = 0; // what it held at the last commit
    bool written_ = false;        // the file was written since the last commit
    bool writeFailed_ = false;
    bool journalling_ = false;
    bool held_ = false;
    // What the kept commit overwrote: sector offsets and their bytes.
    int keeping_ = 0; // 0 off, 1 keeping, 2 kept (the commit is done), 3 spoilt
    int64_t keptLength_ = 0;
    std::vector<std::pair<int64_t, std::vector<uint8_t>>> kept_;
    unsigned permissions_ = 0600;
    std::unique_ptr<DbJournal> journal_;
    std::vector<uint64_t> journalled_; // per sector below committedLength_
    std::vector<Chunk> chunks_;
    std::vector<int32_t> slotOf_; // chunk number -> index in chunks_, -1 when not held
    std::vector<std::unique_ptr<uint8_t[]>> spare_; // chunk memory kept from the last file
    size_t hand_ = 0;
    size_t chunkLimit_ = kMaxChunks;
    Chunk* last_ = nullptr;
    const uint8_t* map_ = nullptr;
    int64_t mapLength_ = 0; // the bytes of the file mapped, all on disk
    std::vector<uint64_t> mapTouched_;    // one bit per window of the mapping read
    std::vector<int64_t> touchedWindows_; // those windows, since they were last let go
    size_t windowLimit_ = 0;
};

// The reasons a file open for writing elsewhere is refused with.
extern const char* const kHeldReason;   // "It is in use by another program."
extern const char* const kMarkedReason; // "It is marked in use."

// The process-wide data base file.
int dbFileCreate(const std::string& name);
int dbFileOpen(const std::string& name);
// For reading only (see DbFile::Mode::Read).
int dbFileOpenForReading(const std::string& name);
// Closes, dropping every change since the last commit, the in-use marker
// included.
void dbFileDiscard();
DbFile& dbFile();
void dbFileClose();
int dbFileSeek(int32_t offset);
int32_t dbFileRead(void* buffer, int32_t count);
int32_t dbFileWrite(const void* buffer, int32_t count);
int32_t dbFileLength();
// Writes every change to the file (not yet a commit: the journal stays).
void dbFileFlush();
// Puts every change on disk and voids the journal.
bool dbFileCommit();
bool dbFileIsOpen();
int32_t dbFilePosition();

// Plays back a journal left beside the file at path, so that none is left
// to be played over another file put in its place. Empty, or why it cannot
// be done (another program holds the file, say).
std::string dbFileSettle(const std::string& path);
// Gives the closed data base made at from the name to (replacing a file
// there, settled first) and makes the new name durable: the shell's rebuilt
// data bases. Empty, or the reason it failed.
std::string dbFileReplace(const std::string& from, const std::string& to);
