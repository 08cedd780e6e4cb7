#include "objbase/txtlst.h"

#include "objbase/dbase.h"
#include "objbase/lebytes.h"
#include "objbase/obserial.h"
#include "objbase/perskind.h"
#include "objbase/textnum.h"
#include "platform/core/classregistry.h"

#include <cstring>

VEK_REGISTER_CLASS(TxtLst, Object);

TxtLst::TxtLst(int32_t r) {
    ObSerial stream(r);
    stream.rewind();
    readFrom(stream);
}

void TxtLst::add(const char* text) {
    if (text)
        texts_.emplace_back(text);
    else
        texts_.emplace_back(std::nullopt);
}

const char* TxtLst::at(int index) const {
    if (index < 0 || index >= count() || !texts_[index]) return nullptr;
    return texts_[index]->c_str();
}

void TxtLst::storeOn(ObSerial& stream) const {
    uint8_t head[3];
    head[0] = KindText;
    putLE16(head + 1, count());
    stream.write(head, 3);
    for (const auto& t : texts_) {
        uint8_t b[2];
        int n = t ? static_cast<int>(t->size()) + 1 : 0;
        putLE16(b, n);
        stream.write(b, 2);
        if (n > 0) stream.write(t->c_str(), n);
    }
}

void TxtLst::readFrom(ObSerial& stream) {
    uint8_t tag = 0;
    stream.read(&tag, 1);
    if (tag != KindText) {
        std::string r = longToText(stream.ref);
        dataBaseMessage("TxtLst::readFrom(%s) (cls=%d)", r.c_str(), stream.kind());
    }
    texts_.clear();
    uint8_t b[2] = {0, 0};
    stream.read(b, 2);
    int n = getLE16(b);
    for (int i = 0; i < n; ++i) {
        uint8_t l[2] = {0, 0};
        stream.read(l, 2);
        int len = getLE16(l);
        if (len < 1) {
            texts_.emplace_back(std::nullopt);
            continue;
        }
        // Only what the stream holds is kept.
        std::string text(static_cast<size_t>(len), '\0');
        int got = stream.read(text.data(), len);
        text.resize(static_cast<size_t>(got));
        text.resize(std::strlen(text.c_str()));
        texts_.emplace_back(std::move(text));
    }
}

ObSerial* TxtLst::toSerial() const {
    auto* stream = new ObSerial();
    storeOn(*stream);
    return stream;
}
