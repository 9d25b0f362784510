// The asking road through the app against the sample server: the home tab's
// ask button, a role and a question with a similar one listed, "下一步",
// step 2 with a category, an album photo and two cosplayers, "发布", and back
// where asking began.
#include "api/records/QuestionModel.h"
#include "api/records/UserModel.h"
#include "api/requests/QuestionListParam.h"
#include "ask/PhotoAndVideoBrowserViewController.h"
#include "ask/QuestionSecondStepViewController.h"
#include "ask/QuestionViewController.h"
#include "platform/foundation/Lifetime.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/kits/FakeAssetsLibrary.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UICollectionViewCell.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIWindow.h"
#include "question/AnwserViewController.h"
#include "question/views/MessageToolView.h"
#include "question/views/RoleView.h"
#include "roles/CustomRoleViewController.h"
#include "sample/server/SampleServer.h"
#include "search/NewsCorrelationRoleViewController.h"
#include "search/NewsDetailViewController.h"
#include "search/SearchResultContentViewController.h"
#include "search/SearchResultViewController.h"
#include "search/SearchViewController.h"
#include "shell/contracts/NotificationNames.h"
#include "shell/stores/CacheRoleModel.h"
#include "shell/stores/UserAccountTool.h"
#include "tests/app/support/AppHarness.h"
#include "tests/app/support/ImageRegions.h"
#include "tests/app/support/ViewTree.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/PngBytes.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"
#include "widgets/ArrowButton.h"
#include "widgets/CustomTextView.h"
#include "widgets/LJTagView.h"
#include "widgets/Palette.h"

#include <gtest/gtest.h>
#include <QtGui/QImage>

using namespace image_regions;

namespace {

// The search request's path. Step 3 counts requests to it to show that the similar-question lookup
// ran once after the typing pause, carrying the role as its title.
const QString kSearchPath = QStringLiteral("v164/search/index.htm");
// The publish request's path. Each test expects exactly one request to it after the send tap, so a
// second send or a missing one fails the counts.
const QString kSavePath = QStringLiteral("v155/question/questionSave.htm");

// A solid 120 by 90 picture in one green. The step 2 check looks for this same RGB value, within a
// tolerance of 30, over half of the add-picture button's rect, so the thumbnail is found by colour
// alone.
QByteArray albumPng() {
    return solidPng(QSize(120, 90), QColor(60, 160, 90));
}

// Members are built in declaration order: sandbox, virtual clock and fake library, then the
// harness and the driver. They are destroyed in reverse, so everything the harness is built after
// outlives it.
class AskingRoadTest : public ::testing::Test {
protected:
    // Each test starts from the default screen, which the fixed tap points such as (100, 300) and
    // (20, 600) are chosen against.
    void SetUp() override {
        UIScreen::mainScreen().resetToDefault();
        // The fake library becomes the shared one, so the album screen lists whatever a test adds
        // to it. TearDown puts null back so no later test sees this library.
        ALAssetsLibrary::setShared(library);
    }
    void TearDown() override { ALAssetsLibrary::setShared(nullptr); }

