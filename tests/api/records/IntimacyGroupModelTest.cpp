/*
 * Tests IntimacyGroupModel against a virtual clock started at kStart, with a device time zone set
 * in Settings. It covers decoding, which rows have a reward to claim, the heading count, page
 * order, and the countdown to prerogativeTime. The expected values show that prerogativeTime is
 * read as device-local time.
 */
#include "api/records/IntimacyGroupModel.h"
#include "api/records/IntimacyModel.h"
#include "api/records/RecordMapper.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/persistence/Settings.h"
#include "tests/api/records/RecordFixtures.h"

#include <gtest/gtest.h>

namespace {

// 16:00 in the device zone below.
const QDateTime kStart(QDate(2024, 3, 1), QTime(8, 0), Qt::UTC);

// Each test gets a fresh VirtualTime at kStart and the device zone, so every countdown starts from
// a known now.
class IntimacyGroupModelTest : public ::testing::Test {
protected:
    IntimacyGroupModelTest() : time_(kStart) { Settings::set("device.timeZone", "Asia/Shanghai"); }
    // Clears the zone again so other tests start from the default settings.
    ~IntimacyGroupModelTest() override { Settings::reset(); }

    // Builds a group through decoding with only prerogativeTime set.
    static std::shared_ptr<IntimacyGroupModel> groupEndingAt(const char* prerogativeTime) {
        QJsonObject object;
        object.insert("prerogativeTime", QString::fromLatin1(prerogativeTime));
        return RecordMapper::decode<IntimacyGroupModel>(object);
    }

    // A row with a total score and the claimed flags for levels 1 to 4, in that order.
    static std::shared_ptr<IntimacyModel> row(qint64 score, std::array<bool, 4> claimed) {
        auto r = std::make_shared<IntimacyModel>();
        r->totalScore = score;
        r->level_1 = claimed[0];
        r->level_2 = claimed[1];
        r->level_3 = claimed[2];
        r->level_4 = claimed[3];
        return r;
    }

private:
    VirtualTime time_;
};

}  // namespace

TEST_F(IntimacyGroupModelTest, DecodesFixture) {
    auto group = RecordMapper::decode<IntimacyGroupModel>(fixtureJson("api/intimacy_group.json"));
    EXPECT_EQ(group->typeId, "t7");
    EXPECT_EQ(group->typeName, "动漫");
    EXPECT_EQ(group->failureTime, "2024-03-02 09:30:00");
    EXPECT_EQ(group->prerogativeTime(), "2024-03-01 17:30:00");
    // Local 17:30 in the device zone is 09:30 UTC, which is 90 minutes after the start.
    EXPECT_EQ(group->prerogativeDate(), QDateTime(QDate(2024, 3, 1), QTime(9, 30), Qt::UTC));
    EXPECT_EQ(group->presentDate(), kStart);
    ASSERT_EQ(group->childCount(), 5);
    EXPECT_EQ(group->rotalScores[0]->raiseScore(), 11);
    EXPECT_TRUE(group->rotalScores[0]->flag);
    // Two of the five fixture rows have a reward left to claim.
    EXPECT_EQ(group->collectionCount(), 2);
    EXPECT_EQ(group->countDownTimeString(), "01:30:00");
}

