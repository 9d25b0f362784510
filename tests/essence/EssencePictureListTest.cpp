#include "api/client/SystemNetWorkTools.h"
#include "api/records/QuestionGoodModel.h"
#include "api/records/RoleTypeModel.h"
#include "api/records/UserModel.h"
#include "essence/EssenceListCollectionViewCell.h"
#include "essence/EssencePictureListViewController.h"
#include "essence/EssenceRegistration.h"
#include "platform/foundation/Lifetime.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UICollectionViewLayoutAttributes.h"
#include "shell/AppDelegate.h"
#include "shell/EssencePictureListScreen.h"
#include "shell/QuestionDetailOpener.h"
#include "shell/QuestionDetailScreen.h"
#include "api/requests/QuestionDetailParam.h"
#include "api/records/QuestionModel.h"
#include "shell/HomeCacheTool.h"
#include "shell/ShellStores.h"
#include "shell/UserAccountTool.h"
#include "tests/shell/ListScreenTestSupport.h"
#include "tests/support/TestOutput.h"
#include "widgets/Palette.h"
#include "widgets/TipLabel.h"

#include <QtCore/QBuffer>
#include <QtGui/QPainter>

#include <deque>
#include <mutex>

namespace {

const QString kEplHomePath = QStringLiteral("questionGood/questionGoodList.htm");
const QString kEplUserPath = QStringLiteral("v163/question/myQuestionGoodList.htm");
const QString kEplRolePath = QStringLiteral("v163/question/getQuestionGoodListByRole.htm");
const QString kEplCountPath = QStringLiteral("v163/answer/getCountByQuestionGood.htm");
const QString kEplPhotoPath = QStringLiteral("essence-photo.png");

QByteArray eplBody(const QJsonObject& fields, const QString& code = QStringLiteral("000000")) {
    QJsonObject body = fields;
    body.insert("sysResp", QJsonObject{{"code", code}, {"msg", code == "000000" ? "" : "失败了"}});
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

// A published picture: `answers` main answers (the n-th `lines` lines of
// text long), with the heights a document carries.
QJsonObject eplPicture(int n, const QString& photoUrl, int answers = 1, int lines = 1) {
    QJsonArray data;
    for (int a = 0; a < answers; ++a) {
        QStringList text;
        for (int l = 0; l < lines; ++l) text << QStringLiteral("第%1张图的第%2条回复,说得真好。").arg(n).arg(a + 1);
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
    for (int i = 0; i < count; ++i) list.append(eplPicture(first + i, photoUrl, 1 + i % 3, 1 + i % 2));
    return eplBody({{"questionGood", list}, {"page", QJsonObject{{"num", 1}, {"size", size}, {"count", pages}}}},
                   code);
}

std::shared_ptr<RoleTypeModel> eplType(const QString& id, const QString& name) {
    auto t = std::make_shared<RoleTypeModel>();
    t->setId(id);
    t->setName(name);
    return t;
}

QStringList eplNames(const QList<std::shared_ptr<RoleTypeModel>>& list) {
    QStringList names;
    for (const auto& t : list) names << t->name();
    return names;
}

class EssencePictureListTest : public ListScreenTest {
protected:
    void SetUp() override {
        ListScreenTest::SetUp();
        installShellStores();
        registerEssenceTypes();
        ImageLoader::setShared(ImageLoader::create(nullptr, sandbox.path("images")));
        auto me = std::make_shared<UserModel>();
        me->userid = QStringLiteral("u7");
        UserAccountTool::saveUserAccount(me);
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
            server.setHandler(path, [queue = queue_, photo = photoUrl()](const LoopbackServer::Request&) {
                std::lock_guard<std::mutex> lock(queue->mutex);
                if (queue->replies.empty()) return LoopbackServer::Reply::json(eplPage(1, 2, 30, 1, photo));
                auto next = queue->replies.front();
                queue->replies.pop_front();
                return next;
            });
        }
        server.setReply(kEplCountPath, LoopbackServer::Reply::json(eplBody({{"data", 0}})));
    }
    void TearDown() override {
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

    std::shared_ptr<EssencePictureListViewController> make(quint64 type, const QString& userId = {},
                                                           const QString& roleName = {}) {
        auto made = TypeRegistry::create<UIViewController>(EssencePictureListScreen::screenTypeName());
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
        settle();
        return list;
    }
    bool loading(const EssencePictureListViewController& list) const {
        if (!list.collectionView()) return false;
        auto header = UIScrollViewPullwick::header(*list.collectionView());
        auto footer = UIScrollViewPullwick::footer(*list.collectionView());
        return (header && header->isRefreshing()) || (footer && footer->isRefreshing());
    }
    bool settle() {
        const bool ok = waitUntil([&] {
            VirtualTime::advance(0.02);
            auto top = std::dynamic_pointer_cast<EssencePictureListViewController>(nav->topViewController());
            return server.allHandled() && SystemNetWorkTools::requestsInFlight() == 0 && (!top || !loading(*top));
        });
        driver.advance(1);
        return ok;
    }
    void pullUp(UICollectionView& cv) {
        cv.setContentOffset(cv.maxContentOffset());
        driver.settle();
        dragVertically(550, -300);
    }
    void pullDown(UICollectionView& cv) {
        cv.setContentOffset(cv.minContentOffset());
        driver.settle();
        dragVertically(150, 300);
    }
    QStringList toasts() const {
        QStringList texts;
        for (const auto& view : window->subviews())
            if (auto* tip = dynamic_cast<TipLabel*>(view.get())) texts << tip->text();
        return texts;
    }
    QStringList asked(const QString& path, const QString& key = QStringLiteral("str_num")) const {
        QStringList values;
        for (const auto& r : server.requests(path)) values << r.form().value(key);
        return values;
    }
    static QStringList collectionFooterTexts(UICollectionView& cv) {
        return {UIScrollViewPullwick::footerPullToRefreshText(cv), UIScrollViewPullwick::footerReleaseToRefreshText(cv),
                UIScrollViewPullwick::footerRefreshingText(cv)};
    }

private:
    struct Queue {
        std::mutex mutex;
        std::deque<LoopbackServer::Reply> replies;
    };
    std::shared_ptr<Queue> queue_ = std::make_shared<Queue>();
};

}  // namespace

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
        HomeCacheTool::saveCategoryList(row.homeColumns ? QList<std::shared_ptr<RoleTypeModel>>{eplType("5", "动漫"),
                                                                                                 eplType("9", "游戏")}
                                                        : QList<std::shared_ptr<RoleTypeModel>>{});
        auto list = open(row.type, row.userId, row.roleName);
        if (row.path.isEmpty()) {
            EXPECT_EQ(server.requestCount(), 0);
            continue;
        }
        ASSERT_EQ(server.requests(row.path).size(), 1);
        const auto form = server.requests(row.path).first().form();
        for (auto it = row.sent.begin(); it != row.sent.end(); ++it)
            EXPECT_EQ(form.value(it.key(), "<absent>"), it.value()) << it.key().toStdString();
        for (const QString& key : row.absent) EXPECT_FALSE(form.contains(key)) << key.toStdString();
        EXPECT_EQ(server.requests(kEplCountPath).size(), row.type == 1 ? 1 : 0);
        EXPECT_EQ(list->questionGoods().size(), 2);
        EXPECT_EQ(list->collectionView()->numberOfItemsInSection(0), 2);
    }
}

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
        EXPECT_TRUE(list->tipLabel()->text().isEmpty() || list->tipLabel()->frame().maxY() + 5 <=
                                                               list->collectionView()->frame().minY() + 0.5);
    }
}

