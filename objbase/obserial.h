// ObSerial: a stored byte stream of any length, a reference sequence of byte
// chunks (kind 1) of at most 4096 bytes each, appended at the end and read
// from the front.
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

    void rewind();
    // Appends n bytes; n, or 0 without a chunk to write to.
    int write(const void* bytes, int n);
    // Reads up to n bytes from the reading place on; the number read.
    int read(void* target, int n);

    std::unique_ptr<ObSeqChar> reader;
    std::unique_ptr<ObSeqChar> writer;
    int16_t chunkIndex = 0;
};
