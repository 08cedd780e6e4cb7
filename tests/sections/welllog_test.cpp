// Well logs: the stored log's bytes, the header taken from the well's
// records, and the well-log store: select, add, storeCurrent and the
// write-back of its destructor.
#include "sections_fixture.h"
#include "../objbase/livekind.h"

#include "objbase/namedobj.h"
#include "objbase/obasemfile.h"
#include "objbase/perskind.h"
#include "sections/obwelllog.h"
#include "sections/welllog.h"
#include "sections/wlogs.h"

#include <cmath>

namespace {

// The log that the byte tests and the stored logs start from: three lithology intervals, one
// screen, one casing, two hole and two annulus intervals. Lists that belong together get the same
// number of entries. StoredLogBytes and AStreamCutShortGivesWhatItHolds spell out these values and
// counts, so a change here has to be carried over there.
void fillLog(WellLog& log) {
    log.setIdent("W-01");
    const float depths[] = {0.5f, 12.25f, 30.0f};
    for (float d : depths)
        log.lithologyDepths.append(d);
    log.lithologyCodes.add("TS");
    log.lithologyCodes.add("FS");
    log.lithologyCodes.add("CL");
    log.lithologyComments.add("Topsoil");
    log.lithologyComments.add(" ");
    log.lithologyComments.add("Clay\\stiff");
    log.screenStarts.append(14.0f);
    log.screenEnds.append(20.5f);
    log.casingDepths.append(28.0f);
    log.casingDiameters.append(0.2f);
    log.holeDepths.append(10.0f);
    log.holeDepths.append(30.0f);
    log.holeDiameters.append(0.4f);
    log.holeDiameters.append(0.3f);
    log.annulusDepths.append(2.0f);
    log.annulusDepths.append(30.0f);
    log.annulusCodes.add("CEM");
    log.annulusCodes.add("GP");
}

// Appends a float list as the stream should hold it: a 16-bit count, then 32 bits a value. {14.0f}
// takes 2 + 4 = 6 bytes, an empty list just the 2 of its count.
LE& floats(LE& le, std::initializer_list<float> values) {
    le.i16(static_cast<int>(values.size()));
    for (float v : values)
        le.f32(v);
    return le;
}

// Text lists open with the byte 9 and a 16-bit count; a text then has its length in 16 bits and
// its characters. The length counts the terminating zero: "TS" is stored as 3, 'T', 'S', 0, which
// makes 5 bytes.
LE& texts(LE& le, std::initializer_list<const char*> values) {
    le.i8(9).i16(static_cast<int>(values.size()));
    for (const char* t : values)
        le.i16(static_cast<int>(std::strlen(t)) + 1).text(t, std::strlen(t) + 1);
    return le;
}

class WellLogTest : public StoredTest {
protected:
    // The source object belongs to the fixture. It is deregistered here, while it still exists;
    // otherwise the pointer set by openSource would outlive it.
    void TearDown() override { setWellLogRecordSource(nullptr); }