    // Runs the app's pending work, advances the virtual clock by 1, and runs the work that advance
    // released. It then takes the screenshot that the colour checks read and saves it as
    // asking-road/<name>.png. A repeated name overwrites the earlier file.
    QImage step(const QString& name) {
        app.settle(driver);
        driver.advance(1);
        app.settle(driver);
        const QImage shot = driver.screenshot();
        driver.saveScreenshot(testOutputPath(QStringLiteral("asking-road/%1.png").arg(name)));
        return shot;
    }
    std::shared_ptr<UIViewController> visible() const { return view_tree::visibleScreen(*app.window()); }
    // A tap at (100, 300) takes away the first-open guide. Each visible ArrowButton is then tapped
    // to put the column editor away, so every test starts on the home tab.
    void toHome() {
        step(QStringLiteral("0-launch"));
        driver.tapPoint(CGPoint(100, 300));
        step(QStringLiteral("0-guide-gone"));
        for (const auto& arrow : view_tree::findAll<ArrowButton>(*app.window()))
            if (driver.isVisible(*arrow)) driver.tapView(*arrow);
        step(QStringLiteral("0-home"));
    }
    // The question typed on step 1, "下一步", then step 2's first category
    // picked; null when step 2 or a category does not show.
    std::shared_ptr<QuestionSecondStepViewController> toStep2WithACategory(UINavigationController& nav,
                                                                           QuestionViewController& ask,
                                                                           const QString& text,
                                                                           const QString& shot) {
        // Types into step 1's question view, ends editing and taps the send button. A failed
        // typeText returns null before anything is sent.
        driver.tapView(*ask.questionTextView());
        if (!driver.typeText(text)) return nullptr;
        ask.view()->endEditing(true);
        driver.tapView(*ask.sendButton());
        step(shot);
        // Null here means the send did not push step 2 on top of the stack.
        auto step2 = std::dynamic_pointer_cast<QuestionSecondStepViewController>(nav.topViewController());
        if (!step2) return nullptr;
        // Only the first UIButton among the tag view's subviews is tapped, and other subview kinds
        // are skipped. If no subview is a button the helper returns null, and the caller's ASSERT
        // stops the test.
        for (const auto& v : step2->tagView()->subviews())
            if (auto category = std::dynamic_pointer_cast<UIButton>(v)) {
                driver.tapView(*category);
                return step2;
            }
        return nullptr;
    }
    // The requests the loopback recorded for one path. Tests call this again after each action, so
    // the count reflects everything sent so far.
    QList<LoopbackServer::Request> requests(const QString& path) {
        return app.server().loopback().requests(path);
    }

    TestSandbox sandbox;
    VirtualTime time;
    std::shared_ptr<FakeAssetsLibrary> library = std::make_shared<FakeAssetsLibrary>();
    AppHarness app;
    UIDriver driver;
};

}  // namespace

