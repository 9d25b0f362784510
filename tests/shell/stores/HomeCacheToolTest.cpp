/*
 * Exercises HomeCacheTool's static storage helpers against a sandbox and a virtual clock. The
 * helpers keep counters, flags and id lists in UserDefaults, entries that expire in KeyValueCache,
 * and lists archived by KeyedArchiver into files in the sandbox documents folder. Each test gets a
 * fixture that pins the device time zone, holds a TestSandbox and starts virtual time one minute
 * before midnight. The tests call the tool's save and read methods and advance VirtualTime across
 * day or expiry boundaries. They then check both the tool's answers and the raw stored values,
 * reopening files from disk where it matters what was written.
 */
#include "api/records/DynamicModel.h"
#include "api/records/QuestionModel.h"
#include "api/records/RoleModel.h"
#include "api/records/RoleTypeModel.h"
#include "api/records/UserModel.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/persistence/KeyValueCache.h"
#include "platform/persistence/KeyedArchiver.h"
#include "platform/persistence/KeyedUnarchiver.h"
#include "platform/persistence/Sandbox.h"
#include "platform/persistence/Settings.h"
#include "platform/persistence/UserDefaults.h"
#include "platform/ui/UIWindow.h"
#include "shell/stores/HomeCacheTool.h"
#include "shell/stores/XiliCacheModel.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestSandbox.h"

#include <gtest/gtest.h>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTimeZone>
#include <QtGui/QImage>

namespace {

// Zone for every test timestamp. It is the same zone name the fixture writes to device.timeZone,
// so times built here and the tool's calendar-day checks place midnight at the same instant.
const QTimeZone kZone("Asia/Shanghai");

// Only id, name and icon are set. Later tests pass a null or empty userid to check that partners
// without an id are not stored.
std::shared_ptr<UserModel> partner(const QString& userid, const QString& name, const QString& icon) {
    auto user = std::make_shared<UserModel>();
    user->userid = userid;
    user->user_name = name;
    user->icon_url = icon;
    return user;
}

// selected is set to true so round-trip tests can check that the flag survives archiving.
std::shared_ptr<RoleTypeModel> roleType(const QString& id, const QString& name) {
    auto type = std::make_shared<RoleTypeModel>();
    type->setId(id);
    type->setName(name);
    type->selected = true;
    return type;
}

// Ids are collected in list order, so comparing against a QStringList checks order as well as
// membership.
QStringList idsOf(const QList<std::shared_ptr<RoleTypeModel>>& types) {
    QStringList ids;
    for (const auto& t : types) ids.append(t->id());
    return ids;
}

// The type parameter lets a subclass such as DynamicModel go into a QuestionModel list. The
// question text is derived from the id, so each record is distinguishable after a round trip.
template <class T = QuestionModel>
std::shared_ptr<T> questionRecord(const QString& id) {
    auto q = std::make_shared<T>();
    q->id = id;
    q->question = "问题" + id;
    return q;
}

// Overload for question lists, which expose id as a field, whereas RoleTypeModel exposes it
// through id().
QStringList idsOf(const QList<std::shared_ptr<QuestionModel>>& questions) {
    QStringList ids;
    for (const auto& q : questions) ids.append(q->id);
    return ids;
}

// 2024-03-01 23:59:00 on the device's clock.
QDateTime lateEvening() {
    // The day-boundary tests cross midnight by advancing 61 seconds or less from this instant.
    return QDateTime(QDate(2024, 3, 1), QTime(23, 59, 0), kZone);
}

class HomeCacheToolTest : public ::testing::Test {
protected:
    // The tool's calendar-day checks read the device zone from Settings. The destructor resets
    // Settings so the override does not carry into other tests.
    HomeCacheToolTest() { Settings::set("device.timeZone", "Asia/Shanghai"); }
    ~HomeCacheToolTest() override { Settings::reset(); }

    // Tests read raw keys through the shared defaults to check exactly what the tool stored.
    static std::shared_ptr<UserDefaults> defaults() { return UserDefaults::standard(); }
    // Resolves a file name inside the sandbox documents folder, where the archived lists are
    // written.
    static QString document(const QString& name) { return Sandbox::documentPath(name); }

