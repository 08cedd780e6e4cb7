// FloatLst and DoubleLst: growable lists of single- and double-precision
// reals for the columns of chemistry tables, map point lists and axis
// values, with sorted insertion, search, conversion to text lines and a
// stored form. FloatLst adds element-wise arithmetic.
//
// Capacity grows in steps of 10, always keeping one entry spare after an
// insertion. Counts are 16-bit in the stored form, so a list holds at most
// 32767 elements; an insertion into a full list does nothing.
//
// Stored form, at the stream's current place (no kind byte):
//   0  count n (16 bits, little-endian)
//   2  n elements, IEEE reals little-endian: 4 bytes each (FloatLst) or 8
//      bytes each (DoubleLst)
#pragma once

#include <cstdint>
#include <memory>

class ObSerial;
class TxtLst;

// A double rounded to float; beyond the float range an infinity of its sign
// (a plain conversion would be undefined there).
float toFloat(double v);

template <typename T> class RealLst {
public:
    static constexpr int kMaxCount = 32767;
    static constexpr int kGrowth = 10;

    // Empty, capacity 10.
    RealLst();
    // n values copied from values (zeros for a null array); capacity n. n
    // below 1 gives an empty list of capacity 10.
    RealLst(const T* values, int n);
    RealLst(const RealLst& other) : RealLst(other.items_.get(), other.count_) {}
    RealLst& operator=(const RealLst& other);
    virtual ~RealLst() = default;

    int count() const { return count_; }
    int capacity() const { return capacity_; }
    const T* data() const { return items_.get(); }

    void append(T value);
    // index < 0: nothing; index >= count: append; else inserted before index.
    void insertAt(T value, int index);
    // Before the first element not less than the value (so before equal
    // ones); the index, or -1 when the list is full.
    int insertSorted(T value);
    // 0 outside 0..count - 1.
    T at(int index) const;
    // The first element exactly equal, -1 when none.
    int find(T value) const;
    // Nothing outside 0..count - 1.
    void removeAt(int index);
    void remove(T value);

    // One line per element, formatFixed(element, width, decimals).
    std::unique_ptr<TxtLst> toTxtLst(int width, int decimals) const;

    void storeOn(ObSerial& stream) const;
    // Replaces the elements with a stored list. A count past the stream's
    // data keeps the elements that are there; a count above 32767 is read as
    // 32767. The stream is never read past its end.
    void readFrom(ObSerial& stream);
    // The same from a stream's stored bytes (its count, then its elements).
    void readStored(const uint8_t* bytes, size_t size);

protected:
    // Room for one more element, keeping one spare; false when full.
    bool grow();
    void reset(int capacity);

    std::unique_ptr<T[]> items_;
    int count_ = 0;
    int capacity_ = 0;
};

class DoubleLst : public RealLst<double> {
public:
    using RealLst::RealLst;
    std::unique_ptr<DoubleLst> clone() const { return std::make_unique<DoubleLst>(*this); }
};

class FloatLst : public RealLst<float> {
public:
    // Operation codes of combine and combineScalar.
    enum Operation { Add = 1, Subtract = 2, Multiply = 3, Divide = 4 };

    using RealLst::RealLst;
    std::unique_ptr<FloatLst> clone() const { return std::make_unique<FloatLst>(*this); }

    // this[i] op other[i], computed in doubles and rounded to float. Lists of
    // different counts (and an unknown operation) give zeros, as many as the
    // larger count. Division by zero gives what the reals give (infinities).
    std::unique_ptr<FloatLst> combine(const FloatLst& other, int operation) const;
    // this[i] op value.
    std::unique_ptr<FloatLst> combineScalar(double value, int operation) const;
};