    // A failed ASSERT leaves just this helper: makeWells and the test go on, so the first message
    // is the one to look at.
    void makeFile(const char* name, const std::string& structureFile) {
        std::unique_ptr<OBaseXFile> f(OBaseXFile::fromStructureFile(structureFile.c_str()));
        ASSERT_NE(f, nullptr) << structureFile;
        ASSERT_EQ(saveObjectAs(name, *f), 1);
    }
    // MasterData and WellLog of the installation's structures, with the
    // records of the wells: each value a field name and its text.
    using Values = std::vector<std::pair<const char*, const char*>>;
    void makeWells(const std::vector<std::pair<const char*, Values>>& wells) {
        makeFile("MasterData", sourceDir() + "/install/master.str");
        makeFile("WellLog", sourceDir() + "/install/strato.str");
        OBaseXFile master(lookupObject("MasterData"));
        OBaseXFile logs(lookupObject("WellLog"));
        for (const auto& [id, values] : wells) {
            ASSERT_EQ(master.putValue(id, "Well Ident", id, 1), 1);
            ASSERT_EQ(logs.putValue(id, "Well Ident", id, 1), 1);
            for (const auto& [name, text] : values) {
                // A field goes to MasterData if that structure has it, otherwise to WellLog. A
                // name found in both is written to MasterData alone.
                OBaseXFile& file = master.fieldNamed(name) ? master : logs;
                ASSERT_EQ(file.putValue(id, name, text, 1), 1) << id << " " << name;
            }
        }
    }
    // Needs makeWells first, since WellLog is looked up by name.
    void openSource() {
        source = std::make_unique<OBaseMFile>(lookupObject("WellLog"), "MasterData");
        setWellLogRecordSource(source.get());
    }
    // A store saved as "StratoLogs" with a log of the ident.
    void storeLogOf(const char* id) {
        WLogs logs(lookupObject("StratoLogs"));
        WellLog log;
        fillLog(log);
        // Has to follow fillLog, which sets the ident to W-01 itself.
        log.setIdent(id);
        logs.add(&log);
    }
    // Saves an empty store under its name. The other helpers and the tests find it by that name,
    // so this comes before them.
    void makeStore() {
        WLogs logs;
        ASSERT_EQ(saveObjectAs("StratoLogs", logs), 1);
    }
    // Opens the store as a plain Index, not as WLogs: looking at a key must not run the destructor
    // of WLogs, which writes to the very store being checked. An ident without a log gives 0.
    int32_t logRef(const char* id) {
        Index store(lookupObject("StratoLogs"));
        return store.gotoKey(id) ? store.dictionary->currentRef() : 0;
    }
    int keys() { return Index(lookupObject("StratoLogs")).keyTotal(); }

    std::unique_ptr<OBaseMFile> source;
};

} // namespace

TEST_F(WellLogTest, StoredLogBytes) {
    WellLog log;
    fillLog(log);
    OBWellLog stored(log);
    EXPECT_EQ(kindOf(stored.ref), KindWellLog);
    LE le;
    // The ident fills a fixed 50 bytes whatever its length. The lists follow in the order of the
    // stream, not that of fillLog: both screen lists come before the lithology codes.
    le.text("W-01", 50);
    floats(le, {0.5f, 12.25f, 30.0f});
    floats(le, {14.0f});
    floats(le, {20.5f});
    texts(le, {"TS", "FS", "CL"});
    texts(le, {"Topsoil", " ", "Clay\\stiff"});
    floats(le, {28.0f});
    floats(le, {0.2f});
    floats(le, {10.0f, 30.0f});
    floats(le, {0.4f, 0.3f});
    floats(le, {2.0f, 30.0f});
    texts(le, {"CEM", "GP"});
    EXPECT_EQ(serialBytes(stored.ref), le.b);

    // Read back, and an empty log as counts of 0.
    std::unique_ptr<WellLog> back = OBWellLog(stored.ref).makeWellLog();
    EXPECT_STREQ(back->ident, "W-01");
    EXPECT_EQ(back->lithologyDepths.count(), 3);
    EXPECT_EQ(back->lithologyDepths.at(1), 12.25f);
    EXPECT_STREQ(back->lithologyComments.at(2), "Clay\\stiff");
    EXPECT_EQ(back->screenEnds.at(0), 20.5f);
    EXPECT_EQ(back->holeDiameters.at(1), 0.3f);
    EXPECT_STREQ(back->annulusCodes.at(1), "GP");
    EXPECT_EQ(back->horizontalScale, 20.0) << "header values are not stored";

    WellLog empty;
    OBWellLog none(empty);
    LE e;
    // Empty lists keep their place, as nothing in the stream names them: eight float lists of 2
    // bytes and three text lists of 3, so 50 + 16 + 9 = 75 bytes.
    e.text("", 50);
    for (int i = 0; i < 3; ++i)
        floats(e, {});
    texts(e, {});
    texts(e, {});
    for (int i = 0; i < 5; ++i)
        floats(e, {});
    texts(e, {});
    EXPECT_EQ(serialBytes(none.ref), e.b);
}

