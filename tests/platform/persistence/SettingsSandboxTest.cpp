/*
 * Tests the order in which Settings looks up a value, its fallback to defaults when the file is
 * bad, and where the Sandbox folders sit. SettingsTest puts aside the ZEPH_SET_ variables in SetUp
 * and restores them in TearDown. TearDown also detaches the settings file and calls
 * Settings::reset, so no test's file, environment or overrides leak into the next test. useFile
 * writes JSON into the fixture's sandbox and then points Settings at it. As the first test shows,
 * ZEPH_SET_API_BASEURL supplies the key api.baseUrl.
 */
#include "platform/persistence/Sandbox.h"
#include "platform/persistence/Settings.h"
#include "tests/support/TestSandbox.h"

#include <gtest/gtest.h>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QList>

namespace {

// The variables these tests read: a developer's own values (a device time
// zone, say) are put aside for the test and put back afterwards.
const char* const kSettingsVariables[] = {"ZEPH_SET_API_BASEURL", "ZEPH_SET_DEVICE_TIMEZONE",
                                          "ZEPH_SET_DEVICE_LOCALE", "ZEPH_SET_SCREEN_WIDTH",
                                          "ZEPH_SET_KIT_SMSAVAILABLE"};

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : kSettingsVariables) {
            // Whether each variable was set is recorded as well as its value, so a variable that
            // was unset is unset again rather than restored as empty.
            saved.append({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
            qunsetenv(name);
        }
    }
    void TearDown() override {
        for (const Saved& v : saved) {
            if (v.set)
                qputenv(v.name, v.value);
            else
                qunsetenv(v.name);
        }
        // A null path detaches the file. reset follows so that no Settings state from this test
        // carries into the next one.
        Settings::setFile(QString());
        Settings::reset();
    }
    void useFile(const QByteArray& json) {
        const QString path = sandbox.path("settings.json");
        QFile f(path);
        // Truncate matters because UnreadableFilesFallBackToDefaults rewrites the same path three
        // times, and a shorter file must not keep the tail of a longer one.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(json);
        f.close();
        // Settings is pointed at the file only after the file is fully written and closed.
        Settings::setFile(path);
    }

    struct Saved {
        const char* name;
        bool set;
        QByteArray value;
    };
    QList<Saved> saved;
    TestSandbox sandbox;
};

TEST_F(SettingsTest, OverridesBeatEnvironmentWhichBeatsTheFile) {
    // The unknown.key entry with an array value checks that extra keys do not spoil the known
    // ones.
    useFile(R"({"api.baseUrl": "http://file", "device.timeZone": "Asia/Shanghai",
                "screen.width": 375, "kit.smsAvailable": true, "unknown.key": [1, 2]})");
    EXPECT_EQ(Settings::string("api.baseUrl", "d"), "http://file");
    // Each layer is added in turn to show that it beats the one before: first the file, then the
    // environment variable, then Settings::set.
    qputenv("ZEPH_SET_API_BASEURL", "http://env");
    EXPECT_EQ(Settings::string("api.baseUrl", "d"), "http://env");
    Settings::set("api.baseUrl", "http://set");
    EXPECT_EQ(Settings::string("api.baseUrl", "d"), "http://set");

    EXPECT_EQ(Settings::string("device.timeZone"), "Asia/Shanghai");
    EXPECT_EQ(Settings::integer("screen.width"), 375);
    EXPECT_TRUE(Settings::boolean("kit.smsAvailable"));
    // device.locale is in neither the file nor the environment, so the given defaults come back,
    // for string and integer alike.
    EXPECT_EQ(Settings::string("device.locale", "zh_CN"), "zh_CN");
    EXPECT_EQ(Settings::integer("device.locale", 7), 7);
}

TEST_F(SettingsTest, UnreadableFilesFallBackToDefaults) {
    // Broken syntax, a top-level array instead of an object, and an empty file must all behave
    // like having no file.
    for (const QByteArray& junk : {QByteArray("{not json"), QByteArray("[1]"), QByteArray("")}) {
        useFile(junk);
        EXPECT_EQ(Settings::string("api.baseUrl", "default"), "default");
    }
    Settings::setFile(sandbox.path("missing.json"));
    // A path with no file behind it also gives defaults; with no default given, boolean returns
    // false.
    EXPECT_FALSE(Settings::boolean("kit.smsAvailable"));
}

TEST(SandboxTest, FoldersAreMadeOnDemandUnderTheRoot) {
    TestSandbox sandbox;
    const QStringList dirs{Sandbox::documentsDir(), Sandbox::cachesDir(), Sandbox::preferencesDir(),
                           Sandbox::privateDir()};
    for (const QString& dir : dirs) {
        // Every folder must lie under the sandbox root and exist after its getter is called.
        EXPECT_TRUE(dir.startsWith(sandbox.root()));
        EXPECT_TRUE(QDir(dir).exists());
    }
    // The private folder must not be inside caches, so deleting caches cannot take private data
    // with it.
    EXPECT_FALSE(Sandbox::privateDir().startsWith(Sandbox::cachesDir()));
    EXPECT_EQ(Sandbox::documentPath("account.data"), Sandbox::documentsDir() + "/account.data");
}

}  // namespace
