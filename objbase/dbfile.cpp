#include "objbase/dbfile.h"

#include "objbase/dbase.h"
#include "objbase/dbjournal.h"
#include "platform/core/paths.h"
#include "platform/core/userio.h"

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

const char* const kHeldReason = "It is in use by another program.";
const char* const kMarkedReason = "It is marked in use.";

// ------------------------------------------------------------ DbFileSystem

int DbFileSystem::open(const std::string& path, FileAccess access, std::string* reason, unsigned permissions) {
    return openRegularFile(path, access, reason, permissions);
}

ssize_t DbFileSystem::write(int fd, const void* bytes, size_t count, int64_t offset) {
    return ::pwrite(fd, bytes, count, offset);
}

int DbFileSystem::flush(int fd) {
    return ::fdatasync(fd);
}

int DbFileSystem::truncate(int fd, int64_t length) {
    return ::ftruncate(fd, length);
}

int DbFileSystem::flushFolder(const std::string& folder) {
    int d = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (d < 0) return -1;
    int r = ::fsync(d);
    int e = errno;
    ::close(d);
    errno = e;
    return r;
}

int DbFileSystem::remove(const std::string& path) {
    return ::unlink(path.c_str());
}

int DbFileSystem::rename(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str());
}

int DbFileSystem::lock(int fd, bool shared) {
    // A lock of the open file itself, not of the process: closing another
    // descriptor of the same file (a check, a dump) leaves it held.
    struct flock l {};
    l.l_type = shared ? F_RDLCK : F_WRLCK;
    l.l_whence = SEEK_SET;
    l.l_start = 0;
    l.l_len = 0;
    if (::fcntl(fd, F_OFD_SETLK, &l) == 0) return 0;
    return errno == EACCES ? EAGAIN : errno;
}

int DbFileSystem::close(int fd) {
    return ::close(fd);
}

namespace {
DbFileSystem systemCalls;
DbFileSystem* installed = &systemCalls;
bool journallingOn = true;
size_t chunkLimit = DbFile::kMaxChunks;
int64_t mapResident = DbFile::kMapResident;
uint64_t readCount = 0;

bool isBusy(int error) {
    return error == EAGAIN || error == EWOULDBLOCK;
}

std::string errorText(int error) {
    return std::string(std::strerror(error)) + ".";
}

// Reads count bytes at offset, fewer only at the end of the file.
int64_t readFully(int fd, uint8_t* into, int64_t count, int64_t offset) {
    int64_t got = 0;
    while (got < count) {
        ssize_t r = ::pread(fd, into + got, static_cast<size_t>(count - got), offset + got);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        got += r;
    }
    return got;
}

bool writeFully(int fd, const uint8_t* bytes, int64_t count, int64_t offset) {
    DbFileSystem& fs = dbFileSystem();
    int64_t done = 0;
    while (done < count) {
        ssize_t w = fs.write(fd, bytes + done, static_cast<size_t>(count - done), offset + done);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) {
            if (w == 0) errno = ENOSPC;
            return false;
        }
        done += w;
    }
    return true;
}
} // namespace

DbFileSystem& dbFileSystem() {
    return *installed;
}

DbFileSystem* setDbFileSystem(DbFileSystem* system) {
    DbFileSystem* previous = installed == &systemCalls ? nullptr : installed;
    installed = system ? system : &systemCalls;
    return previous;
}

// ------------------------------------------------------------------ DbFile

DbFile::DbFile() = default;

DbFile::~DbFile() {
    close();
}

void DbFile::setJournalling(bool on) {
    journallingOn = on;
}

void DbFile::setChunkLimit(size_t chunks) {
    chunkLimit = std::clamp<size_t>(chunks, 1, kMaxChunks);
}

void DbFile::setMapResident(int64_t bytes) {
    mapResident = std::max<int64_t>(bytes, int64_t(1) << kMapWindowShift);
}

uint64_t DbFile::reads() {
    return readCount;
}

