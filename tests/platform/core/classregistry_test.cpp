#include "platform/core/classregistry.h"

#include <gtest/gtest.h>

namespace {
struct Shape { virtual ~Shape() = default; int sides = 0; };
struct Square : Shape { Square() { sides = 4; } };
} // namespace

VEK_REGISTER_ABSTRACT_CLASS(Shape, Object);
VEK_REGISTER_CLASS(Square, Shape);

TEST(ClassRegistry, FindsCreatesAndWalksBases) {
    const ClassInfo* sq = ClassRegistry::instance().find("Square");
    ASSERT_NE(sq, nullptr);
    EXPECT_EQ(sq->base, "Shape");
    EXPECT_EQ(sq->size, sizeof(Square));
    auto* s = static_cast<Square*>(ClassRegistry::instance().create("Square"));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->sides, 4);
    delete s;
    EXPECT_EQ(ClassRegistry::instance().create("Shape"), nullptr);
    EXPECT_EQ(ClassRegistry::instance().create("Circle"), nullptr);
    EXPECT_TRUE(ClassRegistry::instance().isKindOf("Square", "Shape"));
    EXPECT_TRUE(ClassRegistry::instance().isKindOf("Square", "Object"));
    EXPECT_FALSE(ClassRegistry::instance().isKindOf("Shape", "Square"));
}
