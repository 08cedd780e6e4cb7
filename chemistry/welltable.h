// One well's chemistry table as the data base keeps it: an Index whose keys
// are the field names of the table definition ("Depth" and the
// constituents), each bound to a serial stream (ObSerial) that holds the
// column as a FloatLst in its stored form: the count (16 bits), then the
// values as IEEE single reals, little-endian. Depths are stored in the
// length dimension's base unit, positive downwards, constituents in PPM.
#pragma once

class FloatLst;
class Index;

// Reads the column stored under the name into column: true when the table
// has an entry of that name (a stream that is missing or no stream reads as
// an empty column).
bool loadStoredColumn(Index& table, const char* name, FloatLst& column);
// Stores the column in a new stream under the name; one stored there
// before is released.
void storeColumn(Index& table, const char* name, const FloatLst& column);
// Binds a new empty stream to the name.
void storeEmptyColumn(Index& table, const char* name);
