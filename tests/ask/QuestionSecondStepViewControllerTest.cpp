/*
 * Tests step 2 of asking a question against a loopback server and a fake photo library.
 * StepTwoFixture configures the replies in SetUp, but open() builds the navigation stack, so a
 * test can change replies or sign in first. The helpers pump the UI under virtual time until
 * requests, category tags or strip rows have landed. The first tests cover category tags, picture
 * sources, the invite strip and the login checkbox. PublishFixture adds a save reply and records
 * the two notifications in arrival order, to check the order of the send checks, the upload's
 * fields and file part, navigation after success, recovery after failure and the stored question
 * id.
 */
#include "api/client/SystemNetWorkTools.h"
#include "api/records/CosplayerModel.h"
#include "api/records/PropertyModel.h"
#include "api/records/UserModel.h"
#include "api/requests/QuestionSaveParam.h"
#include "ask/ALAssetExtension.h"
#include "ask/AskRegistration.h"
#include "ask/PhotoAndVideoBrowserViewController.h"
#include "ask/QuestionSecondStepViewController.h"
#include "ask/QuestionViewController.h"
#include "ask/cells/QuestionInviteUserCell.h"
#include "platform/foundation/Lifetime.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/kits/ALAsset.h"
#include "platform/kits/FakeAssetsLibrary.h"
#include "platform/persistence/Settings.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"
#include "shell/bases/BaseNavigationController.h"
#include "shell/contracts/NotificationNames.h"
#include "shell/screens/ThreerdLoginViewController.h"
#include "shell/stores/HomeCacheTool.h"
#include "shell/stores/UserAccountTool.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/PngBytes.h"
#include "tests/support/SettleNetwork.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"
#include "tests/support/WaitUntil.h"
#include "widgets/LJTagView.h"
#include "widgets/Palette.h"
#include "widgets/UIViewExtension.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtGui/QImage>

namespace {

// Server paths the loopback server answers, and under which the tests read back the requests step
// 2 sent.
const char* const kStepCategoryPath = "questioncategory/list.htm";
const char* const kStepListPath = "v163/answer/getUserListByRoleName.htm";

// The ids come out of order (7, 3, 9, 1), so tags in reply order differ from tags sorted by id,
// and the second tag's id is "3".
QByteArray stepCategories() {
    return R"({"sysResp":{"code":"000000","msg":""},"data":[{"id":"7","category":"搞笑"},{"id":"3","category":"情感"},{"id":"9","category":"脑洞大开"},{"id":"1","category":"日常"}]})";
}

// Row i gets userid "p(i+1)", rolenum i and xilinum i*5. Row 1, for example, is p2 with rolenum 1
// and xilinum 5, which the render test reads as "带盐1" and "获赞5". With withIdless, the fourth row's
// userid is left empty.
QByteArray stepCosplayers(int score, bool withIdless = false) {
    QByteArray rows;
    for (int i = 0; i < 4; ++i) {
        const QByteArray id = (withIdless && i == 3) ? "" : "p" + QByteArray::number(i + 1);
        // A comma goes before every row but the first, so the rows join into a valid JSON array.
        rows += (i ? "," : "") + QByteArray(R"({"userid":")") + id + R"(","username":"小)" +
                QByteArray::number(i + 1) + R"(","iconurl":"","rolenum":)" + QByteArray::number(i) +
                R"(,"xilinum":)" + QByteArray::number(i * 5) + "}";
    }
    // The score sits beside data, not inside a row; the strip's count label starts at this value.
    return R"({"sysResp":{"code":"000000","msg":""},"score":)" + QByteArray::number(score) + R"(,"data":[)" +
           rows + "]}";
}

// A 60×60 solid-colour PNG serves as an album asset's bytes, so its colour can be found again in a
// screenshot.
QByteArray stepPng(const QColor& colour) {
    return solidPng(QSize(60, 60), colour);
}

struct StepTwoFixture : ::testing::Test {
    TestSandbox sandbox;
    VirtualTime time;
    LoopbackServer server;
    // Installed as the shared library in SetUp, so that step 2's picker and asset lookups read the
    // assets the tests add.
    std::shared_ptr<FakeAssetsLibrary> library = std::make_shared<FakeAssetsLibrary>();
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<BaseNavigationController> nav;
    // The stack asking lives in: an unrelated root, the screen asking began
    // on, step 1, step 2; going back one, to the root and to the source all
    // land on different screens.
    std::shared_ptr<UIViewController> root;
    std::shared_ptr<UIViewController> source;
    std::shared_ptr<QuestionViewController> stepOne;
    std::shared_ptr<QuestionSecondStepViewController> step;