    TestSandbox sandbox;
    // Starts the clock at lateEvening, so Clock::wallNow() begins there, as the saved-date check
    // in EverydayFirstOpenOncePerCalendarDay confirms.
    VirtualTime time{lateEvening()};
};

}  // namespace

TEST_F(HomeCacheToolTest, FreshInstallationFlags) {
    // On a fresh install nothing is stored, so the tool reports a first open with a count of zero.
    EXPECT_TRUE(HomeCacheTool::firstOpen());
    EXPECT_EQ(HomeCacheTool::openCount(), 0);
    HomeCacheTool::saveOneOpenCount();
    EXPECT_FALSE(HomeCacheTool::firstOpen());
    HomeCacheTool::saveOneOpenCount();
    EXPECT_EQ(HomeCacheTool::openCount(), 2);
    // The in-memory defaults hold the new count at once, even though the file has not yet been
    // written.
    EXPECT_EQ(defaults()->integerForKey("OpenCount"), 2);
    // The count reaches the file on the turn after the next frame, or a
    // second later when nothing is drawn.
    const auto onDisk = [] { return UserDefaults(defaults()->filePath()).integerForKey("OpenCount"); };
    EXPECT_EQ(onDisk(), 0);
    // A display pass with no window drawn does not trigger the flush.
    UIWindow::displayPass();
    VirtualTime::runUntilIdle();
    EXPECT_EQ(onDisk(), 0) << "laid out but not yet drawn";
    // Rendering a frame schedules the write, but the write happens only once the loop runs again.
    const auto window = UIWindow::create(CGRect(0, 0, 40, 40));
    window->renderImage(1);
    EXPECT_EQ(onDisk(), 0);
    VirtualTime::runUntilIdle();
    EXPECT_EQ(onDisk(), 2);
    // With nothing drawn afterwards, the third count reaches the file only when one second has
    // passed.
    HomeCacheTool::saveOneOpenCount();
    EXPECT_EQ(onDisk(), 2);
    VirtualTime::advance(1);
    EXPECT_EQ(onDisk(), 3);
    EXPECT_EQ(HomeCacheTool::openCount(), 3);

    // The first call reports false and stores true, so every later call reports true.
    EXPECT_FALSE(HomeCacheTool::expanded());
    EXPECT_TRUE(HomeCacheTool::expanded());
    EXPECT_TRUE(HomeCacheTool::expanded());
    EXPECT_TRUE(defaults()->boolForKey("Expanded"));
}

TEST_F(HomeCacheToolTest, CountersRunTheirCallbacks) {
    QString calls;
    const auto def = [&] { calls += 'd'; };
    const auto max = [&] { calls += 'M'; };

    // Every fifth answer runs the maximum callback and starts over.
    for (int i = 0; i < 11; ++i) HomeCacheTool::addAnswerCountWithDefaultBlock(def, max);
    // Trace: calls 1 to 4 run the default callback. Call 5 reaches five, runs the maximum callback
    // and resets to 0. Calls 6 to 9 run the default again, call 10 runs the maximum, and call 11
    // leaves the count at 1.
    EXPECT_EQ(calls, "ddddMddddMd");
    EXPECT_EQ(HomeCacheTool::answerCount(), 1);
    EXPECT_EQ(defaults()->integerForKey("AnswerCountKey"), 1);

    // A count saved elsewhere is where counting goes on.
    calls.clear();
    // Starting from 4, a single add reaches five, so only the maximum callback runs and the count
    // resets to 0.
    HomeCacheTool::saveAnswerCount(4);
    HomeCacheTool::addAnswerCountWithDefaultBlock(def, max);
    EXPECT_EQ(calls, "M");
    EXPECT_EQ(HomeCacheTool::answerCount(), 0);

    // Every question reaches the maximum at once.
    calls.clear();
    // The question counter's limit is reached on every call, so each call runs the maximum
    // callback and resets the count to 0. The key is still written.
    for (int i = 0; i < 3; ++i) HomeCacheTool::addQuestCountWithDefaultBlock(def, max);
    EXPECT_EQ(calls, "MMM");
    EXPECT_EQ(HomeCacheTool::questionCount(), 0);
    EXPECT_TRUE(defaults()->contains("QuestionCountKey"));

    // Absent callbacks are skipped; the count still moves.
    HomeCacheTool::addAnswerCountWithDefaultBlock({}, {});
    HomeCacheTool::addQuestCountWithDefaultBlock(nullptr, nullptr);
    EXPECT_EQ(HomeCacheTool::answerCount(), 1);

    // A callback sees this call's count already stored.
    qint64 seen = -1;
    // The count goes from 1 to 2 and is stored before the callback runs, so the callback reads 2.
    HomeCacheTool::addAnswerCountWithDefaultBlock([&] { seen = HomeCacheTool::answerCount(); }, max);
    EXPECT_EQ(seen, 2);
}