TEST_F(EssencePictureListTest, PagingStopsAtTheLastPageAndRetriesAFailedPage) {
    // {30 pictures, size 30, 1 page}: the first page is the last.
    queue(LoopbackServer::Reply::json(eplPage(1, 30, 30, 1, photoUrl())));
    auto list = open(1, "u7");
    ASSERT_EQ(list->questionGoods().size(), 30);
    EXPECT_TRUE(list->isLastPage());
    server.clearRequests();
    pullUp(*list->collectionView());
    EXPECT_TRUE(toasts().contains(EssencePictureListViewController::lastPageText()));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(server.requests(kEplUserPath).isEmpty());
    const QString done = BaseTableViewController::noMoreDataText();
    EXPECT_EQ(collectionFooterTexts(*list->collectionView()), QStringList({done, done, done}));
    driver.advance(1);
    EXPECT_FALSE(toasts().contains(EssencePictureListViewController::lastPageText()));

    // A pull-down brings the footer back; {30, 30, 2} asks for page 2; a
    // failed page 2 is asked again, and the list keeps what it had.
    queue(LoopbackServer::Reply::json(eplPage(1, 30, 30, 2, photoUrl())));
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
    EXPECT_EQ(asked(kEplUserPath), QStringList({"1", "2", "2"}));
    EXPECT_EQ(list->questionGoods().size(), 33);
    EXPECT_TRUE(list->isLastPage());

    // A pull-down refused by the server leaves the list empty; count 0 is last.
    queue(LoopbackServer::Reply::json(eplPage(1, 2, 30, 1, photoUrl(), "100500")));
    pullDown(*list->collectionView());
    ASSERT_TRUE(settle());
    EXPECT_TRUE(list->questionGoods().isEmpty());
    EXPECT_EQ(list->collectionView()->numberOfItemsInSection(0), 0);
    queue(LoopbackServer::Reply::json(eplPage(1, 2, 30, 0, photoUrl())));
    pullDown(*list->collectionView());
    ASSERT_TRUE(settle());
    EXPECT_EQ(list->questionGoods().size(), 2);
    EXPECT_TRUE(list->isLastPage());
}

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
        const auto attributes = list->collectionView()->layoutAttributesForItemAtIndexPath(IndexPath::forItem(i, 0));
        ASSERT_TRUE(attributes);
        EXPECT_DOUBLE_EQ(attributes->frame.size.height, g->viewHeight);
        EXPECT_DOUBLE_EQ(attributes->frame.size.width, list->collectionView()->bounds().size.width);
        const double own = g->viewHeight;
        g->viewHeight = 0;
        EXPECT_NEAR(cell->calculateViewHeightWithQuestionGood(g), own, 0.5);
        g->viewHeight = own;
        heights.insert(int(own));
    }
    EXPECT_GT(heights.size(), 1);
}

