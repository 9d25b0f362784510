/*
 * Drives the essence picture list screen against a local server: which list each display type asks
 * for, paging and its races, failed and unreadable replies, measuring, drags, messages, rendering,
 * the actions card, share sheet, essence tab, prompt, tool panel and the earlier sideways browser.
 * The three list paths share a handler that pops queued replies in order. Once the queue is empty,
 * it answers a default page of two pictures, so queue() must come before the load it is meant for.
 * open() builds the screen through TypeRegistry, shows it and settles until the top list stops
 * loading.
 */
#include "api/client/SystemNetWorkTools.h"
#include "api/records/QuestionGoodModel.h"
#include "api/records/QuestionModel.h"
#include "api/records/RoleTypeCategoryModel.h"
#include "api/records/RoleTypeModel.h"
#include "api/records/UserModel.h"
#include "api/requests/QuestionDetailParam.h"
#include "essence/EssencePictureListViewController.h"
#include "essence/EssenceRegistration.h"
#include "essence/EssenceViewController.h"
#include "essence/RoleSpecialViewController.h"
#include "essence/SearchToCreateEssencePictureViewController.h"
#include "essence/cells/EssenceListCollectionViewCell.h"
#include "essence/earlier/EssencePictureListViewControllerBack.h"
#include "essence/popups/CreateEssenceAlertView.h"
#include "essence/popups/EssencePictureAlertView.h"
#include "essence/views/CreateEssenceToolView.h"
#include "essence/views/EssenceGenerateView.h"
#include "essence/views/ShareEssenceView.h"
#include "platform/foundation/BackgroundQueue.h"
#include "platform/foundation/Lifetime.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/kits/FakeAssetsLibrary.h"
#include "platform/kits/FakeShareKit.h"
#include "platform/kits/ImageLoader.h"
#include "platform/persistence/Settings.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UICollectionViewLayoutAttributes.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UISegmentedControl.h"
#include "platform/ui/UITabBar.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/ViewSnapshot.h"
#include "shell/AppDelegate.h"
#include "shell/QuestionDetailOpener.h"
#include "shell/contracts/CategoryPickerScreen.h"
#include "shell/contracts/EssencePictureListScreen.h"
#include "shell/contracts/NotificationNames.h"
#include "shell/contracts/QuestionDetailScreen.h"
#include "shell/stores/HomeCacheTool.h"
#include "shell/stores/ShellStores.h"
#include "shell/stores/UserAccountTool.h"
#include "social/SocialRegistration.h"
#include "tests/shell/ListScreenTestSupport.h"
#include "tests/support/BadReplies.h"
#include "tests/support/LabelLayout.h"
#include "tests/support/SettleNetwork.h"
#include "tests/support/TestOutput.h"
#include "widgets/LoadFailedNotice.h"
#include "widgets/Palette.h"
#include "widgets/QuillonPopupView.h"
#include "widgets/TipLabel.h"

#include <QtCore/QBuffer>
#include <QtGui/QPainter>

#include <deque>
#include <mutex>

