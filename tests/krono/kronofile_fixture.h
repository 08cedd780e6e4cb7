// The data file of the concentration-time program, "IonraConcTime" over
// master data of the wells W-1 and W-2, opened in a program window: what the
// tests of the file and of the drawings made from it start from.
#pragma once

#include "editor_keys.h"
#include "krono_fixture.h"
#include "../objbase/datafile_fixture.h"

#include "krono/kronofile.h"
#include "objbase/namedobj.h"
#include "objbase/obasexfile.h"
#include "platform/core/trace.h"
#include "platform/views/appview.h"

#include <memory>
#include <sstream>
#include <string>

class KronoFileFixture : public SeriesTest {
protected:
    void SetUp() override {
        SeriesTest::SetUp();
        makeFiles();
        app = std::make_unique<AppView>("Krono");
        app->show();
    }
    void TearDown() override {
        file.reset();
        app.reset();
        settle();
        traceClose();
        SeriesTest::TearDown();
    }

    void makeFile(const char* name, const std::string& structure) {
        std::istringstream in(structure);
        std::unique_ptr<OBaseXFile> f(OBaseXFile::fromStructureText(in, name));
        ASSERT_TRUE(f) << name;
        ASSERT_EQ(saveObjectAs(name, *f), 1);
    }
    void makeFiles() {
        makeFile("MasterData", fieldLine("Well Ident", "12 Well") + fieldLine("Name", "20 Char"));
        makeFile("IonraConcTime", fieldLine("Well Ident", "12 Well") + fieldLine("Remark", "20 Char"));
        OBaseXFile master(lookupObject("MasterData"));
        for (const char* id : {"W-1", "W-2"})
            ASSERT_EQ(master.putValue(id, "Name", id, 1), 1);
    }
    void open() {
        file.reset();
        file = std::make_unique<KronoFile>(app.get(), lookupObject("IonraConcTime"));
        settle();
    }
    // The well becomes the current record, as a move through the file makes it.
    void go(const char* id) {
        ASSERT_TRUE(file->seek(id)) << id;
        file->loadRecord();
    }

    std::unique_ptr<AppView> app;
    std::unique_ptr<KronoFile> file;
};
