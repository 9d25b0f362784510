#include "platform/foundation/VirtualTime.h"
#include "platform/ui/UICountingLabel.h"

#include <gtest/gtest.h>

TEST(UICountingLabel, CountsLinearlyAndEndsOnTheRoundedValue) {
    VirtualTime time;
    auto label = UICountingLabel::create();
    EXPECT_EQ(label->text(), "0");
    label->setFormat("%.f");
    auto owner = std::make_shared<int>(0);
    int done = 0;
    label->setCompletionBlock(owner, [&] { ++done; });
    label->countFromZeroTo("100.6");
    VirtualTime::advance(1.0);
    EXPECT_EQ(label->text(), "50");
    EXPECT_EQ(done, 0);
    VirtualTime::advance(1.0);
    EXPECT_EQ(label->text(), "101");
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(label->isCounting());
}

TEST(UICountingLabel, EdgeCases) {
    VirtualTime time;
    auto label = UICountingLabel::create();
    label->setFormatBlock([](double v) { return QString::number(v, 'f', 0); });
    label->countFromZeroTo("abc");  // not a number: counts to 0
    VirtualTime::advance(2);
    EXPECT_EQ(label->text(), "0");

    // A format that would read more than one argument is refused.
    auto plain = UICountingLabel::create();
    plain->setFormat("%d");
    plain->setFormat("%s %s");
    EXPECT_EQ(plain->format(), "%d");

    // The completion holds its owner weakly.
    auto owner = std::make_shared<int>(0);
    int done = 0;
    plain->setCompletionBlock(owner, [&] { ++done; });
    plain->countFrom(0, 10, 1);
    owner.reset();
    VirtualTime::advance(1);
    EXPECT_EQ(plain->text(), "10");
    EXPECT_EQ(done, 0);

    // A label that goes away mid-count stops its frames.
    std::weak_ptr<UICountingLabel> gone = plain;
    plain->countFrom(0, 10, 1);
    plain.reset();
    EXPECT_TRUE(gone.expired());
    VirtualTime::advance(1);
}
