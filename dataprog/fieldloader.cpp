#include "dataprog/fieldloader.h"

#include "objbase/dbase.h"
#include "objbase/format.h"
#include "objbase/index.h"
#include "objbase/obaserecord.h"
#include "objbase/obasexfile.h"
#include "objbase/obdict.h"
#include "objbase/objmngr.h"

#include <algorithm>
#include <utility>

FieldLoader::FieldLoader(OBaseXFile& file, std::vector<Format*> fields) : file_(file) {
    for (Format* f : fields)
        if (f) places_.push_back({f, 0, 0});
    OBaseRecord* record = file.record.get();
    if (!record || !record->formats()) return;
    // Where each packed value lies: the packed sizes of the fields before
    // it, as packing the record in memory shows them.
    std::vector<uint8_t> scratch(static_cast<size_t>(record->recordLength()) + 1);
    uint8_t* p = scratch.data();
    int end = 0;
    from_ = record->recordLength();
    for (int i = 0; i < record->fieldCount(); ++i) {
        Format* f = record->formatAt(i);
        uint8_t* after = f->pack(p);
        for (Place& place : places_) {
            if (place.field != f) continue;
            place.offset = static_cast<int>(p - scratch.data());
            place.size = static_cast<int>(after - p);
            from_ = std::min(from_, place.offset);
            end = std::max(end, place.offset + place.size);
        }
        p = after;
    }
    size_ = std::max(0, end - from_);
    for (Place& place : places_)
        place.offset -= from_;
    bytes_.resize(static_cast<size_t>(size_));
}

bool FieldLoader::load(int position) {
    Index* index = file_.index.get();
    return loadStored(position >= 0 && index ? index->dictionary->refAt(position) : 0);
}

bool FieldLoader::loadStored(int32_t ref) {
    ObjMngr* objects = currentObjects();
    const int read = size_ > 0 && ref > 0 && objects ? objects->readAt(ref, bytes_.data(), from_, size_) : 0;
    bool all = true;
    for (const Place& place : places_) {
        if (place.size <= 0 || place.offset + place.size > read) {
            place.field->setValueSet(false);
            all = false;
            continue;
        }
        place.field->unpack(bytes_.data() + place.offset);
        all = all && place.field->isSet();
    }
    return all;
}
