/*
 * Tests KeyedArchiver and KeyedUnarchiver, which write a tree of ArchiveValues to a JSON file and
 * read it back. The tree may hold plain values, lists, maps and registered Archivable records, and
 * the file carries a format name, a version and a root. Each test runs in its own TestSandbox and
 * writes under Sandbox documents; roundTrip archives a value to one file and unarchives it. The
 * tests pin down which kinds come back exactly and how fields, subclasses and unknown classes
 * decode. They also require bad files to read as null, failed or interrupted writes to leave the
 * old file in place, and decoded reads kept between calls to notice every change to the file.
 */
#include "platform/persistence/AtomicFile.h"
#include "platform/persistence/KeyedArchiver.h"
#include "platform/persistence/KeyedUnarchiver.h"
#include "platform/persistence/Sandbox.h"
#include "tests/platform/persistence/ArchiveTestRecords.h"
#include "tests/support/TestSandbox.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSaveFile>
#include <QtCore/QTimeZone>
#include <cmath>
#include <limits>

namespace {

class KeyedArchive : public ::testing::Test {
protected:
    // Records can only be encoded and decoded once their classes are registered.
    void SetUp() override { registerArchiveTestRecords(); }

    QString file(const QString& name) const { return Sandbox::documentPath(name); }

    // The write is checked with EXPECT, not ASSERT, so a failed write is reported and the read
    // still returns whatever the file holds. Every call reuses "value.data".
    ArchiveValue roundTrip(const ArchiveValue& value) {
        const QString path = file(QStringLiteral("value.data"));
        EXPECT_TRUE(KeyedArchiver::archiveRootObject(value, path));
        return KeyedUnarchiver::unarchiveObjectWithFile(path);
    }

