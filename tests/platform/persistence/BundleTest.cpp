/*
 * Tests for Bundle, which resolves relative resource names against one resources folder and reads
 * them as raw bytes or parsed JSON. The fixture fills a temporary folder with a nested file, good,
 * broken and empty JSON files and a subfolder, then points the "bundle.resources" setting at it.
 * TearDown resets Settings so the next test sees the default folder again. The tests check the
 * build version string, the name rules that keep every resolved path inside the folder, and the
 * error domain, code and message returned for each kind of failure.
 */
#include "platform/persistence/Bundle.h"
#include "platform/persistence/Settings.h"

#include <gtest/gtest.h>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>

namespace {

class BundleTest : public ::testing::Test {
protected:
    // ASSERT_TRUE inside SetUp only returns from SetUp, but gtest then skips the test body, so a
    // fixture that could not be built never runs against a half-filled folder.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Pullwick.bundle")));
        // The empty "folder" gives a resource name that exists but is a directory, which the error
        // test expects to read as Unreadable rather than NotFound.
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("folder")));
        // The explicit length of 9 stops QByteArray from cutting the literal at its first zero
        // byte, so the read test proves binary content comes back whole.
        write(QStringLiteral("Pullwick.bundle/arrow.png"), QByteArray("\x89PNG\0fake", 9));
        write(QStringLiteral("DefaultRole.json"),
              R"([{"id":"1","roleName":"甲"},{"id":"2","roleName":"乙"}])");
        write(QStringLiteral("config.json"), R"({"a":1})");
        // Truncated JSON; together with the empty file it must give BadJson from jsonResource
        // while the raw byte read of the empty file still succeeds.
        write(QStringLiteral("broken.json"), R"([{"id":"1",)");
        write(QStringLiteral("empty.json"), "");
        // Every fixture test resolves names through this setting; TearDown's Settings::reset
        // undoes it.
        Settings::set(QStringLiteral("bundle.resources"), dir.path());
    }
    void TearDown() override { Settings::reset(); }

    // Writes the bytes under the temporary folder; a failed open ends only this helper, though the
    // assertion still marks the test failed.
    void write(const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // QTemporaryDir deletes the folder and its files when the fixture is destroyed.
    QTemporaryDir dir;
};

// The version must be dot-separated digit groups only: "1", "1.2" and "3.10.0" match, while
// "1.2-beta" or "v1" do not.
TEST(BundleVersion, ComesFromTheBuild) {
    const QString v = Bundle::shortVersion();
    EXPECT_FALSE(v.isEmpty());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+(\\.\\d+)*$")).match(v).hasMatch())
        << v.toStdString();
}

TEST(BundleResources, DefaultFolderIsAnAbsolutePath) {
    // This plain TEST has no fixture, so it resets Settings itself to make sure the default folder
    // is used.
    Settings::reset();
    EXPECT_TRUE(QDir::isAbsolutePath(Bundle::resourcesDir())) << Bundle::resourcesDir().toStdString();
}

TEST_F(BundleTest, TheSettingChoosesTheFolder) {
    // Both sides are compared after QDir::cleanPath, and resourcePath joins the folder and the
    // name with a single "/".
    EXPECT_EQ(Bundle::resourcesDir(), QDir::cleanPath(dir.path()));
    EXPECT_EQ(Bundle::resourcePath(QStringLiteral("Pullwick.bundle/arrow.png")),
              QDir::cleanPath(dir.path()) + QStringLiteral("/Pullwick.bundle/arrow.png"));
}

// Names may contain dots anywhere, even "a..b.png" or a bare "...". The rejected forms are a null
// name, a "." or ".." component, a leading "/", an empty component from "//" or a trailing "/", a
// backslash, or an embedded NUL.
TEST_F(BundleTest, NamesCannotLeaveTheFolder) {
    const struct {
        QString name;
        bool valid;
    } cases[] = {
        {QStringLiteral("DefaultRole.json"), true},
        {QStringLiteral("Pullwick.bundle/arrow.png"), true},
        {QStringLiteral("a..b.png"), true},
        {QStringLiteral("..."), true},
        {QString(), false},
        {QStringLiteral(".."), false},
        {QStringLiteral("../secret"), false},
        {QStringLiteral("Pullwick.bundle/../../secret"), false},
        {QStringLiteral("a/.."), false},
        {QStringLiteral("./arrow.png"), false},
        {QStringLiteral("/etc/passwd"), false},
        {QStringLiteral("a//b"), false},
        {QStringLiteral("folder/"), false},
        {QStringLiteral("..\\secret"), false},
        {QStringLiteral("a") + QChar(0) + QStringLiteral("b"), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Bundle::isValidResourceName(c.name), c.valid) << c.name.toStdString();
        // A rejected name gives a null path, not merely an empty one, so callers can test with
        // isNull.
        EXPECT_EQ(Bundle::resourcePath(c.name).isNull(), !c.valid) << c.name.toStdString();
        if (!c.valid) {
            auto data = Bundle::resourceData(c.name);
            // ASSERT stops at the first invalid name whose read unexpectedly succeeds, because
            // error() is meaningless on a success.
            ASSERT_FALSE(data.ok());
            EXPECT_EQ(data.error().code, Bundle::InvalidName);
        }
    }
}

TEST_F(BundleTest, ReadsBytesAndJson) {
    EXPECT_EQ(Bundle::resourceData(QStringLiteral("Pullwick.bundle/arrow.png")).value(),
              QByteArray("\x89PNG\0fake", 9));

    // value() is taken without checking ok(); if the read failed, the isArray assertion on the
    // next line reports it.
    const QJsonValue roles = Bundle::jsonResource(QStringLiteral("DefaultRole.json")).value();
    ASSERT_TRUE(roles.isArray());
    EXPECT_EQ(roles.toArray().size(), 2);
    // The second role's name comes back as the same non-ASCII text that was written, so the JSON
    // is decoded as UTF-8.
    EXPECT_EQ(roles.toArray().at(1).toObject().value(QStringLiteral("roleName")).toString(),
              QStringLiteral("乙"));
    EXPECT_EQ(Bundle::jsonResource(QStringLiteral("config.json"))
                  .value()
                  .toObject()
                  .value(QStringLiteral("a"))
                  .toInt(),
              1);
}

// Each row names the resource, whether it goes through jsonResource or resourceData, and the
// expected code. For example a missing file gives NotFound on either path, and a directory gives
// Unreadable.
TEST_F(BundleTest, MissingAndBadFilesAreErrors) {
    const struct {
        QString name;
        bool json;
        qint64 code;
    } cases[] = {
        {QStringLiteral("nosuch.png"), false, Bundle::NotFound},
        {QStringLiteral("folder"), false, Bundle::Unreadable},
        {QStringLiteral("broken.json"), true, Bundle::BadJson},
        {QStringLiteral("empty.json"), true, Bundle::BadJson},
        {QStringLiteral("nosuch.json"), true, Bundle::NotFound},
    };
    for (const auto& c : cases) {
        const Error e = c.json ? Bundle::jsonResource(c.name).error() : Bundle::resourceData(c.name).error();
        EXPECT_EQ(e.domain, Bundle::errorDomain());
        EXPECT_EQ(e.code, c.code) << c.name.toStdString();
        // Every failure message must contain the requested name.
        EXPECT_TRUE(e.message.contains(c.name)) << e.message.toStdString();
    }
    // Reading the empty file as bytes succeeds with empty data; only JSON parsing turns emptiness
    // into BadJson.
    EXPECT_TRUE(Bundle::resourceData(QStringLiteral("empty.json")).value().isEmpty());
}

}  // namespace