TEST_F(AskingRoadTest, FromTheAskButtonToPublished) {
    ASSERT_TRUE(app.started()) << app.error().toStdString();
    auto me = std::make_shared<UserModel>();
    me->userid = QStringLiteral("2001");
    me->user_name = QStringLiteral("提问的人");
    // The account is saved and the asset added before launch(), so both are in place when the app
    // starts.
    UserAccountTool::saveUserAccount(me);
    library->addAsset(QStringLiteral("Roll"), QStringLiteral("IMG_ASK.PNG"), albumPng());
    ASSERT_NE(app.launch(), nullptr);
    toHome();

    // 1. The home tab's ask button.
    auto home = visible();
    ASSERT_TRUE(home && home->navigationController());
    auto* nav = home->navigationController();
    auto homeTop = nav->topViewController();
    // The ask button is the custom view of the second left bar item. Both the count and the custom
    // view are asserted before the tap, so a changed bar fails here rather than crashing.
    const auto& left = homeTop->navigationItem()->leftBarButtonItems();
    ASSERT_GE(left.size(), 2u);
    ASSERT_TRUE(left[1]->customView());
    driver.tapView(*left[1]->customView());
    step(QStringLiteral("1-step1"));
    auto ask = std::dynamic_pointer_cast<QuestionViewController>(nav->topViewController());
    ASSERT_TRUE(ask);

    // 2. The role: the picker comes up once, and a typed name is confirmed there.
    driver.tapView(*ask->titleTextFiled());
    // The 0.6 advance and the settle let the tap on the title field present the picker.
    driver.advance(0.6);
    app.settle(driver);
    // Presented from the top of the chain: the tab bar.
    auto presented = [&] { return app.window()->rootViewController()->presentedViewController(); };
    auto picker = std::dynamic_pointer_cast<CustomRoleViewController>(presented());
    ASSERT_TRUE(picker);
    driver.advance(0.5);
    // The picker waits half a unit of virtual time before typing. The typed text goes to whatever
    // the picker has focused.
    ASSERT_TRUE(driver.typeText(QStringLiteral("路飞")));
    driver.tapView(*picker->confirmButton());
    driver.advance(0.5);
    EXPECT_FALSE(presented());
    EXPECT_EQ(ask->titleTextFiled()->text(), QStringLiteral("路飞"));

    // 3. The question; the similar ones arrive after the pause.
    driver.tapView(*ask->questionTextView());
    ASSERT_TRUE(driver.typeText(QStringLiteral("早餐一般吃什么")));
    // The 0.6 advance passes the pause the similar-question search waits for after typing, and the
    // settle lets its reply fill searchResults.
    driver.advance(0.6);
    app.settle(driver);
    ask->view()->endEditing(true);
    QImage shot = step(QStringLiteral("2-similar"));
    ASSERT_EQ(requests(kSearchPath).size(), 1);
    EXPECT_EQ(requests(kSearchPath)[0].form().value(QStringLiteral("title")), QStringLiteral("路飞"));
    ASSERT_FALSE(ask->searchResults().isEmpty());
    for (const auto& q : ask->searchResults())
        EXPECT_TRUE(q->question.contains(QStringLiteral("早餐一般吃什么")));
    // The first row's rect is converted to window coordinates (a null target view) to match the
    // screenshot. The 200 by 18 box starts 20 in and 10 down, and more than 20 pixels in it must
    // match the similar-question blue exactly, with tolerance 0.
    const CGRect firstRow = ask->tableView()->convertRectToView(
        ask->tableView()->rectForRowAtIndexPath(IndexPath(0, 0)), nullptr);
    EXPECT_GT(countNear(shot, CGRect(firstRow.origin.x + 20, firstRow.origin.y + 10, 200, 18),
                        palette::similarQuestionBlue().toQColor(), 0),
              20)
        << "a similar question in its blue, not another of the palette's blues";

    // 4. "下一步": step 2 with the texts.
    driver.tapView(*ask->sendButton());
    step(QStringLiteral("3-step2"));
    auto step2 = std::dynamic_pointer_cast<QuestionSecondStepViewController>(nav->topViewController());
    ASSERT_TRUE(step2);
    EXPECT_EQ(step2->questionTitle, QStringLiteral("路飞"));
    EXPECT_EQ(step2->question, QStringLiteral("早餐一般吃什么"));

    // A category, an album photo, two cosplayers.
    std::vector<std::shared_ptr<UIButton>> tags;
    // Only UIButton subviews count as categories. The first is picked, then custom config and the
    // add-picture button open the album.
    for (const auto& v : step2->tagView()->subviews())
        if (auto b = std::dynamic_pointer_cast<UIButton>(v)) tags.push_back(b);
    ASSERT_FALSE(tags.empty());
    driver.tapView(*tags.front());
    driver.tapView(*step2->customConfigImageButton());
    driver.tapView(*step2->picAddButton());
    step(QStringLiteral("4-album"));
    auto album = std::dynamic_pointer_cast<PhotoAndVideoBrowserViewController>(nav->topViewController());
    ASSERT_TRUE(album);
    ASSERT_FALSE(album->allAssets().isEmpty());
    auto* grid = album->collectionView();
    std::shared_ptr<UICollectionViewCell> photo;
    // Cells are fetched in order until the one at the last index is reached, and only that one is
    // kept. With one asset and a camera tile first, the last item is the asset. An empty grid or a
    // null last cell leaves photo null, and the ASSERT stops the test.
    for (qint64 i = 0; i < grid->numberOfItemsInSection(0) && !photo; ++i) {
        auto cell = grid->cellForItemAtIndexPath(IndexPath::forItem(i, 0));
        // The camera tile, when there is one, comes first.
        if (cell && i + 1 == grid->numberOfItemsInSection(0)) photo = cell;
    }
    ASSERT_TRUE(photo);
    driver.tapView(*photo);
    // The album's right bar button confirms the pick, and the next assert expects the stack to be
    // back on step 2.
    driver.tapView(*album->rightBarButton());
    step(QStringLiteral("5-photo"));
    ASSERT_EQ(nav->topViewController(), step2);
    EXPECT_FALSE(step2->imageFilePaths().isEmpty());
    ASSERT_GE(step2->collectionView()->numberOfItemsInSection(0), 2);
    // Tapping the first two cells of step 2's collection view invites two cosplayers. The publish
    // check later expects inviteIds to split into exactly 2 comma-separated ids.
    for (qint64 i = 0; i < 2; ++i) {
        auto cell = step2->collectionView()->cellForItemAtIndexPath(IndexPath::forItem(i, 0));
        ASSERT_TRUE(cell) << i;
        driver.tapView(*cell);
    }
    shot = step(QStringLiteral("6-ready"));
    const CGRect thumb = step2->picAddButton()->convertRectToView(step2->picAddButton()->bounds(), nullptr);
    EXPECT_GT(shareNear(shot, thumb, QColor(60, 160, 90), 30), 0.5) << "the album photo in step 2";

    // 5. "发布": the upload, the two notifications, the toast, and home again.
    QStringList posted;
    Lifetime observer;
    // Both observers are registered before the send. Each lambda captures its own name by value
    // and appends it, so posted records which notifications fired and in what order.
    for (const QString& name :
         {QString(kUpdatequestionDataNotification), QString(kSendQuestionSusccessNotification)})
        NotificationCenter::defaultCenter().addObserver(
            observer, name, [&posted, name](const Notification&) { posted << name; });
    driver.tapView(*step2->sendButton());
    app.settle(driver);
    // Only 0.1 of virtual time passes, so the review toast must be among the visible texts almost
    // at once.
    driver.advance(0.1);
    EXPECT_TRUE(driver.visibleTexts().contains(QStringLiteral("话题进入审核区,24小时内将被网友审核")));
    EXPECT_EQ(posted, QStringList({kUpdatequestionDataNotification, kSendQuestionSusccessNotification}));
    const auto saves = requests(kSavePath);
    ASSERT_EQ(saves.size(), 1);
    EXPECT_TRUE(saves[0].isMultipart());
    const auto fields = saves[0].multipartFields();
    EXPECT_EQ(fields.value(QStringLiteral("title")), QStringLiteral("路飞"));
    EXPECT_EQ(fields.value(QStringLiteral("question")), QStringLiteral("早餐一般吃什么"));
    EXPECT_EQ(fields.value(QStringLiteral("inviteIds")).split(QLatin1Char(',')).size(), 2);
    bool file = false;
    // At least one part named "file" must carry a non-empty body for the photo to count as
    // uploaded.
    for (const auto& part : saves[0].parts())
        if (part.name() == "file" && !part.body.isEmpty()) file = true;
    EXPECT_TRUE(file) << "the album photo goes up";
    shot = step(QStringLiteral("7-back"));
    EXPECT_EQ(nav->topViewController(), homeTop) << "back where asking began";
    // More than half of the top 20-point strip, across the full screen width, must match the
    // accent colour exactly.
    EXPECT_GT(shareNear(shot, CGRect(0, 0, UIScreen::mainScreen().bounds().size.width, 20),
                        palette::accent().toQColor(), 0),
              0.5)
        << "the app's strip over the home tab";
}

