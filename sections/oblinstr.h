// OBLinStr: a line-string set stored in the data base (kind 19, or a derived
// kind), a reference sequence of two elements:
//   0  header, a byte sequence of 173 + 2·s bytes:
//        0 s, the number of strings (2)   2 font face (40)   42 label (100)
//      142 bold, italic, label start, label spacing, font size (2 each)
//      152 font colour (4)   156 pen width, pen style (2 each)
//      160 pen colour (4)   164 two values and 172 a byte that are kept
//          as they are (LinStr::storedLongs, storedByte)
//      173 the point count of each string (2 each)
//   1  only when s > 0: a reference sequence of s entries, entry i a byte
//      sequence of the x values of string i followed by its y values
//      (floats); null for a string without points.
// The objects are written whole by the writing constructors and never
// changed in place. Damaged objects read what their bytes give.
#pragma once

#include "graphics/linstr.h"
#include "objbase/objmngr.h"
#include "objbase/obseq.h"
#include "objbase/perskind.h"

#include <memory>

class OBLinStr : public ObSeqObj {
public:
    static constexpr int kHeaderSize = 173;
    // One entry holds the x and y floats of a string in one object, and the
    // list holds at most as many entries as a reference sequence takes; a
    // set beyond them is stored cut, with the data base's message.
    static constexpr int kMaxPoints = ObjMngr::kMaxLength / 8;
    static constexpr int kMaxStrings = ObjMngr::kMaxElements;

    // Writes the set as a new object of kind 19 (store).
    explicit OBLinStr(const LinStr& set);
    // The same with another kind, for derived classes.
    OBLinStr(const LinStr& set, PersKind kind);
    // Opens a stored set.
    explicit OBLinStr(int32_t r);

    void store();
    // Appends the stored strings to the set and gives it the stored font,
    // pen and label; a stored object without header leaves the set as it is.
    void readInto(LinStr& set) const;
    std::unique_ptr<LinStr> makeLinStr() const;

protected:
    const LinStr* lines_ = nullptr; // what store writes; not owned
};