    // Nothing is pushed here; open() builds the stack, so replies and sign-in can still be changed
    // first.
    void SetUp() override {
        UIScreen::mainScreen().resetToDefault();
        UIApplication::sharedApplication().resetForTesting();
        registerAskTypes();
        // The login gate is on: signed out means signed out.
        HomeCacheTool::SaveOpenAuthenticState(true);
        UserAccountTool::clearAccount();
        // This must happen before step 2 exists, because step 2 looks assets up through the shared
        // library.
        ALAssetsLibrary::setShared(library);
        Settings::set(QStringLiteral("api.baseUrl"), server.baseUrl());
        server.setReply(kStepCategoryPath, LoopbackServer::Reply::json(stepCategories()));
        // The default list reply has score 10, which is the "10" label most tests wait for.
        server.setReply(kStepListPath, LoopbackServer::Reply::json(stepCosplayers(10)));
    }
    void TearDown() override {
        // window is still null when a test never opened step 2. Clearing the root controller
        // releases the whole stack before the next test.
        if (window) window->setRootViewController(nullptr);
        ALAssetsLibrary::setShared(nullptr);
        Settings::reset();
    }
    // The saved account's userid "u7" is what the upload's "userid" field must carry.
    void signIn() {
        auto me = std::make_shared<UserModel>();
        me->userid = QStringLiteral("u7");
        UserAccountTool::saveUserAccount(me);
    }
    // Pushes step 2 and waits for the requests it sends (categories, and cosplayers when signed in).
    void open(int expectedRequests) {
        // The count is taken relative to now, because some tests call open() more than once
        // against one server.
        const qsizetype before = server.requestCount();
        root = UIViewController::create();
        source = UIViewController::create();
        nav = BaseNavigationController::create(root);
        window = UIWindow::create();
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        nav->pushViewController(source, false);
        stepOne = QuestionViewController::create();
        stepOne->setSourceViewController(source);
        nav->pushViewController(stepOne, false);
        step = QuestionSecondStepViewController::create();
        step->questionTitle = QStringLiteral("路飞");
        step->question = QStringLiteral("你最想吃什么肉？");
        // Step 2 gets its source from step 1, as step 1 passes it on; the success test expects
        // this to lead back to `source`.
        step->setSourceViewController(stepOne->screenAskedFrom());
        nav->pushViewController(step, false);
        waitForRequests(before + expectedRequests);
    }
    // Each poll first settles the UI. The count must be reached, every request handled and none in
    // flight. The pending events and half a virtual second that follow let the replies' UI effects
    // run.
    void waitForRequests(qsizetype count) {
        EXPECT_TRUE(waitUntil([&] {
            UIDriver().settle();
            return server.requestCount() >= count && server.allHandled() &&
                   SystemNetWorkTools::requestsInFlight() == 0;
        }));
        processPendingEvents();
        UIDriver().advance(0.5);
    }
    // Until the strip holds `rows` rows (the reply may land a turn after the server answered).
    void waitForStrip(qsizetype rows, const QString& label) {
        // Both the row count and the label must match, since the rows and the score may arrive on
        // different turns.
        EXPECT_TRUE(waitUntil([&] {
            UIDriver().settle();
            return step->cosplayers().size() == rows && step->inviteTipCountLabel()->text() == label;
        }));
        UIDriver().advance(0.5);
    }
    void waitForTags() {
        EXPECT_TRUE(waitUntil([&] {
            UIDriver().settle();
            // Four is the number of categories in stepCategories().
            return tags().size() == 4;
        }));
    }
    // Only UIButton subviews count, kept in subview order, which the tests take as the order of
    // the reply.
    std::vector<std::shared_ptr<UIButton>> tags() const {
        std::vector<std::shared_ptr<UIButton>> out;
        for (const auto& v : step->tagView()->subviews())
            if (auto b = std::dynamic_pointer_cast<UIButton>(v)) out.push_back(b);
        return out;
    }
    // The collection view only has cells for items on screen, so cellForItemAtIndexPath would
    // return null for an item scrolled out of view without this scroll.
    void tapStrip(qint64 item) {
        step->collectionView()->scrollToItemAtIndexPath(IndexPath::forItem(item, 0), 0, false);
        UIDriver().settle();
        auto cell = step->collectionView()->cellForItemAtIndexPath(IndexPath::forItem(item, 0));
        ASSERT_NE(cell, nullptr) << item;
        UIDriver().tapView(*cell);
    }
    std::shared_ptr<ALAsset> asset(const QString& url) {
        std::shared_ptr<ALAsset> found;
        // The lookup answers through a callback under virtual time; if the URL is unknown, found
        // stays null.
        library->assetForURL(url, [&](const std::shared_ptr<ALAsset>& a) { found = a; }, {});
        // Draining virtual time runs the callback before found is read.
        VirtualTime::runUntilIdle();
        return found;
    }
};

}  // namespace