namespace {

// Paths are relative to the server root, without the leading slash; askedPaths strips that slash
// from recorded requests so these compare directly.
const QString kEplHomePath = QStringLiteral("questionGood/questionGoodList.htm");
const QString kEplUserPath = QStringLiteral("v163/question/myQuestionGoodList.htm");
const QString kEplRolePath = QStringLiteral("v163/question/getQuestionGoodListByRole.htm");
const QString kEplCountPath = QStringLiteral("v163/answer/getCountByQuestionGood.htm");
const QString kEplPhotoPath = QStringLiteral("essence-photo.png");

// Wraps fields with the sysResp status the list reads: the success code gives an empty msg, and
// any other code a failure message.
QByteArray eplBody(const QJsonObject& fields, const QString& code = QStringLiteral("000000")) {
    QJsonObject body = fields;
    body.insert("sysResp", QJsonObject{{"code", code}, {"msg", code == "000000" ? "" : "失败了"}});
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

// A published picture: `answers` main answers (the n-th `lines` lines of
// text long), with the heights a document carries.
QJsonObject eplPicture(int n, const QString& photoUrl, int answers = 1, int lines = 1) {
    // Picture n has id gn and question qn, userId u7 (the user signed in by SetUp, so the picture
    // counts as that user's own) and categoryId 3. Its text holds the document as a compact JSON
    // string, each main answer with viewHeight 80 and no replies.
    QJsonArray data;
    for (int a = 0; a < answers; ++a) {
        QStringList text;
        for (int l = 0; l < lines; ++l)
            text << QStringLiteral("第%1张图的第%2条回复,说得真好。").arg(n).arg(a + 1);
        data.append(QJsonObject{{"mainId", QStringLiteral("m%1-%2").arg(n).arg(a)},
                                {"mainUserName", QStringLiteral("答主%1").arg(a + 1)},
                                {"mainAnswer", text.join(QStringLiteral("\n"))},
                                {"answerSecondaryVos", QJsonArray()},
                                {"checked", true},
                                {"viewHeight", 80.0}});
    }
    const QJsonObject question{{"questionId", QStringLiteral("q%1").arg(n)},
                               {"questionName", QStringLiteral("角色%1").arg(n)},
                               {"questionContent", QStringLiteral("第%1个问题:你会怎么回答?").arg(n)},
                               {"photoUrl", photoUrl}};
    const QJsonObject doc{{"data", data}, {"question", question}};
    return QJsonObject{{"id", QStringLiteral("g%1").arg(n)},
                       {"userId", "u7"},
                       {"user_name", QStringLiteral("做图人%1").arg(n)},
                       {"questionId", QStringLiteral("q%1").arg(n)},
                       {"questionName", QStringLiteral("角色%1").arg(n)},
                       {"categoryId", "3"},
                       {"text", QString::fromUtf8(QJsonDocument(doc).toJson(QJsonDocument::Compact))}};
}

QByteArray eplPage(int first, int count, qint64 size, qint64 pages, const QString& photoUrl,
                   const QString& code = QStringLiteral("000000")) {
    QJsonArray list;
    // Picture i of the page gets 1 + i % 3 answers of 1 + i % 2 lines each: the first four have 1
    // answer of 1 line, 2 of 2, 3 of 1 and 1 of 2, so their measured heights differ. `pages` goes
    // out as the page object's count; num is always 1.
    for (int i = 0; i < count; ++i) list.append(eplPicture(first + i, photoUrl, 1 + i % 3, 1 + i % 2));
    return eplBody(
        {{"questionGood", list}, {"page", QJsonObject{{"num", 1}, {"size", size}, {"count", pages}}}}, code);
}

std::shared_ptr<RoleTypeModel> eplType(const QString& id, const QString& name) {
    auto t = std::make_shared<RoleTypeModel>();
    t->setId(id);
    t->setName(name);
    return t;
}

// Names in store order, so comparisons check order as well as content.
QStringList eplNames(const QList<std::shared_ptr<RoleTypeModel>>& list) {
    QStringList names;
    for (const auto& t : list) names << t->name();
    return names;
}

class EssencePictureListTest : public ListScreenTest {
protected:
    void SetUp() override {
        ListScreenTest::SetUp();
        // The stores and essence types must be in place before any screen is made through the
        // registry.
        installShellStores();
        registerEssenceTypes();
        ImageLoader::setShared(ImageLoader::create(nullptr, sandbox.path("images")));
        auto me = std::make_shared<UserModel>();
        me->userid = QStringLiteral("u7");
        // With u7 signed in, the pictures eplPicture makes are this user's own, which the delete
        // and count tests rely on.
        UserAccountTool::saveUserAccount(me);
        // A photo of one colour, (70, 150, 160), with a yellow square; RendersEachKindOfList
        // samples that colour inside each picture's photo.
        QImage photo(300, 160, QImage::Format_RGB32);
        photo.fill(QColor(70, 150, 160));
        QPainter(&photo).fillRect(40, 30, 50, 50, QColor(250, 220, 90));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        photo.save(&buffer, "PNG");
        LoopbackServer::Reply reply;
        reply.headers = {{"Content-Type", "image/png"}};
        reply.body = png;
        server.setReply(kEplPhotoPath, reply);
        for (const QString& path : {kEplHomePath, kEplUserPath, kEplRolePath}) {
            // Captures the shared queue and the photo URL by value, so the handler needs nothing
            // from the fixture object while the server runs it. The lock guards the deque against
            // queue() running at the same time.
            server.setHandler(path, [queue = queue_, photo = photoUrl()](const LoopbackServer::Request&) {
                std::lock_guard<std::mutex> lock(queue->mutex);
                // Empty queue: pictures 1 and 2, page size 30, one page in all. Every load that
                // was not queued gets this page.
                if (queue->replies.empty()) return LoopbackServer::Reply::json(eplPage(1, 2, 30, 1, photo));
                auto next = queue->replies.front();
                queue->replies.pop_front();
                return next;
            });
        }
        // The count line's default answer is 0; CountLineShowsOnlyAnAcceptedCount replaces it for
        // each case.
        server.setReply(kEplCountPath, LoopbackServer::Reply::json(eplBody({{"data", 0}})));
    }
    void TearDown() override {
        // Screens leave the navigation stack before the base teardown runs; the shared image
        // loader is cleared last.
        nav->setViewControllers({}, false);
        ListScreenTest::TearDown();
        ImageLoader::setShared(nullptr);
    }

    QString photoUrl() const { return server.url(kEplPhotoPath); }
    // The next list replies, in order; afterwards two pictures, one page.
    void queue(const LoopbackServer::Reply& reply) {
        std::lock_guard<std::mutex> lock(queue_->mutex);
        queue_->replies.push_back(reply);
    }

    // Creates the screen by the contract's type name, as the shell does, so its registration is
    // checked too. userId and roleName are set only when given; if the cast fails, the EXPECT has
    // already reported it and the result is null.
    std::shared_ptr<EssencePictureListViewController> make(quint64 type, const QString& userId = {},
                                                           const QString& roleName = {}) {
        auto made = TypeRegistry::create<UIViewController>(EssencePictureListScreen::typeName());
        auto* screen = dynamic_cast<EssencePictureListScreen*>(made.get());
        EXPECT_NE(screen, nullptr);
        if (screen) {
            screen->setDisplayEssencePictureListType(type);
            if (!userId.isNull()) screen->setUserId(userId);
            if (!roleName.isNull()) screen->setRoleName(roleName);
        }
        return std::dynamic_pointer_cast<EssencePictureListViewController>(made);
    }
    std::shared_ptr<EssencePictureListViewController> open(quint64 type, const QString& userId = {},
                                                           const QString& roleName = {}) {
        auto list = make(type, userId, roleName);
        show(list);
        EXPECT_TRUE(settle());
        return list;
    }
    // A list without its collection view is not loading; otherwise it is loading until both pulls
    // are closed.
    bool loading(const EssencePictureListViewController& list) const {
        if (!list.collectionView()) return false;
        return !pullsClosed(*list.collectionView());
    }
    // Waits until the network is idle and the top screen, if it is a picture list, has stopped
    // loading; any other top screen, or none, counts as settled. The extra advance lets pending
    // timers run after the last reply.
    bool settle() {
        const bool ok = settleNetworkUntil(server, [&] {
            auto top = std::dynamic_pointer_cast<EssencePictureListViewController>(nav->topViewController());
            return !top || !loading(*top);
        });
        driver.advance(1);
        return ok;
    }
    // Scrolls to the end first, so the drag starts where a pull-up can begin, then drags 300
    // upwards from y 550.
    void pullUp(UICollectionView& cv) {
        cv.setContentOffset(cv.maxContentOffset());
        driver.settle();
        dragVertically(550, -300);
    }
    // The mirror of pullUp: from the top, a drag of 300 downwards from y 150.
    void pullDown(UICollectionView& cv) {
        cv.setContentOffset(cv.minContentOffset());
        driver.settle();
        dragVertically(150, 300);
    }
    // Toasts are TipLabels added straight to the window.
    QStringList toasts() const {
        QStringList texts;
        for (const auto& view : window->subviews())
            if (auto* tip = dynamic_cast<TipLabel*>(view.get())) texts << tip->text();
        return texts;
    }
    // The paths asked since the requests were cleared, sorted, the cells'
    // photos left out.
    QStringList askedPaths() const {
        QStringList paths;
        for (const auto& r : server.requests()) {
            // mid(1) drops the leading slash of the request path.
            const QString path = QString::fromUtf8(r.path).mid(1);
            if (path != kEplPhotoPath) paths << path;
        }
        paths.sort();
        return paths;
    }
    // Values of one form field for each request to `path`, in the order they arrived; by default
    // str_num, the page asked.
    QStringList asked(const QString& path, const QString& key = QStringLiteral("str_num")) const {
        QStringList values;
        for (const auto& r : server.requests(path)) values << r.form().value(key);
        return values;
    }
    // The footer texts for its pull, release and refreshing states, compared as a group.
    static QStringList collectionFooterTexts(UICollectionView& cv) {
        return {UIScrollViewPullwick::footerPullToRefreshText(cv),
                UIScrollViewPullwick::footerReleaseToRefreshText(cv),
                UIScrollViewPullwick::footerRefreshingText(cv)};
    }

private:
    // Owned through a shared pointer held by both the fixture and every handler; each side locks
    // the mutex before touching the deque.
    struct Queue {
        std::mutex mutex;
        std::deque<LoopbackServer::Reply> replies;
    };
    std::shared_ptr<Queue> queue_ = std::make_shared<Queue>();
};

}  // namespace

// One row per display type: the list each type asks for, the fields it must send and those it must
// not. Type 0 sends the home columns as categoryIds, or an empty value when there are none. Types
// 1 and 3 ask the user list for their userId; type 2 asks the role list by name with no roleId;
// type 7 asks nothing.
TEST_F(EssencePictureListTest, EachTypeAsksItsOwnListWithItsFields) {
    struct Row {
        quint64 type;
        bool homeColumns;
        QString userId, roleName;
        QString path;  // empty: nothing is asked
        QMap<QString, QString> sent;
        QStringList absent;
    };
    const QList<Row> rows = {
        {0, true, {}, {}, kEplHomePath, {{"categoryIds", "5,9"}, {"str_num", "1"}, {"str_size", "30"}}, {}},
        {0, false, {}, {}, kEplHomePath, {{"categoryIds", ""}, {"str_num", "1"}}, {}},
        {1, false, "u7", {}, kEplUserPath, {{"userId", "u7"}, {"str_num", "1"}}, {}},
        {3, false, "u9", {}, kEplUserPath, {{"userId", "u9"}, {"str_num", "1"}}, {}},
        {2, false, {}, "路飞", kEplRolePath, {{"roleName", "路飞"}, {"str_num", "1"}}, {"roleId"}},
        {7, false, {}, {}, {}, {}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.type);
        server.clearRequests();
        // The home columns are saved before opening; the type-0 rows show that the first load
        // sends them.
        HomeCacheTool::saveCategoryList(
            row.homeColumns
                ? QList<std::shared_ptr<RoleTypeModel>>{eplType("5", "动漫"), eplType("9", "游戏")}
                : QList<std::shared_ptr<RoleTypeModel>>{});
        auto list = open(row.type, row.userId, row.roleName);
        QStringList expected;
        if (!row.path.isEmpty()) expected << row.path;
        // Only type 1 also asks for the count line; type 3 asks the same user list without it.
        if (row.type == 1) expected << kEplCountPath;
        expected.sort();
        EXPECT_EQ(askedPaths(), expected);
        // A type that asks nothing must still not leave a pull spinning.
        if (row.path.isEmpty()) {
            EXPECT_FALSE(loading(*list)) << "no pull left spinning";
            continue;
        }
        ASSERT_EQ(server.requests(row.path).size(), 1);
        const auto form = server.requests(row.path).first().form();
        // A missing field reads as "<absent>", so it cannot pass for an empty value.
        for (auto it = row.sent.begin(); it != row.sent.end(); ++it)
            EXPECT_EQ(form.value(it.key(), "<absent>"), it.value()) << it.key().toStdString();
        for (const QString& key : row.absent) EXPECT_FALSE(form.contains(key)) << key.toStdString();
        // Every row that asks gets the default two-picture page.
        EXPECT_EQ(list->questionGoods().size(), 2);
        EXPECT_EQ(list->collectionView()->numberOfItemsInSection(0), 2);
        // Settled means the photos the cells asked for are in too.
        const auto cells = list->collectionView()->visibleCells();
        ASSERT_FALSE(cells.empty());
        for (const auto& shown : cells) {
            auto* cell = dynamic_cast<EssenceListCollectionViewCell*>(shown.get());
            ASSERT_TRUE(cell && cell->essenceGenerateView());
            EXPECT_FALSE(cell->essenceGenerateView()->orginImage().isNull());
        }
    }
}

// The count line shows a count only for an accepted reply: 0 and 12 show, while a refused code and
// a closed connection leave it empty. A shown line must end at least 5 above the collection view,
// with half a point of slack.
TEST_F(EssencePictureListTest, CountLineShowsOnlyAnAcceptedCount) {
    struct Row {
        LoopbackServer::Reply reply;
        QString text;
    };
    const QList<Row> rows = {
        {LoopbackServer::Reply::json(eplBody({{"data", 0}})), QStringLiteral("“我的回复” 0 次入选精华")},
        {LoopbackServer::Reply::json(eplBody({{"data", 12}})), QStringLiteral("“我的回复” 12 次入选精华")},
        {LoopbackServer::Reply::json(eplBody({{"data", 3}}, "100500")), QString()},
        {LoopbackServer::Reply::close(), QString()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text.toStdString());
        server.setReply(kEplCountPath, row.reply);
        auto list = open(1, "u7");
        ASSERT_TRUE(list->tipLabel());
        EXPECT_EQ(list->tipLabel()->text(), row.text);
        EXPECT_TRUE(list->tipLabel()->text().isEmpty() ||
                    list->tipLabel()->frame().maxY() + 5 <= list->collectionView()->frame().minY() + 0.5);
    }
}

// With 30 of 30 pictures and a page count of 1, the pull-up asks nothing. It shows the
// no-more-pictures toast and turns every footer text into the no-more-data one; a later advance
// clears the toast.
TEST_F(EssencePictureListTest, PagingStopsAtTheLastPageAndRetriesAFailedPage) {
    // {30 pictures, size 30, 1 page}: the first page is the last.
    queue(LoopbackServer::Reply::json(eplPage(1, 30, 30, 1, photoUrl())));
    auto list = open(1, "u7");
    ASSERT_EQ(list->questionGoods().size(), 30);
    EXPECT_TRUE(list->isLastPage());
    server.clearRequests();
    pullUp(*list->collectionView());
    EXPECT_TRUE(toasts().contains(QStringLiteral("该类别没有精华图了")));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(server.requests(kEplUserPath).isEmpty());
    const QString done = QStringLiteral("没有更多数据了");
    EXPECT_EQ(collectionFooterTexts(*list->collectionView()), QStringList({done, done, done}));
    driver.advance(1);
    EXPECT_FALSE(toasts().contains(QStringLiteral("该类别没有精华图了")));

    // A pull-down brings the footer back; {30, 30, 2} asks for page 2; a
    // failed page 2 is asked again, and the list keeps what it had.
    queue(LoopbackServer::Reply::json(eplPage(1, 30, 30, 2, photoUrl())));
    // The closed reply fails the first page-2 request, so the third queued reply answers the
    // second pull-up.
    queue(LoopbackServer::Reply::close());
    queue(LoopbackServer::Reply::json(eplPage(31, 3, 30, 2, photoUrl())));
    server.clearRequests();
    pullDown(*list->collectionView());
    ASSERT_TRUE(settle());
    EXPECT_EQ(collectionFooterTexts(*list->collectionView()), normalFooterTexts());
    EXPECT_FALSE(list->isLastPage());
    pullUp(*list->collectionView());
    ASSERT_TRUE(settle());
    EXPECT_EQ(list->questionGoods().size(), 30);
    pullUp(*list->collectionView());
    ASSERT_TRUE(settle());
    // Page 1 from the pull-down, then page 2 twice: the failure did not move the page forward.
    EXPECT_EQ(asked(kEplUserPath), QStringList({"1", "2", "2"}));
    EXPECT_EQ(list->questionGoods().size(), 33);
    // 33 pictures with a page count of 2: page 2 was the last.
    EXPECT_TRUE(list->isLastPage());

    // A pull-down refused by the server leaves the list empty; count 0 is last.
    queue(LoopbackServer::Reply::json(eplPage(1, 2, 30, 1, photoUrl(), "100500")));
    pullDown(*list->collectionView());
    ASSERT_TRUE(settle());
    // A refused pull-down blanks both the list and its cells.
    EXPECT_TRUE(list->questionGoods().isEmpty());
    EXPECT_EQ(list->collectionView()->numberOfItemsInSection(0), 0);
    // A page count of 0 with two pictures still counts as the last page.
    queue(LoopbackServer::Reply::json(eplPage(1, 2, 30, 0, photoUrl())));
    pullDown(*list->collectionView());
    ASSERT_TRUE(settle());
    EXPECT_EQ(list->questionGoods().size(), 2);
    EXPECT_TRUE(list->isLastPage());
}

namespace {

// One page load at a time on the essence list, as on the table lists: a
// pull-down while a pull-up's page is on its way would let that page land
// on the fresh page 1 and come again at the next pull-up; a pull-up while
// page 1 is on its way would land its page on pictures about to be
// replaced, and it would never show.
class EssencePagingRaceTest : public EssencePictureListTest {
protected:
    // Page `number` of three pages of 30 pictures, held at `gate` when one is named.
    LoopbackServer::Reply page(int number, const QString& gate = {}) {
        // Pictures (number - 1) * 30 + 1 onwards, 30 to a page, three pages in all, so page 2
        // holds g31 to g60. A named gate keeps the reply at the server until it is released.
        auto reply = LoopbackServer::Reply::json(eplPage((number - 1) * 30 + 1, 30, 30, 3, photoUrl()));
        reply.gate = gate;
        return reply;
    }
    // The list on screen with page 1 in, nothing asked since.
    std::shared_ptr<EssencePictureListViewController> openOnPageOne() {
        // Clears the requests after page 1, so asked() in the race tests counts only what follows.
        queue(page(1));
        auto list = open(1, QStringLiteral("u7"));
        EXPECT_EQ(list->questionGoods().size(), 30);
        server.clearRequests();
        return list;
    }
    // Waits until exactly one request is held at the gate, so the load under test is known to be
    // on its way.
    bool held(const QString& gate) {
        return waitUntil([&] { return server.heldCount(gate) == 1; });
    }
    // While a reply is held the network is never idle: a request asked now
    // shows within a moment of real time (none is, one load at a time).
    void settleBriefly(int count) {
        // The wait is expected to run out, since no new request should appear; its result is
        // ignored.
        waitUntil([&] { return server.requests(kEplUserPath).size() > count; }, 500);
        driver.advance(1);
    }
    // Pictures 1 to `count`, each once, in order.
    static void expectPicturesOnce(const EssencePictureListViewController& list, int count) {
        QStringList shown, expected;
        // The ids in list order must be g1 to gN, each once, so a page that lands twice or a lost
        // page fails.
        for (const auto& good : list.questionGoods()) shown << good->id;
        for (int n = 1; n <= count; ++n) expected << QStringLiteral("g%1").arg(n);
        EXPECT_EQ(shown, expected);
    }
};

}  // namespace

// With page 2 held, a pull-down must not ask for page 1 until page 2 lands; then the 60 pictures
// show once each.
TEST_F(EssencePagingRaceTest, APullDownWhilePageTwoIsOnItsWayWaitsForIt) {
    auto list = openOnPageOne();
    auto& cv = *list->collectionView();
    queue(page(2, QStringLiteral("late")));
    pullUp(cv);
    ASSERT_TRUE(held(QStringLiteral("late")));
    pullDown(cv);
    settleBriefly(1);
    EXPECT_EQ(asked(kEplUserPath), QStringList({"2"})) << "the pull-down waits for page 2";

    server.release(QStringLiteral("late"));
    ASSERT_TRUE(settle());
    expectPicturesOnce(*list, 60);

    // Nothing on its way: the pull-down asks page 1.
    queue(page(1));
    pullDown(cv);
    ASSERT_TRUE(settle());
    EXPECT_EQ(asked(kEplUserPath), QStringList({"2", "1"}));
    // The pull-down replaces the list with page 1's 30 pictures.
    expectPicturesOnce(*list, 30);
}

// With page 1 held for a pull-down, a pull-up asks for nothing until page 1 lands, and then page 2
// follows.
TEST_F(EssencePagingRaceTest, APullUpWhilePageOneIsOnItsWayWaitsForIt) {
    auto list = openOnPageOne();
    auto& cv = *list->collectionView();
    queue(page(1, QStringLiteral("late")));
    pullDown(cv);
    ASSERT_TRUE(held(QStringLiteral("late")));
    pullUp(cv);
    settleBriefly(1);
    EXPECT_EQ(asked(kEplUserPath), QStringList({"1"})) << "the pull-up waits for page 1";

    server.release(QStringLiteral("late"));
    ASSERT_TRUE(settle());
    expectPicturesOnce(*list, 30);
    queue(page(2));
    pullUp(cv);
    ASSERT_TRUE(settle());
    EXPECT_EQ(asked(kEplUserPath), QStringList({"1", "2"}));
    // Page 2 is appended after page 1 landed: 60 pictures in order.
    expectPicturesOnce(*list, 60);
}

// A pull-up begun as page 1 lands, by a person already dragging at the end
// of the list: the list ends its header and its footer alike, and that end
// of the footer, 0.3 s later, used to close the pull-up with page 2 on its
// way, so that a pull-down asked page 1 and page 2 landed on it.
TEST_F(EssencePagingRaceTest, APullUpBegunAsPageOneLandsStillHoldsBackAPullDown) {
    auto list = openOnPageOne();
    auto& cv = *list->collectionView();
    // Header and footer are held, so their states can be read while the drag is split into a press
    // and a lift.
    auto header = UIScrollViewPullwick::header(cv);
    auto footer = UIScrollViewPullwick::footer(cv);
    queue(page(1, QStringLiteral("late")));
    queue(page(2, QStringLiteral("page 2")));
    pullDown(cv);
    ASSERT_TRUE(held(QStringLiteral("late")));
    cv.setContentOffset(cv.maxContentOffset());
    driver.settle();
    // A press without a lift holds the drag at the end of the list, and the footer reaches its
    // pulling state while page 1 is still held.
    press(550, -300);
    ASSERT_EQ(footer->state(), PullwickState::pulling);

    server.release(QStringLiteral("late"));
    // Waiting for the header to stop loading puts the lift right at the close of page 1.
    ASSERT_TRUE(waitUntil([&] { return !header->isLoading(); }));
    lift();  // at once, with page 1 being closed
    ASSERT_TRUE(held(QStringLiteral("page 2")));
    EXPECT_EQ(asked(kEplUserPath), QStringList({"1", "2"}));
    EXPECT_TRUE(footer->isLoading()) << "page 2 is still on its way";

    pullDown(cv);
    settleBriefly(2);
    // Page 2 is still held, so the pull-down must still ask for nothing.
    EXPECT_EQ(asked(kEplUserPath), QStringList({"1", "2"})) << "the pull-down waits for page 2";

    server.release(QStringLiteral("page 2"));
    ASSERT_TRUE(settle());
    expectPicturesOnce(*list, 60);
}

// A reply the list cannot read is a failed load, not a refusal that blanks
// the pictures: on a pull-down and on a pull-up the pictures stay, the list
// says the load failed, and the next pull-up asks the same page again.
TEST_F(EssencePictureListTest, RepliesItCannotReadKeepThePicturesAndSayTheLoadFailed) {
    // badReplies() lists replies the list cannot read; each one runs through a fresh list.
    for (const BadReply& bad : badReplies()) {
        SCOPED_TRACE(bad.name);
        // A first page of 30 out of two pages, so a later pull-up has a page 2 to ask for.
        queue(LoopbackServer::Reply::json(eplPage(1, 30, 30, 2, photoUrl())));
        auto list = open(1, "u7");
        ASSERT_EQ(list->questionGoods().size(), 30);

        queue(bad.reply);
        pullDown(*list->collectionView());
        ASSERT_TRUE(settle());
        EXPECT_EQ(list->questionGoods().size(), 30);
        EXPECT_EQ(list->collectionView()->numberOfItemsInSection(0), 30);
        EXPECT_TRUE(toasts().contains(LoadFailedNotice::text()));
        // The failed-load line is only for a list with nothing to show.
        EXPECT_FALSE(list->showsLoadFailed()) << "pictures to show";
        EXPECT_FALSE(loading(*list));
        // Lets the toast run out, so the next check sees a new one.
        driver.advance(3);

        queue(bad.reply);
        // The bad reply answers the first pull-up and the good page 2 the second; the clear makes
        // asked() count only these two.
        queue(LoopbackServer::Reply::json(eplPage(31, 3, 30, 2, photoUrl())));
        server.clearRequests();
        pullUp(*list->collectionView());
        ASSERT_TRUE(settle());
        EXPECT_EQ(list->questionGoods().size(), 30);
        EXPECT_TRUE(toasts().contains(LoadFailedNotice::text()));
        driver.advance(3);
        pullUp(*list->collectionView());
        ASSERT_TRUE(settle());
        EXPECT_EQ(asked(kEplUserPath), QStringList({"2", "2"}));
        EXPECT_EQ(list->questionGoods().size(), 33);
        // Emptied so that the next bad reply starts with a new list.
        nav->setViewControllers({}, false);
        driver.settle();
    }
}

// A list that never loaded is not left a blank grey page: the essence tab's
// pictures and my own (Mine, 参与, 我的精华) say the load failed, for no reply
// at all as for an error page, for as long as they have nothing to show; a
// pull-down that fails again keeps the one line; the reload that loads them,
// a pull-down, a pull-up or a category message's, takes it away, and the
// first picture stands at the top.
TEST_F(EssencePictureListTest, AListThatNeverLoadedSaysItsLoadFailedUntilAPullLoadsIt) {
    const auto errorPage = LoopbackServer::Reply::text(QByteArrayLiteral("<html>服务器维护中</html>"), 502);
    // What finally loads the list: a category message, a pull-down or a pull-up.
    enum class Load { message, pullDown, pullUp };
    const struct {
        const char* name;
        quint64 type;
        QString userId;
        LoopbackServer::Reply failure;
        Load load;
    } cases[] = {
        {"the essence tab, no reply", 0, {}, LoopbackServer::Reply::close(), Load::pullDown},
        {"the essence tab, an error page", 0, {}, errorPage, Load::message},
        {"my essence pictures, no reply", 1, "u7", LoopbackServer::Reply::close(), Load::message},
        {"my essence pictures, an error page", 1, "u7", errorPage, Load::pullDown},
        {"the essence tab, no reply, a pull-up", 0, {}, LoopbackServer::Reply::close(), Load::pullUp},
        {"my essence pictures, an error page, a pull-up", 1, "u7", errorPage, Load::pullUp},
    };
    // Numbers the screenshots so each case writes its own file.
    int shot = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first load fails and uses up this queued failure.
        queue(c.failure);
        auto list = open(c.type, c.userId);
        EXPECT_TRUE(list->questionGoods().isEmpty());
        EXPECT_FALSE(loading(*list));
        EXPECT_EQ(list->nextPage(), 0) << "stepped back to the last page loaded";
        driver.advance(3);  // any toast runs out; the line stays
        EXPECT_TRUE(list->showsLoadFailed());
        EXPECT_TRUE(driver.visibleTexts().contains(LoadFailedNotice::text()));
        saveTestImage(driver.screenshot(), QStringLiteral("essence-never-loaded-%1.png").arg(shot++));

        // A second failure, by pull-down: still one failed-load line, not two.
        queue(c.failure);
        pullDown(*list->collectionView());
        ASSERT_TRUE(settle());
        driver.advance(3);
        EXPECT_TRUE(list->showsLoadFailed());
        EXPECT_EQ(driver.visibleTexts().count(LoadFailedNotice::text()), 1);

        switch (c.load) {
            case Load::message:
                // Adding a followed essence category makes the list reload page 1, which the empty
                // queue answers with two pictures.
                NotificationCenter::defaultCenter().post(
                    QString(kSelectedRoleTypeNotification), eplType("4", "丁"),
                    {{kSelectedRoleTypeNotificationActionKey, "add"},
                     {kSelectedRoleTypeNotificationCategoryKey, "KCategoryEssence"}});
                break;
            case Load::pullDown:
                pullDown(*list->collectionView());
                break;
            case Load::pullUp:
                pullUp(*list->collectionView());
                break;
        }
        ASSERT_TRUE(settle());
        EXPECT_EQ(list->questionGoods().size(), 2);
        EXPECT_FALSE(list->showsLoadFailed());
        EXPECT_FALSE(driver.visibleTexts().contains(LoadFailedNotice::text()));
        // After the load, the first picture is in view.
        auto first = list->collectionView()->cellForItemAtIndexPath(IndexPath::forItem(0, 0));
        ASSERT_TRUE(first);
        EXPECT_TRUE(driver.isVisible(*first));
        if (c.load == Load::pullUp)
            saveTestImage(driver.screenshot(),
                          QStringLiteral("essence-loaded-by-pull-up-%1.png").arg(c.type));
        nav->setViewControllers({}, false);
        driver.settle();
    }
}

