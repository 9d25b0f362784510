/*
 * Drives the news role grid, the per-role question list and the question row cell through a real
 * navigation stack and a scripted loopback server. The fixture registers doubles under the names
 * "QuestionViewController" and "QuestionDetailViewController", so a tap that opens either screen
 * builds a double the test can inspect. It also installs a shared ImageLoader fed by
 * FakeImageSource and sets a default reply for the role-question path with two rows: one with a
 * title and count, one with neither. showGrid and showRoleList put the controller under test into
 * a PanelHost as a child view 200 or 260 points tall, then settle. Tests then tap, pull down,
 * queue one-off replies or render snapshots and check the result.
 */
#include "api/records/NewsRoleModel.h"
#include "api/records/QuestionModel.h"
#include "api/records/UserModel.h"
#include "api/requests/NewsRoleCorrelationQuestionListParam.h"
#include "api/requests/QuestionListParam.h"
#include "platform/kits/FakeImageSource.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/ViewSnapshot.h"
#include "search/NewsCorrelationRoleViewController.h"
#include "search/RoleCorrelationQuestionViewController.h"
#include "search/cells/NewsCorrelationQuestionCell.h"
#include "search/cells/NewsCorrelationRoleCollectionViewCell.h"
#include "shell/contracts/QuestionComposerScreen.h"
#include "shell/stores/UserAccountTool.h"
#include "tests/feed/FeedServerSupport.h"
#include "tests/shell/ListScreenTestSupport.h"
#include "tests/support/TestOutput.h"
#include "widgets/Palette.h"
#include "widgets/UITableViewCellExtension.h"