TEST_F(StepTwoFixture, CategoriesComeInReplyOrderAndOneStaysChosen) {
    open(1);
    waitForTags();
    const auto t = tags();
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[0]->currentTitle(), QStringLiteral("搞笑"));
    EXPECT_EQ(t[2]->currentTitle(), QStringLiteral("脑洞大开"));
    // The tag carries its PropertyModel; the second tag's id is "3", the second id in the reply.
    EXPECT_EQ(std::static_pointer_cast<PropertyModel>(UIViewExtension::object(*t[1]))->id,
              QStringLiteral("3"));
    // With no category chosen, the button is dimmed but still enabled, so a tap reaches the
    // category check instead of doing nothing.
    EXPECT_DOUBLE_EQ(step->sendButton()->alpha(), 0.5);
    EXPECT_TRUE(step->sendButton()->isEnabled());

    UIDriver().tapView(*t[1]);
    EXPECT_EQ(step->typeSelectedButton(), t[1].get());
    EXPECT_DOUBLE_EQ(step->sendButton()->alpha(), 1.0);
    // A second tap on the chosen tag does not toggle it off.
    UIDriver().tapView(*t[1]);  // the chosen one again: still chosen
    EXPECT_TRUE(t[1]->isSelected());
    UIDriver().tapView(*t[3]);
    EXPECT_FALSE(t[1]->isSelected());
    EXPECT_TRUE(t[3]->isSelected());
    // A tag that loses the choice goes back to the green border; the chosen one takes the accent
    // colour.
    EXPECT_EQ(t[1]->layer()->borderColor(), palette::tagGreen());
    EXPECT_EQ(t[3]->layer()->borderColor(), palette::accent());
    EXPECT_EQ(step->typeSelectedButton(), t[3].get());
}

TEST_F(StepTwoFixture, FailedCategoryRepliesAddNoTags) {
    // Three failures: a business error code that still carries data, an HTTP 500 with an HTML
    // body, and a reset connection.
    const LoopbackServer::Reply replies[] = {
        LoopbackServer::Reply::json(
            R"({"sysResp":{"code":"100001","msg":"忙"},"data":[{"id":"1","category":"x"}]})"),
        LoopbackServer::Reply::text("<html>busy</html>", 500),
        LoopbackServer::Reply::reset(),
    };
    for (const auto& reply : replies) {
        // Each round starts from an empty request log, before open() counts its one expected
        // request.
        server.clearRequests();
        server.setReply(kStepCategoryPath, reply);
        open(1);
        EXPECT_TRUE(tags().empty());
        // Drops this round's stack so the next open() builds a fresh one.
        window->setRootViewController(nullptr);
    }
}

TEST_F(StepTwoFixture, PictureSourcesAndTheLatestPickWin) {
    open(1);
    const QString a = library->addAsset("Roll", "IMG_A.PNG", stepPng(Qt::red));
    const QString b = library->addAsset("Roll", "IMG_B.PNG", stepPng(Qt::blue));
    // The system picture is the default, so the add button stays hidden until "手机上传" is chosen.
    EXPECT_TRUE(step->picAddButton()->isHidden());
    UIDriver().tapView(*step->customConfigImageButton());
    EXPECT_FALSE(step->picAddButton()->isHidden());
    // The invite label sits 15 points below whichever picture control is lowest.
    EXPECT_NEAR(step->inviteLabel()->frame().minY(), step->picAddButton()->frame().maxY() + 15, 0.5);

    // The add button opens the picker for one photo.
    UIDriver().tapView(*step->picAddButton());
    UIDriver().advance(1);
    auto picker = std::dynamic_pointer_cast<PhotoAndVideoBrowserViewController>(nav->topViewController());
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->isPhotoLimitedMaxSelectedCount);
    EXPECT_EQ(picker->maxPhotoSelectedLimitedCount, 1);
    nav->popViewControllerAnimated(false);

    // A picked, then B before A's copy is back: A's copy is dropped and removed.
    const auto assetA = asset(a), assetB = asset(b);
    // B arrives before A's copy has finished, since copying runs asynchronously under virtual
    // time.
    step->photoAndVideoBrowserViewControllerSelectedComplete({assetA});
    step->photoAndVideoBrowserViewControllerSelectedComplete({assetB});
    // No path yet, because neither copy has finished.
    EXPECT_TRUE(step->imageFilePaths().isEmpty());
    // Runs both copies to the end; only the latest pick may keep its file.
    VirtualTime::runUntilIdle();
    const QString copyA =
        ALAssetExtension::photoFolder() + "/" + ALAssetExtension::cachedFileName(a, "IMG_A.PNG");
    const QString copyB =
        ALAssetExtension::photoFolder() + "/" + ALAssetExtension::cachedFileName(b, "IMG_B.PNG");
    EXPECT_EQ(step->imageFilePaths(), copyB);
    EXPECT_TRUE(QFile::exists(copyB));
    EXPECT_FALSE(QFile::exists(copyA));
    ASSERT_EQ(step->seltectedAssets().size(), 1);
    EXPECT_EQ(step->seltectedAssets().front()->url(), b);
    saveTestImage(UIDriver().screenshot(), QStringLiteral("ask-step2-picture.png"));

    // The system picture forgets the album's, thumbnail and all.
    const QImage before = step->picAddButton()->currentImage().cgImage();
    UIDriver().tapView(*step->sysConfigImageButton());
    EXPECT_TRUE(step->picAddButton()->isHidden());
    EXPECT_TRUE(step->imageFilePaths().isEmpty());
    EXPECT_TRUE(step->seltectedAssets().isEmpty());
    EXPECT_NEAR(step->inviteLabel()->frame().minY(), step->sysConfigImageButton()->frame().maxY() + 15, 0.5);
    UIDriver().tapView(*step->customConfigImageButton());
    // The add button no longer shows the old thumbnail.
    EXPECT_NE(step->picAddButton()->currentImage().cgImage(), before);

    // A picker that returns nothing resets too.
    step->photoAndVideoBrowserViewControllerSelectedComplete({asset(a)});
    VirtualTime::runUntilIdle();
    EXPECT_FALSE(step->imageFilePaths().isEmpty());
    // An empty selection clears the path and the assets, just as the system picture does.
    step->photoAndVideoBrowserViewControllerSelectedComplete({});
    EXPECT_TRUE(step->imageFilePaths().isEmpty());
    EXPECT_TRUE(step->seltectedAssets().isEmpty());
}