// Four pictures, then two more by pull-up: each is measured once, as measuredCount shows. Each
// item's layout frame then has its record's height and the full width.
TEST_F(EssencePictureListTest, ServerPicturesAreMeasuredOnceAndSizedByTheirHeight) {
    queue(LoopbackServer::Reply::json(eplPage(1, 4, 4, 2, photoUrl())));
    queue(LoopbackServer::Reply::json(eplPage(5, 2, 4, 2, photoUrl())));
    auto list = open(0);
    ASSERT_EQ(list->questionGoods().size(), 4);
    EXPECT_EQ(list->measuredCount(), 4);
    pullUp(*list->collectionView());
    ASSERT_TRUE(settle());
    ASSERT_EQ(list->questionGoods().size(), 6);
    EXPECT_EQ(list->measuredCount(), 6);

    auto cell = EssenceListCollectionViewCell::create(list->collectionView()->bounds());
    QSet<int> heights;
    for (qint64 i = 0; i < 6; ++i) {
        const auto& g = list->questionGoods()[i];
        ASSERT_GT(g->viewHeight, 0);
        const auto attributes =
            list->collectionView()->layoutAttributesForItemAtIndexPath(IndexPath::forItem(i, 0));
        ASSERT_TRUE(attributes);
        EXPECT_DOUBLE_EQ(attributes->frame.size.height, g->viewHeight);
        EXPECT_DOUBLE_EQ(attributes->frame.size.width, list->collectionView()->bounds().size.width);
        const double own = g->viewHeight;
        // The stored height is set aside while a fresh cell measures and put back afterwards, so
        // the comparison is with a new measure and the list's layout keeps its value.
        g->viewHeight = 0;
        EXPECT_NEAR(cell->calculateViewHeightWithQuestionGood(g), own, 0.5);
        g->viewHeight = own;
        heights.insert(int(own));
    }
    // eplPage varies answers and lines, so at least two heights must differ.
    EXPECT_GT(heights.size(), 1);
}