    static void writeRaw(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    TestSandbox sandbox;
};

// The setter runs on the given rolenames; an empty default leaves roles empty.
std::shared_ptr<ArcQuestion> question(const QString& id, const QString& rolenames = {}) {
    auto q = std::make_shared<ArcQuestion>();
    q->id = id;
    q->question = QStringLiteral("问题 ") + id;
    q->setRolenames(rolenames);
    return q;
}

// Each value must come back with the same kind as well as an equal value. int64 extremes and 2^53
// + 1, which a double cannot hold exactly, must stay integers, and floats must stay floats. An
// empty string or bytes must stay non-null, and a map key that looks like the "$int" tag must stay
// a plain key.
TEST_F(KeyedArchive, EveryPlainKindRoundTripsWithItsKind) {
    const QDateTime date = QDateTime::fromMSecsSinceEpoch(1700000000123, Qt::UTC);
    const struct {
        const char* name;
        ArchiveValue value;
    } cases[] = {
        {"nothing", ArchiveValue()},
        {"true", true},
        {"false", false},
        {"zero", 0},
        {"int64 max", std::numeric_limits<qint64>::max()},
        {"int64 min", std::numeric_limits<qint64>::min()},
        {"2^53 + 1", qint64(9007199254740993)},
        {"double 0.1", 0.1},
        {"double max", std::numeric_limits<double>::max()},
        {"double denormal", std::numeric_limits<double>::denorm_min()},
        {"double infinity", std::numeric_limits<double>::infinity()},
        {"float 0.1", 0.1f},
        {"float max", std::numeric_limits<float>::max()},
        {"empty string", QString("")},
        {"unicode string", QStringLiteral("角色 😀 \"quoted\" \\ \n")},
        {"date", date},
        {"empty bytes", QByteArray("")},
        {"binary bytes", QByteArray("\x00\xff\x10zz", 5)},
        {"string list", QStringList{"a", "", "中"}},
        {"string map", QMap<QString, QString>{{"k", "v"}, {"$int", "not a tag"}}},
        {"mixed array", QList<ArchiveValue>{1, 2.5, "x", ArchiveValue(), QList<ArchiveValue>{true}}},
        {"nested map", QMap<QString, ArchiveValue>{{"list", QStringList{"q"}}, {"when", date}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ArchiveValue back = roundTrip(c.value);
        EXPECT_EQ(back.kind(), c.value.kind());
        EXPECT_TRUE(back == c.value);
    }
}

TEST_F(KeyedArchive, FloatsStaySinglePrecisionAndDoublesStayExact) {
    auto q = question("1");
    // Record fields of float type are archived at single precision, so 123.456 comes back as
    // float(123.456) widened to double.
    q->photo_width = 123.456;  // not representable as a float
    q->photo_height = 0.1;
    const auto back = roundTrip(q).toObject<ArcQuestion>();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->photo_width, double(float(123.456)));
    EXPECT_EQ(back->photo_height, double(0.1f));

    // Plain double values, unlike float fields, must come back bit for bit, including 1/3.
    EXPECT_EQ(roundTrip(0.1).toDouble(), 0.1);
    EXPECT_EQ(roundTrip(1.0 / 3.0).toDouble(), 1.0 / 3.0);
}

TEST_F(KeyedArchive, RecordWithEveryFieldKindRoundTrips) {
    ArcEverything e;
    e.text = QStringLiteral("文字");
    // This magnitude is beyond 2^53, so it only survives if integers are not stored as doubles.
    e.big = -9000000000000000001;
    e.on = true;
    e.precise = 2.718281828459045;
    e.single = 1.1f;
    e.when = QDateTime::fromMSecsSinceEpoch(86400000, Qt::UTC);
    e.blob = QByteArray("\x01\x02", 2);
    e.names = {"x", "y"};
    e.labels = {{"a", "b"}};
    e.mixed = {1, "two"};
    e.bag = {{"n", 3}};
    e.question = question("q9", "1:甲#u,2:乙#v");
    e.question->number = 12;

    const auto back = roundTrip(e).toObject<ArcEverything>();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->text, e.text);
    EXPECT_EQ(back->big, e.big);
    EXPECT_TRUE(back->on);
    EXPECT_EQ(back->precise, e.precise);
    EXPECT_EQ(back->single, e.single);
    EXPECT_EQ(back->when, e.when);
    EXPECT_EQ(back->blob, e.blob);
    EXPECT_EQ(back->names, e.names);
    EXPECT_EQ(back->labels, e.labels);
    EXPECT_TRUE(back->mixed == e.mixed);
    EXPECT_TRUE(back->bag == e.bag);
    ASSERT_TRUE(back->question);
    EXPECT_EQ(back->question->id, "q9");
    EXPECT_EQ(back->question->number.toInt64(), 12);
}

TEST_F(KeyedArchive, AbsentThingsStayAbsent) {
    // A default-constructed record must come back with the same absent fields, not with empty
    // ones.
    ArcEverything e;  // null strings, invalid date, null bytes, no question
    const auto back = roundTrip(e).toObject<ArcEverything>();
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->text.isNull());
    EXPECT_FALSE(back->when.isValid());
    EXPECT_TRUE(back->blob.isNull());
    EXPECT_EQ(back->question, nullptr);