TEST_F(HomeCacheToolTest, EverydayFirstOpenOncePerCalendarDay) {
    // No date has been saved yet, so the stored date is invalid.
    EXPECT_FALSE(HomeCacheTool::questionSaveDate().isValid());
    // The first call of the day returns true and records the current time as the saved date.
    EXPECT_TRUE(HomeCacheTool::everydayFirstOpen());
    EXPECT_EQ(defaults()->dateForKey("QuestionSaveDateKey"), lateEvening());
    EXPECT_FALSE(HomeCacheTool::everydayFirstOpen());

    VirtualTime::advance(59);  // 23:59:59, still the same day
    EXPECT_FALSE(HomeCacheTool::everydayFirstOpen());

    VirtualTime::advance(2);  // 00:00:01, a new day two seconds later
    EXPECT_TRUE(HomeCacheTool::everydayFirstOpen());
    EXPECT_FALSE(HomeCacheTool::everydayFirstOpen());

    // 86398 seconds after 00:00:01 is 23:59:59 on the same day, so this is still not a first open.
    VirtualTime::advance(86399 - 1);  // 23:59:59 of that day
    EXPECT_FALSE(HomeCacheTool::everydayFirstOpen());
    // One full day later is 23:59:59 on the next calendar day, which counts as a new day.
    VirtualTime::advance(86400);
    EXPECT_TRUE(HomeCacheTool::everydayFirstOpen());

    // Counting is by calendar day, not by 24 hours from the last answer.
    HomeCacheTool::questionDateSave();
    EXPECT_EQ(HomeCacheTool::questionSaveDate(), Clock::wallNow());
    EXPECT_FALSE(HomeCacheTool::everydayFirstOpen());
}

TEST_F(HomeCacheToolTest, IdListsAppendOnceInOrderAndClear) {
    struct List {
        const char* key;
        void (*save)(const QString&);
        QStringList (*read)();
        void (*clear)();
    };
    // Each row pairs a defaults key with its save, read and clear functions. saveShareRoleName is
    // wrapped in a lambda because it returns bool and so does not fit the void function pointer.
    const List lists[] = {
        {"QuestionIdsKey", HomeCacheTool::saveQuestionId, HomeCacheTool::questionIds,
         HomeCacheTool::clearQuestionIds},
        {"AnswerIdsKey", HomeCacheTool::saveAnswerId, HomeCacheTool::answerIds,
         HomeCacheTool::clearAnswerIds},
        {"QuestionIdsForAnonymityKey", HomeCacheTool::saveQuestionIdForAnonymity,
         HomeCacheTool::questionIdsForAnonymity, HomeCacheTool::clearQuestionIdsForAnonymity},
        {"TagTypeIdsKey", HomeCacheTool::saveTagTypeId, HomeCacheTool::tagTypeIds,
         HomeCacheTool::clearTypeIds},
        {"ShareRoleNameKey", [](const QString& v) { HomeCacheTool::saveShareRoleName(v); },
         HomeCacheTool::shareRoleNames, HomeCacheTool::clearShareRoleNames},
    };
    for (const List& list : lists) {
        SCOPED_TRACE(list.key);
        EXPECT_TRUE(list.read().isEmpty());
        list.save("12");
        list.save(QString());  // nothing is ignored
        list.save("3");
        list.save("12");
        list.save("角色");
        // The ids come back in first-seen order, with the repeated "12" and the null string left
        // out.
        EXPECT_EQ(list.read(), (QStringList{"12", "3", "角色"}));
        // The list read from defaults matches the tool's own answer.
        EXPECT_EQ(defaults()->stringListForKey(list.key), list.read());
        // Reopened from disk: nothing lives only in memory.
        EXPECT_EQ(UserDefaults(defaults()->filePath()).stringListForKey(list.key), list.read());

        // Clearing removes the key entirely instead of storing an empty list.
        list.clear();
        EXPECT_TRUE(list.read().isEmpty());
        EXPECT_FALSE(defaults()->contains(list.key));
    }
    // Lists are separate.
    HomeCacheTool::saveQuestionId("q");
    EXPECT_TRUE(HomeCacheTool::answerIds().isEmpty());
}