int DbFile::holder(const std::string& path) {
    int fd = openRegularFile(path, FileAccess::Read);
    if (fd < 0) return 0;
    int e = dbFileSystem().lock(fd, true);
    ::close(fd);
    return e == 0 ? 0 : isBusy(e) ? 1 : 2;
}

bool DbFile::open(const std::string& name, Mode mode) {
    close();
    reason_.clear();
    recovered_ = false;
    locked_ = false;
    const FileAccess access = mode == Mode::Create ? FileAccess::Create
                              : mode == Mode::Read ? FileAccess::Read
                                                   : FileAccess::ReadWrite;
    DbFileSystem& fs = dbFileSystem();
    int fd = fs.open(name, access, &reason_);
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        reason_ = openFailureReason(errno);
        fs.close(fd);
        return false;
    }
    if (mode != Mode::Read) {
        const int e = fs.lock(fd, false);
        if (isBusy(e)) {
            reason_ = kHeldReason;
            fs.close(fd);
            return false;
        }
        // Any other answer: the file system takes no lock, and the marker
        // alone tells whether a program has the file open.
        locked_ = e == 0;
    }
    fd_ = fd;
    readOnly_ = mode == Mode::Read;
    diskLength_ = st.st_size;
    length_ = diskLength_;
    position_ = 0;
    writeFailed_ = false;
    written_ = false;
    held_ = false;
    keeping_ = 0;
    kept_.clear();
    chunks_.clear();
    slotOf_.clear();
    hand_ = 0;
    last_ = nullptr;
    // The chunks never move: a chunk in use stays where it is while others
    // are brought in.
    chunkLimit_ = chunkLimit;
    chunks_.reserve(chunkLimit_);
    journalName_ = DbJournal::nameFor(name);
    folder_ = dirName(journalName_);
    journalling_ = !readOnly_ && journallingOn;
    permissions_ = st.st_mode & 07777;
    if (!recover(mode)) {
        releaseChunks();
        fs.close(fd_);
        fd_ = -1;
        locked_ = false;
        return false;
    }
    committedLength_ = diskLength_;
    journalled_.assign(static_cast<size_t>((committedLength_ >> kSectorShift) / 64 + 1), 0);
    mapFile();
    return true;
}

void DbFile::mapFile() {
    unmapFile();
    if (fd_ < 0 || readOnly_ || diskLength_ <= 0) return;
    // The mapping holds a description of its own: one made from the locked
    // descriptor would keep the lock for as long as the mapping lasts, past
    // the program's end when the system tears its memory down late.
    const int own = ::open(("/proc/self/fd/" + std::to_string(fd_)).c_str(), O_RDONLY | O_CLOEXEC);
    // Without a mapping every read goes through the chunks.
    if (own < 0) return;
    void* p = ::mmap(nullptr, static_cast<size_t>(diskLength_), PROT_READ, MAP_SHARED, own, 0);
    ::close(own);
    if (p == MAP_FAILED) return;
    map_ = static_cast<const uint8_t*>(p);
    mapLength_ = diskLength_;
    mapTouched_.assign(static_cast<size_t>((mapLength_ >> kMapWindowShift) / 64 + 1), 0);
    touchedWindows_.clear();
    windowLimit_ = static_cast<size_t>(std::max<int64_t>(mapResident >> kMapWindowShift, 1));
}

void DbFile::touchWindows(int64_t at, int64_t count) {
    const int64_t last = (at + count - 1) >> kMapWindowShift;
    for (int64_t w = at >> kMapWindowShift; w <= last; ++w) {
        uint64_t& word = mapTouched_[static_cast<size_t>(w >> 6)];
        const uint64_t bit = uint64_t(1) << (w & 63);
        if (word & bit) continue;
        if (touchedWindows_.size() >= windowLimit_) {
            // The kernel keeps the bytes; only the program's view of them goes.
            ::madvise(const_cast<uint8_t*>(map_), static_cast<size_t>(mapLength_), MADV_DONTNEED);
            for (int64_t t : touchedWindows_)
                mapTouched_[static_cast<size_t>(t >> 6)] = 0;
            touchedWindows_.clear();
        }
        word |= bit;
        touchedWindows_.push_back(w);
    }
}