    ArcQuestion q;
    // An empty but non-null string must come back non-null, while the fields never set stay null.
    q.id = QString("");  // empty is not absent
    const auto qb = roundTrip(q).toObject<ArcQuestion>();
    ASSERT_TRUE(qb);
    EXPECT_FALSE(qb->id.isNull());
    EXPECT_TRUE(qb->question.isNull());
    EXPECT_TRUE(qb->number.isNull());
}

// Two categories, each with three role types; type t holds t properties (0, 1 and 2), so the inner
// lists differ in length, and selected alternates between false and true.
TEST_F(KeyedArchive, NestedRecordArraysThreeDeep) {
    QList<std::shared_ptr<ArcCategory>> categories;
    for (int c = 0; c < 2; ++c) {
        auto cat = std::make_shared<ArcCategory>();
        cat->title = QString("cat%1").arg(c);
        for (int t = 0; t < 3; ++t) {
            auto type = std::make_shared<ArcRoleType>();
            type->id = QString("%1-%2").arg(c).arg(t);
            for (int p = 0; p < t; ++p) {
                auto prop = std::make_shared<ArcProperty>();
                prop->id = QString::number(p);
                prop->category = QString("prop%1").arg(p);
                prop->selected = p % 2 == 1;
                type->propertyList.append(prop);
            }
            cat->contentList.append(type);
        }
        categories.append(cat);
    }
    const auto back = roundTrip(categories).toObjects<ArcCategory>();
    ASSERT_EQ(back.size(), 2);
    for (int c = 0; c < 2; ++c) {
        EXPECT_EQ(back[c]->title, categories[c]->title);
        ASSERT_EQ(back[c]->contentList.size(), 3);
        for (int t = 0; t < 3; ++t) {
            const auto& type = back[c]->contentList[t];
            EXPECT_EQ(type->id, categories[c]->contentList[t]->id);
            ASSERT_EQ(type->propertyList.size(), t);
            for (int p = 0; p < t; ++p) {
                EXPECT_EQ(type->propertyList[p]->category, QString("prop%1").arg(p));
                EXPECT_EQ(type->propertyList[p]->selected, p % 2 == 1);
            }
        }
    }
}

// The list is typed as the base class but holds a subclass in the middle.
TEST_F(KeyedArchive, SubclassKeepsItsClassInsideABaseClassArray) {
    auto dynamic = std::make_shared<ArcDynamic>();
    dynamic->id = "d1";
    dynamic->attentionDynamicType = 2;
    dynamic->focus = "f";
    QList<std::shared_ptr<ArcQuestion>> list{question("q1"), dynamic, question("q2")};

    const auto back = roundTrip(list).toObjects<ArcQuestion>();
    ASSERT_EQ(back.size(), 3);
    EXPECT_EQ(std::dynamic_pointer_cast<ArcDynamic>(back[0]), nullptr);
    const auto d = std::dynamic_pointer_cast<ArcDynamic>(back[1]);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->id, "d1");
    EXPECT_EQ(d->attentionDynamicType, 2);
    EXPECT_EQ(d->focus, "f");
    EXPECT_EQ(back[2]->id, "q2");

    // Read as the subclass, the plain questions are not kinds of it and drop out.
    const auto onlyDynamic = roundTrip(list).toObjects<ArcDynamic>();
    ASSERT_EQ(onlyDynamic.size(), 1);
    EXPECT_EQ(onlyDynamic[0]->id, "d1");
}

// The roles are derived from rolenames by the setter, so a correct result after decoding proves
// decode went through that setter.
TEST_F(KeyedArchive, DecodeRunsTheRecordsSetters) {
    auto q = question("1", "7:孙悟空#a.png,8:猪八戒#b.png");
    ASSERT_EQ(q->roles, (QStringList{"孙悟空", "猪八戒"}));
    const auto back = roundTrip(q).toObject<ArcQuestion>();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->rolenames(), q->rolenames());
    EXPECT_EQ(back->roles, q->roles);  // rebuilt: `roles` itself is not archived
}