TEST_F(HomeCacheToolTest, ShareRoleNameTellsWhetherItWasAdded) {
    // The call returns true only when the name is appended. A repeated name or a null string
    // returns false.
    EXPECT_TRUE(HomeCacheTool::saveShareRoleName("路飞"));
    EXPECT_FALSE(HomeCacheTool::saveShareRoleName("路飞"));
    EXPECT_FALSE(HomeCacheTool::saveShareRoleName(QString()));
    EXPECT_EQ(HomeCacheTool::shareRoleNames(), QStringList{"路飞"});
}

TEST_F(HomeCacheToolTest, DeleteTypeIdRemovesTheFirstEqualId) {
    // The list is seeded through defaults with "1" stored twice.
    defaults()->setStringList("TagTypeIdsKey", {"1", "2", "1"});
    // Only the first "1" is removed. Deleting an id that is absent leaves the list as it was.
    HomeCacheTool::deleteTypeId("1");
    EXPECT_EQ(HomeCacheTool::tagTypeIds(), (QStringList{"2", "1"}));
    HomeCacheTool::deleteTypeId("9");
    EXPECT_EQ(HomeCacheTool::tagTypeIds(), (QStringList{"2", "1"}));
}

TEST_F(HomeCacheToolTest, Switches) {
    // Both switches read false until they are set, and each is stored under its own key.
    EXPECT_FALSE(HomeCacheTool::OpenSpareData());
    EXPECT_FALSE(HomeCacheTool::isOpenAuthentic());
    HomeCacheTool::SetSpareDataState(true);
    HomeCacheTool::SaveOpenAuthenticState(true);
    EXPECT_TRUE(defaults()->boolForKey("SpareDataState"));
    EXPECT_TRUE(defaults()->boolForKey("OpenAuthentic"));
    EXPECT_TRUE(HomeCacheTool::OpenSpareData());
    EXPECT_TRUE(HomeCacheTool::isOpenAuthentic());
    HomeCacheTool::SetSpareDataState(false);
    EXPECT_FALSE(HomeCacheTool::OpenSpareData());
}