TEST_F(StepTwoFixture, SignedOutTheStripStaysEmpty) {
    open(1);
    EXPECT_TRUE(server.requests(kStepListPath).isEmpty());
    EXPECT_EQ(step->inviteTipCountLabel()->text(), QStringLiteral("0"));
    EXPECT_FALSE(step->checkButton()->isSelected());
    EXPECT_EQ(step->collectionView()->numberOfItemsInSection(0), 0);
    // Signed out, inviteIds stays null, not an empty string, and the cost is 0.
    EXPECT_TRUE(step->questionSaveParam()->inviteIds.isNull());
    EXPECT_EQ(step->questionSaveParam()->scoreCount, 0);
}

// Each pick costs 4 points out of the score of 10; the label shows score minus cost and can go
// negative: three picks give 10 − 12 = −2.
TEST_F(StepTwoFixture, StripPicksCostFourEachInStripOrder) {
    signIn();
    // The fourth row has no userid, so tapping it must change nothing.
    server.setReply(kStepListPath, LoopbackServer::Reply::json(stepCosplayers(10, true)));
    open(2);
    waitForStrip(4, QStringLiteral("10"));
    EXPECT_TRUE(step->checkButton()->isSelected());
    EXPECT_EQ(server.requests(kStepListPath).front().form().value("roleName"), QStringLiteral("路飞"));
    EXPECT_EQ(step->inviteTipCountLabel()->text(), QStringLiteral("10"));
    // Ids are listed in strip order, not tap order: tapping item 2 and then item 0 gives "p1,p3".
    const struct {
        qint64 item;
        const char* label;
        const char* ids;
        qint64 cost;
    } taps[] = {
        {2, "6", "p3", 4},         {0, "2", "p1,p3", 8}, {1, "-2", "p1,p2,p3", 12},
        {3, "-2", "p1,p2,p3", 12},  // no id: cannot be chosen
        {2, "2", "p1,p2", 8},      {0, "6", "p2", 4},    {1, "10", "", 0},
    };
    for (const auto& t : taps) {
        tapStrip(t.item);
        EXPECT_EQ(step->inviteTipCountLabel()->text(), QString::fromUtf8(t.label)) << t.item;
        EXPECT_EQ(step->questionSaveParam()->inviteIds, QString::fromUtf8(t.ids)) << t.item;
        // Once a pick has been made and taken back, inviteIds is an empty string, not null.
        EXPECT_FALSE(step->questionSaveParam()->inviteIds.isNull());
        EXPECT_EQ(step->questionSaveParam()->scoreCount, t.cost) << t.item;
    }
    EXPECT_FALSE(step->cosplayers().at(3)->selected);

    // A reload (as after a login) resets the picks.
    tapStrip(0);
    server.setReply(kStepListPath, LoopbackServer::Reply::json(stepCosplayers(20)));
    step->getCosplayerList();
    // Three requests in all: the categories, the first list and the reload.
    waitForRequests(3);
    waitForStrip(4, QStringLiteral("20"));
    EXPECT_EQ(step->inviteTipCountLabel()->text(), QStringLiteral("20"));
    // The reload puts inviteIds back to null and the cost back to 0.
    EXPECT_TRUE(step->questionSaveParam()->inviteIds.isNull());
    EXPECT_EQ(step->questionSaveParam()->scoreCount, 0);
}