// Drags post distance-change notifications: 1 for content moving up, and 2 for down once an offset
// passes 10 from where the drag began. A wheel that comes to rest inside the second picture makes
// it current.
TEST_F(EssencePictureListTest, DragsReportTheirDirectionAndRestingPicksThePictureAtTheTop) {
    queue(LoopbackServer::Reply::json(eplPage(1, 6, 30, 1, photoUrl())));
    auto list = open(2, {}, "路飞");
    UICollectionView& cv = *list->collectionView();
    ASSERT_EQ(list->questionGoods().size(), 6);

    Lifetime observer;
    QList<int> values;
    NotificationCenter::defaultCenter().addObserver(
        observer, kScrollViewDistanceChange, [&](const Notification& n) {
            values << n.objectMap().value(kScrollViewDistanceChangeValueKey).toInt();
        });
    // Nothing before the first drag.
    cv.setContentOffset(CGPoint(0, 100));
    EXPECT_TRUE(values.isEmpty());
    // A drag up (content moves up) reports 1; the report goes on after the lift.
    press(400, -60);
    lift();
    ASSERT_FALSE(values.isEmpty());
    EXPECT_EQ(values.first(), 1);
    const CGFloat origin = 100;  // where the drag began
    values.clear();
    cv.setContentOffset(CGPoint(0, origin + 10));
    cv.setContentOffset(CGPoint(0, origin - 10));
    // Offsets of 10 either side of the origin report nothing.
    EXPECT_TRUE(values.isEmpty());
    cv.setContentOffset(CGPoint(0, origin - 10.5));
    cv.setContentOffset(CGPoint(0, origin + 10.5));
    cv.setContentOffset(CGPoint(0, origin + 11));
    // 10.5 below the origin reports 2, while 10.5 and 11 above report 1 each: every offset past
    // the threshold reports, not only the first.
    EXPECT_EQ(values, QList<int>({2, 1, 1}));

    // Items differ in height: a wheel that comes to rest inside the second
    // picture makes it current, though the offset is under one view height.
    cv.setContentOffset(CGPoint(0, 0));
    driver.settle();
    const auto first = cv.layoutAttributesForItemAtIndexPath(IndexPath::forItem(0, 0));
    const auto second = cv.layoutAttributesForItemAtIndexPath(IndexPath::forItem(1, 0));
    ASSERT_TRUE(first && second);
    // The first picture is shorter than the view, so a rest inside the second comes at an offset
    // under one view height.
    ASSERT_LT(first->frame.size.height, cv.bounds().size.height);
    cv.scrollWheel(CGPoint(0, second->frame.minY() + 20));
    driver.advance(1);
    ASSERT_GT(cv.contentOffset().y, first->frame.maxY());
    ASSERT_LT(cv.contentOffset().y, cv.bounds().size.height);
    EXPECT_EQ(list->currentIndexPath(), IndexPath::forItem(1, 0));
    EXPECT_EQ(list->questionGood(), list->questionGoods()[1]);
}

// Two lists are live, home and the user's. Each category message changes the essence store once,
// both lists reload page 1, and one update message is posted per live list. A list that is gone
// neither reloads nor posts.
TEST_F(EssencePictureListTest, CategoryMessagesChangeTheStoreOnceAndReloadPageOne) {
    HomeCacheTool::saveCategoryList({eplType("5", "动漫")});
    HomeCacheTool::saveEssenceCategoryList({eplType("1", "甲"), eplType("2", "乙"), eplType("3", "丙")});
    auto home = make(0);
    auto mine = make(1, "u7");
    nav->setViewControllers({home, mine}, false);
    driver.settle();
    // Loads the home list's view, since it sits under the user's list and is not the screen on
    // top.
    home->loadViewIfNeeded();
    ASSERT_TRUE(settle());

    Lifetime observer;
    int updates = 0;
    NotificationCenter::defaultCenter().addObserver(
        observer, QString(kUpdateSelectedRoleTypeNotification), [&](const Notification& n) {
            EXPECT_EQ(n.userInfo.value(kSelectedRoleTypeNotificationCategoryKey), "KCategoryEssence");
            ++updates;
        });
    auto post = [](const QString& action, const QString& key, NotificationObject object) {
        NotificationCenter::defaultCenter().post(QString(kSelectedRoleTypeNotification), std::move(object),
                                                 {{kSelectedRoleTypeNotificationActionKey, action},
                                                  {kSelectedRoleTypeNotificationCategoryKey, key}});
    };
    struct Row {
        QString action, key;
        NotificationObject object;
        QStringList store;
    };
    // An add appends the type; an add with an empty id changes nothing; a delete of an id not
    // stored changes nothing; a delete matches by id, whatever name is sent. An order moves
    // fromIndex to toIndex; an order past the end, or an add for the home category, changes
    // nothing. Every row still reloads both lists.
    const QList<Row> rows = {
        {"add", "KCategoryEssence", eplType("4", "丁"), {"甲", "乙", "丙", "丁"}},
        {"add", "KCategoryEssence", eplType("", "丁"), {"甲", "乙", "丙", "丁"}},
        {"delete", "KCategoryEssence", eplType("8", "无"), {"甲", "乙", "丙", "丁"}},
        {"delete", "KCategoryEssence", eplType("2", "改名了"), {"甲", "丙", "丁"}},
        {"order", "KCategoryEssence", QVariantMap{{"fromIndex", 0}, {"toIndex", 2}}, {"丙", "丁", "甲"}},
        {"order", "KCategoryEssence", QVariantMap{{"fromIndex", 1}, {"toIndex", 3}}, {"丙", "丁", "甲"}},
        {"add", "KCategoryHome", eplType("6", "戊"), {"丙", "丁", "甲"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE((row.action + " " + row.key).toStdString());
        server.clearRequests();
        updates = 0;
        post(row.action, row.key, row.object);
        EXPECT_EQ(eplNames(HomeCacheTool::essenceCategoryList()), row.store);
        // The home columns never change, whatever the message.
        EXPECT_EQ(eplNames(HomeCacheTool::categoryList()), QStringList({"动漫"}));
        EXPECT_EQ(updates, 2);
        ASSERT_TRUE(settle());
        EXPECT_EQ(asked(kEplHomePath), QStringList({"1"}));
        EXPECT_EQ(asked(kEplUserPath), QStringList({"1"}));
        // Neither list is a role list, so the role path stays unasked.
        EXPECT_TRUE(asked(kEplRolePath).isEmpty());
    }

    // A list that is gone hears nothing.
    nav->setViewControllers({mine}, false);
    home.reset();
    ASSERT_TRUE(settle());
    server.clearRequests();
    updates = 0;
    post("add", "KCategoryEssence", eplType("7", "己"));
    // One update now, and the store changed once: the gone list did not apply the add a second
    // time.
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(eplNames(HomeCacheTool::essenceCategoryList()), QStringList({"丙", "丁", "甲", "己"}));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(asked(kEplHomePath).isEmpty());
    EXPECT_EQ(asked(kEplUserPath), QStringList({"1"}));
}

// The update message only marks the list. The list reloads page 1 the next time it appears and
// clears the mark; being covered by another screen asks for nothing.
TEST_F(EssencePictureListTest, UpdateMessageReloadsOnlyAtTheNextAppearance) {
    auto list = open(0);
    server.clearRequests();
    NotificationCenter::defaultCenter().post(kUpdateEssencePictureListNotification);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(server.requests(kEplHomePath).isEmpty());
    EXPECT_TRUE(list->updateDataEnable());

    nav->pushViewController(BaseViewController::create(), false);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(server.requests(kEplHomePath).isEmpty());
    nav->popViewControllerAnimated(false);
    ASSERT_TRUE(settle());
    EXPECT_EQ(asked(kEplHomePath), QStringList({"1"}));
    EXPECT_FALSE(list->updateDataEnable());
}

// While the list shows, the strip is hidden, the picture flag is on, the interactive pop is off
// and the bottom bar is hidden. Leaving the list restores the strip, the navigation bar and the
// flag.
TEST_F(EssencePictureListTest, StripHiddenAndPicturesShownWhileTheListShows) {
    nav->setViewControllers({BaseViewController::create()}, false);
    driver.settle();
    ASSERT_EQ(strips().size(), 1u);
    EXPECT_FALSE(strips()[0]->isHidden());
    auto list = make(0);
    // Turned off first, so the list is seen to turn it on.
    AppDelegate::showImage(false);
    nav->pushViewController(list, false);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(strips()[0]->isHidden());
    EXPECT_TRUE(AppDelegate::isShowImage());
    EXPECT_TRUE(list->interactivePopDisabled());
    ASSERT_TRUE(list->bottomView());
    EXPECT_TRUE(list->bottomView()->isHidden());
    // Hidden here, so the pop is seen to show it again.
    nav->setNavigationBarHidden(true, false);

    nav->popViewControllerAnimated(false);
    ASSERT_TRUE(settle());
    EXPECT_FALSE(strips()[0]->isHidden());
    EXPECT_FALSE(nav->isNavigationBarHidden());
    EXPECT_FALSE(AppDelegate::isShowImage());
}

// Screenshots each kind of list with the count reply set to 7 and samples pixels: the photo colour
// near the top of the first two pictures, the page background below the second, the count line for
// type 1 and the title for type 3.
TEST_F(EssencePictureListTest, RendersEachKindOfList) {
    struct Row {
        quint64 type;
        QString file;
        QString title;
    };
    const QList<Row> rows = {
        {0, "essence_list_home.png", {}},
        {1, "essence_list_mine.png", {}},
        {3, "essence_list_other.png", QStringLiteral("%1的精华图").arg("夏日橘子")},
    };
    server.setReply(kEplCountPath, LoopbackServer::Reply::json(eplBody({{"data", 7}})));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file.toStdString());
        auto list = make(row.type, "u7");
        if (!row.title.isEmpty()) list->setTitle(row.title);
        show(list);
        ASSERT_TRUE(settle());
        // The photos load after the rows: their requests and decoding too.
        ASSERT_TRUE(settleUntilIdle([&] {
            return networkIdle(server) && ImageLoader::shared()->pendingLoadCount() == 0 &&
                   BackgroundQueue::isIdle();
        }));
        driver.advance(1);
        ASSERT_TRUE(driver.saveScreenshot(testOutputPath(row.file)));
        const QImage shot(testOutputPath(row.file));
        ASSERT_FALSE(shot.isNull());
        // Screenshot pixels per window point, so positions in points can be read from the image.
        const double scale = shot.width() / window->bounds().size.width;
        auto pixel = [&](CGPoint p) { return shot.pixelColor(int(p.x * scale), int(p.y * scale)); };
        UICollectionView& cv = *list->collectionView();
        // Each of the first two pictures shows its question photo near its top.
        for (qint64 i = 0; i < 2; ++i) {
            const auto item = cv.layoutAttributesForItemAtIndexPath(IndexPath::forItem(i, 0));
            ASSERT_TRUE(item);
            const CGPoint inPhoto = cv.convertPointToView(CGPoint(300, item->frame.minY() + 40), nullptr);
            // Points below the window are not on the screenshot and are skipped.
            if (inPhoto.y > window->bounds().size.height) continue;
            const QColor c = pixel(inPhoto);
            // The summed channel differences from the photo's fill colour must stay under 30.
            EXPECT_LT(std::abs(c.red() - 70) + std::abs(c.green() - 150) + std::abs(c.blue() - 160), 30)
                << i << ": " << c.name().toStdString();
        }
        // Then the list's grey below them.
        const auto second = cv.layoutAttributesForItemAtIndexPath(IndexPath::forItem(1, 0));
        ASSERT_TRUE(second);
        const CGPoint below = cv.convertPointToView(CGPoint(20, second->frame.maxY() + 10), nullptr);
        // Checked only when the point lies on screen, at least 5 above the bottom.
        if (below.y < window->bounds().size.height - 5) {
            EXPECT_EQ(pixel(below), palette::pageBackground().toQColor());
        }
        if (row.type == 1) {
            ASSERT_TRUE(list->tipLabel());
            EXPECT_EQ(list->tipLabel()->text(), QStringLiteral("“我的回复” 7 次入选精华"));
            EXPECT_TRUE(driver.findView(QStringLiteral("“我的回复” 7 次入选精华")));
        }
        if (!row.title.isEmpty()) {
            EXPECT_TRUE(driver.findView(row.title));
        }
        nav->setViewControllers({}, false);
        ASSERT_TRUE(settle());
    }
}

