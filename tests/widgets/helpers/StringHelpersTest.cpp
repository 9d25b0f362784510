/*
 * Checks the string, path, folder and list helpers through parameterised gtest tables: each row of
 * a case struct feeds one helper call, and the test compares the result with the expected value
 * stored in the row. Null expectations are written as nullptr and turned into null QStrings, so
 * the tests can tell a refused or absent result from an empty one. The path and folder tests run
 * inside a TestSandbox, with the resources folder pointed into it through Settings and reset after
 * each case. The folder tests also set the process umask around each call and check the permission
 * bits of every folder made.
 */
#include "widgets/helpers/ArraySets.h"
#include "widgets/helpers/StringExtension.h"
#include "widgets/helpers/StringFile.h"

#include "platform/persistence/Settings.h"
#include "tests/support/TestSandbox.h"

#include <gtest/gtest.h>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <sys/stat.h>

// Its own namespace: the unity build puts it beside other tests' helpers.
namespace string_helpers_test {

using namespace StringExtension;

namespace {

// A null expectation is written as nullptr.
QString text(const char16_t* s) {
    // A null pointer gives a null QString, while u"" gives an empty but non-null one. QString's ==
    // treats the two as equal, so tests that care about the difference also compare isNull().
    return s ? QString::fromUtf16(s) : QString();
}

}  // namespace

// ---- Filters and counts of a text.

struct FilterCase {
    const char16_t* text;
    const char16_t* screened;  // ScreenSpecialChar
    // Counted in UTF-16 units, which is why the one emoji in the table counts as 2.
    qsizetype nonAscii;        // StringContainsChineseWordCount
    qsizetype halfBytes;       // StringConvertChineseWordToInt
    // Only the first character decides: "。中" starts with punctuation and is expected false, though
    // its second character is Chinese.
    bool chineseFirst;         // isChinesecharacter
};

// gtest finds these PrintTo overloads by argument-dependent lookup and uses them to name a failing
// parameter, instead of dumping the struct's raw bytes.
void PrintTo(const FilterCase& c, std::ostream* os) {
    *os << text(c.text).toStdString();
}

class TextFilters : public ::testing::TestWithParam<FilterCase> {};

TEST_P(TextFilters, Units) {
    const FilterCase& c = GetParam();
    // Per the table, ASCII punctuation, spaces, tabs and newlines are dropped, while every
    // non-ASCII character present is kept, the full stop "。" included.
    EXPECT_EQ(ScreenSpecialChar(text(c.text)), text(c.screened));
    EXPECT_EQ(StringContainsChineseWordCount(text(c.text)), c.nonAscii);
    EXPECT_EQ(StringConvertChineseWordToInt(text(c.text)), c.halfBytes);
    EXPECT_EQ(isChinesecharacter(text(c.text)), c.chineseFirst);
}

INSTANTIATE_TEST_SUITE_P(Texts, TextFilters,
                         ::testing::Values(FilterCase{u"", u"", 0, 0, false},
                                           FilterCase{u"a-b_c 1.2!", u"abc12", 0, 5, false},
                                           FilterCase{u"中文, ok?", u"中文ok", 2, 5, true},
                                           FilterCase{u"一", u"一", 1, 1, true},  // 1 byte, rounded up
                                           FilterCase{u"😀#", u"😀", 2, 2, false},
                                           FilterCase{u"é~\t\n", u"é", 1, 2, false},
                                           FilterCase{u"。中", u"。中", 2, 2, false}));

// A null input must come back null, but an input that screens down to nothing comes back empty and
// non-null.
TEST(TextFilters, NullStaysNull) {
    EXPECT_TRUE(ScreenSpecialChar(QString()).isNull());
    EXPECT_FALSE(ScreenSpecialChar(QStringLiteral("!?")).isNull());
}

struct PrefixCase {
    const char16_t* text;
    qsizetype count;
    const char16_t* prefix;  // nullptr: none
};

void PrintTo(const PrefixCase& c, std::ostream* os) {
    *os << text(c.text).toStdString() << " / " << c.count;
}

class SubWords : public ::testing::TestWithParam<PrefixCase> {};

TEST_P(SubWords, Prefix) {
    // The count is taken in characters from the start. For example, 3 on "中文abc" keeps both
    // Chinese characters and "a".
    const QString prefix = subWordsOfString(text(GetParam().text), GetParam().count);
    EXPECT_EQ(prefix, text(GetParam().prefix));
    // EXPECT_EQ alone would pass an empty result where null is expected, so nullness is checked on
    // its own.
    EXPECT_EQ(prefix.isNull(), GetParam().prefix == nullptr);
}

// A count equal to the length, or zero, gives back the whole string. A count past the length gives
// null, and an empty text gives null even with zero.
INSTANTIATE_TEST_SUITE_P(Counts, SubWords,
                         ::testing::Values(PrefixCase{u"中文abc", 3, u"中文a"},
                                           PrefixCase{u"中文abc", 5, u"中文abc"},
                                           PrefixCase{u"中文abc", 6, nullptr},
                                           PrefixCase{u"中文abc", 0, u"中文abc"},
                                           PrefixCase{u"", 0, nullptr}));

// ---- Query strings.

struct QueryCase {
    const char* name;
    std::optional<QVariantMap> parameters;
    const char* query;  // nullptr: none
};

void PrintTo(const QueryCase& c, std::ostream* os) {
    *os << c.name;
}

class NetRequest : public ::testing::TestWithParam<QueryCase> {};

TEST_P(NetRequest, Query) {
    // parameters is optional: no map at all must give a null string, while an empty map gives an
    // empty, non-null one.
    const QString query = AppendStringForNetRequest(GetParam().parameters);
    EXPECT_EQ(query.isNull(), GetParam().query == nullptr);
    EXPECT_EQ(query, QString::fromUtf8(GetParam().query));
}

// Keys come out in QVariantMap's sorted order, whatever order they were written in. A map with one
// entry gets a leading "&" ("&page=2"), while several entries are joined with "&" and have none.
// Keys and values are percent-encoded, so "&", "=", spaces and UTF-8 bytes cannot split the query.
INSTANTIATE_TEST_SUITE_P(
    Dictionaries, NetRequest,
    ::testing::Values(QueryCase{"none", std::nullopt, nullptr}, QueryCase{"empty", QVariantMap{}, ""},
                      QueryCase{"one key", QVariantMap{{"page", 2}}, "&page=2"},
                      QueryCase{"keys in order", QVariantMap{{"b", "2"}, {"a", "1"}, {"c", "x"}},
                                "a=1&b=2&c=x"},
                      // A value cannot add parameters of its own.
                      QueryCase{"encoded", QVariantMap{{"q", "a&admin=1"}, {"n", "中 文"}},
                                "n=%E4%B8%AD%20%E6%96%87&q=a%26admin%3D1"},
                      // Nor can a key.
                      QueryCase{"encoded keys", QVariantMap{{"a&b=c", "1"}, {"键 名", "2"}},
                                "a%26b%3Dc=1&%E9%94%AE%20%E5%90%8D=2"},
                      QueryCase{"one encoded key", QVariantMap{{"x=1&y", "2"}}, "&x%3D1%26y=2"}));

// ---- Paths in the app's folders.

struct PathCase {
    const char* name;
    QString (*path)(const QString&);
    const char* file;
    const char* expected;  // relative to the folder; nullptr: refused
};

void PrintTo(const PathCase& c, std::ostream* os) {
    *os << c.name << " " << c.file;
}

// Fixes the bundle name so the bundle lookup fits the single-argument function pointer that
// PathCase holds.
QString inResources(const QString& name) {
    return appendBundleDirWithBundleName(name, QStringLiteral("Pullwick.bundle"));
}

class AppPaths : public ::testing::TestWithParam<PathCase> {
protected:
    // Points the resources folder at the sandbox's "res" before each case. TearDown resets
    // Settings so the next test does not inherit the setting.
    void SetUp() override {
        Settings::set(QStringLiteral("bundle.resources"), sandbox_.path(QStringLiteral("res")));
    }
    void TearDown() override { Settings::reset(); }
    TestSandbox sandbox_;
};

TEST_P(AppPaths, InsideTheirFolder) {
    const PathCase& c = GetParam();
    const QString path = c.path(QString::fromUtf8(c.file));
    // A refused name must give a null string, not an empty one and not the folder itself.
    if (!c.expected) {
        EXPECT_TRUE(path.isNull()) << path.toStdString();
        return;
    }
    EXPECT_EQ(path, sandbox_.path(QString::fromUtf8(c.expected)));
}

// Doubled and trailing slashes are collapsed, an empty name gives the folder itself, and a leading
// "/" is kept inside the folder. A ".." is resolved and accepted only if the result stays inside.
// The last four rows show that the check is made on whole path components, not on a string prefix:
// "Documents2" shares its start with "Documents" but is still refused.
INSTANTIATE_TEST_SUITE_P(
    Names, AppPaths,
    ::testing::Values(PathCase{"documents", appendDocumentDir, "a.txt", "Documents/a.txt"},
                      PathCase{"documents", appendDocumentDir, "sub//b.png/", "Documents/sub/b.png"},
                      PathCase{"documents", appendDocumentDir, "", "Documents"},
                      PathCase{"documents", appendDocumentDir, "/etc/passwd", "Documents/etc/passwd"},
                      PathCase{"documents", appendDocumentDir, "a/../b", "Documents/b"},
                      PathCase{"documents", appendDocumentDir, "../Library/x", nullptr},
                      PathCase{"caches", appendCacheDir, "img/1.jpg", "Library/Caches/img/1.jpg"},
                      PathCase{"caches", appendCacheDir, "a/../../x", nullptr},
                      PathCase{"resources", appendMainBundleDir, "DefaultRole.json", "res/DefaultRole.json"},
                      PathCase{"resources", appendMainBundleDir, "..", nullptr},
                      PathCase{"bundle", inResources, "arrow.png", "res/Pullwick.bundle/arrow.png"},
                      PathCase{"bundle", inResources, "../arrow.png", nullptr},
                      // Beside the folder, under a name that starts as its own does.
                      PathCase{"documents", appendDocumentDir, "../Documents2/x", nullptr},
                      PathCase{"caches", appendCacheDir, "../Caches-old/x", nullptr},
                      PathCase{"resources", appendMainBundleDir, "../res2/DefaultRole.json", nullptr},
                      PathCase{"bundle", inResources, "../Pullwick.bundle.old/arrow.png", nullptr}));

// The bundle name is checked as well as the file name, so "../x.bundle" cannot lead out of the
// resources folder.
TEST(AppPaths, BundleNameStaysInTheResources) {
    EXPECT_TRUE(
        appendBundleDirWithBundleName(QStringLiteral("a.png"), QStringLiteral("../x.bundle")).isNull());
}

struct FolderCase {
    const char* folder;  // relative to the sandbox root
    const char* name;
    const char* path;  // relative to the root; nullptr: refused, nothing made
};

void PrintTo(const FolderCase& c, std::ostream* os) {
    *os << c.folder << " + " << c.name;
}

class SubFolders : public ::testing::TestWithParam<FolderCase> {};

TEST_P(SubFolders, Made) {
    TestSandbox sandbox;
    const FolderCase& c = GetParam();
    // Under the common umask a plain mkdir would be readable by all.
    const mode_t previous = ::umask(022);
    const QString path =
        StringFile::createSubFolder(sandbox.path(QString::fromUtf8(c.folder)), QString::fromUtf8(c.name));
    ::umask(previous);
    if (!c.path) {
        EXPECT_TRUE(path.isNull());
        // Nothing made, neither the folder nor anything beside it.
        EXPECT_TRUE(QDir(sandbox.root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
        return;
    }
    EXPECT_EQ(path, sandbox.path(QString::fromUtf8(c.path)));
    EXPECT_TRUE(QFileInfo(path).isDir());
    // Every folder made is owner-only.
    QDirIterator it(sandbox.root(), QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    int folders = 0;
    while (it.hasNext()) {
        const QString folder = it.next();
        ++folders;
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &info), 0);
        // Masking with 07777 also takes in the setuid, setgid and sticky bits, so exactly 0700 is
        // required. Under umask 022, a folder made with mode 0777 and left alone would show 0755
        // instead.
        EXPECT_EQ(info.st_mode & 07777, 0700u) << folder.toStdString();
    }
    // The base folder "top" does not exist beforehand, so at least it and the named folder must
    // both have been made.
    EXPECT_GE(folders, 2);
}

// The path returned is the folder joined with the name as given: "a/../b" comes back unresolved,
// even though it stays inside "top".
INSTANTIATE_TEST_SUITE_P(Names, SubFolders,
                         ::testing::Values(FolderCase{"top", "photos", "top/photos"},
                                           FolderCase{"top", "a/b/c", "top/a/b/c"},
                                           FolderCase{"top", "a/../b", "top/a/../b"},
                                           FolderCase{"top", "../escaped", nullptr},
                                           FolderCase{"top/inner", "../../escaped", nullptr},
                                           // Beside it, under a name that starts as its own does.
                                           FolderCase{"top", "../top2", nullptr},
                                           FolderCase{"top/inner", "../inner-old/x", nullptr}));

TEST(SubFolders, ExistingFolderFileInTheWayAndEmptyFolder) {
    TestSandbox sandbox;
    const QString top = sandbox.path(QStringLiteral("top"));
    ASSERT_TRUE(QDir().mkpath(top + QStringLiteral("/kept")));
    QFile marker(top + QStringLiteral("/kept/file"));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    // An existing folder is returned as it is, and its contents stay in place.
    EXPECT_EQ(StringFile::createSubFolder(top, QStringLiteral("kept")), top + QStringLiteral("/kept"));
    EXPECT_TRUE(marker.exists());
    // A file where the folder would go: the path all the same, nothing replaced.
    QFile blocker(top + QStringLiteral("/blocked"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A file already in the way still gives the joined path, and the file stays a file.
    EXPECT_EQ(StringFile::createSubFolder(top, QStringLiteral("blocked")), top + QStringLiteral("/blocked"));
    EXPECT_TRUE(QFileInfo(blocker.fileName()).isFile());
    // An empty base folder is refused with a null result.
    EXPECT_TRUE(StringFile::createSubFolder(QString(), QStringLiteral("tmp")).isNull());
    // Both standard folders resolve inside the sandbox, under "Documents" and "Library/Caches".
    EXPECT_EQ(StringFile::documentFolder(), sandbox.path(QStringLiteral("Documents")));
    EXPECT_EQ(StringFile::cachesFolder(), sandbox.path(QStringLiteral("Library/Caches")));
}

// ---- Lists.

using Ids = QList<QString>;

struct ListCase {
    const char* name;
    Ids list;
    std::optional<Ids> other;
    const char* joined;               // string
    bool sameSet;                     // compareIgnoreObjectOrderWithArray (no other: with an empty list)
    std::optional<Ids> intersection;  // arrayForIntersectionWithOtherArray
    Ids minus;                        // arrayForMinusWithOtherArray
};

void PrintTo(const ListCase& c, std::ostream* os) {
    *os << c.name;
}

class Lists : public ::testing::TestWithParam<ListCase> {};

TEST_P(Lists, Operations) {
    const ListCase& c = GetParam();
    EXPECT_EQ(ArraySets::string(c.list), QString::fromUtf8(c.joined));
    // When there is no other list, the list is compared with an empty one instead.
    EXPECT_EQ(ArraySets::compareIgnoreObjectOrderWithArray(c.list, c.other.value_or(Ids{})), c.sameSet);
    EXPECT_EQ(ArraySets::arrayForIntersectionWithOtherArray(c.list, c.other), c.intersection);
    EXPECT_EQ(ArraySets::arrayForMinusWithOtherArray(c.list, c.other), c.minus);
}

// Sets are compared ignoring order and repeats, so {1,2,2,3} matches {3,1,2}, but {1} does not
// match {1,2}. The intersection keeps the list's own items in order, repeats included: {1,2,1,4}
// with {1,5} gives {1,1}. It is nullopt when the other list is missing or the list is empty. Minus
// keeps the items not in the other list, giving {2,4} here, and keeps the whole list when there is
// no other list.
INSTANTIATE_TEST_SUITE_P(
    Ids, Lists,
    ::testing::Values(ListCase{"reordered with repeats",
                               {"1", "2", "2", "3"},
                               Ids{"3", "1", "2"},
                               "1,2,2,3",
                               true,
                               Ids{"1", "2", "2", "3"},
                               {}},
                      ListCase{"partly shared",
                               {"1", "2", "1", "4"},
                               Ids{"1", "5"},
                               "1,2,1,4",
                               false,
                               Ids{"1", "1"},
                               {"2", "4"}},
                      ListCase{"other has more", {"1"}, Ids{"1", "2"}, "1", false, Ids{"1"}, {}},
                      ListCase{
                          "no other list", {"1", "2"}, std::nullopt, "1,2", false, std::nullopt, {"1", "2"}},
                      ListCase{"empty list", {}, Ids{"1"}, "", false, std::nullopt, {}},
                      ListCase{"both empty", {}, Ids{}, "", true, std::nullopt, {}}));

TEST(Lists, StringOfNumbers) {
    // The join also works on int lists. An empty string item still gets its comma, so {"a", ""}
    // gives "a,".
    EXPECT_EQ(ArraySets::string(QList<int>{12, 34, 56}), "12,34,56");
    EXPECT_EQ(ArraySets::string(QList<QString>{"a", ""}), "a,");
}

}  // namespace string_helpers_test
