// Chosen fields of a file's stored records, read without a handle and
// without unpacking the rest of the record: where each field's packed value
// lies is found once, from the structure. A walk that needs a few values of
// every record reads those bytes and nothing else; the record in memory
// keeps its other values.
#pragma once

#include <cstdint>
#include <vector>

class Format;
class OBaseXFile;

class FieldLoader {
public:
    // Fields of file's own record; a field it does not hold is never read
    // (and left unset by a load).
    FieldLoader(OBaseXFile& file, std::vector<Format*> fields);
    FieldLoader(OBaseXFile& file, Format* field) : FieldLoader(file, std::vector<Format*>{field}) {}

    // Loads the fields of the record at the key position of the file's
    // index. True when every field was read and holds a value; a key
    // without a record, or a record stored shorter than the structure that
    // ends before a field, leaves that field unset.
    bool load(int position);
    // The same for the record stored at ref (none for ref <= 0).
    bool loadStored(int32_t ref);

private:
    struct Place {
        Format* field;
        int offset; // from the start of the span read
        int size;   // 0: not in the record
    };
    OBaseXFile& file_;
    std::vector<Place> places_;
    int from_ = 0; // the span of the record holding every field
    int size_ = 0;
    std::vector<uint8_t> bytes_;
};
