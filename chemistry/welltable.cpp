#include "chemistry/welltable.h"

#include "dataprog/floatlst.h"
#include "objbase/dbase.h"
#include "objbase/index.h"
#include "objbase/lebytes.h"
#include "objbase/objmngr.h"
#include "objbase/obserial.h"
#include "objbase/perskind.h"
#include "objbase/textnum.h"
#include "objbase/storedbytes.h"

namespace {

// The column in stream r; a reference that is no stream reads as empty.
// The stream's bytes are read without handles, one for each of its
// objects, which cost more than the bytes.
void readColumn(int32_t r, FloatLst& column) {
    const std::vector<uint8_t> bytes = r > 0 ? streamBytes(r) : std::vector<uint8_t>();
    if (bytes.size() >= 6 && getLEU16(bytes.data()) > 0) {
        column.readStored(bytes.data(), bytes.size());
        return;
    }
    // No values: what the stream's own reader leaves (an empty list sized
    // as it sizes one).
    column = FloatLst();
    ObjMngr* objects = currentObjects();
    if (r <= 0 || !objects || !isKindOf(objects->kindOf(r), KindSerial)) return;
    ObSerial stream(r);
    stream.rewind();
    column.readFrom(stream);
}

} // namespace

bool loadStoredColumn(Index& table, const char* name, FloatLst& column) {
    const int at = table.find(name);
    if (at < 0) return false;
    readColumn(table.dictionary->refAt(at), column);
    return true;
}

bool loadStoredColumns(int32_t table, const std::vector<std::string>& names,
                       const std::vector<FloatLst*>& columns, std::vector<bool>& found) {
    // The keys read without handles: a handle on the table's dictionary
    // writes its names back as a new stream when it closes.
    StoredKeys stored;
    if (!storedIndexKeys(table, stored)) return false;
    // A list out of order is searched by halves, as the index does it.
    for (size_t i = 1; i < stored.names.size(); ++i)
        if (compareBlankPadded(stored.names[i - 1].c_str(), stored.names[i].c_str()) >= 0) return false;
    found.assign(names.size(), false);
    for (size_t at = 0; at < stored.names.size(); ++at)
        for (size_t j = 0; j < names.size(); ++j)
            if (compareBlankPadded(stored.names[at].c_str(), names[j].c_str()) == 0) {
                found[j] = true;
                readColumn(stored.refs[at], *columns[j]);
            }
    return true;
}

void storeColumn(Index& table, const char* name, const FloatLst& column) {
    ObSerial stream;
    column.storeOn(stream);
    table.insert(name, &stream);
}

void storeEmptyColumn(Index& table, const char* name) {
    ObSerial stream;
    table.insert(name, &stream);
}