namespace {

// The role list requests this path; the scripted default reply, the queued replies and
// awaitAnswered's counts all key on it.
const QString kRoleQuestionsPath = QStringLiteral("news/newsQuestionShow.htm");

// The composer as the grid sees it.
class ComposerDouble : public BaseViewController, public QuestionComposerScreen {
public:
    // Each page made here replaces the one held by last(), so after a tap the test reaches the
    // composer that the grid just pushed.
    static std::shared_ptr<ComposerDouble> create() {
        auto page = std::shared_ptr<ComposerDouble>(new ComposerDouble());
        last() = page;
        return page;
    }
    // A function-local static shared by every test in the binary; as a weak_ptr it does not keep a
    // popped page alive, and lock() returns null once the page is gone.
    static std::weak_ptr<ComposerDouble>& last() {
        static std::weak_ptr<ComposerDouble> page;
        return page;
    }
    void setQuestionTitle(const QString& t) override { questionTitle = t; }
    void setNewsId(const QString& id) override { newsId = id; }
    void setWebLink(const QString& link) override { webLink = link; }
    // Starts as "unset" so a tap that never calls setQuestionTitle cannot pass for one that set an
    // empty title, which the plus entry expects.
    QString questionTitle = QStringLiteral("unset");
    QString newsId;
    QString webLink;

protected:
    // Protected so instances come from create(), which always records them in last().
    ComposerDouble() = default;
};

std::shared_ptr<NewsRoleModel> role(const QString& name, quint64 type = 0) {
    auto r = std::make_shared<NewsRoleModel>();
    r->rolename = name;
    r->roleType = type;
    if (type == 0) r->photourl = QStringLiteral("http://img.test/%1.png").arg(name);
    return r;
}

// A null name or null count leaves "title" or "rolenum" out of the object, so the q2 row has
// neither. questionType is always "2", which later turns into the detail page's typeId.
QJsonObject questionJson(const QString& id, const QString& name, const QString& text, QJsonValue count) {
    QJsonObject q{{"id", id}, {"question", text}, {"questionType", "2"}};
    if (!name.isNull()) q.insert("title", name);
    if (!count.isNull()) q.insert("rolenum", count);
    return q;
}

// A null `data` pointer leaves the "data" key out altogether, which differs from an empty array.
// The code defaults to "000000"; the refusal cases pass "100001" instead.
QByteArray questionsBody(const QJsonArray* data, const QString& code = QStringLiteral("000000")) {
    QJsonObject body{{"sysResp", QJsonObject{{"code", code}, {"msg", ""}}}};
    if (data) body.insert("data", *data);
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

// Snapshots are rendered at scale 2, so the point (x, y) is the pixel (2x, 2y); for example, (3,
// 3) reads pixel (6, 6).
QColor correlationPixel(const QImage& image, CGFloat x, CGFloat y) {
    return image.pixelColor(int(x * 2), int(y * 2));
}

// A host screen holding the panel as a child, as the news page does.
class PanelHost : public BaseViewController {
public:
    static std::shared_ptr<PanelHost> create() { return std::shared_ptr<PanelHost>(new PanelHost()); }
    // Follows the child containment order: register the child, size its view to the full screen
    // width by `height`, add the view, then notify the child. The frame is set before the view is
    // added, so the child lays out at its final size.
    void hold(const std::shared_ptr<UIViewController>& child, CGFloat height) {
        addChildViewController(child);
        child->view()->setFrame(CGRect(0, 0, UIScreen::mainScreen().bounds().width(), height));
        view()->addSubview(child->view());
        child->didMoveToParentViewController(this);
    }

protected:
    PanelHost() = default;
};

class NewsCorrelationTest : public ListScreenTest {
protected:
    void SetUp() override {
        ListScreenTest::SetUp();
        // With these names mapped to doubles, screens that create controllers by name get the
        // doubles, not real pages.
        registerType<ComposerDouble, BaseViewController>("QuestionViewController", "BaseViewController");
        registerType<feed_test::QuestionPageDouble, UIViewController>("QuestionDetailViewController",
                                                                      "UIViewController");
        // Both are statics on the double, so they are reset for each test to keep pages and counts
        // from earlier tests out.
        feed_test::QuestionPageDouble::available() = true;
        feed_test::QuestionPageDouble::made().clear();
        // Cells load pictures through this loader from `source`; TearDown clears it so later tests
        // do not share it.
        ImageLoader::setShared(loader);
        QJsonArray data{
            questionJson("q1", QStringLiteral("路飞"), QStringLiteral("新番里你最期待哪一场战斗？"), 3),
            questionJson("q2", QString(), QStringLiteral("没有名字的提问"), QJsonValue())};
        // This is the default for every request to the path, so each list load and pull-down
        // returns these two rows unless a reply is queued.
        scripted.setDefault(kRoleQuestionsPath, LoopbackServer::Reply::json(questionsBody(&data)));
    }
    void TearDown() override {
        ImageLoader::setShared(nullptr);
        ListScreenTest::TearDown();
    }

    std::shared_ptr<NewsCorrelationRoleViewController> showGrid(
        const QList<std::shared_ptr<NewsRoleModel>>& roles) {
        // Stored in `host` so the panel outlives the helper and tests can compare it with a
        // composer's source controller.
        host = show(PanelHost::create());
        auto grid = NewsCorrelationRoleViewController::create();
        grid->setNewsId(QStringLiteral("news9001"));
        grid->setWebLink(QStringLiteral("http://news.test/9001.html"));
        grid->setRoleList(roles);
        host->hold(grid, 200);
        driver.settle();
        return grid;
    }
    // ASSERT_TRUE in a void helper only returns from the helper; gtest records the failure and the
    // calling test keeps running.
    void tapItem(NewsCorrelationRoleViewController& grid, qint64 item) {
        auto cell = grid.collectionView()->cellForItemAtIndexPath(IndexPath(0, item));
        ASSERT_TRUE(cell);
        driver.tapView(*cell);
        driver.settle();
    }
    // Returns a pointer the collection view still owns. It is null when the item is not visible or
    // its cell is of another class.
    NewsCorrelationRoleCollectionViewCell* itemCell(NewsCorrelationRoleViewController& grid, qint64 item) {
        return dynamic_cast<NewsCorrelationRoleCollectionViewCell*>(
            grid.collectionView()->cellForItemAtIndexPath(IndexPath(0, item)).get());
    }

    std::shared_ptr<RoleCorrelationQuestionViewController> showRoleList() {
        host = show(PanelHost::create());
        auto list = RoleCorrelationQuestionViewController::create();
        // newsid and rolename go on the request parameter, which the role-list test finds in the
        // sent form. The setters below carry the same news data into pages opened from a row.
        list->param()->newsid = QStringLiteral("news9001");
        list->param()->rolename = QStringLiteral("路飞");
        list->setNewsId(QStringLiteral("news9001"));
        list->setNewsTitle(QStringLiteral("剧场版定档"));
        list->setWebLink(QStringLiteral("http://news.test/9001.html"));
        host->hold(list, 260);
        driver.settle();
        return list;
    }

    std::shared_ptr<PanelHost> host;
    feed_test::ScriptedPaths scripted{server};
    std::shared_ptr<FakeImageSource> source = std::make_shared<FakeImageSource>();
    // Members are initialised in declaration order, so `source` exists before the loader is built
    // from it.
    std::shared_ptr<ImageLoader> loader = ImageLoader::create(source);
};

}  // namespace

// Three 50-point items leave four equal gaps: (320 - 150) / 4 = 42.5 and (375 - 150) / 4 = 56.25.
TEST_F(NewsCorrelationTest, GridGapsFitThreeRolesARow) {
    for (const CGFloat width : {320.0, 375.0}) {
        UIScreen::mainScreen().setSize(CGSize(width, 667));
        const CGFloat gap = width == 320 ? 42.5 : 56.25;
        EXPECT_EQ(NewsCorrelationRoleViewController::gapForWidth(width), gap);
        auto grid = showGrid({role("A"), role("B"), role("C"), role("D")});
        UICollectionView& cv = *grid->collectionView();
        // Of the grid's 200 points, the heading takes the top 30 and the collection view the
        // remaining 170.
        EXPECT_EQ(cv.frame(), CGRect(0, 30, width, 170));
        EXPECT_EQ(grid->titleView()->frame(), CGRect(0, 0, width, 30));
        const auto a = *cv.layoutAttributesForItemAtIndexPath(IndexPath(0, 0));
        const auto c = *cv.layoutAttributesForItemAtIndexPath(IndexPath(0, 2));
        const auto d = *cv.layoutAttributesForItemAtIndexPath(IndexPath(0, 3));
        EXPECT_EQ(a.frame, CGRect(gap, 10, 50, 70)) << width;
        // The third item sits one gap plus two item-and-gap steps in; at width 320 that is 42.5 +
        // 2 × 92.5 = 227.5.
        EXPECT_EQ(c.frame.minX(), gap + 2 * (50 + gap)) << width;
        // The fourth item wraps to a lower row, since only three fit across.
        EXPECT_GT(d.frame.minY(), a.frame.minY());
    }
}

TEST_F(NewsCorrelationTest, TapsMoveTheRingAndOpenTheComposer) {
    // roleType 3 marks the grid's own-choice entry, so role() gives it no picture.
    auto plus = role(QStringLiteral("自定义"), 3);
    auto grid = showGrid({role(QStringLiteral("路飞")), role(QStringLiteral("鸣人")), plus});
    // Before any tap, no entry wears the ring.
    EXPECT_EQ(itemCell(*grid, 0)->roleHeaderImageView()->layer()->borderWidth(), 0);

    const struct {
        qint64 item;
        QString title;
    } cases[] = {{0, QStringLiteral("路飞")}, {1, QStringLiteral("鸣人")}, {2, QString()}};
    for (const auto& c : cases) {
        tapItem(*grid, c.item);
        auto composer = ComposerDouble::last().lock();
        ASSERT_TRUE(composer) << c.item;
        EXPECT_EQ(composer->questionTitle, c.title) << c.item;
        EXPECT_EQ(composer->questionTitle.isEmpty(), c.title.isEmpty());
        EXPECT_EQ(composer->newsId, QStringLiteral("news9001"));
        EXPECT_EQ(composer->webLink, QStringLiteral("http://news.test/9001.html"));
        // The composer's source is the host screen, not the grid that pushed it.
        EXPECT_EQ(composer->sourceViewController(), host);
        EXPECT_EQ(nav->topViewController(), composer);
        EXPECT_EQ(grid->currentIndexPath(), IndexPath(0, c.item));
        // Popping returns to the host, so the next tap's composer is again on top and the ring
        // check runs on the visible grid.
        nav->popViewControllerAnimated(false);
        driver.settle();
        // Only the tapped entry wears the ring and the red name.
        for (qint64 i = 0; i < 3; ++i) {
            auto* cell = itemCell(*grid, i);
            ASSERT_TRUE(cell);
            // The ring follows every tap, including the tap on the plus entry at item 2.
            EXPECT_EQ(cell->roleHeaderImageView()->layer()->borderWidth(), i == c.item ? 1 : 0) << i;
            EXPECT_EQ(cell->roleNameLabel()->textColor(), i == c.item ? palette::accent() : palette::text());
        }
    }
}

// With no roles, the section is empty but the heading text is still on screen.
TEST_F(NewsCorrelationTest, EmptyGridShowsTheHeadingAndReusedCellsKeepNoPicture) {
    auto grid = showGrid({});
    EXPECT_EQ(grid->collectionView()->numberOfItemsInSection(0), 0);
    EXPECT_TRUE(driver.findView(QStringLiteral("选择挑战脑洞问题的明星")));

    QImage red(8, 8, QImage::Format_ARGB32);
    red.fill(QColor(220, 30, 30));
    // The red image is served only for 路飞's URL, so a red picture can come only from that load.
    source->setReply(QStringLiteral("http://img.test/路飞.png"), UIImage(red).pngData());
    auto cell = NewsCorrelationRoleCollectionViewCell::create(CGRect(0, 0, 50, 70));
    cell->setRoleModel(role(QStringLiteral("路飞")));
    driver.settle();
    const QImage photo = cell->roleHeaderImageView()->image().cgImage();
    // Reusing the cell for a type 2 role, which has no URL, must swap the loaded picture for the
    // default placeholder.
    cell->setRoleModel(role(QStringLiteral("别的"), 2));
    driver.settle();
    EXPECT_NE(cell->roleHeaderImageView()->image().cgImage(), photo);
    EXPECT_EQ(cell->roleHeaderImageView()->image().cgImage(),
              UIImage::imageNamed(QStringLiteral("ic_answer_photo_default")).cgImage());
    EXPECT_TRUE(cell->contLabel()->text().isEmpty());
}

// The initial load makes one request. Its form carries the news id and role name and none of the
// paging fields, in any spelling.
TEST_F(NewsCorrelationTest, RoleListAsksOnceAndKeepsWhatTheReplyCarries) {
    auto list = showRoleList();
    ASSERT_TRUE(awaitAnswered(kRoleQuestionsPath, 1));
    const auto form = server.requests(kRoleQuestionsPath).first().form();
    EXPECT_EQ(form.value("newsid"), QStringLiteral("news9001"));
    EXPECT_EQ(form.value("rolename"), QStringLiteral("路飞"));
    for (const char* paging : {"str_num", "strNum", "str_size", "strSize", "str_roleSize"})
        EXPECT_FALSE(form.contains(QString::fromLatin1(paging))) << paging;
    UITableView& table = *list->tableView();
    ASSERT_EQ(table.numberOfRowsInSection(0), 2);
    EXPECT_EQ(table.rectForRowAtIndexPath(IndexPath(0, 0)).height(), 60);

    const QJsonArray none;
    // "cut" closes the connection and keeps the two rows; an empty data array and a refusal with
    // no data both clear the list.
    const struct {
        const char* name;
        LoopbackServer::Reply reply;
        qint64 rows;
    } cases[] = {
        {"cut", LoopbackServer::Reply::close(), 2},
        {"empty", LoopbackServer::Reply::json(questionsBody(&none)), 0},
        {"refused without data", LoopbackServer::Reply::json(questionsBody(nullptr, "100001")), 0},
    };
    // Counts the answered requests to the path; it starts at 1 because of the initial load.
    int asked = 1;
    for (const auto& c : cases) {
        // Each case from a loaded list.
        pullDown(table);
        // The first pull-down gets the default reply, which restores two rows so every case starts
        // from a loaded list.
        ASSERT_TRUE(awaitAnswered(kRoleQuestionsPath, ++asked));
        // advance(1) lets the refresh finish and the table reload before rows are counted.
        driver.advance(1);
        ASSERT_EQ(table.numberOfRowsInSection(0), 2) << c.name;
        // The queued reply serves only the next request; the following iteration's first pull-down
        // gets the default again.
        scripted.queue(kRoleQuestionsPath, c.reply);
        pullDown(table);
        ASSERT_TRUE(awaitAnswered(kRoleQuestionsPath, ++asked));
        driver.advance(1);
        EXPECT_EQ(table.numberOfRowsInSection(0), c.rows) << c.name;
        // The pull-down header must stop refreshing in every case, including the cut connection.
        EXPECT_FALSE(UIScrollViewPullwick::header(table)->isRefreshing()) << c.name;
    }
}

TEST_F(NewsCorrelationTest, ARoleListTapOpensTheQuestionWithTheNewsItem) {
    auto user = std::make_shared<UserModel>();
    user->userid = QStringLiteral("2001");
    // The saved account's user id is what later appears as the detail parameter's userid.
    UserAccountTool::saveUserAccount(user);
    auto list = showRoleList();
    ASSERT_TRUE(awaitAnswered(kRoleQuestionsPath, 1));
    driver.advance(1);
    UITableView& table = *list->tableView();
    // The row rect is converted to window coordinates (a nullptr view) so the driver taps the
    // centre of the first row.
    const CGRect r = table.convertRectToView(table.rectForRowAtIndexPath(IndexPath(0, 0)), nullptr);
    driver.tapPoint(CGPoint(r.minX() + r.width() / 2, r.minY() + r.height() / 2));
    driver.settle();
    ASSERT_EQ(feed_test::QuestionPageDouble::made().size(), 1u);
    auto page = feed_test::QuestionPageDouble::made().front().lock();
    ASSERT_TRUE(page && page->question && page->param);
    // The page gets the list's own first question object, with the news id, title and link from
    // showRoleList filled in.
    EXPECT_EQ(page->question, list->questions().first());
    EXPECT_EQ(page->question->newsid, QStringLiteral("news9001"));
    EXPECT_EQ(page->question->newsTitle, QStringLiteral("剧场版定档"));
    EXPECT_EQ(page->question->webLink, QStringLiteral("http://news.test/9001.html"));
    EXPECT_EQ(page->param->userid, QStringLiteral("2001"));
    EXPECT_EQ(page->param->qid, QStringLiteral("q1"));
    EXPECT_EQ(page->param->title, QStringLiteral("路飞"));
    // typeId comes from the reply's questionType, which questionJson always sets to "2".
    EXPECT_EQ(page->param->typeId, QStringLiteral("2"));
    EXPECT_EQ(nav->topViewController(), page);
}

TEST_F(NewsCorrelationTest, QuestionRowsGrowWithTheirTextsAndGreetWithoutAName) {
    const QString longText = QStringLiteral(
        "如果路飞和鸣人在新剧场版里相遇，他们会先打一架还是先一起去吃拉面？请用角色的口吻回答。");
    for (const CGFloat width : {320.0, 375.0}) {
        auto q = std::make_shared<QuestionModel>();
        q->title = QStringLiteral("路飞");
        q->question = longText;
        q->rolenum = Number(qint64(7));
        auto cell = NewsCorrelationQuestionCell::create();
        cell->setQuestionModel(q);
        UITableViewCellExtension::updateConstraintsIfNeed(*cell);
        // The row height comes from the cell's constraints at the given width; 44 is only the
        // starting height.
        const CGFloat h = UITableViewCellExtension::getHeightWithBounds(*cell, CGRect(0, 0, width, 44));
        cell->setFrame(CGRect(0, 0, width, h));
        cell->layoutIfNeeded();
        const CGFloat title = cell->questionTitleLabel()->frame().height();
        const CGFloat text = cell->questionContentLabel()->frame().height();
        EXPECT_GT(text, title) << width;
        // Expected height: 5 above the title, 5 between title and text, 5 below the text, within
        // half a point.
        EXPECT_NEAR(h, 5 + title + 5 + text + 5, 0.5) << width;
        // The title label greets the role by name: "Hi，" followed by the question's title.
        EXPECT_EQ(cell->questionTitleLabel()->text(), QStringLiteral("Hi，路飞"));
        EXPECT_EQ(cell->answerCountLabel()->text(), QStringLiteral("7"));
    }
    auto bare = std::make_shared<QuestionModel>();
    auto cell = NewsCorrelationQuestionCell::create();
    cell->setQuestionModel(bare);
    // A model with no title or count shows the greeting alone and a count of "0".
    EXPECT_EQ(cell->questionTitleLabel()->text(), QStringLiteral("Hi，"));
    EXPECT_EQ(cell->answerCountLabel()->text(), QStringLiteral("0"));
}

TEST_F(NewsCorrelationTest, RendersTheGridTheRoleListAndARow) {
    QImage red(8, 8, QImage::Format_ARGB32);
    red.fill(QColor(220, 30, 30));
    source->setReply(QStringLiteral("http://img.test/路飞.png"), UIImage(red).pngData());
    auto chosen = role(QStringLiteral("鸣人"));
    // A selected role's name is shown in the accent colour without any tap.
    chosen->selected = true;
    auto grid = showGrid({role(QStringLiteral("路飞")), chosen, role(QStringLiteral("自定义"), 3)});
    // A short advance lets the red picture arrive from the fake source before rendering.
    driver.advance(0.1);
    const QImage gridImage = view_snapshot::render(*grid->view(), 2);
    saveTestImage(gridImage, QStringLiteral("news-role-grid.png"));
    // The heading's grey, the chosen entry's red ring, the first entry's picture.
    EXPECT_EQ(correlationPixel(gridImage, 3, 3), UIColor::colorWithWhite(246 / 255.0).toQColor());
    auto* first = itemCell(*grid, 0);
    ASSERT_TRUE(first);
    // The avatar rect is converted into the grid view's coordinates, which are the snapshot's.
    const CGRect avatar = first->roleHeaderImageView()->convertRectToView(
        first->roleHeaderImageView()->bounds(), grid->view().get());
    // The picture, through the grid's 0.9 alpha.
    const QColor centre =
        correlationPixel(gridImage, avatar.minX() + avatar.width() / 2, avatar.minY() + avatar.height() / 2);
    // The thresholds leave room for the grid's 0.9 alpha mixing with the background while red
    // still dominates.
    EXPECT_GT(centre.red(), 200);
    EXPECT_LT(centre.green(), 80);
    EXPECT_EQ(itemCell(*grid, 1)->roleNameLabel()->textColor(), palette::accent());

    auto list = showRoleList();
    ASSERT_TRUE(awaitAnswered(kRoleQuestionsPath, 1));
    driver.advance(1);
    const QImage listImage = view_snapshot::render(*list->view(), 2);
    saveTestImage(listImage, QStringLiteral("news-role-questions.png"));
    EXPECT_EQ(list->view()->bounds().height(), 260);
    EXPECT_TRUE(driver.findView(QStringLiteral("Hi，路飞")));
    // The second default row has no title, so the greeting appears alone.
    EXPECT_TRUE(driver.findView(QStringLiteral("Hi，")));

    auto q = std::make_shared<QuestionModel>();
    q->title = QStringLiteral("路飞");
    q->question = QStringLiteral("如果路飞和鸣人在新剧场版里相遇，他们会先打一架还是先一起去吃拉面？");
    q->rolenum = Number(qint64(12));
    auto cell = NewsCorrelationQuestionCell::create();
    cell->setQuestionModel(q);
    UITableViewCellExtension::updateConstraintsIfNeed(*cell);
    const CGFloat h = UITableViewCellExtension::getHeightWithBounds(*cell, CGRect(0, 0, 375, 44));
    cell->setFrame(CGRect(0, 0, 375, h));
    cell->setBackgroundColor(UIColor::whiteColor());
    cell->layoutIfNeeded();
    const QImage row = view_snapshot::render(*cell, 2);
    saveTestImage(row, QStringLiteral("news-question-row.png"));
    // A scale-2 render of a row h points tall is h × 2 pixels, rounded.
    EXPECT_EQ(row.height(), int(h * 2 + 0.5));
}

// getQuestionsWithQuestionListParam is called with an unrelated parameter, yet the form that goes
// out must still hold the list's own news id and role name.
TEST_F(NewsCorrelationTest, TheSecondLoaderSendsTheListsOwnRequestThroughTheQuestionList) {
    const QString questionListPath = QStringLiteral("v159/question/questionList.htm");
    auto list = showRoleList();
    ASSERT_TRUE(awaitAnswered(kRoleQuestionsPath, 1));
    ASSERT_EQ(list->tableView()->numberOfRowsInSection(0), 2);

    // Builds `rows` questions p0, p1, … with rolenum 0, 1, …, and a page object whose size and
    // count come from the arguments.
    auto pageBody = [](int rows, int size, int pages, const QString& code = QStringLiteral("000000")) {
        QJsonArray data;
        for (int i = 0; i < rows; ++i)
            data.append(questionJson(QStringLiteral("p%1").arg(i), QStringLiteral("路飞"),
                                     QStringLiteral("问题"), i));
        return QJsonDocument(QJsonObject{{"sysResp", QJsonObject{{"code", code}}},
                                         {"data", data},
                                         {"page", QJsonObject{{"num", 1}, {"size", size}, {"count", pages}}}})
            .toJson(QJsonDocument::Compact);
    };
    struct Case {
        const char* what;
        QByteArray body;
        RefreshType refreshType;
        qint64 rows;
        bool lastPage;
    };
    // Three pages in a row: three rows replace the list (not yet last); two more are appended (5,
    // last page); a refused reply leaves both the five rows and the last-page flag as they were.
    const Case cases[] = {
        {"a first page of three replaces the rows", pageBody(3, 3, 2), RefreshType::replace, 3, false},
        {"a later page appends and reaches the end", pageBody(2, 3, 2), RefreshType::append, 5, true},
        {"a refusal changes nothing", pageBody(4, 3, 9, QStringLiteral("100001")), RefreshType::replace, 5,
         true},
    };
    // Whatever record it is handed, the list's own request goes out.
    auto other =
        QuestionListParam::paramWithTag(0, QStringLiteral("鸣人"), 0, QString(), QStringLiteral("u1"));
    // Starts at 0 because the question-list path has not been requested yet in this test.
    int asked = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        scripted.queue(questionListPath, LoopbackServer::Reply::json(c.body));
        list->getQuestionsWithQuestionListParam(other, c.refreshType);
        ASSERT_TRUE(awaitAnswered(questionListPath, ++asked));
        const auto form = server.requests(questionListPath).last().form();
        EXPECT_EQ(form.value("newsid"), QStringLiteral("news9001"));
        EXPECT_EQ(form.value("rolename"), QStringLiteral("路飞"));
        // searchTitle from the other parameter must not leak into the form.
        EXPECT_FALSE(form.contains("searchTitle"));
        EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), c.rows);
        EXPECT_EQ(list->isLastPage(), c.lastPage);
    }
}
