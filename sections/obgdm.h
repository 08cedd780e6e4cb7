// OBGDM: a grid model stored in the data base (kind 22), a reference
// sequence of eleven elements:
//   0  header, a byte sequence of 24 bytes: 0 not used (4), 4 x0, 8 y0
//      (floats), 12 nx, 14 ny (16 bits), 16 dx, 20 dy (floats)
//   1  the values, a serial stream of ny rows of nx floats (x fastest)
//   2  the area set (OBArea) or null     3  the wedge (OBWedge) or null
//   4  null                              5, 6  line strings A and B
//      (OBLinStr) or null
//   7  the level lists, a byte sequence: first count c1, second count c2
//      (16 bits each), c1 and then c2 floats
//   8, 9  null
//   10 the units, a serial stream of three 21-byte names: x, y, value
//
// Grid models come from another program: load checks the header against
// the values and reads what damaged elements hold, without ever making more
// than their bytes can fill.
#pragma once

#include "objbase/obseq.h"
#include "sections/gdm.h"

#include <memory>

class OBGDM : public ObSeqObj {
public:
    static constexpr int kElements = 11;
    static constexpr int kHeaderSize = 24;
    static constexpr int kUnitsSize = 3 * GDM::kUnitSize;

    // Writes the model as a new object of kind 22 (save).
    explicit OBGDM(const GDM& model);
    // Opens a stored grid model.
    explicit OBGDM(int32_t r);

    // A model beyond what the objects hold (more than 8189 levels, strings
    // of more than 4095 points) is stored cut, with the data base's message.
    void save();
    // A new model read from the object. Without a header it is empty; a
    // header whose nx or ny is not above 0, or that asks for more values
    // than element 1 holds, gives a model without nodes and values (the
    // other elements are read all the same).
    std::unique_ptr<GDM> load() const;

private:
    const GDM* model_ = nullptr; // what save writes; not owned
};
