// TxtLst: a list of texts in memory, stored inside a serial stream as a
// record: tag 9 (1 byte), the count (16-bit), then per text its length
// (16-bit, the zero byte included, 0 for a null entry) and its bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class ObSerial;

class TxtLst {
public:
    TxtLst() = default;
    // Reads the list from the stored serial stream r.
    explicit TxtLst(int32_t r);

    void add(const char* text);
    // The text, null when the index is out of range or the entry is null.
    const char* at(int index) const;
    int count() const { return static_cast<int>(texts_.size()); }

    void storeOn(ObSerial& stream) const;
    void readFrom(ObSerial& stream);
    // A new stream holding the list; the caller stores and releases it.
    ObSerial* toSerial() const;

private:
    std::vector<std::optional<std::string>> texts_;
};
