// The grey box: its alignment, its place below the other controls and the
// sizes its text asks for.
#include "platform/views/port.h"

#include "dataprog/graybox.h"
#include "platform/views/controls.h"
#include "platform/views/view.h"

#include <QFontMetrics>
#include <QLabel>

#include <gtest/gtest.h>

TEST(GrayBox, AlignmentAndPreferredSizes) {
    View parent(nullptr, WindowPlace::pixels(0, 0, 300, 200), WS_OVERLAPPEDWINDOW);
    PushButton button(&parent, 7, "Close", WindowPlace::pixels(2, 2, 60, 20));
    GrayBox box(0.0f, 0.0f, 1.0f, 1.0f, &parent);
    parent.show();
    // The box covers the window behind the button.
    EXPECT_EQ(box.rect(), (WindowRect{0, 0, parent.clientWidth(), parent.clientHeight()}));
    const auto kids = parent.clientWidget()->children();
    EXPECT_EQ(kids.indexOf(box.clientWidget()), 0);

    auto* label = qobject_cast<QLabel*>(box.clientWidget());
    ASSERT_TRUE(label);
    struct Case {
        int kind;
        Qt::Alignment want;
    };
    for (const Case& c : {Case{0, Qt::AlignHCenter}, Case{2, Qt::AlignRight}, Case{1, Qt::AlignLeft},
                          Case{5, Qt::AlignLeft}}) {
        box.setAlignment(c.kind);
        EXPECT_EQ(box.alignment(), c.kind);
        EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, c.want) << c.kind;
    }

    QFontMetrics m(label->font());
    box.setText("Depth");
    EXPECT_EQ(box.preferredSize(), (Size{m.averageCharWidth() * 7, m.height() * 3 / 2}));
    EXPECT_EQ(box.preferredSize(4, 3), (Size{m.averageCharWidth() * 4, m.height() * 3}));

    GrayBox pixels(10, 20, 30, 40, &parent);
    EXPECT_EQ(pixels.rect(), (WindowRect{10, 20, 30, 40}));
    EXPECT_FALSE(pixels.placement().fractional);
}
