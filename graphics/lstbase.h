// The layout and the operations that the typed lists share: a growable array
// of plain values with its capacity and count. Each list adds its own access.
// Counts are 32-bit: the lists live in memory only, and a 16-bit count would
// wrap when a line string passes 32767 points.
#pragma once

#include <algorithm>
#include <memory>

template <typename T, typename Self> class LstBase {
public:
    // Empty: capacity 0, count 0, no array.
    LstBase() = default;
    // n values copied from values (zeros when values is null); n below 0 is 0.
    LstBase(const T* values, int n) {
        if (n <= 0) return;
        items_ = std::make_unique<T[]>(static_cast<size_t>(n));
        if (values)
            std::copy(values, values + n, items_.get());
        else
            std::fill(items_.get(), items_.get() + n, T{});
        capacity_ = count_ = n;
    }
    // A copy holding exactly the other's elements.
    LstBase(const LstBase& other) : LstBase(other.items_.get(), other.count_) {}
    LstBase& operator=(const LstBase& other) {
        assign(static_cast<const Self&>(other));
        return *this;
    }

    Self& assign(const Self& other) {
        if (this != &other) {
            LstBase copy(other);
            items_ = std::move(copy.items_);
            capacity_ = copy.capacity_;
            count_ = copy.count_;
        }
        return self();
    }

    Self& append(T value) {
        grow();
        items_[static_cast<size_t>(count_++)] = value;
        return self();
    }

    // The index is brought into 0..count first.
    void insert(int index, T value) {
        grow();
        index = std::clamp(index, 0, count_);
        std::copy_backward(items_.get() + index, items_.get() + count_, items_.get() + count_ + 1);
        items_[static_cast<size_t>(index)] = value;
        ++count_;
    }

    // Nothing for an index outside 0..count-1.
    void remove(int index) {
        if (index < 0 || index >= count_) return;
        std::copy(items_.get() + index + 1, items_.get() + count_, items_.get() + index);
        --count_;
    }

    // Room for one more: capacity + capacity / 4 + 5 once the array is full.
    void grow() {
        if (count_ < capacity_) return;
        int room = capacity_ + capacity_ / 4 + 5;
        auto grown = std::make_unique<T[]>(static_cast<size_t>(room));
        if (count_ > 0) std::copy(items_.get(), items_.get() + count_, grown.get());
        items_ = std::move(grown);
        capacity_ = room;
    }

    int count() const { return count_; }
    int capacity() const { return capacity_; }
    bool hasArray() const { return items_ != nullptr; }
    const T* data() const { return items_.get(); }

protected:
    ~LstBase() = default;
    Self& self() { return static_cast<Self&>(*this); }
    bool inRange(int index) const { return index >= 0 && index < count_; }
    T& item(int index) { return items_[static_cast<size_t>(index)]; }
    void reset() {
        items_.reset();
        capacity_ = count_ = 0;
    }

    int capacity_ = 0;
    int count_ = 0;
    std::unique_ptr<T[]> items_;
};