// Asked from a news page's role strip: the stack is the home screen, the news
// page, step 1 and step 2, and publishing lands on the news page, neither on
// step 1 nor on the home screen.
TEST_F(AskingRoadTest, FromANewsPageBackToIt) {
    ASSERT_TRUE(app.started()) << app.error().toStdString();
    ASSERT_NE(app.launch(), nullptr);
    toHome();
    ASSERT_TRUE(driver.tap(QStringLiteral("新闻")));
    step(QStringLiteral("11-news"));
    ASSERT_TRUE(driver.tap(QStringLiteral("《云海旅团》剧场版定档，星野小葵新造型首曝")));
    step(QStringLiteral("12-news-page"));
    auto news = std::dynamic_pointer_cast<NewsDetailViewController>(visible());
    ASSERT_TRUE(news && news->navigationController());
    auto* nav = news->navigationController();
    // The stack's bottom controller is home. The ASSERT_NE confirms the news page was pushed on
    // top of it rather than standing as the root.
    const auto home = nav->viewControllers().front();
    ASSERT_NE(home, news);

    // The strip's plus entry opens the grid of roles; its first role starts asking.
    auto& strip = *news->collectionView();
    // The plus entry is the strip's last item. With an empty strip this is -1 and the ASSERT stops
    // the test. The item is scrolled to without animation and settled before its cell is fetched.
    const qint64 plus = strip.numberOfItemsInSection(0) - 1;
    ASSERT_GE(plus, 0);
    strip.scrollToItemAtIndexPath(IndexPath::forItem(plus, 0), UICollectionViewScrollPosition::none, false);
    app.settle(driver);
    auto plusCell = strip.cellForItemAtIndexPath(IndexPath::forItem(plus, 0));
    ASSERT_TRUE(plusCell);
    driver.tapView(*plusCell);
    step(QStringLiteral("13-news-grid"));
    auto firstRole = news->newsCorrelationRoleViewController()->collectionView()->cellForItemAtIndexPath(
        IndexPath::forItem(0, 0));
    ASSERT_TRUE(firstRole);
    driver.tapView(*firstRole);
    step(QStringLiteral("14-news-step1"));
    auto ask = std::dynamic_pointer_cast<QuestionViewController>(nav->topViewController());
    ASSERT_TRUE(ask);
    EXPECT_EQ(ask->titleTextFiled()->text(), QStringLiteral("星野小葵"));
    auto step2 =
        toStep2WithACategory(*nav, *ask, QStringLiteral("新造型你打几分呢"), QStringLiteral("15-news-step2"));
    ASSERT_TRUE(step2);
    // Four controllers: home, the news page, step 1 and step 2. The check after publishing shows
    // that both steps were removed.
    EXPECT_EQ(nav->viewControllers().size(), 4u) << "home, news page, step 1, step 2";
    driver.tapView(*step2->sendButton());
    step(QStringLiteral("16-news-back"));
    ASSERT_EQ(requests(kSavePath).size(), 1);
    EXPECT_EQ(requests(kSavePath)[0].multipartFields().value(QStringLiteral("title")),
              QStringLiteral("星野小葵"));
    EXPECT_EQ(nav->topViewController(), news) << "back on the news page asking began on";
    // After publishing, the stack must be exactly home then news. This rules out landing on step 1
    // and any pop down to the root.
    EXPECT_EQ(nav->viewControllers(), (std::vector<std::shared_ptr<UIViewController>>{home, news}));
    EXPECT_EQ(visible(), news);
}