void DbFile::unmapFile() {
    if (map_) ::munmap(const_cast<uint8_t*>(map_), static_cast<size_t>(mapLength_));
    map_ = nullptr;
    mapLength_ = 0;
    mapTouched_.clear();
    touchedWindows_.clear();
}

bool DbFile::markedOnDisk() const {
    uint8_t marker[4] = {0, 0, 0, 0};
    return ::pread(fd_, marker, 4, kInUseOffset) == 4 && std::memcmp(marker, kInUseMarker, 4) == 0;
}

bool DbFile::recover(Mode mode) {
    DbFileSystem& fs = dbFileSystem();
    if (mode == Mode::Create) {
        // The file starts empty: a journal of what it held before has
        // nothing left to put back.
        if (::access(journalName_.c_str(), F_OK) == 0) {
            fs.remove(journalName_);
            fs.flushFolder(folder_);
        }
        return true;
    }
    // Without a lock a marked file may be open in another program: only the
    // user can tell that it is not.
    if (mode == Mode::Update && !locked_ && markedOnDisk()) {
        reason_ = kMarkedReason;
        return false;
    }
    DbJournal::Contents journal;
    std::string why;
    const int found = DbJournal::read(journalName_, journal, &why);
    if (found < 0) {
        reason_ = "Its journal " + journalName_ + " cannot be read: " + why;
        return false;
    }
    if (found == 0) {
        recovered_ = !readOnly_ && markedOnDisk();
        return true;
    }
    // A program that stopped shows in the marker it left or in a journal
    // with something to undo; one that is void, cut in its header or made
    // for another file goes without a word.
    // The file's first sector must be that of the file the journal was made
    // for: as it stood at the last commit, or as the change wrote it.
    bool usable = journal.header;
    if (usable) {
        const int64_t n = std::min<int64_t>(DbJournal::kFingerprinted, journal.length);
        std::vector<uint8_t> first(static_cast<size_t>(n), 0);
        readFully(fd_, first.data(), n, 0);
        usable = DbJournal::belongsTo(journal, first.data(), first.size());
    }
    if (readOnly_) {
        // Read as it stood at the last commit; nothing reaches the file.
        if (usable) {
            for (const DbJournal::Record& r : journal.records) {
                seek(r.offset);
                write(r.bytes.data(), static_cast<int32_t>(r.bytes.size()));
            }
            if (length_ > journal.length) length_ = journal.length;
            position_ = 0;
        }
        return true;
    }
    auto failed = [&](int error) {
        reason_ = "Its unfinished change cannot be undone: " + errorText(error);
        return false;
    };
    if (usable) {
        for (const DbJournal::Record& r : journal.records)
            if (!writeFully(fd_, r.bytes.data(), static_cast<int64_t>(r.bytes.size()), r.offset)) return failed(errno);
        if (diskLength_ != journal.length && fs.truncate(fd_, journal.length) != 0) return failed(errno);
        if (fs.flush(fd_) != 0) return failed(errno);
        diskLength_ = length_ = journal.length;
    }
    // Played back, void, cut short in its header or made for another file:
    // the journal has done what it can.
    if (fs.remove(journalName_) != 0 && errno != ENOENT) return failed(errno);
    if (fs.flushFolder(folder_) != 0) return failed(errno);
    recovered_ = usable || markedOnDisk();
    return true;
}

bool DbFile::writeFailed(const char* what) {
    (void)what;
    // Said once per file: every later write of this session fails alike, and
    // the journal stays, so that the next open undoes what was written
    // since the last commit.
    if (!writeFailed_) {
        writeFailed_ = true;
        messageBox("Can't write the data base file.\nThe disk may be full: changes are not saved.", "",
                   MB_OK | MB_ICONSTOP);
        dataBaseErrorStop();
    }
    return false;
}

