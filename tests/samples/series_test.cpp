// The demo time series against what the run command and the tests rely on:
// the records of time.ctg name six wells of the master data, and each
// well's *.ctt holds quarterly samples 1988 to 1998 in ascending order with
// balanced ions, a few values missing, a gap of over a year at W-03,
// nitrate rising at the farm wells and chloride raised at the river.
#include "tool_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char* const kWells[] = {"W-01", "W-03", "W-05", "W-07", "W-08", "W-10"};
const char kHeader[] = "<yyyy/mm/dd HH:MM> <Ca> <Mg> <Na> <K> <Fe> <Mn> <HCO3> <SO4> <Cl> <NO3> <TDS>";
const char* const kNames[] = {"Ca", "Mg", "Na", "K", "Fe", "Mn", "HCO3", "SO4", "Cl", "NO3", "TDS"};

struct Sample {
    int year, month, day;
    std::map<std::string, double> value; // a missing one is absent
};

std::vector<Sample> readSeries(const std::string& well, int& missing) {
    std::ifstream in(sourceDir() + "/samples/" + well + ".ctt", std::ios::binary);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, std::string(kHeader) + "\r");
    std::vector<Sample> samples;
    missing = 0;
    while (std::getline(in, line)) {
        EXPECT_TRUE(!line.empty() && line.back() == '\r') << "CR LF line ends";
        std::istringstream words(line);
        std::string date, time;
        words >> date >> time;
        Sample s{};
        EXPECT_EQ(std::sscanf(date.c_str(), "%d/%d/%d", &s.year, &s.month, &s.day), 3) << line;
        EXPECT_EQ(time, "10:00");
        for (const char* name : kNames) {
            std::string w;
            words >> w;
            if (w == "_") ++missing;
            else s.value[name] = std::stod(w);
        }
        samples.push_back(s);
    }
    return samples;
}

double meq(const Sample& s, const char* ion, double weight) {
    auto v = s.value.find(ion);
    return v == s.value.end() ? 0.0 : v->second / weight;
}

double mean(const std::vector<Sample>& samples, const char* ion, int from, int to) {
    double sum = 0;
    int n = 0;
    for (const Sample& s : samples)
        if (s.year >= from && s.year <= to && s.value.count(ion)) {
            sum += s.value.at(ion);
            ++n;
        }
    return n ? sum / n : 0.0;
}

} // namespace

TEST(SampleSeries, TheRecordsNameSixWellsOfTheMasterData) {
    std::ifstream in(sourceDir() + "/samples/time.ctg", std::ios::binary);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "<Well Ident> <Sampling Point> <Laboratory> <Remark> \r");
    std::vector<std::string> master;
    for (const DemoWell& w : demoWellLines()) master.push_back(w.id);
    std::vector<std::string> ids;
    while (std::getline(in, line) && line[0] != '\x1a') {
        std::string id = line.substr(0, 12);
        id.erase(id.find_last_not_of('_') + 1);
        ids.push_back(id);
        EXPECT_NE(std::find(master.begin(), master.end(), id), master.end()) << id;
    }
    EXPECT_EQ(ids, std::vector<std::string>(std::begin(kWells), std::end(kWells)));
}

TEST(SampleSeries, QuarterlyBalancedSamplesWithTheirTrends) {
    std::map<std::string, std::vector<Sample>> series;
    for (const char* well : kWells) {
        SCOPED_TRACE(well);
        int missing = 0;
        std::vector<Sample>& samples = series[well] = readSeries(well, missing);
        EXPECT_GE(missing, 2) << "a few values are missing";
        EXPECT_LE(missing, 10);
        ASSERT_FALSE(samples.empty());
        EXPECT_EQ(samples.front().year, 1988);
        EXPECT_EQ(samples.back().year, 1998);
        int longestGap = 0;
        for (size_t i = 0; i < samples.size(); ++i) {
            const Sample& s = samples[i];
            if (i > 0) {
                const Sample& p = samples[i - 1];
                const int months = (s.year - p.year) * 12 + s.month - p.month;
                EXPECT_GT(months, 0) << "ascending dates";
                longestGap = std::max(longestGap, months);
            }
            const double cations = meq(s, "Ca", 20.04) + meq(s, "Mg", 12.153) + meq(s, "Na", 22.99) +
                                   meq(s, "K", 39.098);
            const double anions = meq(s, "HCO3", 61.017) + meq(s, "SO4", 48.03) + meq(s, "Cl", 35.453) +
                                  meq(s, "NO3", 62.005);
            if (s.value.count("K")) {
                EXPECT_LT(std::fabs(cations - anions) / (cations + anions), 0.03)
                    << s.year << "/" << s.month << " within a few percent";
            }
        }
        const bool gap = std::string(well) == "W-03";
        EXPECT_EQ(samples.size(), gap ? 38u : 44u);
        EXPECT_EQ(longestGap > 12, gap) << "the gap of over a year";
    }
    for (const char* farm : {"W-05", "W-10"})
        EXPECT_GT(mean(series[farm], "NO3", 1998, 1998), 2.5 * mean(series[farm], "NO3", 1988, 1988)) << farm;
    EXPECT_LT(mean(series["W-01"], "NO3", 1998, 1998), 1.5 * mean(series["W-01"], "NO3", 1988, 1988));
    for (const char* river : {"W-07", "W-08"})
        EXPECT_GT(mean(series[river], "Cl", 1988, 1998), 2 * mean(series["W-01"], "Cl", 1988, 1998)) << river;
}
