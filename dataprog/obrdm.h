// OBRDM: a random model (RDM) stored as an object of kind 23, a sequence of
// four references:
//   0  a serial stream: s count; count x f X; count x f Y; count x f value;
//      per point s length (with the zero byte) and the identifier's bytes;
//      the identifier-label and value-label TxtMaps in their stored form;
//      s symbol size, s setting 2, s setting 3
//   1  the pattern as an OBPattern (kind 26), or null
//   2  a serial stream with the symbol program: s length and its bytes, or null
//   3  a serial stream with the X, Y and value units, 21 bytes each
// All numbers little-endian.
#pragma once

#include "objbase/obseq.h"

#include <cstdint>
#include <memory>

class RDM;

class OBRDM : public ObSeqObj {
public:
    static constexpr int kElements = 4;

    // A new stored object holding the model (store).
    explicit OBRDM(const RDM& model);
    // A handle on a stored model.
    explicit OBRDM(int32_t ref);

    // Writes the four elements from the model the object was made from.
    void store();
    // A new model from the stored elements. What a damaged stream lacks is
    // left out: points without all three numbers, identifiers, labels and
    // settings past its end keep their defaults. A null element 1 gives a
    // model without pattern; a null element 3 the default units.
    std::unique_ptr<RDM> load();

    const RDM* model = nullptr;
};