TEST_F(WellLogTest, AStreamCutShortGivesWhatItHolds) {
    WellLog log;
    fillLog(log);
    OBWellLog stored(log);
    Bytes all = serialBytes(stored.ref);
    // Up to the middle of the lithology codes.
    Bytes part(all.begin(), all.begin() + 50 + 14 + 6 + 6 + 3 + 5);
    // The 84 bytes kept are the ident (50), the depths (2 + 3 x 4), the two screen lists (6 each),
    // the head of the codes (3) and "TS" (5). The head still says 3 codes, but one is there.
    std::unique_ptr<ObSerial> cut = serialObject(part);
    // Has to be in place before makeWellLog, which reads the stream and so brings up the message.
    MessageCatcher messages;
    std::unique_ptr<WellLog> back = OBWellLog(cut->ref).makeWellLog();
    EXPECT_STREQ(back->ident, "W-01");
    EXPECT_EQ(back->lithologyDepths.count(), 3);
    EXPECT_EQ(back->lithologyCodes.count(), 1);
    EXPECT_EQ(back->annulusCodes.count(), 0);
    EXPECT_FALSE(messages.texts.empty()) << "the data base says the stream was cut";
}

TEST_F(WellLogTest, HeaderFromTheWellsRecords) {
    makeWells({
        {"W-01",
         {{"X", "1250"}, {"Y", "2480.5"}, {"Z", "131.42"}, {"ZM", "131.92"}, {"SWL", "124.85"},
          {"ConcrBlockDx", "1.2"}, {"ConcrBlockDy", "0.8"}, {"ConcrBlockH", "0.4"},
          {"Vert.Scale", "500"}, {"Hor.Scale", "10"}}},
        // No ZM: half the block height; no scales: 0 and 20.
        {"W-02", {{"Z", "130"}, {"SWL", "125"}, {"ConcrBlockH", "1.0"}}},
        // No Z: the level from ZM.
        {"W-03", {{"ZM", "100"}, {"SWL", "90"}}},
        {"W-04", {{"Z", "120"}}},
    });
    makeStore();
    openSource();
    WLogs logs(lookupObject("StratoLogs"));
    struct Case {
        const char* id;
        double x, y, z, mph, level, vertical, horizontal, blockH;
    };
    // W-01: measuring point 131.92 - 131.42 = 0.5, its ZM going before the 0.2 that half the block
    // would give; water level 131.42 - 124.85 = 6.57. W-02: half of 1.0, and 130 - 125 = 5. W-03:
    // Z counts as 0, so the height is ZM itself, and the level is 100 - 90 = 10. W-04 has no SWL,
    // for which the level is -1.
    const Case cases[] = {
        {"W-01", 1250, 2480.5, 131.42, 0.5, 6.57, 500, 10, 0.4},
        {"W-02", 0, 0, 130, 0.5, 5, 0, 20, 1.0},
        {"W-03", 0, 0, 0, 100, 10, 0, 20, 0},
        {"W-04", 0, 0, 120, 0, -1, 0, 20, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The 0 does not mean that the call failed: a new log is current all the same, its header
        // taken from the records.
        EXPECT_EQ(logs.select(c.id), 0) << "no log stored";
        WellLog* log = logs.current();
        ASSERT_NE(log, nullptr);
        EXPECT_STREQ(log->ident, c.id);
        EXPECT_DOUBLE_EQ(log->x, c.x);
        EXPECT_DOUBLE_EQ(log->y, c.y);
        EXPECT_FLOAT_EQ(log->z, static_cast<float>(c.z));
        // Differences such as 131.92 - 131.42 are not exact in binary, hence the tolerance.
        EXPECT_NEAR(log->measuringPointHeight, c.mph, 1e-4);
        EXPECT_NEAR(log->waterLevelDepth, c.level, 1e-4);
        EXPECT_DOUBLE_EQ(log->verticalScale, c.vertical);
        EXPECT_DOUBLE_EQ(log->horizontalScale, c.horizontal);
        EXPECT_FLOAT_EQ(log->blockHeight, static_cast<float>(c.blockH));
        // The log points to indexes that the store owns, so it must not use them once the store is
        // gone.
        EXPECT_EQ(log->lithologyUnits, logs.lithologyUnits.get());
        EXPECT_EQ(log->annulusUnits, logs.annulusUnits.get());
        EXPECT_EQ(log->screenUnits, logs.screenUnits.get());
    }
    // The loop ends on W-04, which has no block fields and gets 0. Selecting W-01 again shows that
    // its own values come back.
    WellLog* w04 = logs.current();
    EXPECT_FLOAT_EQ(w04->blockDx, 0.0f);
    ASSERT_EQ(logs.select("W-01"), 0);
    EXPECT_FLOAT_EQ(logs.current()->blockDx, 1.2f);
    EXPECT_FLOAT_EQ(logs.current()->blockDy, 0.8f);
}

TEST_F(WellLogTest, AnIdentWithoutRecordTakesNoOtherWellsRecord) {
    makeWells({{"W-01", {{"X", "1250"}, {"Z", "131.42"}, {"Hor.Scale", "10"}}}});
    makeStore();
    openSource();
    {
        // The inner block ends the store before the checks: its destructor writes the current log
        // at the closing brace.
        WLogs logs(lookupObject("StratoLogs"));
        ASSERT_EQ(logs.select("W-01"), 0);
        EXPECT_DOUBLE_EQ(logs.current()->x, 1250);
        // The source stays on W-01; W-99 has no record there.
        EXPECT_EQ(logs.select("  W-99 "), 0);
        // Had the record of W-01 been used again, x would be 1250 and the scale 10. The blanks
        // around the ident are gone as well.
        WellLog* log = logs.current();
        EXPECT_STREQ(log->ident, "W-99");
        EXPECT_DOUBLE_EQ(log->x, 0);
        EXPECT_FLOAT_EQ(log->z, 0);
        EXPECT_DOUBLE_EQ(log->horizontalScale, 20);
        // Gives the new log some content, without which the destructor would not store it.
        log->lithologyDepths.append(5);
        log->lithologyCodes.add("SA");
        log->lithologyComments.add("");
    }
    EXPECT_EQ(logRef("W-01"), 0) << "nothing written under W-01";
    const int32_t r = logRef("W-99");
    ASSERT_NE(r, 0);
    EXPECT_STREQ(OBWellLog(r).makeWellLog()->ident, "W-99");
    EXPECT_EQ(OBaseXFile(lookupObject("WellLog")).index->find("W-99"), -1)
        << "no record made for it";
}

TEST_F(WellLogTest, SelectRefusesBadIdentsAndLoadsStoredLogs) {
    makeStore();
    storeLogOf("W-01");
    storeLogOf("W-02");
    // No record source is set in this test: stored logs load without one.
    WLogs logs(lookupObject("StratoLogs"));
    EXPECT_EQ(logs.current(), nullptr);
    ASSERT_EQ(logs.select("W-01"), 1);
    WellLog* first = logs.current();
    EXPECT_EQ(first->lithologyDepths.count(), 3);
    EXPECT_EQ(first->lithologyUnits, logs.lithologyUnits.get());

    // The limit lies between the two lengths tried: 100 characters are refused, 99 are accepted
    // and cut to the 49 an ident holds. Both calls return 0, as do those with a blank or null
    // ident, so a refusal shows in current() and not in the result.
    const std::string tooLong(100, 'W');
    EXPECT_EQ(logs.select(tooLong.c_str()), 0);
    EXPECT_EQ(logs.select(" \t "), 0);
    EXPECT_EQ(logs.select(nullptr), 0);
    EXPECT_EQ(logs.current(), first) << "left as it was";
    EXPECT_EQ(logs.current()->lithologyDepths.count(), 3);
    EXPECT_EQ(logs.select(std::string(99, 'W').c_str()), 0);
    EXPECT_EQ(logs.current()->ident, std::string(49, 'W'));
    EXPECT_EQ(logs.current()->lithologyDepths.count(), 0);

    ASSERT_EQ(logs.select("W-02"), 1);
    EXPECT_STREQ(logs.current()->ident, "W-02");
}

TEST_F(WellLogTest, AddReplacesAndStoreCurrentNeedsAnIdent) {
    makeStore();
    WLogs logs(lookupObject("StratoLogs"));
    WellLog log;
    fillLog(log);
    logs.add(&log);
    logs.add(nullptr);
    // currentRef belongs to the key last found, hence a fresh gotoKey after a change of the store
    // before the reference is read.
    ASSERT_EQ(logs.gotoKey("W-01"), 1);
    const int32_t before = logs.dictionary->currentRef();
    // A third hole interval tells the new log from the replaced one, which has two.
    log.holeDepths.append(40);
    log.holeDiameters.append(0.2f);
    logs.add(&log);
    EXPECT_EQ(logs.keyTotal(), 1);
    ASSERT_EQ(logs.gotoKey("W-01"), 1);
    EXPECT_NE(logs.dictionary->currentRef(), before);
    EXPECT_EQ(liveKindOf(*currentDataBase, before), -1) << "the replaced log is gone";
    EXPECT_EQ(OBWellLog(logs.dictionary->currentRef()).makeWellLog()->holeDepths.count(), 3);

    // A blank ident is stored under no key.
    WellLog blank;
    blank.setIdent("   ");
    logs.add(&blank);
    EXPECT_EQ(logs.keyTotal(), 1);
    ASSERT_EQ(logs.select("W-01"), 1);
    // The current log loses its ident while the store still has W-01. storeCurrent then leaves the
    // store alone: no blank key is added and the old one is not removed.
    logs.current()->setIdent(" ");
    logs.storeCurrent();
    EXPECT_EQ(logs.keyTotal(), 1);
    ASSERT_EQ(logs.gotoKey("W-01"), 1);
    const int32_t kept = logs.dictionary->currentRef();
    logs.current()->setIdent("W-01");
    logs.storeCurrent();
    ASSERT_EQ(logs.gotoKey("W-01"), 1);
    EXPECT_NE(logs.dictionary->currentRef(), kept) << "every call writes a new object";
}

TEST_F(WellLogTest, TheDestructorWritesBackWhatExists) {
    makeStore();
    storeLogOf("W-01");
    const int32_t before = logRef("W-01");
    {
        WLogs logs(lookupObject("StratoLogs"));
        ASSERT_EQ(logs.select("W-01"), 1);
    }
    const int32_t after = logRef("W-01");
    EXPECT_NE(after, 0);
    EXPECT_NE(after, before) << "written back as a new object";
    EXPECT_EQ(OBWellLog(after).makeWellLog()->lithologyDepths.count(), 3);

    // A well without a log gets none for having been looked at; one whose
    // new log was filled in gets it.
    {
        WLogs logs(lookupObject("StratoLogs"));
        EXPECT_EQ(logs.select("W-05"), 0);
    }
    EXPECT_EQ(keys(), 1);
    {
        WLogs logs(lookupObject("StratoLogs"));
        EXPECT_EQ(logs.select("W-06"), 0);
        // Hole data alone is enough to have a log stored; lithology is not needed.
        logs.current()->holeDepths.append(12);
        logs.current()->holeDiameters.append(0.3f);
    }
    EXPECT_EQ(keys(), 2);
    EXPECT_NE(logRef("W-06"), 0);

    // Without a current log: no log stored, the three indexes stored again.
    {
        WLogs logs(lookupObject("StratoLogs"));
        StratoUnit u;
        u.setCode("SA");
        logs.lithologyUnits->add(&u);
        // With the two names removed while the store is open, finding them afterwards proves that
        // the destructor saved the indexes. The unit SA shows that their content is saved too.
        ASSERT_EQ(removeObject("StratoUnits"), 1);
        ASSERT_EQ(removeObject("Screen"), 1);
    }
    EXPECT_EQ(keys(), 2);
    // The same reference as before: with no log selected, W-01 is not rewritten, unlike in the
    // first block.
    EXPECT_EQ(logRef("W-01"), after);
    ASSERT_NE(lookupObject("StratoUnits"), 0);
    EXPECT_NE(StratoUnitIndex(lookupObject("StratoUnits")).find("SA"), nullptr);
    EXPECT_EQ(kindOf(lookupObject("Screen")), KindStratoUnitIndex);
    EXPECT_EQ(kindOf(lookupObject("Annulus")), KindStratoUnitIndex);
}

TEST_F(WellLogTest, UnitNamesAndFactorsFromTheSettings) {
    WellLog metres;
    EXPECT_STREQ(metres.lengthUnit, "m");
    EXPECT_DOUBLE_EQ(metres.lengthFactor, 1.0);
    // A log takes its units from the settings as it is constructed, so they are written before
    // feet is built.
    iniWriteString("WellLog", "LengthUnit", "ft");
    iniWriteString("WellLog", "DiamUnit", "furlong");
    WellLog feet;
    EXPECT_STREQ(feet.lengthUnit, "ft");
    // The factor is metres per unit. An unknown unit keeps its name as written and counts as
    // metres.
    EXPECT_DOUBLE_EQ(feet.lengthFactor, 0.3048);
    EXPECT_STREQ(feet.diameterUnit, "furlong");
    EXPECT_DOUBLE_EQ(feet.diameterFactor, 1.0) << "an unknown unit";
}
