#include "dataprog/floatlst.h"

#include "objbase/lebytes.h"
#include "objbase/obserial.h"
#include "objbase/textnum.h"
#include "objbase/txtlst.h"
#include "platform/core/classregistry.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <type_traits>
#include <vector>

VEK_REGISTER_CLASS(FloatLst, Object);
VEK_REGISTER_CLASS(DoubleLst, Object);

namespace {

template <typename T> constexpr int kElementSize = sizeof(T);

void putElement(uint8_t* p, float v) { putLE32(p, std::bit_cast<uint32_t>(v)); }
void putElement(uint8_t* p, double v) { putLE64(p, std::bit_cast<uint64_t>(v)); }
template <typename T> T getElement(const uint8_t* p) {
    if constexpr (std::is_same_v<T, float>)
        return std::bit_cast<float>(static_cast<uint32_t>(getLE32(p)));
    else
        return std::bit_cast<double>(getLE64(p));
}

bool apply(double a, double b, int operation, double& out) {
    switch (operation) {
    case FloatLst::Add: out = a + b; return true;
    case FloatLst::Subtract: out = a - b; return true;
    case FloatLst::Multiply: out = a * b; return true;
    case FloatLst::Divide: out = a / b; return true;
    default: return false;
    }
}

} // namespace

float toFloat(double v) {
    constexpr double top = std::numeric_limits<float>::max();
    if (v > top) return std::numeric_limits<float>::infinity();
    if (v < -top) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(v);
}

template <typename T> RealLst<T>::RealLst() { reset(kGrowth); }

template <typename T> RealLst<T>::RealLst(const T* values, int n) {
    if (n < 1) {
        reset(kGrowth);
        return;
    }
    n = std::min(n, kMaxCount);
    reset(n);
    if (values) std::copy(values, values + n, items_.get());
    count_ = n;
}

template <typename T> RealLst<T>& RealLst<T>::operator=(const RealLst& other) {
    if (this != &other) {
        RealLst copy(other);
        items_ = std::move(copy.items_);
        count_ = copy.count_;
        capacity_ = copy.capacity_;
    }
    return *this;
}

template <typename T> void RealLst<T>::reset(int capacity) {
    items_ = capacity > 0 ? std::make_unique<T[]>(static_cast<size_t>(capacity)) : nullptr;
    capacity_ = capacity;
    count_ = 0;
}

template <typename T> bool RealLst<T>::grow() {
    if (count_ >= kMaxCount) return false;
    if (count_ < capacity_ - 1) return true;
    int room = std::min(capacity_ + kGrowth, kMaxCount + 1);
    auto grown = std::make_unique<T[]>(static_cast<size_t>(room));
    if (count_ > 0) std::copy(items_.get(), items_.get() + count_, grown.get());
    items_ = std::move(grown);
    capacity_ = room;
    return true;
}

template <typename T> void RealLst<T>::append(T value) {
    if (!grow()) return;
    items_[static_cast<size_t>(count_++)] = value;
}

template <typename T> void RealLst<T>::insertAt(T value, int index) {
    if (index < 0) return;
    if (index >= count_) {
        append(value);
        return;
    }
    if (!grow()) return;
    std::copy_backward(items_.get() + index, items_.get() + count_, items_.get() + count_ + 1);
    items_[static_cast<size_t>(index)] = value;
    ++count_;
}

template <typename T> int RealLst<T>::insertSorted(T value) {
    if (count_ >= kMaxCount) return -1;
    int i = 0;
    while (i < count_ && items_[static_cast<size_t>(i)] < value)
        ++i;
    insertAt(value, i);
    return i;
}

template <typename T> T RealLst<T>::at(int index) const {
    return index >= 0 && index < count_ ? items_[static_cast<size_t>(index)] : T(0);
}

template <typename T> int RealLst<T>::find(T value) const {
    for (int i = 0; i < count_; ++i)
        if (items_[static_cast<size_t>(i)] == value) return i;
    return -1;
}

template <typename T> void RealLst<T>::removeAt(int index) {
    if (index < 0 || index >= count_) return;
    std::copy(items_.get() + index + 1, items_.get() + count_, items_.get() + index);
    --count_;
}

template <typename T> void RealLst<T>::remove(T value) {
    int i = find(value);
    if (i >= 0) removeAt(i);
}

template <typename T> std::unique_ptr<TxtLst> RealLst<T>::toTxtLst(int width, int decimals) const {
    auto lines = std::make_unique<TxtLst>();
    for (int i = 0; i < count_; ++i)
        lines->add(formatFixed(items_[static_cast<size_t>(i)], width, decimals));
    return lines;
}

template <typename T> void RealLst<T>::storeOn(ObSerial& stream) const {
    stream.writeShort(static_cast<int16_t>(count_));
    if (count_ == 0) return;
    std::vector<uint8_t> bytes(static_cast<size_t>(count_) * kElementSize<T>);
    for (int i = 0; i < count_; ++i)
        putElement(bytes.data() + static_cast<size_t>(i) * kElementSize<T>, items_[static_cast<size_t>(i)]);
    stream.write(bytes.data(), static_cast<int>(bytes.size()));
}

template <typename T> void RealLst<T>::readFrom(ObSerial& stream) {
    std::vector<uint8_t> stored(2, 0);
    const int n = stream.read(stored.data(), 2) == 2 ? std::min<int>(getLEU16(stored.data()), kMaxCount) : 0;
    // The elements come in one read, so that a damaged count costs no more
    // than the data the stream really holds.
    stored.resize(2 + static_cast<size_t>(n) * kElementSize<T>);
    const int got = n > 0 ? stream.read(stored.data() + 2, static_cast<int>(stored.size() - 2)) : 0;
    readStored(stored.data(), 2 + static_cast<size_t>(std::max(got, 0)));
}

template <typename T> void RealLst<T>::readStored(const uint8_t* bytes, size_t size) {
    const size_t wanted = size >= 2 ? std::min<size_t>(getLEU16(bytes), kMaxCount) : 0;
    const int n = static_cast<int>(std::min(wanted, size >= 2 ? (size - 2) / kElementSize<T> : 0));
    if constexpr (std::is_same_v<T, float>)
        reset(std::max(n, 1));
    else
        reset(n);
    for (int i = 0; i < n; ++i)
        items_[static_cast<size_t>(i)] = getElement<T>(bytes + 2 + static_cast<size_t>(i) * kElementSize<T>);
    count_ = n;
}

template class RealLst<float>;
template class RealLst<double>;

std::unique_ptr<FloatLst> FloatLst::combine(const FloatLst& other, int operation) const {
    int n = std::max(count_, other.count_);
    auto result = std::make_unique<FloatLst>(nullptr, n);
    if (count_ != other.count_) return result;
    for (int i = 0; i < n; ++i) {
        double v = 0;
        if (!apply(items_[static_cast<size_t>(i)], other.items_[static_cast<size_t>(i)], operation, v)) break;
        result->items_[static_cast<size_t>(i)] = toFloat(v);
    }
    return result;
}

std::unique_ptr<FloatLst> FloatLst::combineScalar(double value, int operation) const {
    auto result = std::make_unique<FloatLst>(nullptr, count_);
    for (int i = 0; i < count_; ++i) {
        double v = 0;
        if (!apply(items_[static_cast<size_t>(i)], value, operation, v)) break;
        result->items_[static_cast<size_t>(i)] = toFloat(v);
    }
    return result;
}