TEST_F(StepTwoFixture, TheCheckboxOffersALoginThatMustNotBeAnonymous) {
    open(1);
    UIDriver().tapView(*step->checkButton());
    UIDriver().advance(1);
    // The login can be presented by either the navigation controller or the window's root, so both
    // are checked.
    auto login = std::dynamic_pointer_cast<ThreerdLoginViewController>(
        nav->presentedViewController() ? nav->presentedViewController()
                                       : window->rootViewController()->presentedViewController());
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->tipsText(), QStringLiteral("问趣岛"));
    // The login offers no anonymous option.
    EXPECT_FALSE(login->showAnonymous());

    // Anonymous: refused, the login stays up.
    login->loginSuccessBlock()(login, LoginOutcome::anonymous);
    UIDriver().advance(0.2);
    EXPECT_TRUE(UIDriver().visibleTexts().contains(QStringLiteral("邀请用户不能匿名登录")));
    // A refused anonymous login leaves the box unticked.
    EXPECT_FALSE(step->checkButton()->isSelected());

    // A platform login: the list loads at once, the box is ticked once the login screen is gone.
    signIn();
    login->loginSuccessBlock()(login, LoginOutcome::platform);
    // Two requests: the categories from open() and the list the login triggered.
    waitForRequests(2);
    waitForStrip(4, QStringLiteral("10"));
    UIDriver().advance(1);
    EXPECT_EQ(nav->presentedViewController(), nullptr);
    EXPECT_TRUE(step->checkButton()->isSelected());
    EXPECT_EQ(step->cosplayers().size(), 4);
    // Signed in, the box does nothing.
    UIDriver().tapView(*step->checkButton());
    UIDriver().advance(1);
    EXPECT_TRUE(step->checkButton()->isSelected());
    EXPECT_EQ(nav->presentedViewController(), nullptr);
}

TEST_F(StepTwoFixture, RendersTagsPictureAndStrip) {
    signIn();
    open(2);
    waitForStrip(4, QStringLiteral("10"));
    waitForTags();
    UIDriver().tapView(*tags()[2]);
    UIDriver().tapView(*step->customConfigImageButton());
    const QString a = library->addAsset("Roll", "IMG_A.PNG", stepPng(QColor(240, 150, 60)));
    step->photoAndVideoBrowserViewControllerSelectedComplete({asset(a)});
    VirtualTime::runUntilIdle();
    // Picks 0 and 2 cost 8, leaving 10 − 8 = 2 on the label.
    tapStrip(0);
    tapStrip(2);
    UIDriver().advance(1);
    auto chosen = std::dynamic_pointer_cast<QuestionInviteUserCell>(
        step->collectionView()->cellForItemAtIndexPath(IndexPath::forItem(0, 0)));
    auto plain = std::dynamic_pointer_cast<QuestionInviteUserCell>(
        step->collectionView()->cellForItemAtIndexPath(IndexPath::forItem(1, 0)));
    ASSERT_TRUE(chosen && plain);
    EXPECT_FALSE(chosen->tipLabel()->isHidden());
    EXPECT_TRUE(plain->tipLabel()->isHidden());
    EXPECT_EQ(chosen->userHeaderImageView()->layer()->borderColor(), palette::accent());
    // Item 1's row has xilinum 5 and rolenum 1, as stepCosplayers builds it.
    EXPECT_EQ(plain->praiseCountButton()->currentTitle(), QStringLiteral("获赞5"));
    EXPECT_EQ(plain->cosCountButton()->currentTitle(), QStringLiteral("带盐1"));
    EXPECT_EQ(step->inviteTipCountLabel()->text(), QStringLiteral("2"));
    const QImage shot = UIDriver().screenshot();
    saveTestImage(shot, QStringLiteral("ask-step2.png"));
    // The thumbnail's orange shows on the add button.
    const CGRect pic = step->picAddButton()->convertRectToView(step->picAddButton()->bounds(), nullptr);
    const qreal s = shot.devicePixelRatio();
    const QColor centre = shot.pixelColor(int(pic.midX() * s), int(pic.midY() * s));
    // The album picture is orange (240, 150, 60): its red shows high and its blue low.
    EXPECT_GT(centre.red(), 200);
    EXPECT_LT(centre.blue(), 100);
}