namespace {

// The question page as the list opens it by name.
class EplQuestionPage : public BaseViewController, public QuestionDetailScreen {
public:
    // The constructor is protected, so create() is the only way to make one.
    static std::shared_ptr<EplQuestionPage> create() {
        return std::shared_ptr<EplQuestionPage>(new EplQuestionPage());
    }
    // Keeps what the list hands over, so the test can read it.
    void setQuestion(const std::shared_ptr<QuestionModel>& q) override { question = q; }
    void setParam(const std::shared_ptr<QuestionDetailParam>& p) override { param = p; }
    std::shared_ptr<QuestionModel> question;
    std::shared_ptr<QuestionDetailParam> param;

protected:
    EplQuestionPage() = default;
};

}  // namespace

// The second picture's author block opens the question page with the question from its document,
// userid u7, its question id, its question name as title and its category as typeId.
TEST_F(EssencePictureListTest, APictureOpensItsQuestionPage) {
    // Registered under the question page's type name, which the list opens by name.
    registerType<EplQuestionPage, BaseViewController>("QuestionDetailViewController", "BaseViewController");
    auto list = open(0);
    ASSERT_EQ(list->questionGoods().size(), 2);
    auto cell = std::dynamic_pointer_cast<EssenceListCollectionViewCell>(
        list->collectionView()->cellForItemAtIndexPath(IndexPath::forItem(1, 0)));
    ASSERT_TRUE(cell && cell->originalBlock);
    cell->originalBlock();
    driver.settle();
    auto page = std::dynamic_pointer_cast<EplQuestionPage>(nav->topViewController());
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->question && page->param);
    EXPECT_EQ(page->question->questionName(), QStringLiteral("角色2"));
    EXPECT_EQ(page->param->userid, QStringLiteral("u7"));
    EXPECT_EQ(page->param->qid, QStringLiteral("q2"));
    EXPECT_EQ(page->param->title, QStringLiteral("角色2"));
    EXPECT_EQ(page->param->typeId, QStringLiteral("3"));

    // A picture without its document still opens, with an empty question.
    nav->popViewControllerAnimated(false);
    driver.settle();
    // A record with only a question id and no text still opens the page, with an empty question.
    auto bare = std::make_shared<QuestionGoodModel>();
    bare->questionId = QStringLiteral("q9");
    list->openQuestionOfQuestionGood(bare);
    driver.settle();
    page = std::dynamic_pointer_cast<EplQuestionPage>(nav->topViewController());
    ASSERT_TRUE(page && page->question);
    EXPECT_TRUE(page->question->questionName().isEmpty());
    EXPECT_EQ(page->param->qid, QStringLiteral("q9"));
}

// ---- The picture actions.

namespace {

// Path of the delete request; its form carries the picture id as goodid.
const QString kEplDeletePath = QStringLiteral("questionGood/deleteQuestionGood.htm");

class EssencePictureActionsTest : public EssencePictureListTest {
protected:
    // Adds the social types, a fake album, a fake share kit and a share site URL on top of the
    // list fixture.
    void SetUp() override {
        EssencePictureListTest::SetUp();
        registerSocialTypes();
        library = std::make_shared<FakeAssetsLibrary>();
        ALAssetsLibrary::setShared(library);
        kit = std::make_shared<FakeShareKit>();
        ShareKit::setShared(kit);
        Settings::set(QStringLiteral("share.siteUrl"), QStringLiteral("http://share.example"));
    }
    void TearDown() override {
        // Any popup left open is dismissed before the fakes are cleared.
        QuillonPopupView::dismissWithCompleteHandler({});
        driver.advance(1);
        ShareKit::setShared(nullptr);
        ALAssetsLibrary::setShared(nullptr);
        EssencePictureListTest::TearDown();
    }
    // An ASSERT here returns only from this helper, so callers go on after a missing button.
    void tapButton(UIButton* button) {
        ASSERT_TRUE(button);
        button->sendActionsForControlEvents(UIControlEvents(UIControlEvent::touchUpInside));
        driver.advance(1);
    }
    std::shared_ptr<FakeAssetsLibrary> library;
    std::shared_ptr<FakeShareKit> kit;
};

}  // namespace

// Whether the card offers delete depends on the account: the maker and listed administrators may
// delete; another user, or a signed-out user with a picture that has no maker, may not. The card
// is 205 wide, 205 tall with delete and 150 without, centred on the 375 by 667 screen.
TEST_F(EssencePictureActionsTest, TheCardOffersDeleteToTheMakerAndAdministratorsOnly) {
    auto list = open(0);
    ASSERT_EQ(list->questionGoods().size(), 2);
    auto own = list->questionGoods().front();  // made by u7, signed in as u7
    auto other = std::make_shared<QuestionGoodModel>();
    other->userId = QStringLiteral("u9");
    auto nobodys = std::make_shared<QuestionGoodModel>();
    struct Case {
        const char* who;
        std::function<void()> account;
        std::shared_ptr<QuestionGoodModel> picture;
        bool deletable;
    };
    // Saves an account with the given id as the signed-in user.
    auto signedIn = [](const QString& id) {
        auto me = std::make_shared<UserModel>();
        me->userid = id;
        UserAccountTool::saveUserAccount(me);
    };
    const Case cases[] = {
        {"other's", [&] { signedIn("u7"); }, other, false},
        {"own", [&] { signedIn("u7"); }, own, true},
        {"administrator",
         [&] {
             signedIn("a1");
             UserAccountTool::saveAdminIds({"a1"});
         },
         other, true},
        {"signed out, empty maker", [&] { UserAccountTool::clearAccount(); }, nobodys, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.who);
        c.account();
        EXPECT_EQ(EssencePictureListViewController::mayDeleteQuestionGood(*c.picture), c.deletable);
        list->showActionsForQuestionGood(c.picture);
        driver.advance(1);
        auto card = list->actionCard();
        ASSERT_TRUE(card && card->superview());
        // 205 - 150 = 55, the same 55 by which the bar moves down, from 85 to 140, when the delete
        // button takes y 85.
        EXPECT_EQ(card->frame().size, CGSize(205, c.deletable ? 205 : 150));
        EXPECT_EQ(card->center(), CGPoint(187.5, 333.5));
        EXPECT_EQ(card->deleteButton() != nullptr, c.deletable);
        if (c.deletable) {
            EXPECT_EQ(card->deleteButton()->frame().origin.y, 85);
        }
        EXPECT_EQ(card->bar()->frame().origin.y, c.deletable ? 140 : 85);
        saveTestImage(driver.screenshot(),
                      c.deletable ? "essence/action_card_delete.png" : "essence/action_card.png");
        QuillonPopupView::dismissWithCompleteHandler({});
        driver.advance(1);
        // Admin ids are cleared each round, so only the administrator case has them.
        UserAccountTool::saveAdminIds({});
    }
    // Unset blocks do nothing and the card stays; a block runs once per tap.
    auto card = EssencePictureAlertView::initWithFrame(CGRect(0, 0, 205, 205), true);
    window->addSubview(card);
    int taps = 0;
    card->shareBlock = [&] { ++taps; };
    // No block is set for delete, so this tap does nothing and the card stays.
    tapButton(card->deleteButton());
    tapButton(card->shareButton());
    tapButton(card->shareButton());
    EXPECT_EQ(taps, 2);
    EXPECT_TRUE(card->superview());
    card->removeFromSuperview();
}