bool DbFile::isJournalled(int64_t sector) const {
    const size_t word = static_cast<size_t>(sector / 64);
    return word < journalled_.size() && (journalled_[word] >> (sector % 64) & 1) != 0;
}

void DbFile::setJournalled(int64_t sector) {
    const size_t word = static_cast<size_t>(sector / 64);
    if (word >= journalled_.size()) journalled_.resize(word + 1, 0);
    journalled_[word] |= uint64_t(1) << (sector % 64);
}

bool DbFile::journalOriginals(const std::vector<Chunk*>& chunks) {
    if (!journal_ || !journal_->active()) {
        // Nothing was written since the last commit (every write comes
        // here first), so the disk holds the committed bytes.
        assert(!written_);
        const int64_t n = std::min<int64_t>(DbJournal::kFingerprinted, committedLength_);
        std::vector<uint8_t> first(static_cast<size_t>(n), 0);
        readFully(fd_, first.data(), n, 0);
        if (!journal_) journal_ = std::make_unique<DbJournal>();
        if (!journal_->begin(journalName_, committedLength_, first.data(), first.size(), permissions_)) return false;
    }
    uint8_t original[kSectorSize];
    for (const Chunk* c : chunks) {
        const int64_t base = c->number << kChunkShift;
        for (int s = 0; s < kSectorsPerChunk; ++s) {
            const int64_t at = base + (int64_t(s) << kSectorShift);
            if (!(c->dirty >> s & 1) || at >= committedLength_) continue;
            const int64_t sector = at >> kSectorShift;
            if (isJournalled(sector)) continue;
            const int64_t n = std::min(kSectorSize, committedLength_ - at);
            const int64_t got = readFully(fd_, original, n, at);
            if (got < n) std::memset(original + got, 0, static_cast<size_t>(n - got));
            journal_->add(at, original, static_cast<int32_t>(n));
            setJournalled(sector);
        }
        // The first sector is about to change: what it will hold is told
        // first, so that the journal still knows the file afterwards.
        if (c->number == 0 && (c->dirty & 1))
            journal_->announce(c->bytes.get(),
                               static_cast<size_t>(std::min<int64_t>(DbJournal::kFingerprinted, committedLength_)));
    }
    return journal_->write();
}

void DbFile::keepOriginalsOf(const std::vector<Chunk*>& chunks) {
    for (const Chunk* c : chunks) {
        const int64_t base = c->number << kChunkShift;
        for (int s = 0; s < kSectorsPerChunk; ++s) {
            const int64_t at = base + (int64_t(s) << kSectorShift);
            if (!(c->dirty >> s & 1) || at >= keptLength_) continue;
            if (std::any_of(kept_.begin(), kept_.end(), [at](const auto& k) { return k.first == at; })) continue;
            const int64_t n = std::min(kSectorSize, keptLength_ - at);
            std::vector<uint8_t> original(static_cast<size_t>(n), 0);
            readFully(fd_, original.data(), n, at);
            kept_.emplace_back(at, std::move(original));
        }
    }
}

bool DbFile::writeBack(std::vector<Chunk*>& chunks) {
    // A file opened for reading, or held after damage, keeps its changes in
    // memory.
    if (readOnly_ || held_ || writeFailed_) return false;
    if (chunks.empty()) return true;
    // In file order, so that the file grows front to back.
    std::sort(chunks.begin(), chunks.end(), [](const Chunk* a, const Chunk* b) { return a->number < b->number; });
    if (keeping_ == 1) keepOriginalsOf(chunks);
    if (journalling_ && committedLength_ > 0 && !journalOriginals(chunks)) return writeFailed("journal");
    for (Chunk* c : chunks) {
        const int64_t base = c->number << kChunkShift;
        int s = 0;
        while (s < kSectorsPerChunk) {
            if (!(c->dirty >> s & 1)) {
                ++s;
                continue;
            }
            int e = s;
            while (e < kSectorsPerChunk && (c->dirty >> e & 1)) ++e;
            const int64_t from = base + (int64_t(s) << kSectorShift);
            const int64_t to = std::min(base + (int64_t(e) << kSectorShift), length_);
            if (from < to) {
                if (!writeFully(fd_, c->bytes.get() + (from - base), to - from, from)) return writeFailed("write");
                written_ = true;
                if (to > diskLength_) diskLength_ = to;
            }
            s = e;
        }
        c->dirty = 0;
    }
    return true;
}