TEST_F(KeyedArchive, NumbersReadLenientlyAndWrongKindsReadDefaults) {
    // Reads straight from an in-memory map, with no file in between.
    ArchiveReader r(QMap<QString, ArchiveValue>{
        {"yes", true}, {"five", 5}, {"twoPointSeven", 2.7}, {"huge", 1e300}, {"text", "5"}, {"flt", 1.5f}});
    // A bool reads as 1 when asked for a number.
    EXPECT_EQ(r.decodeInt64("yes"), 1);
    EXPECT_EQ(r.decodeDouble("yes"), 1.0);
    EXPECT_TRUE(r.decodeBool("five"));
    EXPECT_EQ(r.decodeDouble("five"), 5.0);
    EXPECT_EQ(r.decodeFloat("five"), 5.0f);
    // 2.7 truncates to 2, and 1e300 is clamped to the largest qint64.
    EXPECT_EQ(r.decodeInt64("twoPointSeven"), 2);
    EXPECT_TRUE(r.decodeBool("twoPointSeven"));
    EXPECT_EQ(r.decodeInt64("huge"), std::numeric_limits<qint64>::max());
    EXPECT_EQ(r.decodeDouble("flt"), 1.5);
    // A string is not a number; a number is not a string.
    EXPECT_EQ(r.decodeInt64("text", -1), -1);
    EXPECT_TRUE(r.decodeString("five").isNull());
    // Absent keys read their defaults.
    EXPECT_FALSE(r.decodeBool("missing"));
    EXPECT_EQ(r.decodeInt64("missing"), 0);
    EXPECT_EQ(r.decodeUInt64("missing", 7), 7u);
    EXPECT_TRUE(r.decodeString("missing").isNull());
    EXPECT_TRUE(r.decodeStringList("missing").isEmpty());
    // A string stored where records are asked for yields an empty list, and a number yields
    // nullptr.
    EXPECT_TRUE(r.decodeObjects<ArcQuestion>("text").isEmpty());
    EXPECT_EQ(r.decodeObject<ArcQuestion>("five"), nullptr);

    ArcQuestion q;
    // The largest unsigned 64-bit value and a negative signed value must both survive archiving.
    q.flag = std::numeric_limits<quint64>::max();
    q.pass = -1;
    const auto back = roundTrip(q).toObject<ArcQuestion>();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->flag, std::numeric_limits<quint64>::max());
    EXPECT_EQ(back->pass, -1);
}

TEST_F(KeyedArchive, BadFilesReadAsNothing) {
    const QByteArray good =
        KeyedArchiver::archivedData(QList<std::shared_ptr<ArcQuestion>>{question("1"), question("2")});
    ASSERT_FALSE(good.isEmpty());
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty", ""},
        {"truncated", good.left(good.size() / 2)},
        {"corrupt JSON", "{\"format\": \"zeph.keyed-archive\", \"version\": 1, \"root\": [nul"},
        {"binary junk", QByteArray("\x89PNG\r\n\x1a\n\0\0", 10)},
        {"JSON array", "[1, 2]"},
        {"other format", "{\"format\": \"other\", \"version\": 1, \"root\": \"x\"}"},
        {"newer version", "{\"format\": \"zeph.keyed-archive\", \"version\": 2, \"root\": \"x\"}"},
        {"version zero", "{\"format\": \"zeph.keyed-archive\", \"version\": 0, \"root\": \"x\"}"},
        {"version text", "{\"format\": \"zeph.keyed-archive\", \"version\": \"1\", \"root\": \"x\"}"},
        {"no root", "{\"format\": \"zeph.keyed-archive\", \"version\": 1}"},
        {"bare number", "{\"format\": \"zeph.keyed-archive\", \"version\": 1, \"root\": 5}"},
        {"bad int", "{\"format\": \"zeph.keyed-archive\", \"version\": 1, \"root\": {\"$int\": \"x\"}}"},
        {"fractional int", "{\"format\": \"zeph.keyed-archive\", \"version\": 1, \"root\": {\"$int\": 1.5}}"},
        {"bad base64",
         "{\"format\": \"zeph.keyed-archive\", \"version\": 1, \"root\": {\"$bytes\": \"!!\"}}"},
        {"unknown tag", "{\"format\": \"zeph.keyed-archive\", \"version\": 1, \"root\": {\"$what\": 1}}"},
        {"record without fields",
         "{\"format\": \"zeph.keyed-archive\", \"version\": 1, \"root\": {\"$class\": \"ArcQuestion\", "
         "\"x\": 1}}"},
    };
    const QString path = file("bad.data");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeRaw(path, c.bytes);
        EXPECT_TRUE(KeyedUnarchiver::unarchiveObjectWithFile(path).isNull());
    }
    // A missing file and a directory path also read as null rather than failing.
    EXPECT_TRUE(KeyedUnarchiver::unarchiveObjectWithFile(file("missing.data")).isNull());
    EXPECT_TRUE(KeyedUnarchiver::unarchiveObjectWithFile(Sandbox::documentsDir()).isNull());  // a folder
}