TEST_F(HomeCacheToolTest, ReadMarksExpireTogetherOneDayAfterTheLastNewMark) {
    // Empty and null ids are not stored, so the cache key is never created.
    HomeCacheTool::setReadWithId("");
    HomeCacheTool::setReadWithId(QString());
    EXPECT_TRUE(KeyValueCache::shared()->get("ReadIdsKey").isNull());

    HomeCacheTool::setReadWithId("q1");
    EXPECT_TRUE(HomeCacheTool::isReadWithId("q1"));
    EXPECT_FALSE(HomeCacheTool::isReadWithId("q2"));

    // Trace: the mark is set at 0 seconds. Re-marking at 86000 does not restart its life. It is
    // still readable at 86399 and gone at 86400.
    VirtualTime::advance(86000);
    HomeCacheTool::setReadWithId("q1");  // already read: the lifetime is not renewed
    VirtualTime::advance(399);
    EXPECT_TRUE(HomeCacheTool::isReadWithId("q1"));
    VirtualTime::advance(1);
    EXPECT_FALSE(HomeCacheTool::isReadWithId("q1"));
    // Once the mark expires, the whole list reads as empty.
    EXPECT_TRUE(HomeCacheTool::readIds().isEmpty());

    HomeCacheTool::setReadWithId("a");
    VirtualTime::advance(80000);
    // Mark "a" is set at 0 and "b" at 80000. Both marks then live until 80000 + 86400, so "a"
    // outlives its own first day.
    HomeCacheTool::setReadWithId("b");  // a new mark renews every mark
    VirtualTime::advance(86399);
    EXPECT_EQ(HomeCacheTool::readIds(), (QStringList{"a", "b"}));
    VirtualTime::advance(1);
    EXPECT_FALSE(HomeCacheTool::isReadWithId("a"));
    EXPECT_FALSE(HomeCacheTool::isReadWithId("b"));
}

TEST_F(HomeCacheToolTest, AnsweredRoleNamesExpireOneDayAfterTheLastNewName) {
    // A null name is never found and never stored.
    EXPECT_FALSE(HomeCacheTool::existWithRoleName(QString()));
    HomeCacheTool::addAnsweredRoleName(QString());
    EXPECT_TRUE(KeyValueCache::shared()->get("anseredKey").isNull());

    HomeCacheTool::addAnsweredRoleName("鸣人");
    VirtualTime::advance(3600);
    // The second name, added an hour after the first, restarts the day for both names in the list.
    HomeCacheTool::addAnsweredRoleName("佐助");
    EXPECT_EQ(KeyValueCache::shared()->get("anseredKey").toStringList(), (QStringList{"鸣人", "佐助"}));
    // Lookup needs an exact match, so a single-character prefix of a stored name is not found. One
    // second past the renewed day, both names are gone.
    VirtualTime::advance(86399);
    EXPECT_TRUE(HomeCacheTool::existWithRoleName("鸣人"));
    EXPECT_FALSE(HomeCacheTool::existWithRoleName("鸣"));
    VirtualTime::advance(1);
    EXPECT_FALSE(HomeCacheTool::existWithRoleName("佐助"));
}

TEST_F(HomeCacheToolTest, ArchivedIdListsAppendOnce) {
    struct List {
        const char* file;
        void (*save)(const QString&);
        QStringList (*read)();
    };
    const List lists[] = {
        {"boring.data", HomeCacheTool::saveBoringWithId, HomeCacheTool::borings},
        {"SupportedImpress.data", HomeCacheTool::saveSupportedImpress, HomeCacheTool::supportedImpresses},
    };
    for (const List& list : lists) {
        SCOPED_TRACE(list.file);
        EXPECT_TRUE(list.read().isEmpty());
        // A null id is skipped without creating the archive file.
        list.save(QString());
        EXPECT_FALSE(QFile::exists(document(list.file)));
        list.save("a1");
        list.save("a2");
        // The repeated id is dropped, leaving insertion order.
        list.save("a1");
        EXPECT_EQ(list.read(), (QStringList{"a1", "a2"}));
        // The file decodes directly to the same string list the tool returns.
        EXPECT_EQ(KeyedUnarchiver::unarchiveObjectWithFile(document(list.file)).toStringList(), list.read());
    }
}

