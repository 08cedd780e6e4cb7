// ObjRef: the handle through which the program holds a stored object, a
// reference plus a stream position. An open handle counts as one reference
// of its object; releasing the last reference deletes the object. The
// stream operators write and read one value at the position and advance it;
// every persistent class writes its fields with them in a fixed order.
// A stored text is a 16-bit length that counts its zero byte (0 for none),
// then the bytes.
#pragma once

#include <cstdint>

class ObjRef {
public:
    // A null handle.
    ObjRef();
    // A handle on a stored object; one more reference to it.
    explicit ObjRef(int32_t ref);
    // A new stored object of the kind, size zero bytes long. A size past the
    // longest object is refused with a message and gives a null handle.
    ObjRef(int kind, int size);
    virtual ~ObjRef();
    ObjRef(const ObjRef&) = delete;
    ObjRef& operator=(const ObjRef&) = delete;
    // Moving hands the reference over; the source becomes a null handle.
    ObjRef(ObjRef&& other) noexcept;
    ObjRef& operator=(ObjRef&& other) noexcept;

    virtual ObjRef& writeChar(char value);
    virtual ObjRef& writeShort(int16_t value);
    virtual ObjRef& writeLong(int32_t value);
    virtual ObjRef& writeFloat(float value);
    virtual ObjRef& writeDouble(double value);
    virtual ObjRef& writeString(const char* text);
    // A read past the end leaves the target (or the part not read) unchanged.
    virtual ObjRef& readChar(char& value);
    virtual ObjRef& readShort(int16_t& value);
    virtual ObjRef& readLong(int32_t& value);
    virtual ObjRef& readFloat(float& value);
    virtual ObjRef& readDouble(double& value);

    // 1 when the object's kind is kind or derives from it.
    int isA(int kind) const;
    int kind() const;
    int length() const;
    bool isNull() const { return ref <= 0; }

    // A new handle of the class that fits the stored object's kind (one of
    // the six sequences, ObSerial or ObDict); a null ObjRef otherwise.
    static ObjRef* openByKind(int32_t ref);

    int32_t ref = 0;
    int16_t position = 0;

protected:
    // Drops the handle's reference (writing the object back when it lives on).
    void release();

private:
    void writeBytes(const void* bytes, int n);
    void readBytes(void* bytes, int n);
};
