// Two things a person meets in the running app that used to show nothing: a
// picture sent from the chat's plugin board, and the settings' rating row on
// a device without an app store.
#include "api/records/UserModel.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/kits/ConversationViewController.h"
#include "platform/kits/LocalAssetsLibrary.h"
#include "platform/persistence/Settings.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "shell/contracts/OtherUserInfoScreen.h"
#include "shell/screens/WebViewController.h"
#include "shell/stores/UserAccountTool.h"
#include "space/views/MineSpaceTopView.h"
#include "tests/app/support/AppHarness.h"
#include "tests/app/support/SampleAppTest.h"
#include "tests/app/support/SampleQuestionRoad.h"
#include "tests/app/support/ViewTree.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"
#include "tests/support/WaitUntil.h"

#include <gtest/gtest.h>
#include <QtCore/QDir>
#include <QtGui/QImage>

#include <cmath>

namespace {

class ChatPictureAndStorePageTest : public SampleAppTest {
protected:
    void TearDown() override { Settings::reset(); }
};

}  // namespace

// Signed in, from another user's space: 私信, the board's 相册, a photo of
// the album; the conversation shows it as a picture message.
TEST_F(ChatPictureAndStorePageTest, APhotoFromTheAlbumArrivesInTheChat) {
    auto me = std::make_shared<UserModel>();
    me->userid = QStringLiteral("2001");
    me->user_name = QStringLiteral("脑洞大王");
    UserAccountTool::saveUserAccount(me);
    const QColor sky(60, 140, 220);
    const QString album = LocalAssetsLibrary().folder();
    QDir().mkpath(album);
    QImage photo(240, 180, QImage::Format_RGB32);
    photo.fill(sky);
    ASSERT_TRUE(photo.save(album + QStringLiteral("/sky.jpg"), "JPEG", 100));

    ASSERT_TRUE(sample_question_road::launchToHome(app, driver));
    auto home = visible();
    ASSERT_TRUE(home);
    ASSERT_TRUE(OtherUserInfoScreen::pushFrom(*home, QStringLiteral("2010")));
    settleAWhile();
    ASSERT_TRUE(driver.tap(QStringLiteral("私信")));
    settleAWhile();
    auto chat = std::dynamic_pointer_cast<ConversationViewController>(visible());
    ASSERT_TRUE(chat) << view_tree::screenName(*visible()).toStdString();
    ASSERT_TRUE(driver.tap(QStringLiteral("更多")));
    settleAWhile();
    ASSERT_TRUE(driver.tap(QStringLiteral("相册")));
    settleAWhile();
    ASSERT_TRUE(driver.tap(QStringLiteral("sky.jpg")));
    settleAWhile();

    ASSERT_FALSE(chat->shownMessages().isEmpty());
    EXPECT_TRUE(chat->shownMessages().last().isImage());
    auto picture = driver.findView(QStringLiteral("[图片]"));
    ASSERT_TRUE(picture);
    EXPECT_TRUE(driver.isVisible(*picture));
    const QImage shot = driver.screenshot();
    saveTestImage(shot, QStringLiteral("app_chat_picture.png"));
    // Its middle is the photo's colour (a JPEG: within a step or two).
    const CGRect frame = picture->convertRectToView(picture->bounds(), nullptr);
    const qreal s = shot.devicePixelRatio();
    const QColor middle = shot.pixelColor(int(frame.midX() * s), int(frame.midY() * s));
    EXPECT_LE(std::abs(middle.red() - sky.red()) + std::abs(middle.green() - sky.green()) +
                  std::abs(middle.blue() - sky.blue()),
              6);
}

// The rating row on this machine, with nothing that opens the store's link:
// the store's page in the app's web page screen, which says plainly that it
// could not be loaded when the store cannot be reached.
TEST_F(ChatPictureAndStorePageTest, TheRatingRowShowsTheStorePage) {
    // A store at this machine's own address, where nothing answers.
    Settings::set(QStringLiteral("appStore.host"), QStringLiteral("127.0.0.1"));
    Settings::set(QStringLiteral("appStore.appId"), QStringLiteral("1000000001"));
    ASSERT_TRUE(sample_question_road::launchToHome(app, driver));
    ASSERT_TRUE(driver.tap(QStringLiteral("我的")));
    settleAWhile();
    const auto headers = view_tree::findAll<MineSpaceTopView>(*app.window());
    ASSERT_FALSE(headers.empty());
    driver.tapView(*headers.front()->settingButton());
    settleAWhile();
    ASSERT_TRUE(driver.tap(QStringLiteral("去评分")));
    settleAWhile();
    auto page = std::dynamic_pointer_cast<WebViewController>(visible());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->url(), QStringLiteral("https://127.0.0.1/app/id1000000001"));
    EXPECT_TRUE(driver.visibleTexts().contains(QStringLiteral("应用商店")));
    ASSERT_TRUE(waitUntil([&] {
        driver.settle();
        return page->failureLabel() != nullptr;
    }));
    driver.settle();
    EXPECT_EQ(page->failureLabel()->text(), QStringLiteral("页面加载失败\n无法连接服务器"));
    EXPECT_TRUE(driver.isVisible(*page->failureLabel()));
    saveTestImage(driver.screenshot(), QStringLiteral("app_store_page.png"));
}