TEST_F(HomeCacheToolTest, PraiseMarksAreNeverUpdated) {
    EXPECT_TRUE(HomeCacheTool::xilis().isEmpty());
    // A null model is ignored.
    HomeCacheTool::saveXili(nullptr);
    HomeCacheTool::saveXili(XiliCacheModel::initWithId("a1", true, 7));
    // A null Number is kept as null through archiving, as checked below.
    HomeCacheTool::saveXili(XiliCacheModel::initWithId("a2", false, Number()));
    HomeCacheTool::saveXili(XiliCacheModel::initWithId("a1", false, 9));  // ignored

    const auto marks = HomeCacheTool::xilis();
    ASSERT_EQ(marks.size(), 2);
    EXPECT_EQ(marks[0]->id, "a1");
    EXPECT_TRUE(marks[0]->xilied);
    EXPECT_EQ(marks[0]->xiliNum, Number(7));
    EXPECT_EQ(marks[1]->id, "a2");
    EXPECT_FALSE(marks[1]->xilied);
    EXPECT_TRUE(marks[1]->xiliNum.isNull());

    // The archive root is an array of encoded objects that carry their class name and fields.
    const ArchiveValue root = KeyedUnarchiver::unarchiveObjectWithFile(document("xili.data"));
    ASSERT_EQ(root.toArray().size(), 2);
    EXPECT_EQ(root.toArray()[0].className(), "XiliCacheModel");
    EXPECT_EQ(root.toArray()[0].fields().value("xiliNum"), ArchiveValue(7));
}

TEST_F(HomeCacheToolTest, CorruptOrTruncatedArchivesReadAsEmptyAndAreReplaced) {
    HomeCacheTool::saveBoringWithId("b1");
    HomeCacheTool::saveSupportedImpress("i1");
    HomeCacheTool::saveXili(XiliCacheModel::initWithId("x1", true, 1));

    struct Case {
        const char* file;
        QByteArray (*damage)(const QByteArray&);
    };
    const Case cases[] = {
        {"boring.data", [](const QByteArray& b) { return b.left(b.size() / 2); }},
        {"SupportedImpress.data", [](const QByteArray&) { return QByteArray(); }},
        {"xili.data", [](const QByteArray& b) { return b.left(b.size() - 3); }},
        {"xili.data", [](const QByteArray&) { return QByteArray("\x00\xff garbage", 10); }},
    };
    // Each case reads the file's current bytes, empties the file and writes back the damaged
    // bytes. Both xili.data cases apply in turn, so the second one works on the result of the
    // first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        QFile f(document(c.file));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        const QByteArray damaged = c.damage(f.readAll());
        f.resize(0);
        f.write(damaged);
        f.close();
    }
    // An unreadable or truncated file reads as an empty list instead of failing.
    EXPECT_TRUE(HomeCacheTool::borings().isEmpty());
    EXPECT_TRUE(HomeCacheTool::supportedImpresses().isEmpty());
    EXPECT_TRUE(HomeCacheTool::xilis().isEmpty());

    // The next mark starts a fresh, readable list.
    HomeCacheTool::saveBoringWithId("b2");
    HomeCacheTool::saveXili(XiliCacheModel::initWithId("x2", false, 2));
    EXPECT_EQ(HomeCacheTool::borings(), QStringList{"b2"});
    ASSERT_EQ(HomeCacheTool::xilis().size(), 1);
    EXPECT_EQ(HomeCacheTool::xilis()[0]->id, "x2");
}

TEST_F(HomeCacheToolTest, AFailedRewriteKeepsThePreviousList) {
    for (const char* id : {"b1", "b2", "b3"}) HomeCacheTool::saveBoringWithId(id);
    HomeCacheTool::saveXili(XiliCacheModel::initWithId("x1", true, 3));
    HomeCacheTool::setReadWithId("r1");
    // The size of the three-id boring file is measured before the limit is applied.
    const qint64 boringSize = QFileInfo(document("boring.data")).size();
    {
        // The disk fills up part way through each rewrite.
        FileSizeLimit full(boringSize / 2);
        ASSERT_TRUE(full.active());
        HomeCacheTool::saveBoringWithId("b4");
        HomeCacheTool::saveXili(XiliCacheModel::initWithId("x2", true, 4));
        HomeCacheTool::setReadWithId("r2");
    }
    // Each failed save leaves the previous contents readable. This holds for the archived lists
    // and for the read marks in KeyValueCache.
    EXPECT_EQ(HomeCacheTool::borings(), (QStringList{"b1", "b2", "b3"}));
    ASSERT_EQ(HomeCacheTool::xilis().size(), 1);
    EXPECT_EQ(HomeCacheTool::xilis()[0]->id, "x1");
    EXPECT_EQ(HomeCacheTool::readIds(), QStringList{"r1"});

    // With room again the same marks go through.
    HomeCacheTool::saveBoringWithId("b4");
    EXPECT_EQ(HomeCacheTool::borings().size(), 4);
}

