#include "api/records/QuestionModel.h"
#include "api/records/UserModel.h"
#include "api/requests/QuestionDetailParam.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "question/AnwserViewController.h"
#include "question/QuestionDetailViewController.h"
#include "question/views/RoleView.h"
#include "shell/QuestionDetailOpener.h"
#include "tests/app/support/AppHarness.h"
#include "tests/app/support/SampleQuestionRoad.h"
#include "tests/app/support/ViewTree.h"
#include "tests/support/TestSandbox.h"
#include "widgets/ArrowButton.h"

#include <gtest/gtest.h>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <sys/stat.h>

namespace {

class SandboxModesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The common default, under which a plain create is readable by all.
        previousUmask_ = ::umask(022);
        // A root made open to all beforehand (by hand, by an older build).
        constexpr auto openFolder = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                    QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                    QFileDevice::ExeOther;
        QFile::setPermissions(sandbox.root(), openFolder);
        // And what it left inside, readable by all: the folders of the stores
        // the launch writes to, and the role database with its write-ahead
        // file (empty files are an empty database).
        for (const char* folder : {"Documents", "Library", "Library/Caches", "Library/Caches/KeyValueCache",
                                   "Library/Caches/ImageCache", "Library/Preferences", "Library/Private"}) {
            const QString path = sandbox.path(QString::fromLatin1(folder));
            QDir().mkpath(path);
            QFile::setPermissions(path, openFolder);
        }
        for (const char* file : {"Documents/cacheRoleDB.sqlite", "Documents/cacheRoleDB.sqlite-wal"}) {
            QFile f(sandbox.path(QString::fromLatin1(file)));
            f.open(QIODevice::WriteOnly);
            f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                             QFileDevice::ReadOther);
        }
        UIScreen::mainScreen().resetToDefault();
    }
    void TearDown() override { ::umask(previousUmask_); }

    void settleAWhile() {
        app.settle(driver);
        driver.advance(1);
        app.settle(driver);
    }
    std::shared_ptr<UIViewController> visible() const { return view_tree::visibleScreen(*app.window()); }

    mode_t previousUmask_ = 022;
    TestSandbox sandbox;
    VirtualTime time;
    AppHarness app;
    UIDriver driver;
};

}  // namespace

// A sign-in through the app's own road (a question page, a role that asks for
// the login, the weibo button, the nickname), then every folder and file the
// app made or opened in the sandbox is its user's alone, those an older build
// left open to all included.
TEST_F(SandboxModesTest, AfterASignInEverythingInTheSandboxIsOwnerOnly) {
    ASSERT_TRUE(app.started()) << app.error().toStdString();
    ASSERT_NE(app.launch(), nullptr);
    settleAWhile();
    driver.tapPoint(CGPoint(100, 300));  // the first-open guide
    settleAWhile();
    for (const auto& arrow : view_tree::findAll<ArrowButton>(*app.window()))
        if (driver.isVisible(*arrow)) driver.tapView(*arrow);
    settleAWhile();

    auto composer = sample_question_road::openComposer(app, driver);
    ASSERT_TRUE(composer);
    ASSERT_FALSE(composer->defaultRoleView()->buttonList().isEmpty());
    driver.tapView(*composer->defaultRoleView()->buttonList().first());
    settleAWhile();
    ASSERT_TRUE(sample_question_road::signInOnLogin(app, driver));

    // What must be there, so that the walk below cannot pass on an empty folder.
    for (const char* kept : {"Documents/account.data", "Library/Private/share-accounts.json"})
        EXPECT_TRUE(QFileInfo(sandbox.path(QString::fromLatin1(kept))).isFile()) << kept;

    auto modeOf = [](const QString& path) {
        struct stat info {};
        EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
        return info.st_mode & 07777;
    };
    EXPECT_EQ(modeOf(sandbox.root()), 0700u) << "the sandbox root";
    int files = 0;
    int folders = 0;
    QDirIterator it(sandbox.root(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        const QString relative = path.mid(sandbox.root().size() + 1);
        if (info.isDir() && !info.isSymLink()) {
            ++folders;
            EXPECT_EQ(modeOf(path), 0700u) << relative.toStdString();
        } else {
            ++files;
            EXPECT_EQ(modeOf(path), 0600u) << relative.toStdString();
        }
    }
    EXPECT_GE(folders, 3);
    EXPECT_GE(files, 2);
}
