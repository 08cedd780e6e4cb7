// IonraConst: the stored description of one column of the chemistry
// tables: the column's number format (its PPM decimals), the EPM decimals
// derived from the constituent's conversion factor, and the attributes the
// cross-section program plots the constituent with. Kept under the field
// names of the table definition in "WellChemistryConstDescr", made with the
// defaults the first time a field is met.
//
// Stored object, kind 35 (an elementary byte sequence), 49 bytes,
// little-endian:
//      0  30  the number format's descriptor: 28 bytes of field descriptor
//             (name 21, type code 3, descriptor size 30, record bytes, width),
//             style, decimals
//     30   4  line colour (COLORREF)
//     34   4  fill colour
//     38   1  flags: 1 logarithmic value axis, 2 bar instead of line
//     39   4  maximum (IEEE single, PPM)
//     43   2  column width in millimetres
//     45   4  minimum (IEEE single, PPM)
// A field with a unit (the table's "Depth") is described by its plain
// number format, so every description has this one layout. Factor and
// decimals are not stored: they are derived whenever one is read.
#pragma once

#include "objbase/obseq.h"

#include <cstdint>
#include <memory>

class Format;
class ForNum;
class Index;
class OBaseXFile;

class IonraConst : public ObSeqChar {
public:
    static constexpr int kStoredSize = 49;
    enum Flags : uint8_t { Logarithmic = 1, Bar = 2 };

    // An empty description without stored object.
    IonraConst();
    ~IonraConst() override;

    // A new stored description of a table field: its name, width, style and
    // decimals, the default attributes, written and read back.
    void create(const Format& field);
    // Opens and reads a stored description.
    void load(int32_t ref);
    // The stored form at the handle's position.
    void write();
    // Reads the stored form at the handle's position: a new format, the
    // factor from the program's conversion table.
    void read();

    // EPM decimals for p PPM decimals and the factor f: p - t(log10 f - 1)
    // (t truncates toward 0), at least 0; the loading rule keeps p for f
    // from 0.9 to 1.09. A factor that is no positive number counts as 1.0.
    static int epmDecimalsCreated(int ppmDecimals, double factor);
    static int epmDecimalsLoaded(int ppmDecimals, double factor);

    ForNum* format() const { return format_.get(); }

    uint32_t lineColor = 0;
    uint32_t fillColor = 0x00FFFFFF;
    uint8_t flags = 0;
    float minimum = 0.0f;
    float maximum = 0.0f;
    int16_t width = 10;
    double factor = 1.0;
    int16_t ppmDecimals = 0;
    int16_t epmDecimals = 0;

private:
    std::unique_ptr<ForNum> format_;
};

// The fields of a column definition (the stored data file definitionName):
// the first named firstField, then at least one constituent. What is wrong
// is told as a program's start tells it, before the program ends: 0
// passed, 1 no constituent, 2 another first field.
int checkColumnFields(OBaseXFile& definition, const char* definitionName, const char* firstField);

// The dictionary of descriptions stored under the name, made and stored
// empty when there is none.
std::unique_ptr<Index> openDescriptions(const char* name);
// The description of the field kept in the dictionary under the field's
// trimmed name: the stored one, else one made from the field and inserted.
std::unique_ptr<IonraConst> describeField(Index& descriptions, const Format& field);