bool DbFile::writeAllBack() {
    std::vector<Chunk*> dirty;
    for (Chunk& c : chunks_)
        if (c.dirty) dirty.push_back(&c);
    return writeBack(dirty);
}

bool DbFile::flush() {
    if (fd_ < 0) return false;
    if (readOnly_) return true;
    return writeAllBack();
}

bool DbFile::commit() {
    if (fd_ < 0) return false;
    if (readOnly_ || held_) return true;
    if (!writeAllBack()) return false;
    const bool journalled = journal_ && journal_->active();
    if (!written_ && !journalled) return true;
    // A later commit keeps what the kept one wrote.
    if (keeping_ == 2) keeping_ = 3;
    DbFileSystem& fs = dbFileSystem();
    if (fs.flush(fd_) != 0) return writeFailed("flush");
    if (journalled && !journal_->end()) return writeFailed("end of the journal");
    committedLength_ = diskLength_;
    journalled_.assign(static_cast<size_t>((committedLength_ >> kSectorShift) / 64 + 1), 0);
    written_ = false;
    // What the file grew by is read through the mapping too.
    if (diskLength_ > mapLength_) mapFile();
    return true;
}

void DbFile::releaseChunks() {
    for (Chunk& c : chunks_)
        spare_.push_back(std::move(c.bytes));
    chunks_.clear();
    slotOf_.clear();
    last_ = nullptr;
}

bool DbFile::close() {
    if (fd_ < 0) return true;
    bool ok = commit();
    // The empty journal goes; one left by a failed commit stays for the
    // next open.
    if (journal_) {
        if (ok && !writeFailed_) {
            if (!journal_->remove()) ok = false;
        } else {
            journal_->abandon();
        }
    }
    journal_.reset();
    unmapFile();
    // The lock goes with the descriptor, after the journal is gone.
    if (dbFileSystem().close(fd_) != 0) ok = false;
    fd_ = -1;
    readOnly_ = false;
    locked_ = false;
    releaseChunks();
    return ok;
}

void DbFile::rollBack() {
    if (fd_ < 0 || readOnly_) return;
    // The journal's play-back may cut the file.
    unmapFile();
    releaseChunks();
    if (journal_) {
        // What was written since the last commit is undone now, while the
        // lock is still held; the journal goes with it.
        journal_->abandon();
        journal_.reset();
        recover(Mode::Takeover);
    }
    length_ = diskLength_;
    committedLength_ = diskLength_;
    journalled_.assign(static_cast<size_t>((committedLength_ >> kSectorShift) / 64 + 1), 0);
    written_ = false;
    held_ = false;
    position_ = 0;
    hand_ = 0;
    mapFile();
}

void DbFile::discard() {
    if (fd_ < 0) return;
    rollBack();
    close();
}

void DbFile::hold() {
    held_ = true;
}

void DbFile::keepOriginals(bool on) {
    if (on) {
        keeping_ = 1;
        keptLength_ = committedLength_;
        kept_.clear();
    } else if (keeping_ == 1) {
        keeping_ = 2;
    }
}

bool DbFile::undoOpening() {
    if (fd_ < 0 || readOnly_ || keeping_ != 2) return false;
    rollBack();
    if (diskLength_ != keptLength_) return false;
    keeping_ = 0;
    for (const auto& k : kept_) {
        seek(k.first);
        write(k.second.data(), static_cast<int32_t>(k.second.size()));
    }
    kept_.clear();
    return commit();
}

bool DbFile::closeClearingMarker() {
    if (fd_ < 0) return true;
    if (readOnly_) return close();
    static const uint8_t zeros[4] = {0, 0, 0, 0};
    seek(kInUseOffset);
    write(zeros, 4);
    return close();
}

