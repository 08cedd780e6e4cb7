// The concentration-depth data file "IonraConcDepth" over master data with
// the elevations Z and ZM, and a conversion table of Ca and Mg installed
// for the program: what the tests of the chemistry tables file and of the
// drawings made from it start from.
#pragma once

#include "chemistry_fixture.h"
#include "../objbase/datafile_fixture.h"

#include "chemistry/bathofile.h"
#include "chemistry/conversiontable.h"
#include "dataprog/floatlst.h"
#include "objbase/namedobj.h"
#include "objbase/obasexfile.h"

#include <memory>
#include <sstream>
#include <string>
#include <vector>

inline FloatLst listOf(const std::vector<float>& v) {
    return FloatLst(v.data(), static_cast<int>(v.size()));
}

class ConcDepthTest : public ChemistryTest {
protected:
    void SetUp() override {
        std::istringstream in("Ca 0.0499\r\nMg 0.08224\r\n");
        conversions = std::make_unique<ConversionTable>(in, "ppmtoepm.tbl");
        currentConversionTable = conversions.get();
        makeFile("MasterData", fieldLine("Well Ident", "12 Well") + fieldLine("Z", "9 Num(Dim) Fixed 2 m") +
                                   fieldLine("ZM", "9 Num(Dim) Fixed 2 m"));
        makeFile("IonraConcDepth", fieldLine("Well Ident", "12 Well"));
    }
    void TearDown() override {
        file.reset();
        currentConversionTable = nullptr;
    }

    // A data file of the structure stored under the name.
    void makeFile(const char* name, const std::string& structure) {
        std::istringstream in(structure);
        std::unique_ptr<OBaseXFile> f(OBaseXFile::fromStructureText(in, name));
        ASSERT_TRUE(f) << name;
        ASSERT_EQ(saveObjectAs(name, *f), 1);
    }

    std::unique_ptr<ConversionTable> conversions;
    std::unique_ptr<BathoFile> file;
};
