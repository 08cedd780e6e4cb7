// The grid model in memory: the parabola blend between the nodes, beyond the
// grid and on grids of fewer than 4 nodes, the profile along a section line
// with and without area set, and the unit factors.
#include "sections/gdm.h"

#include "objbase/dbase.h"
#include "objbase/unitsys.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <random>

namespace {

// A grid of nx × ny nodes from (x0, y0) at spacing d, value f(i, j).
std::unique_ptr<GDM> grid(int nx, int ny, double x0, double y0, double d,
                          const std::function<double(double, double)>& f) {
    auto m = std::make_unique<GDM>(x0, y0, nx, ny, d, d);
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i)
            m->setValue(i, j, static_cast<float>(f(i, j)));
    return m;
}

// A square ring, clockwise with y up (an area).
void addSquare(Area& a, float x0, float y0, float x1, float y1) {
    a.newString();
    const float xs[] = {x0, x0, x1, x1, x0}, ys[] = {y0, y1, y1, y0, y0};
    a.addPoint(xs, ys, 5);
    a.endString();
}

} // namespace

TEST(GDM, ANewModelIsEmptyAndAGeometryGetsZeroValues) {
    GDM empty;
    EXPECT_EQ(empty.nx, 0);
    EXPECT_EQ(empty.ny, 0);
    EXPECT_EQ(empty.valuesAllocated, 0);
    EXPECT_EQ(empty.values(), nullptr);
    EXPECT_STREQ(empty.xUnit, "m");
    EXPECT_STREQ(empty.yUnit, "m");
    EXPECT_STREQ(empty.valueUnit, "");
    EXPECT_EQ(empty.valueFactor, 1.0);

    GDM m(1250.3, 960.7, 5, 4, 50, 25);
    EXPECT_EQ(m.x0, 1250.3f);
    EXPECT_EQ(m.dy, 25.0f);
    EXPECT_EQ(m.valuesAllocated, 1);
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(m.value(i, j), 0.0f);
    m.setValue(4, 3, 7.5f);
    m.setValue(5, 0, 9.0f); // outside: nothing
    EXPECT_EQ(m.value(4, 3), 7.5f);
    EXPECT_EQ(m.values()[3 * 5 + 4], 7.5f) << "x runs fastest";
    EXPECT_EQ(m.value(5, 0), 0.0f);

    GDM none(0, 0, 0, 3, 1, 1);
    EXPECT_EQ(none.valuesAllocated, 0);
}

TEST(GDM, ALinearGridIsReproducedEverywhereInside) {
    auto m = grid(12, 9, 100, 200, 50, [](double i, double) { return 2 * (100 + 50 * i); });
    std::mt19937 gen(7);
    std::uniform_real_distribution<double> ux(100, 650), uy(200, 600);
    for (int k = 0; k < 500; ++k) {
        const double x = ux(gen), y = uy(gen);
        EXPECT_NEAR(m->valueAt(x, y), 2 * x, 2 * x * 1e-6) << x << " " << y;
    }
}

TEST(GDM, NodesAreHitExactlyAndBetweenThemBothParabolasBlend) {
    std::mt19937 gen(11);
    std::uniform_real_distribution<double> v(-50, 50);
    std::vector<double> values(7 * 6);
    for (double& d : values)
        d = v(gen);
    auto m =
        grid(7, 6, 1000, 2000, 25, [&](double i, double j) { return values[size_t(j * 7 + i)]; });
    for (int j = 1; j <= 6 - 3; ++j)
        for (int i = 1; i <= 7 - 3; ++i)
            EXPECT_EQ(m->valueAt(1000 + 25 * i, 2000 + 25 * j), m->value(i, j)) << i << " " << j;

    // Columns 0 to 3 hold i³: at u = 1.25 the parabola through columns 0-2
    // gives 2.1875, the one through columns 1-3 gives 1.625; a quarter of
    // the way they blend to 2.046875.
    auto cubic = grid(6, 5, 0, 0, 1, [](double i, double) { return i * i * i; });
    EXPECT_FLOAT_EQ(cubic->valueAt(1.25, 2), 2.046875f);
    EXPECT_FLOAT_EQ(cubic->valueAt(1.5, 2), 3.375f);
}

