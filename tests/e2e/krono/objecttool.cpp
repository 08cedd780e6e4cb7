// The end-to-end tests' look at what krono leaves in the data base:
//
//   krono_e2e_objecttool PATH design NAME   a stored log design: "count n",
//                                           "selected" and the constituents in
//                                           display order, then each column
//                                           whose range is set: "range Ca 0 150"
//   krono_e2e_objecttool PATH model NAME    a stored random model: "points n",
//                                           then "W-01 x y value" a point
#include "chemistry/ionrawelldesign.h"
#include "dataprog/obrdm.h"
#include "dataprog/rdm.h"
#include "objbase/dbase.h"
#include "objbase/namedobj.h"
#include "objbase/perskind.h"
#include "objbase/textnum.h"
#include "objbase/unitsys.h"

#include <cstdio>
#include <string>

namespace {

int showDesign(int32_t ref) {
    IonraWellDesign d;
    if (!d.load(ref)) return 2;
    std::printf("count %d\nselected", d.count());
    for (WellDesignColumn* c : d.selectedColumns())
        std::printf(" %s", c->constituent);
    std::printf("\n");
    for (const auto& c : d.columns)
        if (c->minimum != 0 || c->maximum != 0) {
            // The number texts share one buffer.
            std::printf("range %s %s", c->constituent, formatFixedTrim(c->minimum, 15, 2));
            std::printf(" %s\n", formatFixedTrim(c->maximum, 15, 2));
        }
    return 0;
}

int showModel(int32_t ref) {
    OBRDM stored(ref);
    std::unique_ptr<RDM> m = stored.load();
    if (!m) return 2;
    std::printf("points %d\n", m->count);
    for (int i = 0; i < m->count; ++i) {
        const size_t k = static_cast<size_t>(i);
        std::printf("%s %s", m->ident[k].c_str(), formatFixedTrim(m->x[k], 15, 2));
        std::printf(" %s", formatFixedTrim(m->y[k], 15, 2));
        std::printf(" %s\n", formatFixedTrim(m->value[k], 15, 2));
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: krono_e2e_objecttool PATH design|model NAME\n");
        return 2;
    }
    DBase db(argv[1]);
    currentDataBase = &db;
    if (db.open() != 0) {
        std::fprintf(stderr, "krono_e2e_objecttool: cannot open %s\n", argv[1]);
        return 2;
    }
    const std::string what = argv[2];
    const int32_t ref = lookupObject(argv[3]);
    const int kind = what == "design" ? KindIonraLogDesign : KindRandomModel;
    int status = 2;
    if (ref > 0 && currentKindOf(ref) == kind)
        status = what == "design" ? showDesign(ref) : showModel(ref);
    if (status) std::fprintf(stderr, "krono_e2e_objecttool: no %s \"%s\"\n", what.c_str(), argv[3]);
    delete currentUnits;
    currentUnits = nullptr;
    db.close();
    currentDataBase = nullptr;
    return status;
}
