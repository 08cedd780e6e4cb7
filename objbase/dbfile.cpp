#include "objbase/dbfile.h"

#include "objbase/dbase.h"
#include "platform/core/fileopen.h"
#include "platform/core/userio.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

DbFile::DbFile() = default;

DbFile::~DbFile() {
    close();
}

bool DbFile::open(const std::string& name, Mode mode) {
    close();
    reason_.clear();
    const FileAccess access = mode == Mode::Create ? FileAccess::Create
                              : mode == Mode::Read ? FileAccess::Read
                                                   : FileAccess::ReadWrite;
    int fd = openRegularFile(name, access, &reason_);
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        reason_ = openFailureReason(errno);
        ::close(fd);
        return false;
    }
    fd_ = fd;
    readOnly_ = mode == Mode::Read;
    diskLength_ = st.st_size;
    length_ = diskLength_;
    position_ = 0;
    writeFailed_ = false;
    chunks_.clear();
    slotOf_.clear();
    hand_ = 0;
    last_ = nullptr;
    chunks_.reserve(kMaxChunks);
    return true;
}

bool DbFile::writeChunk(Chunk& c) {
    // A file opened for reading keeps its changes in memory.
    if (readOnly_) return false;
    int64_t base = c.number << kChunkShift;
    int64_t n = std::min(kChunkSize, length_ - base);
    int64_t done = 0;
    while (done < n) {
        ssize_t w = ::pwrite(fd_, c.bytes.get() + done, static_cast<size_t>(n - done), base + done);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) {
            // Said once per file: every later write of this session fails alike.
            if (!writeFailed_) {
                writeFailed_ = true;
                messageBox(
                    "Can't write the data base file.\nThe disk may be full: changes are not saved.",
                    "", MB_OK | MB_ICONSTOP);
                dataBaseErrorStop();
            }
            return false;
        }
        done += w;
    }
    if (base + n > diskLength_) diskLength_ = base + n;
    c.dirty = false;
    return true;
}

bool DbFile::flush() {
    if (fd_ < 0) return false;
    if (readOnly_) return true;
    std::vector<Chunk*> dirty;
    for (Chunk& c : chunks_)
        if (c.dirty) dirty.push_back(&c);
    // In file order, so that the file grows front to back without holes.
    std::sort(dirty.begin(), dirty.end(),
              [](const Chunk* a, const Chunk* b) { return a->number < b->number; });
    bool ok = !writeFailed_;
    for (Chunk* c : dirty)
        ok = writeChunk(*c) && ok;
    return ok;
}

bool DbFile::close() {
    if (fd_ < 0) return true;
    bool ok = flush();
    if (::close(fd_) != 0) ok = false;
    fd_ = -1;
    readOnly_ = false;
    for (Chunk& c : chunks_)
        spare_.push_back(std::move(c.bytes));
    chunks_.clear();
    slotOf_.clear();
    last_ = nullptr;
    return ok;
}

void DbFile::discard() {
    if (fd_ < 0) return;
    for (Chunk& c : chunks_)
        c.dirty = false;
    close();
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
        c->referenced = true;
        return last_ = c;
    }
    Chunk* c = nullptr;
    size_t tries = 0;
    while (!c && chunks_.size() >= kMaxChunks && tries++ < 2 * chunks_.size()) {
        // Clock: the first chunk not used since the hand last passed it; a
        // chunk that cannot be written back is kept.
        Chunk& cand = chunks_[hand_];
        hand_ = (hand_ + 1) % chunks_.size();
        if (cand.referenced) {
            cand.referenced = false;
            continue;
        }
        if (cand.dirty && !writeChunk(cand)) continue;
        slotOf_[cand.number] = -1;
        c = &cand;
    }
    if (!c) {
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
    c->dirty = false;
    c->referenced = true;
    int64_t base = number << kChunkShift;
    int64_t onDisk = std::clamp<int64_t>(diskLength_ - base, 0, kChunkSize);
    int64_t got = 0;
    while (got < onDisk) {
        ssize_t r =
            ::pread(fd_, c->bytes.get() + got, static_cast<size_t>(onDisk - got), base + got);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        got += r;
    }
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
    int64_t n = std::min<int64_t>(count, length_ - position_);
    if (n <= 0) return 0;
    auto* out = static_cast<uint8_t*>(buffer);
    int64_t in = position_ & (kChunkSize - 1);
    if (in + n <= kChunkSize) {
        // Inside one chunk that is held: the common case of small transfers.
        size_t number = static_cast<size_t>(position_ >> kChunkShift);
        if (number < slotOf_.size() && slotOf_[number] >= 0) {
            Chunk& c = chunks_[slotOf_[number]];
            c.referenced = true;
            std::memcpy(out, c.bytes.get() + in, static_cast<size_t>(n));
            position_ += n;
            return static_cast<int32_t>(n);
        }
    }
    int64_t done = 0;
    while (done < n) {
        int64_t at = position_ + done;
        int64_t in = at & (kChunkSize - 1);
        int64_t part = std::min(n - done, kChunkSize - in);
        std::memcpy(out + done, chunk(at >> kChunkShift)->bytes.get() + in,
                    static_cast<size_t>(part));
        done += part;
    }
    position_ += n;
    return static_cast<int32_t>(n);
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
        std::memcpy(c->bytes.get() + off, in + done, static_cast<size_t>(part));
        c->dirty = true;
        done += part;
    }
    position_ += n;
    if (position_ > length_) length_ = position_;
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

bool dbFileIsOpen() {
    return theFile.isOpen();
}

int32_t dbFilePosition() {
    return static_cast<int32_t>(theFile.position());
}