TEST_F(KeyedArchive, UnknownClassesAreDropped) {
    const QString path = file("unknown.data");
    const ArchiveValue stranger = ArchiveValue::record("NoSuchRecord", {{"id", "x"}});
    // An unknown root reads as nothing when asked for a record.
    ASSERT_TRUE(KeyedArchiver::archiveRootObject(stranger, path));
    EXPECT_EQ(KeyedUnarchiver::unarchiveObjectWithFile(path).toObject<ArcQuestion>(), nullptr);

    // Inside an array only that element goes.
    ASSERT_TRUE(KeyedArchiver::archiveRootObject(
        QList<ArchiveValue>{ArchiveValue(question("1")), stranger, ArchiveValue(question("3"))}, path));
    const auto list = KeyedUnarchiver::unarchiveObjectWithFile(path).toObjects<ArcQuestion>();
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0]->id, "1");
    EXPECT_EQ(list[1]->id, "3");

    // A registered class of another kind is dropped the same way.
    auto prop = std::make_shared<ArcProperty>();
    // ArcProperty is registered but is not an ArcQuestion, so reading questions skips it the same
    // way.
    ASSERT_TRUE(KeyedArchiver::archiveRootObject(
        QList<ArchiveValue>{ArchiveValue(prop), ArchiveValue(question("2"))}, path));
    EXPECT_EQ(KeyedUnarchiver::unarchiveObjectWithFile(path).toObjects<ArcQuestion>().size(), 1);
}

TEST_F(KeyedArchive, ArchivingNothingClearsTheFile) {
    const QString path = file("account.data");
    ASSERT_TRUE(KeyedArchiver::archiveRootObject(question("1"), path));
    ASSERT_TRUE(KeyedUnarchiver::unarchiveObjectWithFile(path).toObject<ArcQuestion>());
    // Archiving a null value still succeeds and leaves a file, but that file reads as null.
    ASSERT_TRUE(KeyedArchiver::archiveRootObject(ArchiveValue(), path));
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_TRUE(KeyedUnarchiver::unarchiveObjectWithFile(path).isNull());
    EXPECT_EQ(KeyedUnarchiver::unarchiveObjectWithFile(path).toObject<ArcQuestion>(), nullptr);
}

TEST_F(KeyedArchive, FailedWritesReturnFalseAndKeepTheOldFile) {
    // A record type that is never registered, so any archive that contains it must fail.
    struct Unregistered : Archivable {
        void encode(ArchiveWriter& a) const override { a.encode("x", 1); }
        void decode(const ArchiveReader&) override {}
    };
    const QString path = file("keep.data");
    ASSERT_TRUE(KeyedArchiver::archiveRootObject(QStringList{"old"}, path));

    EXPECT_FALSE(KeyedArchiver::archiveRootObject(std::make_shared<Unregistered>(), path));
    // The bad record nested inside a list fails the whole write as well, not just that element.
    EXPECT_FALSE(KeyedArchiver::archiveRootObject(
        QList<ArchiveValue>{ArchiveValue(question("1")), ArchiveValue(std::make_shared<Unregistered>())},
        path));
    EXPECT_EQ(KeyedUnarchiver::unarchiveObjectWithFile(path).toStringList(), QStringList{"old"});

    // A folder that cannot exist: its parent is a plain file.
    EXPECT_FALSE(KeyedArchiver::archiveRootObject(QStringList{"new"}, path + "/inner.data"));
    EXPECT_EQ(KeyedUnarchiver::unarchiveObjectWithFile(path).toStringList(), QStringList{"old"});
}