// ---- Publishing.

namespace {

const char* const kStepSavePath = "v155/question/questionSave.htm";
// The questionid "q77" is what a signed-out publish stores among the question ids.
const QByteArray kStepSaved = R"({"sysResp":{"code":"000000","msg":""},"questionid":"q77","count":1})";

struct PublishFixture : StepTwoFixture {
    // Scopes the fixture's notification observers to the fixture's life.
    Lifetime observer;
    // The names of the notifications received, in arrival order.
    QStringList posted;
    QString pictureUrl;

    void SetUp() override {
        StepTwoFixture::SetUp();
        server.setReply(kStepSavePath, LoopbackServer::Reply::json(kStepSaved));
        // name is captured by value, so each observer records its own notification.
        for (const QString& name :
             {QString(kUpdatequestionDataNotification), QString(kSendQuestionSusccessNotification)})
            NotificationCenter::defaultCenter().addObserver(
                observer, name, [this, name](const Notification&) { posted << name; });
    }
    // Chooses a category (the second) and, when asked, an album picture; waits for its copy.
    void prepare(bool withPicture) {
        // The second tag is chosen, whose id "3" the upload sends as "property".
        ASSERT_TRUE(waitUntil([&] {
            UIDriver().settle();
            return tags().size() == 4;
        }));
        UIDriver().tapView(*tags()[1]);
        if (!withPicture) return;
        UIDriver().tapView(*step->customConfigImageButton());
        pictureUrl = library->addAsset("Roll", "IMG_Q.PNG", stepPng(Qt::darkGreen));
        step->photoAndVideoBrowserViewControllerSelectedComplete({asset(pictureUrl)});
        VirtualTime::runUntilIdle();
        ASSERT_FALSE(step->imageFilePaths().isEmpty());
    }
    // Taps "发布"; returns the upload requests that arrived.
    QList<LoopbackServer::Request> publish(bool expectUpload) {
        // Save requests are counted from here, so the return value holds only this tap's uploads.
        const qsizetype before = server.requests(kStepSavePath).size();
        UIDriver().tapView(*step->sendButton());
        if (expectUpload) {
            // The wait ends when a new save request has arrived, the server has handled everything
            // and the button is enabled again, which it becomes once the reply is dealt with.
            EXPECT_TRUE(waitUntil([&] {
                UIDriver().settle();
                return server.requests(kStepSavePath).size() > before && server.allHandled() &&
                       step->sendButton()->isEnabled();
            }));
        }
        // With no upload expected, a settle is enough for a check's toast to appear.
        UIDriver().settle();
        return server.requests(kStepSavePath).mid(before);
    }
    bool shows(const QString& text) const { return UIDriver().visibleTexts().contains(text); }
};

}  // namespace

TEST_F(PublishFixture, ChecksComeInOrderCategoryPicturePoints) {
    // The checks run in order: category, picture, then points; each case fails only the first
    // unmet one.
    const struct {
        bool signedIn;
        bool category;
        bool phonePicture;  // "手机上传" chosen, no picture
        int picks;          // at 4 points each, against 12 points
        int score;
        const char* toast;  // empty: sent
    } cases[] = {
        {false, false, true, 0, 0, "请选择类别"}, {false, true, true, 0, 0, "请选择配图"},
        {true, true, false, 3, 10, "亲密度不够"}, {true, true, false, 3, 12, ""},
        {false, true, false, 0, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.toast);
        server.clearRequests();
        if (c.signedIn)
            signIn();
        else
            UserAccountTool::clearAccount();
        // Each case gets its own score in the list reply, which the strip's label then shows.
        server.setReply(kStepListPath, LoopbackServer::Reply::json(stepCosplayers(c.score)));
        open(c.signedIn ? 2 : 1);
        if (c.signedIn) waitForStrip(4, QString::number(c.score));
        if (c.category) {
            ASSERT_TRUE(waitUntil([&] {
                UIDriver().settle();
                return tags().size() == 4;
            }));
            UIDriver().tapView(*tags()[0]);
        }
        // "手机上传" chosen with no picture picked is what trips the picture check.
        if (c.phonePicture) UIDriver().tapView(*step->customConfigImageButton());
        for (int i = 0; i < c.picks; ++i) tapStrip(i);
        const bool sent = QString::fromUtf8(c.toast).isEmpty();
        const auto uploads = publish(sent);
        EXPECT_EQ(uploads.size(), sent ? 1 : 0);
        if (!sent) {
            EXPECT_TRUE(shows(QString::fromUtf8(c.toast)));
        }
        // Lets the toast go before the next round, so shows() does not see an old toast.
        UIDriver().advance(4);
        window->setRootViewController(nullptr);
    }
}

