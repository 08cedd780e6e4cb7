// Unit files and stored well logs from arbitrary bytes: a unit file read
// into an index, and a stored log stream (as another program or a damaged
// file could leave it) read and drawn as a column with those units, at
// scales and column edges the input chooses. Reading must stay within the
// bytes, drawing within the lists; a log stored again must read back the
// same.
//
// Input: two bytes of length and then the unit file's text, three bytes of
// drawing choices (vertical and horizontal scale, annotation), then the
// bytes of the log stream.
#include "fuzz/common/fuzzdbase.h"
#include "fuzz/common/fuzzsupport.h"
#include "graphics/obasedrawing.h"
#include "objbase/dbase.h"
#include "objbase/obserial.h"
#include "sections/obwelllog.h"
#include "sections/stratounitindex.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

namespace {

void sameLists(const FloatLst& a, const FloatLst& b) {
    if (a.count() != b.count()) std::abort();
    if (a.count() > 0 && std::memcmp(a.data(), b.data(), 4 * static_cast<size_t>(a.count())) != 0)
        std::abort();
}

void sameTexts(const TxtLst& a, const TxtLst& b) {
    if (a.count() != b.count()) std::abort();
    for (int i = 0; i < a.count(); ++i)
        if ((a.at(i) == nullptr) != (b.at(i) == nullptr) ||
            (a.at(i) && std::strcmp(a.at(i), b.at(i)) != 0))
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzQuietUser();
    currentDataBase = &fuzzDataBase("welllog");
    size_t n = size >= 2 ? data[0] | (data[1] << 8) : 0;
    const size_t start = std::min<size_t>(2, size);
    n = std::min(n, size - start);
    const std::string unitText(reinterpret_cast<const char*>(data + start), n);
    size_t at = start + n;
    auto byte = [&] { return at < size ? data[at++] : uint8_t(0); };
    const uint8_t vertical = byte(), horizontal = byte(), choices = byte();
    {
        StratoUnitIndex units;
        std::istringstream in(unitText);
        readUnitFile(in, units);

        ObSerial stream;
        if (at < size) stream.write(data + at, static_cast<int>(size - at));
        std::unique_ptr<WellLog> log = OBWellLog(stream.ref).makeWellLog();
        log->lithologyUnits = log->annulusUnits = log->screenUnits = &units;

        OBaseDrawing drawing;
        log->setDrawingScales(&drawing, 500, 3000, horizontal / 4.0 - 8, vertical * 4.0 - 100);
        if (choices & 1) {
            log->measuringPointHeight = static_cast<float>(choices) / 8;
            log->fitVerticalScale(1500, static_cast<int16_t>((choices & 2) ? 0 : 2100));
        }
        log->drawColumn(drawing, static_cast<int16_t>(500 - choices), static_cast<int16_t>(500 + choices));
        log->drawLithology(drawing, 0, 100, 200, 2500);

        OBWellLog again(*log);
        std::unique_ptr<WellLog> back = again.makeWellLog();
        if (std::memcmp(log->ident, back->ident, WellLog::kIdentSize) != 0) std::abort();
        sameLists(log->lithologyDepths, back->lithologyDepths);
        sameTexts(log->lithologyCodes, back->lithologyCodes);
        sameTexts(log->lithologyComments, back->lithologyComments);
        sameLists(log->holeDiameters, back->holeDiameters);
        sameLists(log->screenEnds, back->screenEnds);
        sameTexts(log->annulusCodes, back->annulusCodes);
    }
    return 0;
}