namespace {

// The page of a search result that lists the questions put to the role.
std::shared_ptr<SearchResultContentViewController> askedQuestionsPage(UIViewController& screen) {
    // A depth-first walk in which each child is tested before its own children. The first content
    // page whose param tag equals 1 is returned, and null if none is found.
    for (const auto& child : screen.childViewControllers()) {
        auto page = std::dynamic_pointer_cast<SearchResultContentViewController>(child);
        if (page && page->param()->tag == 1) return page;
        if (auto deeper = askedQuestionsPage(*child)) return deeper;
    }
    return nullptr;
}

}  // namespace

// Asked from a search that found no questions put to the role: publishing
// lands on the search result, neither on step 1 nor on the home screen.
TEST_F(AskingRoadTest, FromASearchWithoutQuestionsBackToTheResult) {
    ASSERT_TRUE(app.started()) << app.error().toStdString();
    ASSERT_NE(app.launch(), nullptr);
    toHome();
    auto home = visible();
    ASSERT_TRUE(home && home->navigationController());
    auto* nav = home->navigationController();
    const auto homeTop = nav->topViewController();
    auto titleView = homeTop->navigationItem()->titleView();
    ASSERT_TRUE(titleView);
    std::shared_ptr<UIButton> searchButton;
    for (const auto& v : titleView->subviews())
        if (auto b = std::dynamic_pointer_cast<UIButton>(v); b && !searchButton) searchButton = b;
    ASSERT_TRUE(searchButton);
    driver.tapView(*searchButton);
    step(QStringLiteral("21-search"));
    auto search = std::dynamic_pointer_cast<SearchViewController>(nav->topViewController());
    ASSERT_TRUE(search);
    driver.tapView(*search->searchFiled());
    ASSERT_TRUE(driver.typeText(QStringLiteral("无人问过")));
    // Return submits the typed query, which should push the search result screen.
    driver.pressReturn();
    step(QStringLiteral("22-search-result"));
    auto result = std::dynamic_pointer_cast<SearchResultViewController>(nav->topViewController());
    ASSERT_TRUE(result);
    auto page = askedQuestionsPage(*result);
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->noResultButton());
    ASSERT_TRUE(driver.isVisible(*page->noResultButton())) << "no questions put to the role yet";
    // The first result's guide lies over it; a touch takes it away.
    driver.tapPoint(CGPoint(20, 600));
    step(QStringLiteral("22-search-guide-gone"));
    driver.tapView(*page->noResultButton());
    step(QStringLiteral("23-search-step1"));
    auto ask = std::dynamic_pointer_cast<QuestionViewController>(nav->topViewController());
    ASSERT_TRUE(ask);
    EXPECT_EQ(ask->titleTextFiled()->text(), QStringLiteral("无人问过"));
    auto step2 = toStep2WithACategory(*nav, *ask, QStringLiteral("第一个来问你的人是我"),
                                      QStringLiteral("24-search-step2"));
    ASSERT_TRUE(step2);
    driver.tapView(*step2->sendButton());
    step(QStringLiteral("25-search-back"));
    ASSERT_EQ(requests(kSavePath).size(), 1);
    EXPECT_EQ(nav->topViewController(), result) << "back on the search result asking began on";
    // After publishing, the stack must be home, search, result. Step 1 and step 2 are gone, and
    // the search screen is kept.
    EXPECT_EQ(nav->viewControllers(),
              (std::vector<std::shared_ptr<UIViewController>>{homeTop, search, result}));
}