TEST_F(KeyedArchive, CrashMidWriteLeavesTheOldFileIntact) {
    const QString path = file("xili.data");
    const QList<std::shared_ptr<ArcQuestion>> old{question("old1"), question("old2")};
    ASSERT_TRUE(KeyedArchiver::archiveRootObject(old, path));

    // A child process starts the same kind of atomic rewrite, writes half of
    // the new file and dies without committing.
    const QByteArray next = KeyedArchiver::archivedData(QList<std::shared_ptr<ArcQuestion>>{question("new")});
    // The child process writes through QSaveFile itself, so the parent can check that readers
    // ignore an uncommitted temporary file.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Allocated with new and never deleted, so QSaveFile's destructor, which would discard the
        // unfinished file, never runs.
        auto* file = new QSaveFile(path);
        if (!file->open(QIODevice::WriteOnly)) _exit(2);
        file->write(next.left(next.size() / 2));
        file->flush();
        _exit(0);  // no destructor, no commit: as if killed
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Exit status 2 would mean the child could not open the file, so the scenario never took
    // place.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    // Qt may keep the unfinished file unnamed (O_TMPFILE); otherwise it stays
    // behind as "xili.data.XXXXXX". Make sure one is there either way.
    QStringList leftovers =
        QDir(Sandbox::documentsDir()).entryList({"xili.data.*"}, QDir::Files | QDir::Hidden);
    // At most one leftover from the child may exist.
    EXPECT_LE(leftovers.size(), 1);
    // When no named leftover exists, half of the new archive is written under a leftover-style
    // name, so the read below always faces one.
    if (leftovers.isEmpty()) writeRaw(path + ".Ab12Cd", next.left(next.size() / 2));
    leftovers = QDir(Sandbox::documentsDir()).entryList({"xili.data.*"}, QDir::Files | QDir::Hidden);
    ASSERT_EQ(leftovers.size(), 1);

    // The reader must still return the two old questions, untouched by the half-written file.
    const auto read = KeyedUnarchiver::unarchiveObjectWithFile(path).toObjects<ArcQuestion>();
    ASSERT_EQ(read.size(), 2);
    EXPECT_EQ(read[0]->id, "old1");
    EXPECT_EQ(read[1]->id, "old2");

    // The next write still succeeds over it.
    ASSERT_TRUE(KeyedArchiver::archiveRootObject(QList<std::shared_ptr<ArcQuestion>>{question("new")}, path));
    EXPECT_EQ(KeyedUnarchiver::unarchiveObjectWithFile(path).toObjects<ArcQuestion>().value(0)->id, "new");
}

// Reads are kept decoded between calls; every way the file can change under
// them must still show on the next read.
TEST_F(KeyedArchive, KeptReadsSeeEveryChangeOfTheFile) {
    const QString path = file("account.data");
    // Reads the archive and returns its string list; used to see what a kept read reports after
    // each change.
    const auto names = [&] { return KeyedUnarchiver::unarchiveObjectWithFile(path).toStringList(); };
    ASSERT_TRUE(KeyedArchiver::archiveRootObject(QStringList{"aaaa"}, path));
    EXPECT_EQ(names(), QStringList{"aaaa"});
    EXPECT_EQ(names(), QStringList{"aaaa"});

    // Written again through the archiver, the same size.
    ASSERT_TRUE(KeyedArchiver::archiveRootObject(QStringList{"bbbb"}, path));
    EXPECT_EQ(names(), QStringList{"bbbb"});

    // Edited in place from outside, within the same clock tick and the same
    // size: the inode and the size stay, so only the bytes can tell.
    const QByteArray same = KeyedArchiver::archivedData(QStringList{"cccc"});
    writeRaw(path, same);
    EXPECT_EQ(names(), QStringList{"cccc"});
    writeRaw(path, KeyedArchiver::archivedData(QStringList{"dddd"}));
    EXPECT_EQ(names(), QStringList{"dddd"});

    // Deleted, then made again from outside (possibly on the freed inode).
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_TRUE(KeyedUnarchiver::unarchiveObjectWithFile(path).isNull());
    // The new file may reuse the freed inode, so only its contents show the change.
    writeRaw(path, KeyedArchiver::archivedData(QStringList{"eeee"}));
    EXPECT_EQ(names(), QStringList{"eeee"});

    // Corrupted in place: reads as nothing, not as the kept value.
    writeRaw(path, QByteArray("{ not an archive"));
    EXPECT_TRUE(KeyedUnarchiver::unarchiveObjectWithFile(path).isNull());
}

}  // namespace