TEST_F(PublishFixture, TheUploadCarriesTheFieldsAndThePicture) {
    signIn();
    open(2);
    waitForStrip(4, QStringLiteral("10"));
    // The question carries &, =, %, both kinds of quote and a newline, which the multipart field
    // must deliver unchanged.
    step->question = QStringLiteral("A&B=C 100% \"引号\" 'x'\n第二行");
    step->newsId = QStringLiteral("n5");
    step->webLink = QStringLiteral("http://127.0.0.1/news?id=5&x=1");
    prepare(true);
    QFile copy(step->imageFilePaths());
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    const QByteArray picture = copy.readAll();
    copy.close();
    tapStrip(1);
    const auto uploads = publish(true);
    ASSERT_EQ(uploads.size(), 1);
    const auto fields = uploads[0].multipartFields();
    EXPECT_EQ(fields.value("title"), QStringLiteral("路飞"));
    EXPECT_EQ(fields.value("question"), step->question);
    EXPECT_EQ(fields.value("userid"), QStringLiteral("u7"));
    EXPECT_EQ(fields.value("property"), QStringLiteral("3"));
    // Strip item 1 is p2; one pick costs 4 points.
    EXPECT_EQ(fields.value("inviteIds"), QStringLiteral("p2"));
    EXPECT_EQ(fields.value("scoreCount"), QStringLiteral("4"));
    EXPECT_EQ(fields.value("newsid"), QStringLiteral("n5"));
    EXPECT_EQ(fields.value("webLink"), step->webLink);
    // The picture travels only as the "file" part, holding the bytes of the cached copy.
    EXPECT_FALSE(fields.contains("filePath"));
    QByteArray filePart;
    for (const auto& part : uploads[0].parts())
        if (part.name() == "file") filePart = part.body;
    EXPECT_EQ(filePart, picture);
}

TEST_F(PublishFixture, SignedOutWithTheSystemPictureSendsAnEmptyFileAndStoresTheId) {
    open(1);
    prepare(false);
    UIDriver().tapView(*step->sysConfigImageButton());
    const auto uploads = publish(true);
    ASSERT_EQ(uploads.size(), 1);
    const auto fields = uploads[0].multipartFields();
    // Signed out, there is no userid or inviteIds field, but scoreCount is still sent as "0".
    EXPECT_FALSE(fields.contains("userid"));
    EXPECT_FALSE(fields.contains("inviteIds"));
    EXPECT_EQ(fields.value("scoreCount"), QStringLiteral("0"));
    bool sawFile = false;
    for (const auto& part : uploads[0].parts())
        if (part.name() == "file") {
            sawFile = true;
            // With the system picture, a "file" part is still sent, with an empty body.
            EXPECT_TRUE(part.body.isEmpty());
        }
    EXPECT_TRUE(sawFile);
    // A signed-out publish keeps the returned question id locally.
    EXPECT_EQ(HomeCacheTool::questionIds(), QStringList{QStringLiteral("q77")});
}

TEST_F(PublishFixture, SuccessNotifiesReturnsToTheSourceAndRemovesTheCopy) {
    signIn();
    open(2);
    waitForStrip(4, QStringLiteral("10"));
    prepare(true);
    const QString copy = step->imageFilePaths();
    // A second tap while sending sends nothing.
    server.setReply(kStepSavePath, LoopbackServer::Reply::json(kStepSaved));
    UIDriver().tapView(*step->sendButton());
    // While sending, the button shows "发布中...", is disabled with a faded title, and a "正在发布中"
    // notice appears.
    EXPECT_EQ(step->sendButton()->currentTitle(), QStringLiteral("发布中..."));
    EXPECT_FALSE(step->sendButton()->isEnabled());
    EXPECT_LT(step->sendButton()->currentTitleColor().alpha(), 1.0);
    EXPECT_TRUE(shows(QStringLiteral("正在发布中")));
    saveTestImage(UIDriver().screenshot(), QStringLiteral("ask-step2-sending.png"));
    // Neither a tap nor a direct sendButtonClick() during sending may start a second save.
    UIDriver().tapView(*step->sendButton());
    step->sendButtonClick();
    ASSERT_TRUE(waitUntil([&] {
        UIDriver().settle();
        return posted.size() == 2;
    }));
    // A second save would still be on its way when the first one's
    // notifications arrive: count once every request sent has landed.
    ASSERT_TRUE(settleNetwork(server));
    EXPECT_EQ(server.requests(kStepSavePath).size(), 1);
    // The update notification comes before the success notification.
    EXPECT_EQ(posted, QStringList({kUpdatequestionDataNotification, kSendQuestionSusccessNotification}));
    EXPECT_TRUE(shows(QStringLiteral("话题进入审核区,24小时内将被网友审核")));
    UIDriver().advance(1);
    // Back where asking began: not on step 1, not on the root.
    EXPECT_EQ(nav->topViewController(), source);
    EXPECT_EQ(nav->viewControllers(), (std::vector<std::shared_ptr<UIViewController>>{root, source}));
    // The cached copy of the picture is removed after a successful upload.
    EXPECT_FALSE(QFile::exists(copy));
    EXPECT_TRUE(HomeCacheTool::questionIds().isEmpty());  // asked signed in

    // Without a source in the stack, the root.
    open(2);
    waitForStrip(4, QStringLiteral("10"));
    step->setSourceViewController(UIViewController::create());
    prepare(false);
    publish(true);
    UIDriver().advance(1);
    // With no source in the stack, success pops to the root.
    EXPECT_EQ(nav->topViewController(), root);
    EXPECT_EQ(nav->viewControllers().size(), 1u);
}

