// The data base file layer: every byte of the open data base file is read
// and written here, at a tracked 32-bit position. A program has one open data
// base file (the process-wide file behind the dbFile functions).
//
// DbFile buffers the file in chunks held in memory and writes changed chunks
// back when it needs their room, on flush and on close, so that the engine's
// many small transfers cost no system call each. A close (or flush) leaves
// every byte written on disk.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class DbFile {
public:
    DbFile();
    ~DbFile();
    DbFile(const DbFile&) = delete;
    DbFile& operator=(const DbFile&) = delete;

    enum class Mode {
        Create, // made or emptied, for reading and writing
        Update, // an existing file, for reading and writing
        Read,   // an existing file, for reading only: writes are kept in
                // memory and never reach the file
    };
    // Only a regular file is opened (a named pipe or a device is refused at
    // once); the position becomes 0. On failure reason() says why.
    bool open(const std::string& name, Mode mode);
    // create: Mode::Create, else Mode::Update.
    bool open(const std::string& name, bool create) { return open(name, create ? Mode::Create : Mode::Update); }
    bool isOpen() const { return fd_ >= 0; }
    bool readOnly() const { return readOnly_; }
    // Why the last open failed, as a sentence ("Permission denied.").
    const std::string& reason() const { return reason_; }
    // Writes back every change and closes; false when a write failed.
    bool close();
    // Clears the in-use marker of the data base header, then closes; a file
    // opened for reading is only closed.
    bool closeClearingMarker();
    // Closes, dropping every change not yet written.
    void discard();
    bool flush();

    // Offsets are 32-bit: a negative one, or one past the largest, is refused.
    bool seek(int64_t offset);
    int32_t read(void* buffer, int32_t count);
    int32_t write(const void* buffer, int32_t count);
    int64_t length() const { return length_; }
    int64_t position() const { return position_; }

    static constexpr int64_t kMaxLength = 0x7FFFFFFF;

private:
    static constexpr int kChunkShift = 14;
    static constexpr int64_t kChunkSize = int64_t(1) << kChunkShift;
    static constexpr size_t kMaxChunks = 128; // 2 MiB of file in memory at most

    struct Chunk {
        int64_t number = -1;
        bool dirty = false;
        bool referenced = false;
        std::unique_ptr<uint8_t[]> bytes;
    };
    Chunk* chunk(int64_t number);
    bool writeChunk(Chunk& c);

    int fd_ = -1;
    bool readOnly_ = false;
    std::string reason_;
    int64_t position_ = 0;
    int64_t length_ = 0;     // logical length, cached writes included
    int64_t diskLength_ = 0; // what the file on disk holds
    bool writeFailed_ = false;
    std::vector<Chunk> chunks_;
    std::vector<int32_t> slotOf_; // chunk number -> index in chunks_, -1 when not held
    std::vector<std::unique_ptr<uint8_t[]>> spare_; // chunk memory kept from the last file
    size_t hand_ = 0;
    Chunk* last_ = nullptr;
};

// The process-wide data base file.
int dbFileCreate(const std::string& name);
int dbFileOpen(const std::string& name);
// For reading only (see DbFile::Mode::Read).
int dbFileOpenForReading(const std::string& name);
// Closes without writing anything, the in-use marker included.
void dbFileDiscard();
DbFile& dbFile();
void dbFileClose();
int dbFileSeek(int32_t offset);
int32_t dbFileRead(void* buffer, int32_t count);
int32_t dbFileWrite(const void* buffer, int32_t count);
int32_t dbFileLength();
// Puts every change on disk now: the in-use marker must be seen by the next
// program at once, not only when the file is closed.
void dbFileFlush();
bool dbFileIsOpen();
int32_t dbFilePosition();