// Delete removes the picture only on the success code; a refused code and a closed connection keep
// both pictures and show the failure toast. Each try sends goodid g1, since g1 stays first until a
// delete succeeds.
TEST_F(EssencePictureActionsTest, DeleteRemovesOnlyOnASuccessfulReply) {
    auto list = open(0);
    ASSERT_EQ(list->questionGoods().size(), 2);
    struct Case {
        const char* what;
        LoopbackServer::Reply reply;
        qsizetype left;
        QString toast;
    };
    const Case cases[] = {
        {"refused", LoopbackServer::Reply::json(R"({"sysResp":{"code":"100001"}})"), 2, "删除精华失败"},
        {"cut", LoopbackServer::Reply::close(), 2, "删除精华失败"},
        {"done", LoopbackServer::Reply::json(R"({"sysResp":{"code":"000000"}})"), 1, "删除精华成功"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        server.setReply(kEplDeletePath, c.reply);
        list->showActionsForQuestionGood(list->questionGoods().front());
        driver.advance(1);
        list->actionCard()->deleteButton()->sendActionsForControlEvents(
            UIControlEvents(UIControlEvent::touchUpInside));
        // Waits for both the delete request and a toast before checking.
        ASSERT_TRUE(settleNetworkUntil(
            server, [&] { return server.requests(kEplDeletePath).size() > 0 && !toasts().isEmpty(); }));
        EXPECT_EQ(toasts(), QStringList{c.toast});
        EXPECT_EQ(list->questionGoods().size(), c.left);
        EXPECT_EQ(server.requests(kEplDeletePath).last().form().value("goodid"), QStringLiteral("g1"));
        driver.advance(1);
    }
}

// The sheet is 235 tall with neither app installed and 315 with both. It keeps the picture it was
// opened for, so save and share act on that picture even after the list empties.
TEST_F(EssencePictureActionsTest, TheSheetSavesAndSharesTheTappedPicture) {
    Settings::set(QStringLiteral("share.wechatInstalled"), false);
    Settings::set(QStringLiteral("share.qqInstalled"), false);
    EXPECT_DOUBLE_EQ(ShareEssenceView::create(CGRect(0, 0, 375, 300))->frame().size.height, 235);
    Settings::set(QStringLiteral("share.wechatInstalled"), true);
    Settings::set(QStringLiteral("share.qqInstalled"), true);
    EXPECT_DOUBLE_EQ(ShareEssenceView::create(CGRect(0, 0, 375, 300))->frame().size.height, 315);

    auto list = open(0);
    ASSERT_EQ(list->questionGoods().size(), 2);
    const auto tapped = list->questionGoods().at(1);
    list->showActionsForQuestionGood(tapped);
    driver.advance(1);
    tapButton(list->actionCard()->shareButton());
    auto sheet = list->shareView();
    ASSERT_TRUE(sheet->superview());
    EXPECT_EQ(list->sheetQuestionGood(), tapped);
    saveTestImage(driver.screenshot(), "essence/share_sheet.png");

    // The list empties under the open sheet; save still saves the tapped picture.
    queue(LoopbackServer::Reply::json(eplPage(1, 0, 30, 1, photoUrl())));
    // Page 1 with no pictures empties the list while the sheet stays open.
    list->pullRefresh(1);
    settle();
    tapButton(sheet->saveButton());
    driver.advance(1);
    // One album write and no post: save does not share.
    EXPECT_EQ(library->writtenOrientations.size(), 1);
    EXPECT_TRUE(kit->posts.isEmpty());

    // Weibo: the album first, then the picture alone.
    list->showActionsForQuestionGood(tapped);
    driver.advance(1);
    tapButton(list->actionCard()->saveButton());
    auto* weibo = dynamic_cast<UIView*>(sheet->grid());
    ASSERT_TRUE(weibo);
    // Client type 3 shares to the platform named sina: the picture goes to the album first, then a
    // post with the image alone, no text and no link.
    sheet->selectedClientTypeBlock(3);
    driver.advance(1);
    EXPECT_EQ(library->writtenOrientations.size(), 2);
    ASSERT_EQ(kit->posts.size(), 1);
    EXPECT_EQ(kit->posts.front().post.platform, QStringLiteral("sina"));
    EXPECT_TRUE(kit->posts.front().post.text.isEmpty());
    EXPECT_FALSE(kit->posts.front().post.image.isNull());
    EXPECT_TRUE(kit->posts.front().post.link.url.isEmpty());

    // A refused album: no post.
    library->setDenied(true);
    library->setWriteError(ALAssetsLibrary::deniedError());
    // With the album refused, choosing client 5 shows a save-failure toast and posts nothing.
    sheet->selectedClientTypeBlock(5);
    driver.settle();
    EXPECT_TRUE(toasts().contains(QStringLiteral("保存失败")));
    driver.advance(1);
    EXPECT_EQ(kit->posts.size(), 1);
}

// ---- The essence tab and the make-a-picture prompt.

TEST_F(EssencePictureListTest, TheTabSwitchesBetweenTheListAndThePlaceholder) {
    // The tab is made by its registry name. A 200 by 30 segmented control is its title view, and
    // segment 0 shows the list, which fills the tab and asks for page 1 once.
    auto tab = TypeRegistry::create<BaseViewController>(QStringLiteral("EssenceViewController"));
    auto essence = std::dynamic_pointer_cast<EssenceViewController>(tab);
    ASSERT_TRUE(essence);
    essence->setTitle(QStringLiteral("精华"));
    show(essence);
    settle();
    auto* segment = essence->segmentedControl();
    ASSERT_TRUE(segment);
    EXPECT_EQ(essence->navigationItem()->titleView().get(), segment);
    EXPECT_EQ(segment->frame().size, CGSize(200, 30));
    EXPECT_EQ(segment->selectedSegmentIndex(), 0);
    EXPECT_EQ(segment->titleForSegmentAtIndex(1), QStringLiteral("星专题"));
    auto list = essence->essenceListVC();
    auto placeholder = essence->roleSpecialVC();
    EXPECT_FALSE(list->view()->isHidden());
    EXPECT_TRUE(placeholder->view()->isHidden());
    EXPECT_EQ(list->view()->frame(), essence->view()->bounds());
    EXPECT_EQ(asked(kEplHomePath).size(), 1) << "the first page, once on screen";
    saveTestImage(driver.screenshot(), "essence/tab_pictures.png");

    struct Step {
        int index;
        bool listShown;
    };
    // Selecting 1 twice keeps the placeholder; 0 brings the list back; an index past the segments,
    // 7, keeps the list shown.
    for (const Step& step : {Step{1, false}, Step{1, false}, Step{0, true}, Step{7, true}}) {
        segment->setSelectedSegmentIndex(step.index);
        essence->didClicksegmentedControlAction(*segment);
        driver.advance(1);
        EXPECT_EQ(list->view()->isHidden(), !step.listShown) << step.index;
        EXPECT_EQ(placeholder->view()->isHidden(), step.listShown) << step.index;
        if (step.index == 1) {
            EXPECT_TRUE(driver.isVisible(*placeholder->noteLabel()));
            EXPECT_EQ(placeholder->noteLabel()->text(), QStringLiteral("开发中，请稍候...."));
            saveTestImage(driver.screenshot(), "essence/tab_special.png");
        }
    }
    // Another screen and back: the segment kept, nothing asked again.
    nav->pushViewController(BaseViewController::create(), false);
    driver.advance(1);
    nav->popViewControllerAnimated(false);
    settle();
    EXPECT_FALSE(list->view()->isHidden());
    EXPECT_EQ(asked(kEplHomePath).size(), 1);
}

// The note is centred 50 pt above the middle, at least 200 x 50, and wide
// enough for its whole text: 25-pt text a little over 200 pt wide was cut to
// an ellipsis.
TEST_F(EssencePictureListTest, ThePlaceholderNoteSitsAboveTheMiddleAndShowsWhole) {
    // Made alone at 375 by 667, so its note's frame can be checked against the view's centre.
    auto placeholder = RoleSpecialViewController::create();
    placeholder->view()->setFrame(CGRect(0, 0, 375, 667));
    placeholder->loadViewIfNeeded();
    ASSERT_TRUE(placeholder->noteLabel());
    const UILabel& label = *placeholder->noteLabel();
    const CGRect note = label.frame();
    EXPECT_EQ(note.size.height, 50);
    EXPECT_GE(note.size.width, 200);
    EXPECT_DOUBLE_EQ(note.midX(), placeholder->view()->center().x);
    EXPECT_DOUBLE_EQ(note.midY(), placeholder->view()->center().y - 50);
    EXPECT_EQ(label.text(), QStringLiteral("开发中，请稍候...."));
    // Laid out in the label's own box, as it is drawn: nothing cut.
    const TextLayout layout = layoutInBounds(label);
    EXPECT_FALSE(layout.isTruncated());
    EXPECT_EQ(layout.lineCount(), 1);
    EXPECT_LE(layout.usedSize().width, note.size.width);
}

// For two screen sizes and three points, a fresh prompt goes at the first tap. Its cover fills it
// and is its top subview, and the drawing ends within the height.
TEST_F(EssencePictureListTest, ThePromptGoesAtTheFirstTapAnywhere) {
    for (const CGSize size : {CGSize(320, 568), CGSize(375, 667)}) {
        for (const CGPoint at :
             {CGPoint(-1, -1), CGPoint(size.width / 2, 100), CGPoint(3, size.height - 3)}) {
            auto prompt = CreateEssenceAlertView::createEssenceAlertView();
            ASSERT_TRUE(prompt);
            prompt->setFrame(CGRect(CGPoint(), size));
            window->addSubview(prompt);
            driver.settle();
            EXPECT_EQ(prompt->coverView()->frame(), prompt->bounds());
            EXPECT_EQ(prompt->subviews().back().get(), prompt->coverView());
            EXPECT_LE(prompt->pictureView()->frame().maxY(), size.height);
            // (-1, -1) stands for the drawing itself.
            const CGPoint point = at.x < 0 ? prompt->pictureView()->center() : at;
            if (size.width == 375 && at.x < 0) saveTestImage(driver.screenshot(), "essence/prompt.png");
            driver.tapPoint(point);
            EXPECT_FALSE(prompt->superview());
        }
    }
}

// ---- The bottom bar's centre button and its tool panel.

namespace {

// A category picker registered under the picker's type name; it keeps the type and groups it is
// handed, so tests can read them.
class EplCategoryPicker : public BaseViewController, public CategoryPickerScreen {
public:
    static std::shared_ptr<EplCategoryPicker> create() {
        return std::shared_ptr<EplCategoryPicker>(new EplCategoryPicker());
    }
    void setType(const QString& t) override { type = t; }
    void setCategoryList(const QList<std::shared_ptr<RoleTypeCategoryModel>>& list) override {
        groups = list;
    }
    QString type;
    QList<std::shared_ptr<RoleTypeCategoryModel>> groups;

protected:
    EplCategoryPicker() = default;
};

class EssenceToolBarTest : public EssencePictureListTest {
protected:
    void SetUp() override {
        EssencePictureListTest::SetUp();
        // Both pages the panel can open are registered, so their opening can be read off the top
        // of the stack.
        registerType<EplQuestionPage, BaseViewController>("QuestionDetailViewController",
                                                          "BaseViewController");
        registerType<EplCategoryPicker, BaseViewController>("MoreCategoryViewController",
                                                            "BaseViewController");
    }
    // The centre button's touch, as the (hidden) bar would send it, and the
    // panel's slide.
    std::shared_ptr<CreateEssenceToolView> openTools(EssencePictureListViewController& list) {
        list.centerButton()->sendActionsForControlEvents(UIControlEvents(UIControlEvent::touchUpInside));
        // The panel slides in; finishing the animations puts it in place before it is returned.
        driver.finishAnimations();
        driver.settle();
        return list.toolView();
    }
    // Taps a choice and lets the panel go.
    void choose(const QString& title) {
        // Fails with the title when no such choice is on screen.
        EXPECT_TRUE(driver.tap(title)) << title.toStdString();
        driver.finishAnimations();
        driver.advance(1);
    }
};

}  // namespace

// With no followed essence categories, opening the panel copies the home columns into them; a
// followed list already saved is kept. The centre button is selected while the panel is up, and a
// tap on the cover dismisses the panel without opening a screen.
TEST_F(EssenceToolBarTest, TheCentreButtonShowsTheFollowedCategoriesAndFlipsWithThePanel) {
    HomeCacheTool::saveCategoryList({eplType("1", "甲"), eplType("2", "乙")});
    auto list = open(0);
    ASSERT_TRUE(list->centerButton());
    EXPECT_TRUE(list->bottomView()->isHidden()) << "nothing shows the bar";

    // None followed yet: the home columns become the followed list.
    auto tools = openTools(*list);
    ASSERT_TRUE(tools);
    EXPECT_EQ(eplNames(HomeCacheTool::essenceCategoryList()), QStringList({"甲", "乙"}));
    EXPECT_EQ(tools->categoryCount(), 2);
    EXPECT_TRUE(driver.isVisible(*tools->categoryButton()));
    EXPECT_TRUE(list->centerButton()->isSelected()) << "the cross while the panel is up";
    driver.tapPoint(CGPoint(187, 150));  // the cover
    driver.finishAnimations();
    driver.advance(1);
    EXPECT_FALSE(tools->superview());
    EXPECT_FALSE(list->centerButton()->isSelected());
    EXPECT_EQ(nav->topViewController(), list) << "the cover chooses nothing";

    // A followed list is kept as it is.
    HomeCacheTool::saveEssenceCategoryList({eplType("3", "丙")});
    tools = openTools(*list);
    ASSERT_TRUE(tools);
    EXPECT_EQ(tools->categoryCount(), 1);
    EXPECT_EQ(eplNames(HomeCacheTool::essenceCategoryList()), QStringList({"丙"}));
    saveTestImage(driver.screenshot(), "essence/tool-panel-over-list.png");
    tools->dismiss();
    driver.finishAnimations();
    driver.advance(1);
}

// Each choice on the panel pushes its screen onto the list's stack. Making a picture opens the
// role search; the category button opens the picker of essence categories with every saved group;
// viewing the original opens the question of the picture in view.
TEST_F(EssenceToolBarTest, EachChoiceOpensItsScreenOnTheListsStack) {
    auto group = std::make_shared<RoleTypeCategoryModel>();
    group->typeName = QStringLiteral("动漫");
    group->contentList = {eplType("1", "甲"), eplType("2", "乙")};
    HomeCacheTool::saveAllCategoryGroupList({group});
    auto list = open(0);
    ASSERT_EQ(list->questionGoods().size(), 2);

    // "创造精华图": the role search.
    ASSERT_TRUE(openTools(*list));
    choose(QStringLiteral("创造精华图"));
    EXPECT_TRUE(
        std::dynamic_pointer_cast<SearchToCreateEssencePictureViewController>(nav->topViewController()));
    // Choosing closes the panel, so the button is no longer selected.
    EXPECT_FALSE(list->centerButton()->isSelected());
    // Back to the list before the next choice.
    nav->popToViewController(list.get(), false);
    driver.advance(1);

    // The category button: the picker of the essence categories, all groups.
    auto tools = openTools(*list);
    ASSERT_TRUE(tools);
    driver.tapView(*tools->categoryButton());
    driver.finishAnimations();
    driver.advance(1);
    auto picker = std::dynamic_pointer_cast<EplCategoryPicker>(nav->topViewController());
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->type, QStringLiteral("KCategoryEssence"));
    ASSERT_EQ(picker->groups.size(), 1);
    EXPECT_EQ(picker->groups[0]->typeName, QStringLiteral("动漫"));
    EXPECT_EQ(eplNames(picker->groups[0]->contentList), QStringList({"甲", "乙"}));
    nav->popToViewController(list.get(), false);
    driver.advance(1);

    // "查看原文": the question of the picture the user is at.
    ASSERT_TRUE(openTools(*list));
    choose(QStringLiteral("查看原文"));
    auto page = std::dynamic_pointer_cast<EplQuestionPage>(nav->topViewController());
    ASSERT_TRUE(page && page->param);
    // The picture in view is the first, whose question is q1.
    EXPECT_EQ(page->param->qid, QStringLiteral("q1"));
}