TEST_F(EssencePictureListTest, DragsReportTheirDirectionAndRestingPicksThePictureAtTheTop) {
    queue(LoopbackServer::Reply::json(eplPage(1, 6, 30, 1, photoUrl())));
    auto list = open(2, {}, "路飞");
    UICollectionView& cv = *list->collectionView();
    ASSERT_EQ(list->questionGoods().size(), 6);

    Lifetime observer;
    QList<int> values;
    NotificationCenter::defaultCenter().addObserver(
        observer, EssencePictureListViewController::distanceChangeNotificationName(), [&](const Notification& n) {
            values << n.objectMap().value(EssencePictureListViewController::distanceChangeValueKey()).toInt();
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
    EXPECT_TRUE(values.isEmpty());
    cv.setContentOffset(CGPoint(0, origin - 10.5));
    cv.setContentOffset(CGPoint(0, origin + 10.5));
    cv.setContentOffset(CGPoint(0, origin + 11));
    EXPECT_EQ(values, QList<int>({2, 1, 1}));

    // Items differ in height: a wheel that comes to rest inside the second
    // picture makes it current, though the offset is under one view height.
    cv.setContentOffset(CGPoint(0, 0));
    driver.settle();
    const auto first = cv.layoutAttributesForItemAtIndexPath(IndexPath::forItem(0, 0));
    const auto second = cv.layoutAttributesForItemAtIndexPath(IndexPath::forItem(1, 0));
    ASSERT_TRUE(first && second);
    ASSERT_LT(first->frame.size.height, cv.bounds().size.height);
    cv.scrollWheel(CGPoint(0, second->frame.minY() + 20));
    driver.advance(1);
    ASSERT_GT(cv.contentOffset().y, first->frame.maxY());
    ASSERT_LT(cv.contentOffset().y, cv.bounds().size.height);
    EXPECT_EQ(list->currentIndexPath(), IndexPath::forItem(1, 0));
    EXPECT_EQ(list->questionGood(), list->questionGoods()[1]);
}

TEST_F(EssencePictureListTest, CategoryMessagesChangeTheStoreOnceAndReloadPageOne) {
    HomeCacheTool::saveCategoryList({eplType("5", "动漫")});
    HomeCacheTool::saveEssenceCategoryList({eplType("1", "甲"), eplType("2", "乙"), eplType("3", "丙")});
    auto home = make(0);
    auto mine = make(1, "u7");
    nav->setViewControllers({home, mine}, false);
    driver.settle();
    home->loadViewIfNeeded();
    ASSERT_TRUE(settle());

    Lifetime observer;
    int updates = 0;
    NotificationCenter::defaultCenter().addObserver(observer, QStringLiteral("KUpdateSelectedRoleTypeNotification"),
                                                    [&](const Notification& n) {
                                                        EXPECT_EQ(n.userInfo.value(
                                                                      "KSelectedRoleTypeNotificationCategoryKey"),
                                                                  "KCategoryEssence");
                                                        ++updates;
                                                    });
    auto post = [](const QString& action, const QString& key, NotificationObject object) {
        NotificationCenter::defaultCenter().post(QStringLiteral("KSelectedRoleTypeNotification"), std::move(object),
                                                 {{"KSelectedRoleTypeNotificationActionKey", action},
                                                  {"KSelectedRoleTypeNotificationCategoryKey", key}});
    };
    struct Row {
        QString action, key;
        NotificationObject object;
        QStringList store;
    };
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
        EXPECT_EQ(eplNames(HomeCacheTool::categoryList()), QStringList({"动漫"}));
        EXPECT_EQ(updates, 2);
        ASSERT_TRUE(settle());
        EXPECT_EQ(asked(kEplHomePath), QStringList({"1"}));
        EXPECT_EQ(asked(kEplUserPath), QStringList({"1"}));
        EXPECT_TRUE(asked(kEplRolePath).isEmpty());
    }

    // A list that is gone hears nothing.
    nav->setViewControllers({mine}, false);
    home.reset();
    ASSERT_TRUE(settle());
    server.clearRequests();
    updates = 0;
    post("add", "KCategoryEssence", eplType("7", "己"));
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(eplNames(HomeCacheTool::essenceCategoryList()), QStringList({"丙", "丁", "甲", "己"}));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(asked(kEplHomePath).isEmpty());
    EXPECT_EQ(asked(kEplUserPath), QStringList({"1"}));
}

TEST_F(EssencePictureListTest, UpdateMessageReloadsOnlyAtTheNextAppearance) {
    auto list = open(0);
    server.clearRequests();
    NotificationCenter::defaultCenter().post(EssencePictureListViewController::updateListNotificationName());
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

TEST_F(EssencePictureListTest, StripHiddenAndPicturesShownWhileTheListShows) {
    nav->setViewControllers({BaseViewController::create()}, false);
    driver.settle();
    ASSERT_EQ(strips().size(), 1u);
    EXPECT_FALSE(strips()[0]->isHidden());
    auto list = make(0);
    AppDelegate::showImage(false);
    nav->pushViewController(list, false);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(strips()[0]->isHidden());
    EXPECT_TRUE(AppDelegate::isShowImage());
    EXPECT_TRUE(list->interactivePopDisabled());
    ASSERT_TRUE(list->bottomView());
    EXPECT_TRUE(list->bottomView()->isHidden());
    nav->setNavigationBarHidden(true, false);

    nav->popViewControllerAnimated(false);
    ASSERT_TRUE(settle());
    EXPECT_FALSE(strips()[0]->isHidden());
    EXPECT_FALSE(nav->isNavigationBarHidden());
    EXPECT_FALSE(AppDelegate::isShowImage());
}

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
        driver.advance(1);
        ASSERT_TRUE(driver.saveScreenshot(testOutputPath(row.file)));
        const QImage shot(testOutputPath(row.file));
        ASSERT_FALSE(shot.isNull());
        const double scale = shot.width() / window->bounds().size.width;
        auto pixel = [&](CGPoint p) { return shot.pixelColor(int(p.x * scale), int(p.y * scale)); };
        UICollectionView& cv = *list->collectionView();
        // Each of the first two pictures shows its question photo near its top.
        for (qint64 i = 0; i < 2; ++i) {
            const auto item = cv.layoutAttributesForItemAtIndexPath(IndexPath::forItem(i, 0));
            ASSERT_TRUE(item);
            const CGPoint inPhoto = cv.convertPointToView(CGPoint(300, item->frame.minY() + 40), nullptr);
            if (inPhoto.y > window->bounds().size.height) continue;
            const QColor c = pixel(inPhoto);
            EXPECT_LT(std::abs(c.red() - 70) + std::abs(c.green() - 150) + std::abs(c.blue() - 160), 30)
                << i << ": " << c.name().toStdString();
        }
        // Then the list's grey below them.
        const auto second = cv.layoutAttributesForItemAtIndexPath(IndexPath::forItem(1, 0));
        ASSERT_TRUE(second);
        const CGPoint below = cv.convertPointToView(CGPoint(20, second->frame.maxY() + 10), nullptr);
        if (below.y < window->bounds().size.height - 5) {
            EXPECT_EQ(pixel(below), palette::grey241().toQColor());
        }
        if (row.type == 1) {
            ASSERT_TRUE(list->tipLabel());
            EXPECT_EQ(list->tipLabel()->text(), EssencePictureListViewController::countText(7));
            EXPECT_TRUE(driver.findView(EssencePictureListViewController::countText(7)));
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
    static std::shared_ptr<EplQuestionPage> create() { return std::shared_ptr<EplQuestionPage>(new EplQuestionPage()); }
    void setQuestion(const std::shared_ptr<QuestionModel>& q) override { question = q; }
    void setParam(const std::shared_ptr<QuestionDetailParam>& p) override { param = p; }
    std::shared_ptr<QuestionModel> question;
    std::shared_ptr<QuestionDetailParam> param;

protected:
    EplQuestionPage() = default;
};

}  // namespace

TEST_F(EssencePictureListTest, APictureOpensItsQuestionPage) {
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
    auto bare = std::make_shared<QuestionGoodModel>();
    bare->questionId = QStringLiteral("q9");
    list->openQuestionOfQuestionGood(bare);
    driver.settle();
    page = std::dynamic_pointer_cast<EplQuestionPage>(nav->topViewController());
    ASSERT_TRUE(page && page->question);
    EXPECT_TRUE(page->question->questionName().isEmpty());
    EXPECT_EQ(page->param->qid, QStringLiteral("q9"));
}
