/*
 * Tests KeyValueCache, a folder with one file per key whose entries expire after a lifetime (one
 * day by default) measured on a virtual clock. The fixture registers the archive test record
 * classes so stored records can be decoded, and fixes the virtual clock at a known instant. It
 * then opens a cache on the sandbox subfolder "kv"; advance moves that clock forward, and TearDown
 * restores the real clock. Tests cover expiry edges, never-expiring and huge lifetimes, every
 * stored value kind, hashing of keys into file names, corrupt files, removal, a random comparison
 * with an in-memory model across reopenings, threads and the shared instance.
 */
#include "platform/foundation/Clock.h"
#include "platform/persistence/KeyValueCache.h"
#include "platform/persistence/Sandbox.h"
#include "tests/platform/persistence/ArchiveTestRecords.h"
#include "tests/support/TestSandbox.h"

#include <gtest/gtest.h>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTimeZone>
#include <limits>
#include <random>
#include <thread>

namespace {

// One year of 365.25 days in seconds: 365.25 × 86400 = 31,557,600.
constexpr double kYear = 365.25 * 86400;

class KeyValueCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Registration has to come before any record is stored or read, or records could not be
        // encoded or decoded.
        registerArchiveTestRecords();
        Clock::useVirtual(QDateTime(QDate(2024, 3, 1), QTime(12, 0), Qt::UTC));
        folder = sandbox.path("kv");
        cache = std::make_unique<KeyValueCache>(folder);
    }
    void TearDown() override { Clock::useReal(); }

    // Seconds are added straight to Clock::now, so the virtual clock counts in seconds.
    void advance(double seconds) { Clock::setVirtualNow(Clock::now() + seconds); }

    TestSandbox sandbox;
    QString folder;
    std::unique_ptr<KeyValueCache> cache;
};

// Builds a question whose rolenames "i:角色#p" the setter parses into the single role "角色".
std::shared_ptr<ArcQuestion> question(int i) {
    auto q = std::make_shared<ArcQuestion>();
    q->id = QString::number(i);
    q->photo_width = i * 1.1;
    q->setRolenames(QStringLiteral("%1:角色#p").arg(i));
    return q;
}

// Each row sets two fresh keys, one with the default lifetime and one with an explicit 86400, and
// both must behave alike. They are present at 86399.999 seconds and gone at exactly 86400, so an
// entry expires once elapsed time reaches the lifetime.
TEST_F(KeyValueCacheTest, DefaultLifetimeBoundaries) {
    const struct {
        double elapsed;
        bool present;
    } cases[] = {{0, true}, {86399, true}, {86400, false}, {86401, false}, {86399.999, true}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.elapsed);
        const QString key = QString("k%1").arg(n++);
        // The clock only moves forward, so each case measures from its own start rather than from
        // the fixture's start.
        const double start = Clock::now();
        ASSERT_TRUE(cache->set(key, "v"));
        ASSERT_TRUE(cache->set(key + "-explicit", "v", 86400));
        Clock::setVirtualNow(start + c.elapsed);
        EXPECT_EQ(cache->contains(key), c.present);
        EXPECT_EQ(cache->contains(key + "-explicit"), c.present);
    }
}