TEST_F(PublishFixture, FailuresRestoreTheButtonKeepTheCopyAndARetrySendsThePicture) {
    signIn();
    open(2);
    waitForStrip(4, QStringLiteral("10"));
    prepare(true);
    const QString copy = step->imageFilePaths();
    const struct {
        LoopbackServer::Reply reply;
        const char* toast;
    } cases[] = {
        {LoopbackServer::Reply::json(R"({"sysResp":{"code":"200001","msg":"问题包含敏感词"}})"),
         "问题包含敏感词"},
        {LoopbackServer::Reply::json(R"({"sysResp":{"code":"200001"}})"), "发布失败"},
        {LoopbackServer::Reply::text("<html>busy</html>", 500), "发布失败"},
        {LoopbackServer::Reply::reset(), "发布失败"},
    };
    for (const auto& c : cases) {
        server.setReply(kStepSavePath, c.reply);
        publish(true);
        EXPECT_TRUE(shows(QString::fromUtf8(c.toast))) << c.toast;
        // After each failure, the button's title is "发布" again, the copy is kept and step 2 stays
        // on top.
        EXPECT_EQ(step->sendButton()->currentTitle(), QStringLiteral("发布"));
        EXPECT_TRUE(QFile::exists(copy));
        EXPECT_EQ(nav->topViewController(), step);
        UIDriver().advance(2);
    }
    // No failed attempt sends either notification.
    EXPECT_TRUE(posted.isEmpty());
    QFile f(copy);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray picture = f.readAll();
    server.setReply(kStepSavePath, LoopbackServer::Reply::json(kStepSaved));
    const auto uploads = publish(true);
    ASSERT_EQ(uploads.size(), 1);
    QByteArray filePart;
    for (const auto& part : uploads[0].parts())
        if (part.name() == "file") filePart = part.body;
    // A retry after the failures uploads the same bytes as the kept copy.
    EXPECT_EQ(filePart, picture);
}

TEST_F(PublishFixture, AnonymityIsDecidedPerAttemptAndALateReplyStillStoresTheId) {
    // Signed out, refused; then signed in and published: not anonymous.
    open(1);
    prepare(false);
    // The first attempt is made signed out and fails at the connection.
    server.setReply(kStepSavePath, LoopbackServer::Reply::reset());
    publish(true);
    signIn();
    server.setReply(kStepSavePath, LoopbackServer::Reply::json(kStepSaved));
    const auto uploads = publish(true);
    ASSERT_EQ(uploads.size(), 1);
    // Signing in between attempts makes the next upload carry the userid, and nothing is stored
    // locally.
    EXPECT_EQ(uploads[0].multipartFields().value("userid"), QStringLiteral("u7"));
    EXPECT_TRUE(HomeCacheTool::questionIds().isEmpty());
    UIDriver().advance(1);

    // Signed out again, and gone back before the reply: the id is still kept.
    UserAccountTool::clearAccount();
    posted.clear();
    // A new stack, signed out again.
    open(1);
    prepare(false);
    server.setReply(kStepSavePath, LoopbackServer::Reply::json(kStepSaved));
    UIDriver().tapView(*step->sendButton());
    nav->popViewControllerAnimated(false);
    // Step 2 is popped and released before the reply arrives.
    step.reset();
    // Both notifications still arrive, although step 2 no longer exists.
    ASSERT_TRUE(waitUntil([&] {
        UIDriver().settle();
        return posted.size() == 2;
    }));
    // The late reply still stores the question id for the signed-out user.
    EXPECT_EQ(HomeCacheTool::questionIds(), QStringList{QStringLiteral("q77")});
    UIDriver().advance(1);
    // A reply that finds step 2 gone navigates nowhere: step 1 stays on top.
    EXPECT_EQ(nav->topViewController(), stepOne);
}