// The answer composer opens the same picker through the same interface and
// gets the typed role back.
TEST_F(AskingRoadTest, ThePickerAnswersTheComposerToo) {
    ASSERT_TRUE(app.started()) << app.error().toStdString();
    ASSERT_NE(app.launch(), nullptr);
    toHome();
    auto home = visible();
    ASSERT_TRUE(home && home->navigationController());
    // The composer is built directly with a question carrying id 3102 and title 路飞, then pushed
    // without animation instead of being reached through the UI.
    auto composer = AnwserViewController::create();
    composer->question = std::make_shared<QuestionModel>();
    composer->question->id = QStringLiteral("3102");
    composer->question->title = QStringLiteral("路飞");
    home->navigationController()->pushViewController(composer, false);
    step(QStringLiteral("8-composer"));

    // The plus handler is called directly with the default role view, skipping any tap, to show it
    // presents the same picker.
    composer->roleViewPluButtonClick(*composer->defaultRoleView());
    step(QStringLiteral("9-picker-over-composer"));
    // The picker is looked for on the root controller, where the ask road also finds it, rather
    // than on the composer.
    auto picker = std::dynamic_pointer_cast<CustomRoleViewController>(
        app.window()->rootViewController()->presentedViewController());
    ASSERT_TRUE(picker);
    ASSERT_TRUE(driver.typeText(QStringLiteral("原创角色")));
    driver.tapView(*picker->confirmButton());
    step(QStringLiteral("10-composer-role"));
    EXPECT_FALSE(app.window()->rootViewController()->presentedViewController());
    EXPECT_EQ(composer->messageView()->headerLabel()->text(), QStringLiteral("原创角色"));
}