TEST_F(KeyValueCacheTest, NeverOutlivesACentury) {
    // The largest float, passed as a double lifetime.
    const double floatMax = double(std::numeric_limits<float>::max());
    ASSERT_TRUE(cache->set("flag", "a", KeyValueCache::never));
    ASSERT_TRUE(cache->set("floatMax", "b", floatMax));
    // A decimal rounding of the largest float.
    ASSERT_TRUE(cache->set("rounded", "c", 3.4028235e38));
    ASSERT_TRUE(cache->set("infinite", "d", std::numeric_limits<double>::infinity()));
    ASSERT_TRUE(cache->set("hugeButFinite", "e", 1e30));
    ASSERT_TRUE(cache->set("default", "f"));
    advance(100 * kYear);
    // Reading through a newly opened cache shows these lifetimes are kept in the files, not only
    // in memory.
    KeyValueCache reopened(folder);
    for (const char* key : {"flag", "floatMax", "rounded", "infinite", "hugeButFinite"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(reopened.get(key).isNull());
    }
    // The default one-day lifetime has long run out after a century.
    EXPECT_TRUE(reopened.get("default").isNull());
}

TEST_F(KeyValueCacheTest, EachWriteRestartsTheLifetime) {
    ASSERT_TRUE(cache->set("ReadIdsKey", QStringList{"1"}));
    // The second write comes 80000 s after the first and is read 80000 s later, so it is 160000 s
    // old in all but well inside a day since its own write.
    advance(80000);
    ASSERT_TRUE(cache->set("ReadIdsKey", QStringList{"1", "2"}));
    advance(80000);
    EXPECT_EQ(cache->get("ReadIdsKey").toStringList(), (QStringList{"1", "2"}));
    // A never entry rewritten with a lifetime now expires.
    ASSERT_TRUE(cache->set("k", 1, KeyValueCache::never));
    // Rewriting with a 10-second lifetime replaces the never lifetime, so the entry is gone once
    // exactly 10 seconds pass.
    ASSERT_TRUE(cache->set("k", 2, 10));
    advance(10);
    EXPECT_TRUE(cache->get("k").isNull());
}

// Stores one value of each kind and reads them through a reopened cache, so each must survive the
// file format. The list of questions holds a subclass, and the category nests records two levels
// deep.
TEST_F(KeyValueCacheTest, HoldsEveryValueKindTheStoresUse) {
    QList<std::shared_ptr<ArcQuestion>> questions{question(1), question(2)};
    auto dynamic = std::make_shared<ArcDynamic>();
    dynamic->id = "d";
    questions.append(dynamic);
    auto category = std::make_shared<ArcCategory>();
    category->contentList.append(std::make_shared<ArcRoleType>());
    category->contentList[0]->propertyList.append(std::make_shared<ArcProperty>());
    category->contentList[0]->propertyList[0]->selected = true;
    const QDateTime day(QDate(2024, 3, 15), QTime(0, 0), Qt::UTC);

    ASSERT_TRUE(cache->set("AttentionQuestionKey", questions));
    ASSERT_TRUE(cache->set("12", category));  // a raw role-type id as key
    ASSERT_TRUE(cache->set("KAnswerMeQuestionChecked", true, KeyValueCache::never));
    ASSERT_TRUE(cache->set("KAnswerMeTimeBeginDate", day, KeyValueCache::never));
    ASSERT_TRUE(cache->set("labels", QMap<QString, QString>{{"a", "b"}}));
    ASSERT_TRUE(cache->set("R_IM_TOKENKEY", "token"));

    KeyValueCache reopened(folder);
    const auto list = reopened.get("AttentionQuestionKey").toObjects<ArcQuestion>();
    ASSERT_EQ(list.size(), 3);
    // The roles were not set directly; they are rebuilt from the archived rolenames by the
    // record's setter.
    EXPECT_EQ(list[1]->roles, QStringList{"角色"});
    EXPECT_TRUE(std::dynamic_pointer_cast<ArcDynamic>(list[2]));
    const auto cat = reopened.get("12").toObject<ArcCategory>();
    ASSERT_TRUE(cat);
    EXPECT_TRUE(cat->contentList.value(0)->propertyList.value(0)->selected);
    EXPECT_TRUE(reopened.get("KAnswerMeQuestionChecked").toBool());
    EXPECT_EQ(reopened.get("KAnswerMeTimeBeginDate").toDate(), day);
    EXPECT_EQ(reopened.get("labels").toStringMap().value("a"), "b");
    EXPECT_EQ(reopened.get("R_IM_TOKENKEY").toString(), "token");
}

// Each key, however path-like, empty, non-ASCII, longer than the 255-byte name limit of common
// file systems or holding a NUL, must round trip. It must also produce exactly one file named by
// 64 lowercase hex characters, and nothing may appear in the sandbox root besides "kv".
TEST_F(KeyValueCacheTest, KeysNeverBecomePaths) {
    const QStringList keys{"../../escape",
                           "/etc/passwd",
                           "a/b",
                           "",
                           ".",
                           "名字",
                           QString(300, 'x'),
                           QString::fromUtf8("with\0nul", 8)};
    for (const QString& key : keys) ASSERT_TRUE(cache->set(key, key + "!"));
    for (const QString& key : keys) EXPECT_EQ(cache->get(key).toString(), key + "!");
    // Hidden is included so a dot-named file would also be counted.
    const QStringList files = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    EXPECT_EQ(files.size(), keys.size());
    for (const QString& f : files)
        EXPECT_TRUE(QRegularExpression("^[0-9a-f]{64}$").match(f).hasMatch()) << f.toStdString();
    EXPECT_EQ(QDir(sandbox.root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"kv"});
}

TEST_F(KeyValueCacheTest, CorruptOrForeignEntriesReadAsAbsent) {
    ASSERT_TRUE(cache->set("a", "value"));
    ASSERT_TRUE(cache->set("b", "value"));
    // The two file names are not tied to a known key, so files[0] may belong to either "a" or "b".
    const QStringList files = QDir(folder).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 2);
    // Counts how many of the two keys read as absent, from 0 to 2.
    auto absent = [&] { return int(cache->get("a").isNull()) + int(cache->get("b").isNull()); };
    // Read first, so what changes below changes under entries already read.
    ASSERT_EQ(absent(), 0);
    {
        QFile f(folder + "/" + files[0]);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // A truncated entry header: invalid JSON, so exactly one of the two keys must read as
        // absent.
        f.write("{\"format\": \"zeph.cache-entry\", \"version\": 1, \"key\"");
    }
    EXPECT_EQ(absent(), 1);
    ASSERT_TRUE(cache->set("a", "value"));
    ASSERT_TRUE(cache->set("b", "value"));
    ASSERT_EQ(absent(), 0);
    // One entry's file copied under the other's name: its key does not match.
    QFile::remove(folder + "/" + files[0]);
    ASSERT_TRUE(QFile::copy(folder + "/" + files[1], folder + "/" + files[0]));
    EXPECT_EQ(absent(), 1);
    // Garbage in both.
    for (const QString& name : files) {
        QFile f(folder + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The explicit length keeps the leading zero byte in the written data.
        f.write("\x00garbage", 8);
    }
    EXPECT_TRUE(cache->get("a").isNull());
    EXPECT_TRUE(cache->get("b").isNull());
    // A fresh set over a garbage file must work and be readable again.
    ASSERT_TRUE(cache->set("a", "again"));
    EXPECT_EQ(cache->get("a").toString(), "again");
}

TEST_F(KeyValueCacheTest, RemoveAndWritingNothing) {
    ASSERT_TRUE(cache->set("a", "1"));
    ASSERT_TRUE(cache->set("b", "2", KeyValueCache::never));
    cache->remove("a");
    // Writing a null ArchiveValue counts as success and removes the entry like remove does. The
    // folder check below shows neither key leaves a file behind.
    EXPECT_TRUE(cache->set("b", ArchiveValue()));
    EXPECT_TRUE(cache->get("a").isNull());
    EXPECT_TRUE(cache->get("b").isNull());
    // Removing a key that was never written is accepted without effect.
    cache->remove("never-written");
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
}

// Random operations checked against an in-memory model, across reopenings.
TEST_F(KeyValueCacheTest, MatchesAModelUnderRandomOperations) {
    // The model's view of one entry: a never flag, or an expiry in wall-clock seconds.
    struct Entry {
        ArchiveValue value;
        bool never = false;
        double expires = 0;
    };
    QMap<QString, Entry> model;
    // A fixed seed makes every run perform the same operations.
    std::mt19937 rng(20240301);
    // pick(n) returns a uniform integer from 0 to n - 1.
    auto pick = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng)); };

    // The keys mix real store keys with path-like, empty and non-ASCII ones, so collisions and
    // hashing are exercised.
    const QStringList keys{"AllCacheCategoryListKey",
                           "ReadIdsKey",
                           "UserInfoData",
                           "12",
                           "../x",
                           "",
                           "中文",
                           "k7",
                           "k8",
                           "k9",
                           "a/b",
                           "HotSearchKey"};
    auto randomValue = [&]() -> ArchiveValue {
        switch (pick(6)) {
            case 0:
                return QString("s%1").arg(pick(1000));
            case 1:
                return QStringList{"a", QString::number(pick(100))};
            case 2:
                return QList<std::shared_ptr<ArcQuestion>>{question(pick(50)), question(pick(50))};
            case 3:
                return bool(pick(2));
            case 4:
                return Clock::wallNow().addDays(pick(30));
            default:
                return QMap<QString, QString>{{"k", QString::number(pick(9))}};
        }
    };
    // Alive strictly before expiry, which matches the boundary pinned by
    // DefaultLifetimeBoundaries.
    auto alive = [](const Entry& e) { return e.never || Clock::wallSeconds() < e.expires; };
    auto check = [&](KeyValueCache& c, const QString& key) {
        const ArchiveValue got = c.get(key);
        const auto it = model.constFind(key);
        // A key with no model entry, or one whose lifetime has run out, must read as null;
        // otherwise the stored value must compare equal.
        if (it == model.cend() || !alive(*it)) {
            EXPECT_TRUE(got.isNull()) << "key " << key.toStdString();
        } else {
            EXPECT_TRUE(got == it->value) << "key " << key.toStdString();
        }
    };

    const double floatMax = double(std::numeric_limits<float>::max());
    for (int step = 0; step < 3000; ++step) {
        const QString key = keys[pick(keys.size())];
        // Of ten values, 0 to 3 write, 4 to 7 read, 8 removes and 9 advances the clock.
        const int op = pick(10);
        if (op < 4) {
            Entry e{randomValue()};
            bool ok = false;
            const double now = Clock::wallSeconds();
            switch (pick(5)) {
                case 0:
                    ok = cache->set(key, e.value);
                    e.expires = now + 86400;
                    break;
                case 1: {
                    // One time in three the lifetime is 86399, 86400 or 86401 s, to probe the day
                    // boundary; otherwise it is 0 to 199999 s.
                    const double s = pick(3) == 0 ? 86400 + pick(3) - 1 : pick(200000);
                    ok = cache->set(key, e.value, s);
                    e.expires = now + s;
                    break;
                }
                case 2:
                    ok = cache->set(key, e.value, KeyValueCache::never);
                    e.never = true;
                    break;
                case 3:
                    // The model expects the largest float as a lifetime to behave as never.
                    ok = cache->set(key, e.value, floatMax);
                    e.never = true;
                    break;
                default:
                    ok = cache->set(key, e.value, 3.4e38);
                    // now + 3.4e38 lies beyond any time this test reaches, so the model keeps the
                    // entry alive either way.
                    e.expires = now + 3.4e38;
                    break;
            }
            ASSERT_TRUE(ok);
            model.insert(key, e);
        } else if (op < 8) {
            check(*cache, key);
        } else if (op == 8) {
            cache->remove(key);
            model.remove(key);
        } else {
            // Mostly small steps, sometimes past a day, now and then years.
            const int kind = pick(10);
            // 70% of steps advance 0 to 3599 s, 20% advance 86399 to 86401 s, and 10% advance 0 to
            // 49 years.
            advance(kind < 7 ? pick(3600) : kind < 9 ? 86399 + pick(3) : pick(50) * kYear);
        }
        // Every 500 steps the cache is reopened from its folder and every key is checked, so state
        // must come from disk and agree with the model.
        if (step % 500 == 499) {
            cache = std::make_unique<KeyValueCache>(folder);
            for (const QString& k : keys) check(*cache, k);
        }
    }
    // A final sweep over every key catches entries that the random reads never touched.
    for (const QString& k : keys) check(*cache, k);
}