// With no picture in view, the view-original choice opens nothing and the panel still goes.
TEST_F(EssenceToolBarTest, TheQuestionChoiceOfAnEmptyListOpensNothing) {
    queue(LoopbackServer::Reply::json(eplPage(1, 0, 30, 0, photoUrl())));
    auto list = open(0);
    ASSERT_TRUE(list->questionGoods().isEmpty());
    ASSERT_TRUE(openTools(*list));
    choose(QStringLiteral("查看原文"));
    EXPECT_EQ(nav->topViewController(), list);
    EXPECT_FALSE(list->toolView());
}

// ---- The earlier picture browser, which nothing opens.

namespace {

class EssenceBrowserTest : public EssencePictureActionsTest {
protected:
    // The group list path answers an empty data array unless a test replaces that reply.
    void SetUp() override {
        EssencePictureActionsTest::SetUp();
        server.setReply(QStringLiteral("v145/roleType/roleTypeList.htm"),
                        LoopbackServer::Reply::json(eplBody({{"data", QJsonArray()}})));
    }
    // Made by its registry name, shown and settled until its header stops refreshing; if the cast
    // fails, the EXPECT reports it and null is returned.
    std::shared_ptr<EssencePictureListViewControllerBack> browse() {
        auto made =
            TypeRegistry::create<UIViewController>(QStringLiteral("EssencePictureListViewControllerBack"));
        auto browser = std::dynamic_pointer_cast<EssencePictureListViewControllerBack>(made);
        EXPECT_TRUE(browser);
        if (!browser) return nullptr;
        show(browser);
        EXPECT_TRUE(settleBrowser(*browser));
        return browser;
    }
    bool settleBrowser(EssencePictureListViewControllerBack& browser) {
        const bool ok = settleNetworkUntil(server, [&] { return !browserLoading(browser); });
        driver.advance(1);
        return ok;
    }
    // Loading means the header pull is refreshing; a browser without its collection view is not
    // loading.
    static bool browserLoading(EssencePictureListViewControllerBack& browser) {
        auto header =
            browser.collectionView() ? UIScrollViewPullwick::header(*browser.collectionView()) : nullptr;
        return header && header->isRefreshing();
    }
    // Configures item `item` as the collection view would when it comes on screen.
    void configure(EssencePictureListViewControllerBack& browser, qint64 item) {
        // Called straight on the browser, so the prefetch it starts runs as it would for an item
        // coming on screen.
        browser.cellForItemAtIndexPath(*browser.collectionView(), IndexPath::forItem(item, 0));
    }
    // Pages sideways to `item` and lets the scroll come to rest.
    void pageTo(EssencePictureListViewControllerBack& browser, qint64 item) {
        UICollectionView& cv = *browser.collectionView();
        cv.setContentOffset(CGPoint(cv.bounds().width() * item, 0));
        driver.settle();
        browser.scrollViewDidEndDecelerating(cv);
    }
    // Counts the no-more-pictures toasts on screen.
    int lastPageToasts() const { return int(toasts().count(QStringLiteral("该类别没有精华图了"))); }
};

}  // namespace

// The browser asks the home list with the followed essence categories, joined by commas or empty,
// and never with the home columns. It pages sideways one item per 375 by 617 screen, above a
// 50-point bar, and a tap on a picture opens nothing.
TEST_F(EssenceBrowserTest, AsksForTheFollowedEssenceCategoriesAndPagesSideways) {
    const struct {
        QList<std::shared_ptr<RoleTypeModel>> followed;
        QString ids;
    } cases[] = {{{}, QStringLiteral("")}, {{eplType("4", "丁"), eplType("7", "庚")}, QStringLiteral("4,7")}};
    for (const auto& c : cases) {
        HomeCacheTool::saveEssenceCategoryList(c.followed);
        HomeCacheTool::saveCategoryList({eplType("1", "甲")});  // the home columns are not asked
        server.clearRequests();
        auto browser = browse();
        ASSERT_TRUE(browser);
        ASSERT_FALSE(server.requests(kEplHomePath).isEmpty());
        const auto form = server.requests(kEplHomePath).first().form();
        // The field is sent even when it is empty.
        EXPECT_TRUE(form.contains("categoryIds"));
        EXPECT_EQ(form.value("categoryIds"), c.ids);
        EXPECT_EQ(form.value("str_num"), QStringLiteral("1"));
        EXPECT_EQ(browser->questionGoods().size(), 2);
        UICollectionView& cv = *browser->collectionView();
        EXPECT_EQ(cv.frame(), CGRect(0, 0, 375, 667 - 50));
        EXPECT_TRUE(cv.isPagingEnabled());
        EXPECT_EQ(browser->sizeForItemAtIndexPath(cv, *cv.collectionViewLayout(), IndexPath::forItem(1, 0)),
                  CGSize(375, 617));
        EXPECT_TRUE(browser->interactivePopDisabled());
        EXPECT_FALSE(browser->bottomView()->isHidden());
        pageTo(*browser, 1);
        EXPECT_EQ(browser->currentIndexPath().item(), 1);
        EXPECT_EQ(browser->questionGood(), browser->questionGoods().at(1));
        // Tapping a picture does nothing.
        driver.tapPoint(CGPoint(187, 300));
        driver.advance(1);
        EXPECT_EQ(nav->topViewController(), browser);
    }
}

// The next page is asked for once per page, always the one after the last
// loaded, and the last-picture note shows only when no page is left.
TEST_F(EssenceBrowserTest, PrefetchAsksEachNextPageOnceAndTheNoteWaitsForTheLastPage) {
    // Page 1 holds 4 pictures out of three pages; pages 2 and 3 are queued for the prefetches.
    queue(LoopbackServer::Reply::json(eplPage(1, 4, 4, 3, photoUrl())));
    auto browser = browse();
    ASSERT_TRUE(browser);
    ASSERT_EQ(browser->questionGoods().size(), 4);
    EXPECT_FALSE(browser->isLastPage());
    queue(LoopbackServer::Reply::json(eplPage(5, 4, 4, 3, photoUrl())));
    queue(LoopbackServer::Reply::json(eplPage(9, 4, 4, 3, photoUrl())));
    // Each step configures one item three times, and the expected pages show each page is asked
    // once. The second of four asks for page 2; the same item again and the last of eight ask for
    // nothing more; the item five from the end of eight asks for page 3; only the last of twelve
    // shows the note.
    const struct {
        const char* step;
        qint64 item;        // configured again and again
        QStringList asked;  // pages asked after it, in all
        qsizetype count;
        int notes;  // last-picture notes in all
    } steps[] = {
        {"the second picture of four", 1, {"1", "2"}, 8, 0},
        {"the second again", 1, {"1", "2"}, 8, 0},
        {"the last of eight, pages left", 7, {"1", "2"}, 8, 0},
        {"five from the end of eight", 3, {"1", "2", "3"}, 12, 0},
        {"five from the end of twelve, none left", 7, {"1", "2", "3"}, 12, 0},
        {"the last of twelve", 11, {"1", "2", "3"}, 12, 1},
    };
    int notes = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        for (int i = 0; i < 3; ++i) configure(*browser, s.item);
        // Counts the steps that showed the note, not the toasts themselves.
        notes += lastPageToasts() > 0 ? 1 : 0;  // steps that showed it
        ASSERT_TRUE(settleBrowser(*browser));
        ASSERT_TRUE(settleNetworkUntil(server, [&] { return browser->questionGoods().size() == s.count; }));
        EXPECT_EQ(asked(kEplHomePath), s.asked);
        driver.advance(2);
        EXPECT_EQ(notes, s.notes);
    }
    EXPECT_TRUE(browser->isLastPage());
    // Appended in order: item 4 is the first of page 2 (q5) and item 8 the first of page 3 (q9).
    EXPECT_EQ(browser->questionGoods().at(4)->questionId, QStringLiteral("q5"));
    EXPECT_EQ(browser->questionGoods().at(8)->questionId, QStringLiteral("q9"));
}

