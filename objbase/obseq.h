// The typed sequences: handles on stored objects of the six basic kinds. The
// object's bytes are the elements one after another, little-endian, without
// a header. The plain five are read and written with the stream operators;
// ObSeqObj's elements are references, each one counting as a reference of
// the object it names, and its element operations keep those counts exact.
#pragma once

#include "objbase/objref.h"
#include "objbase/perskind.h"

class ObSeqChar : public ObjRef {
public:
    // A new empty sequence of kind 1.
    ObSeqChar() : ObjRef(KindCharSequence, 0) {}
    explicit ObSeqChar(int32_t r) : ObjRef(r) {}
    ObSeqChar(int kind, int size) : ObjRef(kind, size) {}
    // The byte at index; 0 past the end.
    char at(int index) const;

protected:
    // A null handle, for subclasses whose stored object is made later.
    struct NoObject {};
    explicit ObSeqChar(NoObject) {}
};

class ObSeqInt : public ObjRef {
public:
    ObSeqInt() = default;
    explicit ObSeqInt(int32_t r) : ObjRef(r) {}
    ObSeqInt(int kind, int size) : ObjRef(kind, size) {}
};

class ObSeqLong : public ObjRef {
public:
    ObSeqLong() = default;
    explicit ObSeqLong(int32_t r) : ObjRef(r) {}
    ObSeqLong(int kind, int size) : ObjRef(kind, size) {}
};

class ObSeqFloat : public ObjRef {
public:
    ObSeqFloat() = default;
    explicit ObSeqFloat(int32_t r) : ObjRef(r) {}
    ObSeqFloat(int kind, int size) : ObjRef(kind, size) {}
};

class ObSeqDouble : public ObjRef {
public:
    ObSeqDouble() = default;
    explicit ObSeqDouble(int32_t r) : ObjRef(r) {}
    ObSeqDouble(int kind, int size) : ObjRef(kind, size) {}
};

class ObSeqObj : public ObjRef {
public:
    // A new empty sequence of kind 6.
    ObSeqObj() : ObjRef(KindObjectSequence, 0) {}
    explicit ObSeqObj(int32_t r) : ObjRef(r) {}
    ObSeqObj(int kind, int size) : ObjRef(kind, size) {}

    // Stores the object's reference (0 for null) in element index; the new
    // reference gains a count before the old one loses one. An index past
    // the end lengthens the sequence with empty elements.
    void setAt(int index, const ObjRef* object);
    void setRefAt(int index, int32_t object);
    // Inserts an empty element before index, then stores the object there.
    void insertAt(int index, const ObjRef* object);
    // Releases element index and removes it.
    void removeAt(int index);
    // Element index (0 when there is none) and the number of elements.
    int32_t refAt(int index) const;
    int count() const;
};