TEST_F(HomeCacheToolTest, ChatPartnersUpdateInPlaceAndNeverExpire) {
    // An unknown id yields null, and a null model passed to SaveUserInfo is ignored.
    EXPECT_EQ(HomeCacheTool::GetUserInfoWithuserId("u1"), nullptr);
    HomeCacheTool::SaveUserInfo(nullptr);
    HomeCacheTool::SaveUserInfo(partner("u1", "阿狸", "http://img/1.png"));
    HomeCacheTool::SaveUserInfo(partner("u2", "九尾", "http://img/2.png"));

    // A known user keeps its place; name and portrait follow the new model,
    // an absent portrait included.
    HomeCacheTool::SaveUserInfo(partner("u1", "阿狸二号", QString()));
    // The stored list keeps insertion order. The updated u1 stays first, with the new name and a
    // null icon.
    const auto users = HomeCacheTool::UserInfos();
    ASSERT_EQ(users.size(), 2);
    EXPECT_EQ(users[0]->userid, "u1");
    EXPECT_EQ(users[0]->user_name, "阿狸二号");
    EXPECT_TRUE(users[0]->icon_url.isNull());
    EXPECT_EQ(users[1]->userid, "u2");

    // Thirty days later the partner is still found, so these entries have no lifetime.
    VirtualTime::advance(30 * 86400.0);
    auto found = HomeCacheTool::GetUserInfoWithuserId("u2");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->user_name, "九尾");
    EXPECT_EQ(HomeCacheTool::GetUserInfoWithuserId("u3"), nullptr);
    // The raw cache entry holds exactly the two stored partners.
    EXPECT_EQ(KeyValueCache::shared()->get("UserInfoData").toArray().size(), 2);

    // A partner without an id names nobody: not stored, never found, and it
    // does not overwrite another.
    HomeCacheTool::SaveUserInfo(partner(QString(), "无名", QString()));
    HomeCacheTool::SaveUserInfo(partner("", "空名", QString()));
    EXPECT_EQ(HomeCacheTool::UserInfos().size(), 2);
    EXPECT_EQ(HomeCacheTool::GetUserInfoWithuserId(QString()), nullptr);
    EXPECT_EQ(HomeCacheTool::GetUserInfoWithuserId(""), nullptr);
}

TEST_F(HomeCacheToolTest, ChosenListsAreArchivedWhole) {
    struct List {
        const char* file;
        void (*save)(const QList<std::shared_ptr<RoleTypeModel>>&);
        QList<std::shared_ptr<RoleTypeModel>> (*read)();
    };
    const List lists[] = {
        {"CollectionCategoryList.data", HomeCacheTool::saveCategoryList, HomeCacheTool::categoryList},
        {"CollectionEssenceCategoryList.data", HomeCacheTool::saveEssenceCategoryList,
         HomeCacheTool::essenceCategoryList},
    };
    for (const List& list : lists) {
        SCOPED_TRACE(list.file);
        EXPECT_TRUE(list.read().isEmpty());
        // Saving writes the named file. Reading it back keeps order, names and the selected flag.
        list.save({roleType("3", "动漫"), roleType("1", "游戏")});
        EXPECT_TRUE(QFile::exists(document(list.file)));
        const auto back = list.read();
        EXPECT_EQ(idsOf(back), (QStringList{"3", "1"}));
        EXPECT_EQ(back[0]->name(), "动漫");
        EXPECT_TRUE(back[0]->selected);
        // Each save replaces the whole list instead of merging, and an empty list reads back
        // empty.
        list.save({roleType("1", "游戏")});
        EXPECT_EQ(idsOf(list.read()), QStringList{"1"});
        list.save({});
        EXPECT_TRUE(list.read().isEmpty());
    }

    auto role = std::make_shared<RoleModel>();
    role->id = "r1";
    role->setRolename("路飞");
    // Common roles are archived the same way, to their own file.
    HomeCacheTool::saveCommonRoleArray({role});
    ASSERT_EQ(HomeCacheTool::commonRoleArray().size(), 1);
    EXPECT_EQ(HomeCacheTool::commonRoleArray()[0]->rolename(), "路飞");
    EXPECT_TRUE(QFile::exists(document("CommonRoleList.data")));
}