TEST_F(KeyValueCacheTest, SafeFromSeveralThreads) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([this, t] {
            for (int i = 0; i < 100; ++i) {
                // All four threads write "shared" with a never lifetime, so only concurrent
                // writes, never expiry, can change it.
                cache->set("shared", QStringList{QString::number(t), QString::number(i)},
                           KeyValueCache::never);
                // Each thread's own key has a single writer, so a read right after must return
                // exactly that thread's latest i.
                cache->set(QString("own%1").arg(t), i);
                const ArchiveValue v = cache->get("shared");
                // Whoever wrote last, the entry is whole.
                EXPECT_EQ(v.toStringList().size(), 2);
                EXPECT_EQ(cache->get(QString("own%1").arg(t)).toInt64(), i);
            }
        });
    }
    for (auto& t : threads) t.join();
    // Every thread's last write has i = 99, so index 1 is "99" whichever thread wrote last.
    EXPECT_EQ(cache->get("shared").toStringList().value(1), "99");
}

TEST_F(KeyValueCacheTest, SharedInstanceLivesInTheSandboxCaches) {
    // shared() is called twice, and the value set through the first call must be visible through
    // the second.
    auto shared = KeyValueCache::shared();
    ASSERT_TRUE(shared->set("x", "y"));
    EXPECT_TRUE(shared->folder().startsWith(Sandbox::cachesDir()));
    EXPECT_EQ(KeyValueCache::shared()->get("x").toString(), "y");
}

}  // namespace
