// ObSerial: a stored byte stream of any length, a reference sequence of byte
// chunks (kind 1) of at most 4096 bytes each, appended at the end and read
// from the front. Its stream operators append and read instead of working
// at the handle's position, which a stream does not use.
#pragma once

#include "objbase/obseq.h"

#include <memory>

class ObSerial : public ObSeqObj {
public:
    static constexpr int kChunkSize = 4096;

    // A new stream (kind 7, or a kind derived from it) with one empty chunk.
    explicit ObSerial(PersKind kind = KindSerial);
    // Opens a stored stream for appending behind its last byte.
    explicit ObSerial(int32_t r);
    ~ObSerial() override;

    // Reading starts again at the first byte.
    void rewind();
    // Appends n bytes; n, or 0 without a chunk to write to.
    int write(const void* bytes, int n);
    // Reads up to n bytes from the reading place on; the number read.
    int read(void* target, int n);

    ObjRef& writeChar(char value) override;
    ObjRef& writeShort(int16_t value) override;
    ObjRef& writeLong(int32_t value) override;
    ObjRef& writeFloat(float value) override;
    ObjRef& writeDouble(double value) override;
    ObjRef& writeString(const char* text) override;
    // A short read leaves the rest of the target as it was.
    ObjRef& readChar(char& value) override;
    ObjRef& readShort(int16_t& value) override;
    ObjRef& readLong(int32_t& value) override;
    ObjRef& readFloat(float& value) override;
    ObjRef& readDouble(double& value) override;

    std::unique_ptr<ObSeqChar> reader;
    std::unique_ptr<ObSeqChar> writer;
    // The chunk the reader is on.
    int16_t chunkIndex = 0;

private:
    // Releases the writer and makes a new empty chunk, stored as the last
    // element, the writer; false (and no writer) when the stream takes no
    // more chunks.
    bool appendChunk();
};
