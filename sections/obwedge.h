// OBWedge: a wedge stored in the data base (kind 24), one byte sequence:
//   0 the count n (2)   2 n entries of 4 bytes   2 + 4n  n + 1 entries of
//   8 bytes
// An empty wedge is stored as the count 0 and one zero entry of 8 bytes.
#pragma once

#include "objbase/objmngr.h"
#include "objbase/obseq.h"
#include "sections/wedge.h"

#include <memory>

class OBWedge : public ObSeqChar {
public:
    // The most entries one object holds; a wedge beyond them is stored cut,
    // with the data base's message.
    static constexpr int kMaxCount = (ObjMngr::kMaxLength - 10) / 12;

    // Writes the wedge as a new object of kind 24 (store).
    explicit OBWedge(const Wedge& wedge);
    // Opens a stored wedge.
    explicit OBWedge(int32_t r);

    void store();
    // The stored entries; a count that runs past the bytes reads what is
    // there and zeros for the rest, a negative one gives an empty wedge.
    std::unique_ptr<Wedge> makeWedge() const;

private:
    const Wedge* wedge_ = nullptr; // what store writes; not owned
};
