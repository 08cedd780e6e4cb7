#include "chemistry/welltable.h"

#include "dataprog/floatlst.h"
#include "objbase/dbase.h"
#include "objbase/index.h"
#include "objbase/objmngr.h"
#include "objbase/obserial.h"
#include "objbase/perskind.h"

bool loadStoredColumn(Index& table, const char* name, FloatLst& column) {
    const int at = table.find(name);
    if (at < 0) return false;
    column = FloatLst();
    const int32_t r = table.dictionary->refAt(at);
    ObjMngr* objects = currentObjects();
    if (r <= 0 || !objects || !isKindOf(objects->kindOf(r), KindSerial)) return true;
    ObSerial stream(r);
    stream.rewind();
    column.readFrom(stream);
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