DbFile::Chunk* DbFile::chunk(int64_t number) {
    if (last_ && last_->number == number) return last_;
    if (number < static_cast<int64_t>(slotOf_.size()) && slotOf_[number] >= 0) {
        Chunk* c = &chunks_[slotOf_[number]];
        assert(c->number == number); // slotOf_ and chunks_ agree
        c->referenced = true;
        return last_ = c;
    }
    Chunk* c = nullptr;
    size_t tries = 0;
    while (!c && chunks_.size() >= chunkLimit_ && tries++ < 2 * chunks_.size()) {
        // Clock: the first chunk not used since the hand last passed it. A
        // changed one sends every change back at once, so that the journal
        // is flushed once for all of them; a chunk that cannot be written
        // back is kept.
        assert(hand_ < chunks_.size());
        Chunk& cand = chunks_[hand_];
        hand_ = (hand_ + 1) % chunks_.size();
        if (cand.referenced) {
            cand.referenced = false;
            continue;
        }
        if (cand.dirty && !writeAllBack()) continue;
        assert(!cand.dirty && slotOf_[cand.number] == static_cast<int32_t>(&cand - chunks_.data()));
        slotOf_[cand.number] = -1;
        c = &cand;
    }
    if (!c) {
        // Past the limit only when every chunk held has changes that cannot
        // go back (a file for reading, or held after damage).
        assert(chunks_.size() < chunkLimit_ || readOnly_ || held_ || writeFailed_);
        chunks_.emplace_back();
        c = &chunks_.back();
        if (!spare_.empty()) {
            c->bytes = std::move(spare_.back());
            spare_.pop_back();
        } else {
            c->bytes.reset(new uint8_t[kChunkSize]);
        }
    }
    c->number = number;
    c->dirty = 0;
    c->referenced = true;
    int64_t base = number << kChunkShift;
    int64_t onDisk = std::clamp<int64_t>(diskLength_ - base, 0, kChunkSize);
    int64_t got = readFully(fd_, c->bytes.get(), onDisk, base);
    std::memset(c->bytes.get() + got, 0, static_cast<size_t>(kChunkSize - got));
    if (number >= static_cast<int64_t>(slotOf_.size())) slotOf_.resize(number + 1, -1);
    slotOf_[number] = static_cast<int32_t>(c - chunks_.data());
    return last_ = c;
}

bool DbFile::seek(int64_t offset) {
    if (fd_ < 0 || offset < 0 || offset > kMaxLength) return false;
    position_ = offset;
    return true;
}

int32_t DbFile::read(void* buffer, int32_t count) {
    if (fd_ < 0 || count <= 0) return 0;
    ++readCount;
    int64_t n = std::min<int64_t>(count, length_ - position_);
    if (n <= 0) return 0;
    auto* out = static_cast<uint8_t*>(buffer);
    int64_t done = 0;
    while (done < n) {
        const int64_t at = position_ + done;
        const int64_t part = std::min(n - done, kChunkSize - (at & (kChunkSize - 1)));
        std::memcpy(out + done, bytesAt(at, part), static_cast<size_t>(part));
        done += part;
    }
    position_ += n;
    return static_cast<int32_t>(n);
}

const uint8_t* DbFile::peek(int64_t offset, int32_t count) {
    if (fd_ < 0 || count <= 0 || offset < 0 || offset + count > length_) return nullptr;
    if ((offset & (kChunkSize - 1)) + count > kChunkSize) return nullptr;
    ++readCount;
    return bytesAt(offset, count);
}

const uint8_t* DbFile::bytesAt(int64_t at, int64_t count) {
    const int64_t in = at & (kChunkSize - 1);
    const size_t number = static_cast<size_t>(at >> kChunkShift);
    // A chunk held has the newest bytes; else the file has them.
    if (number < slotOf_.size() && slotOf_[number] >= 0) {
        Chunk& c = chunks_[static_cast<size_t>(slotOf_[number])];
        c.referenced = true;
        return c.bytes.get() + in;
    }
    if (at + count <= mapLength_) {
        touchMap(at, count);
        return map_ + at;
    }
    return chunk(static_cast<int64_t>(number))->bytes.get() + in;
}