TEST(GDM, BeyondTheGridTheParabolaInsideIsExtrapolated) {
    // i² in the first three columns, anything beyond: left of the grid only
    // columns 0 to 2 count.
    auto m = grid(6, 5, 0, 0, 10, [](double i, double) { return i < 3 ? i * i : 1000 + i; });
    EXPECT_FLOAT_EQ(m->valueAt(-5, 20), 0.25f);
    EXPECT_FLOAT_EQ(m->valueAt(-20, 20), 4.0f);
    EXPECT_FLOAT_EQ(m->valueAt(0, 20), 0.0f);
    // Within the first spacing too.
    EXPECT_FLOAT_EQ(m->valueAt(5, 20), 0.25f);
}

TEST(GDM, BiquadraticSurfacesAreReproducedOnAndOffEveryGrid) {
    // Both parabolas of a quadratic are the quadratic: whatever neighbourhood
    // a point picks, the blend gives the surface, also far outside. Grids of
    // exactly 4 × 4 nodes use the same 16 for every point.
    auto f = [](double u, double v) { return 0.5 * u * u - 2 * v * v + u * v + 3 * u - v + 4; };
    struct Case {
        int nx, ny;
    };
    for (Case c : {Case{4, 4}, Case{7, 5}, Case{4, 9}}) {
        SCOPED_TRACE(std::to_string(c.nx) + " x " + std::to_string(c.ny));
        auto m = grid(c.nx, c.ny, 0, 0, 1, f);
        for (double u = -2; u <= c.nx + 1; u += 0.37)
            for (double v = -2; v <= c.ny + 1; v += 0.41)
                EXPECT_NEAR(m->valueAt(u, v), f(u, v), 1e-3 * (1 + std::abs(f(u, v))))
                    << u << " " << v;
        for (int j = 0; j < c.ny; ++j)
            for (int i = 0; i < c.nx; ++i)
                EXPECT_FLOAT_EQ(m->valueAt(i, j), m->value(i, j));
    }
}

TEST(GDM, GridsOfFewerThanFourNodesKeepToTheNodesThereAre) {
    // 2 × 3, 1 × 1 and 3 × 2: every node is hit, a constant grid is constant
    // everywhere, and nothing beyond the grid is read (the sanitizer build
    // checks the last).
    struct Case {
        int nx, ny;
    };
    for (Case c : {Case{2, 3}, Case{1, 1}, Case{3, 2}, Case{1, 5}}) {
        SCOPED_TRACE(std::to_string(c.nx) + " x " + std::to_string(c.ny));
        auto m = grid(c.nx, c.ny, 10, 20, 5, [](double i, double j) { return 1 + i + 3 * j; });
        for (int j = 0; j < c.ny; ++j)
            for (int i = 0; i < c.nx; ++i)
                EXPECT_FLOAT_EQ(m->valueAt(10 + 5 * i, 20 + 5 * j),
                                static_cast<float>(1 + i + 3 * j));
        for (double x = -20; x <= 50; x += 3.3)
            for (double y = -10; y <= 60; y += 4.1)
                EXPECT_TRUE(std::isfinite(m->valueAt(x, y)));
        auto flat = grid(c.nx, c.ny, 10, 20, 5, [](double, double) { return 42.5; });
        EXPECT_FLOAT_EQ(flat->valueAt(-100, 7), 42.5f);
        EXPECT_FLOAT_EQ(flat->valueAt(13.3, 27.1), 42.5f);
    }
}

TEST(GDM, AModelWithoutValuesSamplesAsZeroAndHasNoProfile) {
    GDM empty;
    EXPECT_EQ(empty.valueAt(5, 5), 0.0f);
    EXPECT_EQ(empty.profile(0, 0, 10, 10, 200), nullptr);

    auto m = grid(5, 5, 0, 0, 1, [](double i, double) { return i; });
    EXPECT_EQ(m->profile(0, 0, 4, 4, 1), nullptr);
    EXPECT_EQ(m->profile(0, 0, 4, 4, 0), nullptr);
    EXPECT_EQ(m->profile(0, 0, 4, 4, -5), nullptr);
    // Points that are no number give no number, not a read outside.
    EXPECT_TRUE(std::isnan(m->valueAt(NAN, 1)));
    m->valueAt(1e30, -1e30);
    m->valueAt(INFINITY, 2);
}