TEST_F(IntimacyGroupModelTest, RowsWithARewardToClaim) {
    struct Case {
        qint64 score;
        std::array<bool, 4> claimed;
        bool counted;
    };
    // A row counts when it has reached a level it has not claimed. 20 reaches level 1 and 19 does
    // not; 250 reaches level 2 but not level 3; 1000 reaches level 4 and 999 does not; a negative
    // score reaches none.
    const Case cases[] = {
        {19, {false, false, false, false}, false}, {20, {false, false, false, false}, true},
        {20, {true, false, false, false}, false},  {250, {true, true, false, false}, false},
        {250, {true, false, false, false}, true},  {999, {true, true, true, false}, false},
        {1000, {true, true, true, false}, true},   {5000, {true, true, true, true}, false},
        {-5, {false, false, false, false}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        IntimacyGroupModel group;
        group.rotalScores = {row(c.score, c.claimed)};
        EXPECT_EQ(group.collectionCount(), c.counted ? 1 : 0);
    }
    IntimacyGroupModel twice;
    // The null row adds nothing.
    twice.rotalScores = {row(250, {false, false, false, false}), nullptr};  // one row counts once
    EXPECT_EQ(twice.collectionCount(), 1);
}

TEST_F(IntimacyGroupModelTest, HeadingCount) {
    IntimacyGroupModel group;
    for (int i = 0; i < 5; ++i) group.rotalScores.append(row(10, {}));
    auto none = group.countAttributeString();
    EXPECT_EQ(none.text, "5");
    EXPECT_EQ(none.accentLength, 0);
    group.rotalScores[0]->totalScore = 20;
    group.rotalScores[3]->totalScore = 1200;
    // With rows at 20 and 1200 claimable, the text becomes claimable over total and the accent
    // covers the one-character count 2.
    auto some = group.countAttributeString();
    EXPECT_EQ(some.text, "2/5");
    EXPECT_EQ(some.accentLength, 1);
    EXPECT_EQ(IntimacyGroupModel().countAttributeString().text, "0");
}

TEST_F(IntimacyGroupModelTest, PageOrder) {
    IntimacyGroupModel claimable, many, few;
    claimable.rotalScores = {row(20, {})};
    many.rotalScores = {row(0, {}), row(0, {}), row(0, {})};
    few.rotalScores = {row(0, {})};
    // Groups with a claimable row come first; otherwise the group with more rows comes first.
    EXPECT_TRUE(IntimacyGroupModel::pageOrder(claimable, many));
    EXPECT_TRUE(IntimacyGroupModel::pageOrder(many, few));
    EXPECT_FALSE(IntimacyGroupModel::pageOrder(few, many));
}

TEST_F(IntimacyGroupModelTest, CountsDownOnTheClock) {
    auto group = groupEndingAt("2024-03-01 17:30:00");  // 90 minutes away
    EXPECT_EQ(group->countDownTimeString(), "01:30:00");
    // The remaining 5399.5 seconds show as 01:29:59, so fractions of a second are dropped; after
    // 61 seconds in all, 5339 seconds show as 01:28:59.
    VirtualTime::advance(0.5);
    EXPECT_EQ(group->countDownTimeString(), "01:29:59");
    VirtualTime::advance(60.5);
    EXPECT_EQ(group->countDownTimeString(), "01:28:59");
    // This brings the remainder to exactly zero; past the end it stays at zero instead of going
    // negative.
    VirtualTime::advance(89 * 60 - 1);
    EXPECT_EQ(group->countDownTimeString(), "00:00:00");
    VirtualTime::advance(1);
    EXPECT_EQ(group->countDownTimeString(), "00:00:00");
    VirtualTime::advance(3600);
    EXPECT_EQ(group->countDownTimeString(), "00:00:00");
}

TEST_F(IntimacyGroupModelTest, CountdownTexts) {
    struct Case {
        const char* end;
        const char* text;
    };
    const Case cases[] = {
        {"2024-03-01 16:00:05", "00:00:05"},
        {"2024-03-02 17:00:00", "01:00:00"},  // 25 hours: hours of the day
        {"2024-03-02 15:59:59", "23:59:59"},
        {"2024-03-01 15:00:00", "00:00:00"},  // already over
        {"2024-03-01T17:30:00", "00:00:00"},  // unparsable
        {"", "00:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.end);
        auto group = groupEndingAt(c.end);
        EXPECT_EQ(group->countDownTimeString(), QString::fromLatin1(c.text));
    }
    // An unparsable end gives an invalid date, and a group with no end counts down from zero.
    EXPECT_FALSE(groupEndingAt("tomorrow")->prerogativeDate().isValid());
    EXPECT_EQ(IntimacyGroupModel().countDownTimeString(), "00:00:00");
}

TEST_F(IntimacyGroupModelTest, CountdownIsTheTimeLeftWhenTheEndIsSetLate) {
    IntimacyGroupModel group;
    // Ten minutes pass before the end is set. The countdown is measured from the current clock and
    // shows the 80 minutes left.
    VirtualTime::advance(600);
    group.setPrerogativeTime("2024-03-01 17:30:00");
    EXPECT_EQ(group.countDownTimeString(), "01:20:00");
}