int32_t DbFile::write(const void* buffer, int32_t count) {
    if (fd_ < 0 || count <= 0) return 0;
    int64_t n = std::min<int64_t>(count, kMaxLength - position_);
    if (n <= 0) return 0;
    const auto* in = static_cast<const uint8_t*>(buffer);
    int64_t done = 0;
    while (done < n) {
        int64_t at = position_ + done;
        int64_t off = at & (kChunkSize - 1);
        int64_t part = std::min(n - done, kChunkSize - off);
        Chunk* c = chunk(at >> kChunkShift);
        // Sector by sector: bytes the file holds already need not go back
        // to it (nor into the journal), and objects are written back whole.
        for (int64_t from = off; from < off + part;) {
            const int64_t to = std::min(off + part, ((from >> kSectorShift) + 1) << kSectorShift);
            uint8_t* into = c->bytes.get() + from;
            const uint8_t* source = in + done + (from - off);
            const size_t n = static_cast<size_t>(to - from);
            if ((at - off) + to > diskLength_ || std::memcmp(into, source, n) != 0) {
                std::memcpy(into, source, n);
                c->dirty |= static_cast<uint8_t>(1u << (from >> kSectorShift));
            }
            from = to;
        }
        // The length grows with each part: the next chunk's room may send
        // this one back before the transfer ends.
        if (at + part > length_) length_ = at + part;
        done += part;
    }
    position_ += n;
    return static_cast<int32_t>(n);
}

namespace {
DbFile theFile;

void checkEmptyFile() {
    // A transfer behind the start of an empty file means the file vanished
    // under the data base.
    if (theFile.length() == 0 && theFile.position() > 0) dataBaseErrorStop();
}
} // namespace

int dbFileCreate(const std::string& name) {
    return theFile.open(name, true) ? 1 : 0;
}

int dbFileOpen(const std::string& name) {
    return theFile.open(name, DbFile::Mode::Update) ? 1 : 0;
}

int dbFileOpenForReading(const std::string& name) {
    return theFile.open(name, DbFile::Mode::Read) ? 1 : 0;
}

void dbFileDiscard() {
    theFile.discard();
}

DbFile& dbFile() {
    return theFile;
}

void dbFileClose() {
    theFile.closeClearingMarker();
}

int dbFileSeek(int32_t offset) {
    return theFile.seek(offset) ? 1 : 0;
}

int32_t dbFileRead(void* buffer, int32_t count) {
    checkEmptyFile();
    return theFile.read(buffer, count);
}

int32_t dbFileWrite(const void* buffer, int32_t count) {
    checkEmptyFile();
    return theFile.write(buffer, count);
}

int32_t dbFileLength() {
    return static_cast<int32_t>(std::min<int64_t>(theFile.length(), DbFile::kMaxLength));
}

void dbFileFlush() {
    theFile.flush();
}

bool dbFileCommit() {
    return theFile.commit();
}

bool dbFileIsOpen() {
    return theFile.isOpen();
}

int32_t dbFilePosition() {
    return static_cast<int32_t>(theFile.position());
}

std::string dbFileSettle(const std::string& path) {
    struct stat st {};
    if (::stat(DbJournal::nameFor(path).c_str(), &st) != 0) return std::string();
    DbFile file;
    if (!file.open(path, DbFile::Mode::Update)) return file.reason();
    return file.close() ? std::string() : "It cannot be written.";
}

std::string dbFileReplace(const std::string& from, const std::string& to) {
    if (std::string why = dbFileSettle(to); !why.empty()) return why;
    DbFileSystem& fs = dbFileSystem();
    if (fs.rename(from, to) != 0) return openFailureReason(errno);
    if (fs.flushFolder(dirName(to)) != 0) return openFailureReason(errno);
    return std::string();
}
