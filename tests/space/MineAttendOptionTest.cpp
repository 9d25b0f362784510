// The participation filter store: defaults, the derived all-time reading,
// the readers' titles and request dates, and entries that never expire.
#include "space/MineAttendOption.h"

#include "api/records/UserModel.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/persistence/KeyValueCache.h"
#include "shell/stores/UserAccountTool.h"
#include "tests/support/TestSandbox.h"

#include <gtest/gtest.h>
#include <QtCore/QTimeZone>

namespace {

using Group = MineAttendOption::Group;
// The three option groups, each with its own time entries.
const Group kAttendGroups[] = {Group::answerMe, Group::mineQuestion, Group::mineAnswer};

QDateTime attendDay(int year, int month, int day) {
    return QDateTime(QDate(year, month, day), QTime(0, 0));
}

// A null date stands for a date never written; it reads back as empty, not as a default.
struct StoredChoice {
    bool all, seven, custom;
    std::optional<QDateTime> begin, end;
};

// Writes all five entries of one group in a fixed order, so each case fully defines what is
// stored.
void storeAttendChoice(Group group, const StoredChoice& c) {
    MineAttendOption::setTimeAllChecked(group, c.all);
    MineAttendOption::setTimeSevenChecked(group, c.seven);
    MineAttendOption::setCustomTimeChecked(group, c.custom);
    MineAttendOption::setTimeBeginDate(group, c.begin);
    MineAttendOption::setTimeEndDate(group, c.end);
}

TEST(MineAttendOptionTest, NothingStoredReadsAllTimeEverywhere) {
    // Each test gets a fresh sandbox and virtual clock, so nothing stored elsewhere is read.
    TestSandbox sandbox;
    VirtualTime time;
    EXPECT_FALSE(MineAttendOption::answerMeQuestionChecked());
    EXPECT_FALSE(MineAttendOption::answerMeAnswerChecked());
    for (Group g : kAttendGroups) {
        // With nothing written, the all-time reading is still true. The dates read as empty, and
        // the filter has the all-time title and null request dates.
        EXPECT_TRUE(MineAttendOption::timeAllChecked(g));
        EXPECT_FALSE(MineAttendOption::timeSevenChecked(g));
        EXPECT_FALSE(MineAttendOption::customTimeChecked(g));
        EXPECT_FALSE(MineAttendOption::timeBeginDate(g));
        EXPECT_FALSE(MineAttendOption::timeEndDate(g));
        const auto filter = MineAttendOption::timeFilter(g);
        EXPECT_EQ(filter.title, QStringLiteral("全部"));
        EXPECT_TRUE(filter.startTime.isNull());
        EXPECT_TRUE(filter.terminalTime.isNull());
    }
    // The named getters read the same entries.
    EXPECT_TRUE(MineAttendOption::answerMeTimeAllChecked());
    EXPECT_TRUE(MineAttendOption::mineQuestionTimeAllChecked());
    EXPECT_TRUE(MineAttendOption::mineAnswerTimeAllChecked());
}

TEST(MineAttendOptionTest, StoredChoicesGiveTitlesAndRequestDates) {
    struct Case {
        const char* name;
        StoredChoice stored;
        bool allReads;
        QString title, start, end;
    };
    // The cases show that a custom range wins the title over all time and over seven days, and is
    // taken as stored. A reversed range is not swapped, and a range crossing a year drops the year
    // only from the title.
    const Case cases[] = {
        {"seven days", {false, true, false, {}, {}}, false, "近7日", {}, {}},
        {"custom with all time on",
         {true, false, true, attendDay(2024, 3, 1), attendDay(2024, 3, 15)},
         true,
         "03.01 ~ 03.15",
         "2024-03-01",
         "2024-03-15"},
        {"reversed range",
         {false, true, true, attendDay(2024, 5, 20), attendDay(2024, 5, 2)},
         false,
         "05.20 ~ 05.02",
         "2024-05-20",
         "2024-05-02"},
        {"custom without all time",
         {false, false, true, attendDay(2023, 12, 30), attendDay(2024, 1, 2)},
         false,
         "12.30 ~ 01.02",
         "2023-12-30",
         "2024-01-02"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new sandbox per case, so one case's entries cannot carry into the next.
        TestSandbox sandbox;
        VirtualTime time;
        storeAttendChoice(Group::mineAnswer, c.stored);
        // The all-time reading is true only when all time was written as true here; seven days or
        // custom without it read false.
        EXPECT_EQ(MineAttendOption::mineAnswerTimeAllChecked(), c.allReads);
        EXPECT_EQ(MineAttendOption::mineAnswerTimeBeginDate(), c.stored.begin);
        EXPECT_EQ(MineAttendOption::mineAnswerTimeEndDate(), c.stored.end);
        const auto filter = MineAttendOption::timeFilter(Group::mineAnswer);
        EXPECT_EQ(filter.title, c.title);
        EXPECT_EQ(filter.startTime, c.start);
        EXPECT_EQ(filter.terminalTime, c.end);
        // The other groups are untouched.
        EXPECT_EQ(MineAttendOption::timeFilter(Group::mineQuestion).title, QStringLiteral("全部"));
        EXPECT_EQ(MineAttendOption::timeFilter(Group::answerMe).title, QStringLiteral("全部"));
    }
}

TEST(MineAttendOptionTest, ValuesLastForYearsAcrossReopeningAccountsAndLogout) {
    TestSandbox sandbox;
    VirtualTime time;
    auto alice = std::make_shared<UserModel>();
    alice->userid = QStringLiteral("alice");
    UserAccountTool::saveUserAccount(alice);
    MineAttendOption::setAnswerMeQuestionChecked(true);
    MineAttendOption::setAnswerMeAnswerChecked(false);
    // The end date of this group is never written, to check that it stays empty after reopening.
    storeAttendChoice(Group::answerMe, {false, true, false, attendDay(2024, 3, 1), std::nullopt});
    storeAttendChoice(Group::mineQuestion,
                      {true, false, true, attendDay(2024, 3, 1), attendDay(2024, 3, 15)});

    auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_TRUE(MineAttendOption::answerMeQuestionChecked());
        EXPECT_FALSE(MineAttendOption::answerMeAnswerChecked());
        EXPECT_TRUE(MineAttendOption::answerMeTimeSevenChecked());
        EXPECT_EQ(MineAttendOption::answerMeTimeBeginDate(), attendDay(2024, 3, 1));
        EXPECT_FALSE(MineAttendOption::answerMeTimeEndDate());  // none written stays none
        EXPECT_EQ(MineAttendOption::timeFilter(Group::mineQuestion).title, QStringLiteral("03.01 ~ 03.15"));
    };
    check("just written");
    // Another cache object over the same folder reads the files back.
    KeyValueCache reopened(KeyValueCache::shared()->folder());
    EXPECT_TRUE(reopened.get(QStringLiteral("KAnswerMeQuestionChecked")).toBool());
    // The stored end date reads back as the same value that was written.
    EXPECT_EQ(reopened.get(QStringLiteral("KMineQuestionTimeEndDate")).toDate(), attendDay(2024, 3, 15));

    // About ten years of virtual time pass (3660 days); the entries are still read back unchanged.
    VirtualTime::advance(10 * 366 * 86400.0);
    check("ten years on");
    auto bob = std::make_shared<UserModel>();
    bob->userid = QStringLiteral("bob");
    // Switching to another account does not change the entries, and neither does logging out, so
    // they are not kept per account.
    UserAccountTool::saveUserAccount(bob);
    check("another account");
    UserAccountTool::clearAccount();
    check("after logout");
}

}  // namespace
