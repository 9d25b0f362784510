/*
 * Checks HonorModel decoding and its per-task states. Each state is set by a known mark string and
 * otherwise kept from the previous read. It also checks list ordering, the role page that carries
 * honor, intimacy and impression data, and the small blocks of the honor list.
 */
#include "api/records/HonorModel.h"
#include "api/records/HonorNumberModel.h"
#include "api/records/ImpressionModel.h"
#include "api/records/RecordMapper.h"
#include "api/records/RedBagModel.h"
#include "api/records/VirtualRoleInfoModel.h"
#include "api/records/VirtualRoleMoreInfo.h"
#include "tests/api/records/RecordFixtures.h"

#include <gtest/gtest.h>

TEST(HonorModelTest, DecodesFixture) {
    auto honor = RecordMapper::decode<HonorModel>(fixtureJson("api/honor.json"));
    EXPECT_EQ(honor->imitation_number.toInt64(), 12);
    EXPECT_EQ(honor->badge_number.toInt64(), 0);
    EXPECT_FALSE(honor->badge_number.isNull());
    EXPECT_EQ(honor->badge_remanant.toInt64(), 2);
    EXPECT_TRUE(honor->honor_acquire);
    EXPECT_EQ(honor->praise_num, 88);
    EXPECT_EQ(honor->sign_num.toInt64(), 3);
    EXPECT_EQ(honor->starCount.toInt64(), 4);
    EXPECT_EQ(honor->rolename, "路飞");
    EXPECT_EQ(honor->moneyText(), "1.50");
    EXPECT_EQ(honor->attentionState(), HonorModel::kDone);
    EXPECT_EQ(honor->praiseState(), HonorModel::kNotDone);
    EXPECT_EQ(honor->questionState(), HonorModel::kDone);
    EXPECT_EQ(honor->replyOneState(), HonorModel::kNotDone);
    EXPECT_EQ(honor->replyTwoState(), HonorModel::kTwinkle);
    EXPECT_EQ(honor->shareState(), HonorModel::kNotDone);  // "TRUE" is no known mark
}

TEST(HonorModelTest, StarStates) {
    struct Case {
        const char* mark;  // nullptr: absent
        quint64 before;
        quint64 expected;
    };
    // "true" or "1" give 1, "false" or "0" give 0, and "twinkle" gives 2. Any other mark keeps the
    // earlier state, e.g. "TRUE" from 2 stays 2; that includes absent, empty, padded or
    // differently cased marks.
    const Case cases[] = {
        {"true", 0, 1},    {"1", 0, 1},     {"false", 1, 0}, {"0", 2, 0},   {"twinkle", 0, 2},
        {"twinkle", 1, 2}, {"TRUE", 0, 0},  {"TRUE", 2, 2},  {"yes", 1, 1}, {"", 1, 1},
        {" 1", 0, 0},      {nullptr, 0, 0}, {nullptr, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.mark ? c.mark : "(absent)") << " from " << c.before);
        HonorModel honor;
        honor.setShareState(c.before);
        honor.honor_share = c.mark ? QString::fromLatin1(c.mark) : QString();
        EXPECT_EQ(honor.shareState(), c.expected);
    }
}

TEST(HonorModelTest, StateIsRememberedWhenTheMarkGoesAway) {
    HonorModel honor;
    honor.honor_share = "twinkle";
    EXPECT_EQ(honor.shareState(), HonorModel::kTwinkle);
    honor.honor_share = "1";
    EXPECT_EQ(honor.shareState(), HonorModel::kDone);
    // The mark is gone, so the state read last is kept.
    honor.honor_share = QString();
    EXPECT_EQ(honor.shareState(), HonorModel::kDone);
}

TEST(HonorModelTest, EachStateReadsItsOwnMark) {
    HonorModel honor;
    honor.honor_reply_two = "twinkle";
    EXPECT_EQ(honor.replyTwoState(), HonorModel::kTwinkle);
    EXPECT_EQ(honor.shareState(), HonorModel::kNotDone);
    EXPECT_EQ(honor.replyOneState(), HonorModel::kNotDone);
    // A follow flow sets both the state and the mark.
    honor.setAttentionState(HonorModel::kDone);
    EXPECT_EQ(honor.attentionState(), HonorModel::kDone);
    // A known mark overrides the state that was set directly, at the next read.
    honor.honor_attention = "false";
    EXPECT_EQ(honor.attentionState(), HonorModel::kNotDone);
}

TEST(HonorModelTest, HonorListOrder) {
    auto make = [](bool acquired, int stars) {
        HonorModel h;
        h.honor_acquire = acquired;
        h.starCount = Number(stars);
        return h;
    };
    // Acquired honors come first whatever their stars. Among unacquired ones, more stars come
    // first. Equal entries do not order before each other, as a strict ordering needs.
    EXPECT_TRUE(HonorModel::listOrder(make(true, 0), make(false, 5)));
    EXPECT_TRUE(HonorModel::listOrder(make(false, 5), make(false, 2)));
    EXPECT_FALSE(HonorModel::listOrder(make(false, 2), make(false, 2)));
}

TEST(HonorModelTest, RolePageCarriesHonorIntimacyAndImpressions) {
    auto page = RecordMapper::decode<VirtualRoleInfoModel>(fixtureJson("api/role_page.json"));
    EXPECT_EQ(page->id, "r42");
    EXPECT_TRUE(page->sign_state);
    EXPECT_TRUE(page->state);
    EXPECT_EQ(page->introduction, "草帽海贼团船长");
    EXPECT_EQ(page->replyTwoState(), HonorModel::kTwinkle);
    EXPECT_EQ(page->starCount.toInt64(), 2);
    ASSERT_EQ(page->impression_labels.size(), 2);
    EXPECT_TRUE(page->impression_labels[0]->supported);
    EXPECT_EQ(page->impression_labels[1]->supportCount, 3);
    ASSERT_TRUE(page->sc);
    EXPECT_EQ(page->sc->totalScore, 250);
    EXPECT_TRUE(page->sc->level_1);
    EXPECT_TRUE(page->sc->hasRewardToClaim());  // 200 reached, level 2 unclaimed
}

TEST(HonorModelTest, HonorListBlocks) {
    auto counts =
        RecordMapper::decode<HonorNumberModel>(jsonObject(R"({"composeCount":3,"honorCount":"5"})"));
    EXPECT_EQ(counts->composeCount, 3);
    EXPECT_EQ(counts->honorCount, 5);
    auto bag = RecordMapper::decode<RedBagModel>(jsonObject(R"({"exist":1,"sum":20,"webLink":"http://x"})"));
    EXPECT_TRUE(bag->exist);
    EXPECT_EQ(bag->sum.toInt64(), 20);
    // A missing sum decodes to a null Number rather than zero.
    EXPECT_TRUE(RecordMapper::decode<RedBagModel>(jsonObject("{}"))->sum.isNull());
}