TEST_F(HomeCacheToolTest, TheFullCategoryListNeverExpires) {
    HomeCacheTool::saveAllCategoryList({roleType("1", "游戏"), roleType("2", "小说")});
    // After 400 days the list is still present, so this entry has no lifetime.
    VirtualTime::advance(400 * 86400.0);
    EXPECT_EQ(idsOf(HomeCacheTool::allCategoryList()), (QStringList{"1", "2"}));
    EXPECT_EQ(KeyValueCache::shared()->get("AllCacheCategoryListKey").toArray().size(), 2);
    // Saving an empty list replaces the stored one.
    HomeCacheTool::saveAllCategoryList({});
    EXPECT_TRUE(HomeCacheTool::allCategoryList().isEmpty());
}

TEST_F(HomeCacheToolTest, CachedQuestionListsLastOneDayPerKey) {
    // The key is any string, so a category name like "7" works as well as a named key.
    HomeCacheTool::SaveQuestions({questionRecord("q1"), questionRecord<DynamicModel>("d2")},
                                 "AttentionQuestionKey");
    HomeCacheTool::SaveQuestions({questionRecord("q3")}, "7");
    const auto list = HomeCacheTool::questionsWithCategoryName("AttentionQuestionKey");
    EXPECT_EQ(idsOf(list), (QStringList{"q1", "d2"}));
    ASSERT_EQ(list.size(), 2);
    EXPECT_TRUE(std::dynamic_pointer_cast<DynamicModel>(list[1]));  // subclasses come back as themselves
    EXPECT_EQ(list[0]->question, "问题q1");
    // A key that was never saved reads as empty.
    EXPECT_TRUE(HomeCacheTool::questionsWithCategoryName("KGetTopRecommend").isEmpty());

    // Clearing affects only the named key.
    HomeCacheTool::clearQuestionsWithCategoryName("7");
    EXPECT_TRUE(HomeCacheTool::questionsWithCategoryName("7").isEmpty());

    // Entries expire exactly 86400 seconds after they are saved.
    VirtualTime::advance(86399);
    EXPECT_EQ(HomeCacheTool::questionsWithCategoryName("AttentionQuestionKey").size(), 2);
    VirtualTime::advance(1);
    EXPECT_TRUE(HomeCacheTool::questionsWithCategoryName("AttentionQuestionKey").isEmpty());
}

TEST_F(HomeCacheToolTest, QuestionsArchiveIsWrittenOncePerCalendarDay) {
    EXPECT_TRUE(HomeCacheTool::questions().isEmpty());
    // This save also records the saved date, which later saves compare against.
    HomeCacheTool::SaveQuestions({questionRecord("q1")});
    EXPECT_EQ(idsOf(HomeCacheTool::questions()), QStringList{"q1"});
    EXPECT_EQ(HomeCacheTool::questionSaveDate(), Clock::wallNow());

    // A second save on the same calendar day leaves the archived list unchanged.
    HomeCacheTool::SaveQuestions({questionRecord("q2")});  // same day: dropped
    EXPECT_EQ(idsOf(HomeCacheTool::questions()), QStringList{"q1"});

    // 23:59:00 plus 61 seconds is 00:00:01 the next day, so this save replaces the archive.
    VirtualTime::advance(61);  // past midnight
    HomeCacheTool::SaveQuestions({questionRecord("q3")});
    EXPECT_EQ(idsOf(HomeCacheTool::questions()), QStringList{"q3"});
    EXPECT_TRUE(QFile::exists(document("questions.data")));
}
