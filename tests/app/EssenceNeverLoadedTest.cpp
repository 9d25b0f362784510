// The essence lists that never loaded, walked in the running app over a
// sample server whose essence addresses serve an error page or cut the line:
// the essence tab's pictures (精华 → 精华图) and Mine → 参与 → 我的精华 say the
// load failed instead of standing a blank grey page, until the pull-down that
// the server answers loads them and takes the line away.
#include "essence/EssencePictureListViewController.h"
#include "essence/EssenceViewController.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/geometry/CGPoint.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIWindow.h"
#include "question/AnwserViewController.h"
#include "sample/server/SampleServer.h"
#include "space/MineAttendViewController.h"
#include "tests/app/support/AppHarness.h"
#include "tests/app/support/SampleAppTest.h"
#include "tests/app/support/SampleQuestionRoad.h"
#include "tests/app/support/ViewTree.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"
#include "widgets/LoadFailedNotice.h"

#include <gtest/gtest.h>

namespace {

const QString kEssenceTabPath = QStringLiteral("questionGood/questionGoodList.htm");
const QString kMyEssencePath = QStringLiteral("v163/question/myQuestionGoodList.htm");

class EssenceNeverLoadedTest : public SampleAppTest {
protected:
    // A list on screen that never loaded says so with the line, past any
    // toast; the pull-down the server answers loads it and takes the line away.
    void saysSoUntilAPullLoadsIt(EssencePictureListViewController& list, const QString& path,
                                 const QString& name) {
        ASSERT_GE(app.server().loopback().requests(path).size(), 1) << "the list was asked";
        EXPECT_TRUE(list.questionGoods().isEmpty());
        driver.advance(3);
        app.settle(driver);
        EXPECT_TRUE(list.showsLoadFailed());
        EXPECT_TRUE(driver.visibleTexts().contains(LoadFailedNotice::text()));
        driver.saveScreenshot(testOutputPath(QStringLiteral("essence-never-loaded/%1-failed.png").arg(name)));

        app.server().loopback().clearHandler(path);
        pullDown(*list.collectionView());
        settleAWhile();
        driver.advance(3);
        app.settle(driver);
        EXPECT_FALSE(list.questionGoods().isEmpty());
        EXPECT_FALSE(list.showsLoadFailed());
        EXPECT_FALSE(driver.visibleTexts().contains(LoadFailedNotice::text()));
        driver.saveScreenshot(testOutputPath(QStringLiteral("essence-never-loaded/%1-loaded.png").arg(name)));
    }
};

}  // namespace

TEST_F(EssenceNeverLoadedTest, BothEssenceListsSayTheirLoadFailedUntilAPullLoadsThem) {
    LoopbackServer& server = app.server().loopback();
    server.setReply(kEssenceTabPath,
                    LoopbackServer::Reply::text(QByteArrayLiteral("<html><body>服务器维护中</body></html>")));
    server.setReply(kMyEssencePath, LoopbackServer::Reply::close());
    ASSERT_TRUE(sample_question_road::launchToHome(app, driver));
    // Signed in from a composer, as the Mine tab's own lists want.
    auto composer = sample_question_road::openComposer(app, driver);
    ASSERT_TRUE(composer);
    ASSERT_TRUE(sample_question_road::signInFromComposer(app, driver, *composer));
    driver.goBack();
    settleAWhile();
    driver.goBack();
    settleAWhile();

    // 精华 → 精华图.
    ASSERT_TRUE(driver.tap(QStringLiteral("精华")));
    settleAWhile();
    auto tab = std::dynamic_pointer_cast<EssenceViewController>(visible());
    ASSERT_TRUE(tab) << "the essence tab";
    auto pictures = std::dynamic_pointer_cast<EssencePictureListViewController>(tab->essenceListVC());
    ASSERT_TRUE(pictures && pictures->collectionView());
    saysSoUntilAPullLoadsIt(*pictures, kEssenceTabPath, QStringLiteral("essence-tab"));

    // 我的 → 参与 → 我的精华.
    auto attend = sample_question_road::openParticipation(app, driver);
    ASSERT_TRUE(attend);
    sample_question_road::showSegment(app, driver, *attend, 3);
    ASSERT_EQ(attend->frontChild(), attend->essencePictureListVC());
    auto mine = std::dynamic_pointer_cast<EssencePictureListViewController>(attend->essencePictureListVC());
    ASSERT_TRUE(mine && mine->collectionView());
    saysSoUntilAPullLoadsIt(*mine, kMyEssencePath, QStringLiteral("my-essence"));
}