TEST(GDM, AProfileInsideTheGridIsOneStringFromZeroToTheLength) {
    auto m = grid(21, 11, 0, 0, 10, [](double i, double) { return 2 * 10 * i; });
    std::unique_ptr<LinStr> p = m->profile(20, 10, 180, 90, 200);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->stringCount(), 1);
    ASSERT_EQ(p->pointCount(0), 200);
    EXPECT_EQ(p->xAt(0, 0), 0.0f);
    EXPECT_NEAR(p->xAt(0, 199), std::hypot(160.0, 80.0), 1e-3);
    for (int k = 0; k < 200; ++k) {
        const double x = 20 + 160.0 * k / 199;
        EXPECT_NEAR(p->yAt(0, k), 2 * x, 1e-2) << k;
    }
}

TEST(GDM, WithAnAreaSetOnlyThePartsInsideTheWindowAndTheAreasRemain) {
    // A grid over 0..100 × 0..100; a line from x = -50 to 150 at y = 50.
    auto m = grid(11, 11, 0, 0, 10, [](double i, double j) { return 10 * i + j; });
    const float tolerance = (10 + 10) / 16.0f;

    struct Case {
        const char* what;
        std::vector<std::array<float, 4>> squares;
        std::vector<std::pair<float, float>> pieces; // distances
    };
    const Case cases[] = {
        {"an area beyond the grid: the window cuts", {{-100, -100, 200, 200}}, {{50, 150}}},
        {"two areas: two strings",
         {{-100, -100, 40, 200}, {60, -100, 200, 200}},
         {{50, 90}, {110, 150}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m->area = std::make_unique<Area>();
        for (auto s : c.squares)
            addSquare(*m->area, s[0], s[1], s[2], s[3]);
        std::unique_ptr<LinStr> p = m->profile(-50, 50, 150, 50, 201);
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(p->stringCount(), static_cast<int>(c.pieces.size()));
        for (int s = 0; s < p->stringCount(); ++s) {
            const int n = p->pointCount(s);
            ASSERT_GE(n, 2);
            EXPECT_NEAR(p->xAt(s, 0), c.pieces[size_t(s)].first, tolerance);
            EXPECT_NEAR(p->xAt(s, n - 1), c.pieces[size_t(s)].second, tolerance);
            for (int k = 0; k < n; ++k)
                EXPECT_NEAR(p->yAt(s, k), p->xAt(s, k) - 50 + 5, 1e-2);
        }
    }
    // Without an area set the line is not cut: extrapolated at both ends.
    m->area.reset();
    std::unique_ptr<LinStr> whole = m->profile(-50, 50, 150, 50, 201);
    ASSERT_EQ(whole->stringCount(), 1);
    EXPECT_EQ(whole->pointCount(0), 201);
    EXPECT_NEAR(whole->yAt(0, 0), -50 + 5, 1e-2);
}

TEST(GDM, AProfileWhoseEndPointsCoincideIsOnePoint) {
    auto m = grid(6, 6, 0, 0, 10, [](double i, double j) { return i * j; });
    for (int n : {2, 3, 200}) {
        std::unique_ptr<LinStr> p = m->profile(23, 37, 23, 37, n);
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(p->stringCount(), 1);
        ASSERT_EQ(p->pointCount(0), 1) << n;
        EXPECT_EQ(p->xAt(0, 0), 0.0f);
        EXPECT_EQ(p->yAt(0, 0), m->valueAt(23, 37));
    }
}

TEST(GDM, UnitFactorsComeFromTheUnitTable) {
    UnitSys units(false);
    units.addUnit("Length", "m", 1.0);
    units.addUnit("Length", "ft", 0.3048);
    UnitSys* previous = currentUnits;
    currentUnits = &units;
    GDM m;
    m.setUnits("ft", nullptr, "");
    EXPECT_STREQ(m.xUnit, "ft");
    EXPECT_DOUBLE_EQ(m.xFactor, 0.3048);
    EXPECT_STREQ(m.yUnit, "m") << "not given: kept";
    EXPECT_STREQ(m.valueUnit, "");
    EXPECT_EQ(m.valueFactor, 1.0) << "an empty name";
    m.setUnits(nullptr, "furlong", "a name of more than twenty characters");
    EXPECT_EQ(m.yFactor, 0.0) << "an unknown unit";
    EXPECT_STREQ(m.valueUnit, "a name of more than ");
    m.setUnits(m.xUnit, nullptr, nullptr);
    EXPECT_STREQ(m.xUnit, "ft") << "its own field";

    currentUnits = nullptr;
    m.setUnits("furlong", nullptr, nullptr);
    EXPECT_EQ(m.xFactor, 1.0) << "no unit table";
    currentUnits = previous;
}