// An appended page keeps the current picture. A refused reply adds nothing when appending but
// blanks the pages when it answers a refresh, and neither leaves the header refreshing.
TEST_F(EssenceBrowserTest, AnAppendedPageKeepsThePictureAndARefusedRefreshBlanksThePages) {
    queue(LoopbackServer::Reply::json(eplPage(1, 4, 4, 3, photoUrl())));
    auto browser = browse();
    ASSERT_TRUE(browser);
    // At item 2 when page 2 arrives, so the later check shows the append did not move it.
    pageTo(*browser, 2);
    ASSERT_EQ(browser->currentIndexPath().item(), 2);
    queue(LoopbackServer::Reply::json(eplPage(5, 4, 4, 3, photoUrl())));
    configure(*browser, 1);
    ASSERT_TRUE(settleNetworkUntil(server, [&] { return browser->questionGoods().size() == 8; }));
    driver.advance(1);
    EXPECT_EQ(browser->currentIndexPath().item(), 2);

    const struct {
        const char* name;
        bool refresh;
        qsizetype left;
    } cases[] = {{"a refused append adds nothing", false, 8},
                 {"a refused refresh blanks the pages", true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The refused page's pictures never show; only its code counts.
        queue(LoopbackServer::Reply::json(eplPage(20, 4, 4, 3, photoUrl(), QStringLiteral("100001"))));
        server.clearRequests();
        if (c.refresh)
            browser->pullRefresh(1);
        else
            configure(*browser, 3);
        ASSERT_TRUE(settleNetworkUntil(server, [&] { return server.requests(kEplHomePath).size() == 1; }));
        driver.advance(1);
        EXPECT_EQ(browser->questionGoods().size(), c.left);
        EXPECT_FALSE(browserLoading(*browser));
    }
    EXPECT_EQ(browser->collectionView()->numberOfItemsInSection(0), 0);
}

// The sheet opens inside the browser's view. Save writes the picture in view to the album and
// shows a toast, with no post and no change of picture; a platform writes to the album and then
// posts the image, with a success toast near the window's middle. With no picture, neither does
// anything.
TEST_F(EssenceBrowserTest, ShareAndSaveActOnThePictureOnScreenAndNothingWithoutOne) {
    auto browser = browse();
    ASSERT_TRUE(browser);
    ASSERT_EQ(browser->questionGoods().size(), 2);
    pageTo(*browser, 1);
    browser->shareButtonClick();
    driver.advance(1);
    auto sheet = browser->shareView();
    ASSERT_TRUE(sheet->superview());
    EXPECT_EQ(sheet->superview(), browser->view().get());
    EXPECT_EQ(sheet->frame().size.width, 375);

    // Save: the picture on screen to the album, no share, no new choice.
    const auto before = browser->questionGood();
    sheet->saveBlock();
    driver.advance(0.2);
    EXPECT_EQ(library->writtenOrientations.size(), 1);
    EXPECT_TRUE(kit->posts.isEmpty());
    EXPECT_FALSE(browser->shareImage().isNull());
    EXPECT_EQ(browser->questionGood(), before);
    EXPECT_TRUE(toasts().contains(QStringLiteral("截图已保存到相册")));
    driver.advance(2);

    // A platform: the album, then the picture alone, "分享成功" in the middle.
    sheet->selectedClientTypeBlock(3);
    driver.advance(0.2);
    EXPECT_EQ(library->writtenOrientations.size(), 2);
    ASSERT_EQ(kit->posts.size(), 1);
    EXPECT_EQ(kit->posts.front().post.platform, QStringLiteral("sina"));
    EXPECT_FALSE(kit->posts.front().post.image.isNull());
    EXPECT_EQ(browser->questionGood(), browser->questionGoods().at(1));
    EXPECT_TRUE(toasts().contains(QStringLiteral("分享成功")));
    for (const auto& view : window->subviews()) {
        auto* tip = dynamic_cast<TipLabel*>(view.get());
        if (tip && tip->text() == QStringLiteral("分享成功")) {
            // Within 60 points of the window's vertical middle.
            EXPECT_NEAR(tip->center().y, window->bounds().midY(), 60);
        }
    }
    driver.advance(2);

    // No picture on screen: neither captures nor shows anything.
    queue(LoopbackServer::Reply::json(eplPage(1, 0, 30, 1, photoUrl())));
    browser->pullRefresh(1);
    ASSERT_TRUE(settleBrowser(*browser));
    ASSERT_TRUE(browser->questionGoods().isEmpty());
    sheet->saveBlock();
    sheet->selectedClientTypeBlock(3);
    driver.advance(1);
    EXPECT_EQ(library->writtenOrientations.size(), 2);
    EXPECT_EQ(kit->posts.size(), 1);
    EXPECT_TRUE(toasts().isEmpty());
}

// The browser hides the tab bar, navigation bar, status bar and any strip while it shows; its back
// button brings them all back.
TEST_F(EssenceBrowserTest, TheBarsHideWhileItShowsAndComeBackWhenItIsLeft) {
    auto tabs = UITabBarController::create();
    auto home = BaseViewController::create();
    nav->setViewControllers({home}, false);
    tabs->setViewControllers({nav});
    window->setRootViewController(tabs);
    driver.settle();
    ASSERT_FALSE(tabs->tabBar()->isHidden());

    auto browser = std::dynamic_pointer_cast<EssencePictureListViewControllerBack>(
        TypeRegistry::create<UIViewController>(QStringLiteral("EssencePictureListViewControllerBack")));
    ASSERT_TRUE(browser);
    nav->pushViewController(browser, true);
    ASSERT_TRUE(settleBrowser(*browser));
    EXPECT_TRUE(tabs->tabBar()->isHidden());
    EXPECT_TRUE(nav->isNavigationBarHidden());
    EXPECT_TRUE(UIApplication::sharedApplication().isStatusBarHidden());
    EXPECT_TRUE(strips().empty() || strips().front()->isHidden());

    driver.tapView(*browser->bottomView()->subviews().front());  // back
    driver.advance(2);
    EXPECT_EQ(nav->topViewController(), home);
    EXPECT_FALSE(tabs->tabBar()->isHidden());
    EXPECT_FALSE(nav->isNavigationBarHidden());
    EXPECT_FALSE(UIApplication::sharedApplication().isStatusBarHidden());
    window->setRootViewController(nav);
}

// Each message changes the followed essence store once and reloads page 1, even with two pages
// loaded. A second add of the same type adds nothing, and a delete matches by id, whatever the
// name.
TEST_F(EssenceBrowserTest, CategoryMessagesChangeTheStoreOnceAndReloadPageOne) {
    HomeCacheTool::saveEssenceCategoryList({eplType("1", "甲")});
    queue(LoopbackServer::Reply::json(eplPage(1, 4, 4, 3, photoUrl())));
    auto browser = browse();
    ASSERT_TRUE(browser);
    queue(LoopbackServer::Reply::json(eplPage(5, 4, 4, 3, photoUrl())));
    configure(*browser, 1);
    ASSERT_TRUE(settleNetworkUntil(server, [&] { return browser->questionGoods().size() == 8; }));
    Lifetime listening;
    int updates = 0;
    NotificationCenter::defaultCenter().addObserver(listening, QString(kUpdateSelectedRoleTypeNotification),
                                                    [&](const Notification&) { ++updates; });
    const struct {
        QString action;
        std::shared_ptr<RoleTypeModel> type;
        QStringList followed;
    } cases[] = {
        {"add", eplType("2", "乙"), {"甲", "乙"}},
        {"add", eplType("2", "乙"), {"甲", "乙"}},  // no second entry
        {"delete", eplType("1", "别名"), {"乙"}},
    };
    for (const auto& c : cases) {
        server.clearRequests();
        NotificationCenter::defaultCenter().post(
            QString(kSelectedRoleTypeNotification), NotificationObject(c.type),
            {{kSelectedRoleTypeNotificationActionKey, c.action},
             {kSelectedRoleTypeNotificationCategoryKey, "KCategoryEssence"}});
        ASSERT_TRUE(settleNetworkUntil(server, [&] { return server.requests(kEplHomePath).size() == 1; }));
        driver.advance(1);
        EXPECT_EQ(eplNames(HomeCacheTool::essenceCategoryList()), c.followed);
        EXPECT_EQ(asked(kEplHomePath), QStringList({"1"}));
    }
    // One update per message, with only the browser listening.
    EXPECT_EQ(updates, 3);
}

// The tool panel's category picker gets the groups fetched from the server when the fetch works,
// or the cached groups when the connection is cut. Viewing the original opens the question of the
// picture in view: q2 after paging to item 1.
TEST_F(EssenceBrowserTest, TheToolPanelListsTheFetchedGroupsAndOpensThePictureOnScreen) {
    registerType<EplQuestionPage, BaseViewController>("QuestionDetailViewController", "BaseViewController");
    registerType<EplCategoryPicker, BaseViewController>("MoreCategoryViewController", "BaseViewController");
    auto group = std::make_shared<RoleTypeCategoryModel>();
    group->typeName = QStringLiteral("缓存的");
    HomeCacheTool::saveAllCategoryGroupList({group});
    const struct {
        bool fetched;
        QString groupName;
    } cases[] = {{false, QStringLiteral("缓存的")}, {true, QStringLiteral("服务器的")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.groupName.toStdString());
        server.setReply(
            QStringLiteral("v145/roleType/roleTypeList.htm"),
            c.fetched ? LoopbackServer::Reply::json(
                            eplBody({{"data", QJsonArray{QJsonObject{{"typeName", QStringLiteral("服务器的")},
                                                                     {"contentList", QJsonArray()}}}}}))
                      : LoopbackServer::Reply::close());
        auto browser = browse();
        ASSERT_TRUE(browser);
        ASSERT_TRUE(settleNetworkUntil(server, [&] {
            return server.requests(QStringLiteral("v145/roleType/roleTypeList.htm")).size() >= 1;
        }));
        driver.advance(1);
        // roleTypeListResult is set only by a fetch that succeeded.
        EXPECT_EQ(bool(browser->roleTypeListResult()), c.fetched);
        browser->centerButton()->sendActionsForControlEvents(UIControlEvents(UIControlEvent::touchUpInside));
        driver.finishAnimations();
        driver.settle();
        EXPECT_TRUE(browser->centerButton()->isSelected());
        auto tools = browser->toolView();
        ASSERT_TRUE(tools);
        driver.tapView(*tools->categoryButton());
        driver.finishAnimations();
        driver.advance(1);
        if (auto picker = std::dynamic_pointer_cast<EplCategoryPicker>(nav->topViewController())) {
            ASSERT_EQ(picker->groups.size(), 1);
            EXPECT_EQ(picker->groups[0]->typeName, c.groupName);
            EXPECT_EQ(picker->type, QStringLiteral("KCategoryEssence"));
        } else {
            ADD_FAILURE() << "no category page";
        }
        nav->popToViewController(browser.get(), false);
        driver.advance(1);
        pageTo(*browser, 1);
        browser->centerButton()->sendActionsForControlEvents(UIControlEvents(UIControlEvent::touchUpInside));
        driver.finishAnimations();
        driver.settle();
        EXPECT_TRUE(driver.tap(QStringLiteral("查看原文")));
        driver.finishAnimations();
        driver.advance(1);
        auto page = std::dynamic_pointer_cast<EplQuestionPage>(nav->topViewController());
        ASSERT_TRUE(page && page->param);
        EXPECT_EQ(page->param->qid, QStringLiteral("q2"));
        nav->setViewControllers({}, false);
        driver.settle();
        server.clearRequests();
    }
}

// Two pages loaded, paged to item 5: the screenshot must show the bar's save-and-share text and
// that picture's header, not the header of the picture before it.
TEST_F(EssenceBrowserTest, RendersPageTwoOfThreeWithItsBar) {
    queue(LoopbackServer::Reply::json(eplPage(1, 4, 4, 3, photoUrl())));
    queue(LoopbackServer::Reply::json(eplPage(5, 4, 4, 3, photoUrl())));
    auto browser = browse();
    ASSERT_TRUE(browser);
    configure(*browser, 1);
    ASSERT_TRUE(settleNetworkUntil(server, [&] { return browser->questionGoods().size() == 8; }));
    // Item 5 is the sixth picture, whose header greets the question name ending in 6.
    pageTo(*browser, 5);
    driver.advance(2);
    const QImage image = driver.screenshot();
    saveTestImage(image, "essence/browser-page-two.png");
    // Pixel positions are points times the device pixel ratio.
    const qreal s = image.devicePixelRatio();
    EXPECT_TRUE(driver.visibleTexts().contains(QStringLiteral("保存|分享")));
    // The sixth picture: the first of the second page.
    EXPECT_TRUE(driver.visibleTexts().contains(QStringLiteral("Hi,角色6")))
        << driver.visibleTexts().join(',').toStdString();
    EXPECT_FALSE(driver.visibleTexts().contains(QStringLiteral("Hi,角色5")));
    // The bar's white over the foot, its top border grey (the bar runs 1
    // below the screen, so its top is 49 above the foot).
    EXPECT_EQ(image.pixelColor(int(100 * s), int((667 - 25) * s)).lightness(), 255);
    EXPECT_LT(image.pixelColor(int(100 * s), int((667 - 49) * s)).lightness(), 250);
}
