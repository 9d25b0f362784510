/*
 * Tests the answer list screen end to end against a loopback server. Most tests open the screen,
 * serve a JSON reply that alReply builds from an AlShape, and let the driver settle or advance
 * time. They then check the table sections, footer, bar button, navigation stack, toasts, the
 * requests sent and the share posts. A reply must be set with setReply before the request goes
 * out, and served() must come after the action that sends it. AlHonorCard and AlGuideLog record
 * what the screen does to them in static logs that outlive a single test, so SetUp or the test
 * clears them first.
 */
#include "api/client/SystemNetWorkTools.h"
#include "api/records/AnswerModel.h"
#include "api/records/HonorModel.h"
#include "api/records/QuestionModel.h"
#include "api/replies/AnswerListResult.h"
#include "api/replies/SaveAnswerResult.h"
#include "api/requests/AnswerListParam.h"
#include "platform/foundation/Lifetime.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Random.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/kits/FakeShareKit.h"
#include "platform/persistence/KeyValueCache.h"
#include "platform/persistence/Settings.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UITableView.h"
#include "question/AnswerListViewController.h"
#include "question/AnswerSuccessViewController.h"
#include "question/AnwserViewController.h"
#include "question/QuestionRegistration.h"
#include "question/cells/AdvertiseCell.h"
#include "question/cells/AnswerCell.h"
#include "question/cells/ReAnswerCell.h"
#include "question/cells/RecommondViewCell.h"
#include "question/views/QuestionHeaderView.h"
#include "shell/contracts/AnswerListScreen.h"
#include "shell/contracts/HonorCard.h"
#include "shell/contracts/HonourGuideScreen.h"
#include "shell/contracts/NotificationNames.h"
#include "shell/screens/WebViewController.h"
#include "shell/stores/HomeCacheTool.h"
#include "shell/stores/UserAccountTool.h"
#include "social/SocialRegistration.h"
#include "tests/question/QuestionTestKit.h"
#include "tests/support/BadReplies.h"
#include "tests/support/BarLookGuard.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/WaitUntil.h"
#include "tests/widgets/WidgetTestKit.h"
#include "widgets/TipLabel.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

namespace {

// These paths are keys for both server.setReply and server.requests. A test sets a reply and
// counts requests under the same path.
const QString kAlPath = QStringLiteral("v160/answer/answerList.htm");
const QString kAlXiliPath = QStringLiteral("v163/answer/saveXiLi.htm");
const QString kAlDeletePath = QStringLiteral("answer/answerDelete.htm");
const QString kAlShareHonorPath = QStringLiteral("honor/shareHonor.htm");
// A reply that carries only the success code. It is served for the delete request.
const QByteArray kAlOk = R"({"sysResp":{"code":"000000"}})";

// Describes one list reply: how many main answers, how many replies follow each main answer, how
// many recommendations, and the advert link. For example, {2, 2, 3, link} gives 2 × (1 + 2) = 6
// answers in the data array.
struct AlShape {
    AlShape(int mains = 0, int repliesEach = 0, int recommend = 0, QString advertLink = {})
        : mains(mains), repliesEach(repliesEach), recommend(recommend), advertLink(std::move(advertLink)) {}
    int mains;
    int repliesEach;
    int recommend;
    QString advertLink;  // empty: no advert
    // Copied into the question's webLink. Left empty, the question carries an empty link.
    QString webLink;
    // False makes alReply send code "100001" in place of "000000", with the same data.
    bool success = true;
};

// Ids come from one counter shared by main answers and replies. With {2, 1}, the ids are a0
// (main), a1 (reply to a0), a2 (main) and a3 (reply to a2). A main answer has parentid "0",
// xiliNum equal to its index m, and honour_type m % 2.
QByteArray alReply(const AlShape& shape) {
    QJsonArray data;
    int id = 0;
    for (int m = 0; m < shape.mains; ++m) {
        const QString mainId = QString("a%1").arg(id++);
        data.append(QJsonObject{{"id", mainId},
                                {"parentid", "0"},
                                {"vid", QString("role-%1").arg(m)},
                                {"name", QString("角色%1").arg(m)},
                                {"userName", QString("用户%1").arg(m)},
                                {"answer", QString("第 %1 条回答，认真地想了想").arg(m)},
                                {"xiliNum", m},
                                {"honor_acquire", true},
                                {"honour_type", m % 2}});
        // Each reply is appended right after its main answer, so the array arrives already
        // grouped, with parentid pointing at that main's id.
        for (int r = 0; r < shape.repliesEach; ++r)
            data.append(QJsonObject{{"id", QString("a%1").arg(id++)},
                                    {"parentid", mainId},
                                    {"name", QString("回复角色%1").arg(r)},
                                    {"hf_user_name", QString("角色%1").arg(m)},
                                    {"answer", QString("@(角色%1)我来接一句").arg(m)},
                                    {"xiliNum", 1}});
    }
    // The question is always q1, with role-1, a photo url and the webLink. The sharing test
    // expects that photo url and the question text. The roles string holds two comma-separated
    // entries, and the composer test expects two roles.
    QJsonObject reply{{"sysResp", QJsonObject{{"code", shape.success ? "000000" : "100001"}}},
                      {"data", data},
                      {"question", QJsonObject{{"id", "q1"},
                                               {"title", "路飞"},
                                               {"question", "你最想和谁一起去冒险?"},
                                               {"photo_url", "http://x.test/q.png"},
                                               {"fk_virtual_role_id", "role-1"},
                                               {"webLink", shape.webLink}}},
                      {"roles", "娜美#http://x.test/n.png,索隆#http://x.test/z.png"}};
    // The info object is sent only when there are recommendations or an advert link. So a refused
    // AlShape with all counts at zero has no info at all.
    if (shape.recommend || !shape.advertLink.isEmpty()) {
        QJsonArray recommend;
        for (int i = 0; i < shape.recommend; ++i)
            recommend.append(QJsonObject{{"id", QString("q-rel-%1").arg(i)},
                                         {"title", QString("乔巴%1").arg(i)},
                                         {"question", QString("相关的问题 %1").arg(i)}});
        QJsonObject info{{"recommend", recommend}};
        // An advert is added only for a non-empty link. The recommend array is still sent, and may
        // be empty.
        if (!shape.advertLink.isEmpty())
            info.insert("advertise", QJsonObject{{"id", "ad1"},
                                                 {"title", "周末脑洞大赛"},
                                                 {"description", "来参加吧"},
                                                 {"web_link", shape.advertLink}});
        reply.insert("info", info);
    }
    return QJsonDocument(reply).toJson(QJsonDocument::Compact);
}

// The nib registered in SetUp returns one of these in place of the real honor card. setHonorModel
// logs "model <role_id>" and selectStartType logs "star <type>" into one static list that all
// instances share.
class AlHonorCard : public HonorCard {
public:
    // The constructor is private, so create is the only way the nib factory gets a card.
    static std::shared_ptr<AlHonorCard> create() { return std::shared_ptr<AlHonorCard>(new AlHonorCard()); }
    // A function-local static. It survives from test to test, which is why SetUp clears it.
    static QStringList& log() {
        static QStringList entries;
        return entries;
    }
    void setHonorModel(const std::shared_ptr<HonorModel>& model) override {
        model_ = model;
        // A null model is logged as "model " with an empty id.
        log() << QStringLiteral("model %1").arg(model ? model->role_id : QString());
    }
    std::shared_ptr<HonorModel> honorModel() const override { return model_; }
    // Runs the completion at once and shows nothing, so flows that wait on the card go on within
    // the same turn.
    void showInview(const std::shared_ptr<UIView>&, Block completion) override {
        if (completion) completion();
    }
    void selectStartType(quint64 type) override { log() << QStringLiteral("star %1").arg(type); }

private:
    // A fixed 200 by 200 frame, whatever nib size the real card has.
    AlHonorCard() : HonorCard(CGRect(0, 0, 200, 200)) {}
    std::shared_ptr<HonorModel> model_;
};

// Uses the window, driver and container it inherits from QuestionViewScreen. It adds a loopback
// server, a fake share kit and a navigation controller, all set up fresh for each test.
class AnswerListViewControllerTest : public QuestionViewScreen {
protected:
    BarLookGuard barLook;  // the look cleared below goes back when the test ends
    void SetUp() override {
        QuestionViewScreen::SetUp();
        // Under the kit's plain bars, whatever look an earlier screen set.
        UINavigationBar::resetAppearance();
        UIBarButtonItem::resetAppearance();
        container->removeFromSuperview();
        // Resets application state so nothing an earlier test presented carries into this one.
        UIApplication::sharedApplication().resetForTesting();
        // Both registrations must happen before open, which creates the list by its registered
        // type name.
        registerQuestionTypes();
        registerSocialTypes();
        // Points API requests at the loopback server, so every request is answered only when
        // served() runs.
        Settings::set(QStringLiteral("api.baseUrl"), server.baseUrl());
        Settings::set(QStringLiteral("share.siteUrl"), QStringLiteral("https://site.example"));
        kit = std::make_shared<FakeShareKit>();
        // Every post the screen makes lands in kit->posts. TearDown puts back a null kit.
        ShareKit::setShared(kit);
        // A fixed seed keeps any random choice the same from run to run.
        Random::shared().seed(7);
        // Each load of the honor card nib yields a fresh AlHonorCard, so the share test can read
        // the model it was given.
        UINib::registerNib(HonorCard::nibName(),
                           [] { return std::vector<std::shared_ptr<UIView>>{AlHonorCard::create()}; });
        AlHonorCard::log().clear();
        // Starts the stored answer count at zero. The fifth-answer test sets its own value on top
        // of this.
        HomeCacheTool::saveAnswerCount(0);
        // The root is a plain controller. The list is pushed above it, and popToRoot goes back to
        // it between cases.
        nav = UINavigationController::create(UIViewController::create());
        window->setRootViewController(nav);
        driver.settle();
    }
    void TearDown() override {
        // Clears the shared kit and the window's root before the base teardown, so no screen or
        // kit lasts past the test.
        ShareKit::setShared(nullptr);
        window->setRootViewController(nullptr);
        QuestionViewScreen::TearDown();
    }
    // Answers every request pending on the server. Call it after the action that sends a request.
    void served() { servedBy(server); }
    // Opened by name, as the other folders open it.
    std::shared_ptr<AnswerListViewController> open(const AlShape& shape, const QString& cosplayName = {}) {
        // The reply is set before the push because the screen asks for its list once it is shown.
        server.setReply(kAlPath, LoopbackServer::Reply::json(alReply(shape)));
        auto screen = TypeRegistry::create<UIViewController>(AnswerListScreen::typeName());
        auto* opener = dynamic_cast<AnswerListScreen*>(screen.get());
        // Returns null when the registered type does not take AnswerListScreen. Tests ASSERT on
        // the result.
        if (!opener) return nullptr;
        opener->setParam(AnswerListParam::paramWithUserId("u1", "q1", "路飞"));
        opener->setCosplayName(cosplayName);
        nav->pushViewController(screen, false);
        driver.settle();
        // The first settle lets the screen send its request. served() answers it, and one second
        // of advance lets the list update.
        served();
        driver.advance(1);
        // Null if the screen made by name is not an AnswerListViewController.
        return std::dynamic_pointer_cast<AnswerListViewController>(screen);
    }
    // Sets the reply before getAnswerList so the new request gets it, then serves it. This calls
    // no settle or advance.
    void reload(AnswerListViewController& list, const QByteArray& reply) {
        server.setReply(kAlPath, LoopbackServer::Reply::json(reply));
        list.getAnswerList();
        served();
    }
    // Asks the controller's data source directly, always in section 0. The result is null when the
    // cell is not an AnswerBaseCell.
    std::shared_ptr<AnswerBaseCell> rowOf(AnswerListViewController& list, qint64 row) {
        return std::dynamic_pointer_cast<AnswerBaseCell>(
            list.cellForRowAtIndexPath(*list.tableView(), IndexPath(0, row)));
    }
    QStringList toasts() const { return toastsUnder(*window); }
    // Waits a tenth of a second before serving, then serves any request the share result sent,
    // before the test checks.
    void shareAndSettle(AnswerListViewController& list, const QString& platform) {
        list.shareToPlatformType(platform);
        driver.advance(0.1);
        served();
    }

    LoopbackServer server;
    std::shared_ptr<FakeShareKit> kit;
    std::shared_ptr<UINavigationController> nav;
};

}  // namespace

// Each case checks rows in the answer, recommend and advert sections, and whether the footer is
// the "no answers" picture.
TEST_F(AnswerListViewControllerTest, SectionsFooterAndBarByTheReply) {
    struct Case {
        const char* what;
        AlShape shape;
        qint64 answers, recommend, advert;
        bool picture;
    };
    // Traced through the third case: 2 mains × (1 + 2) = 6 answer rows. The three recommendations
    // share one row, and the advert takes one row. The picture shows only when nothing comes back
    // at all.
    const Case cases[] = {
        {"nothing at all", {0, 0, 0, {}}, 0, 0, 0, true},
        {"recommendations only", {0, 0, 2, {}}, 0, 1, 0, false},
        {"answers, replies, both extras", {2, 2, 3, "http://example.org/ad"}, 6, 1, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto list = open(c.shape);
        ASSERT_TRUE(list);
        auto& table = *list->tableView();
        EXPECT_EQ(table.numberOfRowsInSection(0), c.answers);
        EXPECT_EQ(table.numberOfRowsInSection(1), c.recommend);
        EXPECT_EQ(table.numberOfRowsInSection(2), c.advert);
        EXPECT_EQ(table.tableFooterView() == list->noResultBackgroundView(), c.picture);
        EXPECT_EQ(table.tableHeaderView(), list->headerView());
        EXPECT_TRUE(list->centerButton()->isUserInteractionEnabled());
        // Pops back to the root between cases so each open pushes onto a plain stack.
        nav->popToRootViewControllerAnimated(false);
        driver.settle();
    }
    // Main answers and replies get their own cells.
    auto list = open({1, 1, 0, {}});
    EXPECT_TRUE(std::dynamic_pointer_cast<AnswerCell>(rowOf(*list, 0)));
    EXPECT_TRUE(std::dynamic_pointer_cast<ReAnswerCell>(rowOf(*list, 1)));
    EXPECT_TRUE(driver.visibleTexts().contains("详情"));
}

TEST_F(AnswerListViewControllerTest, AnUnsuccessfulReplyKeepsRowsAndFooter) {
    // {2, 1} gives 2 × (1 + 1) = 4 rows. A refused reply, and then a closed connection, must both
    // leave those 4 rows in place.
    auto list = open({2, 1, 0, {}});
    auto& table = *list->tableView();
    const auto footer = table.tableFooterView();
    AlShape refused;  // no answers, no info
    refused.success = false;
    reload(*list, alReply(refused));
    EXPECT_EQ(table.numberOfRowsInSection(0), 4);
    EXPECT_EQ(table.tableFooterView() == list->noResultBackgroundView(), false);
    // A closed connection gets no reply body at all.
    server.setReply(kAlPath, LoopbackServer::Reply::close());
    list->getAnswerList();
    served();
    EXPECT_EQ(table.numberOfRowsInSection(0), 4);
    (void)footer;

    // Before any success the reply button takes no touches.
    server.setReply(kAlPath, LoopbackServer::Reply::json(alReply(refused)));
    auto fresh = AnswerListViewController::create();
    fresh->setParam(AnswerListParam::paramWithUserId("u1", "q1", "路飞"));
    nav->pushViewController(fresh, false);
    served();
    EXPECT_FALSE(fresh->centerButton()->isUserInteractionEnabled());
    EXPECT_FALSE(fresh->answerResult());
}

// A reply the client cannot read changes nothing, as a refused one: the
// answers, header and footer stay (never the "no answers" picture), and the
// button keeps taking touches. Before any good reply the list stays unloaded.
TEST_F(AnswerListViewControllerTest, AReplyItCannotReadKeepsTheList) {
    auto list = open({2, 1, 0, {}});
    ASSERT_TRUE(list);
    auto& table = *list->tableView();
    const auto result = list->answerResult();
    // Each bad reply is tried twice: once on a list that already loaded, and once on a fresh one
    // that never did.
    for (const BadReply& bad : badReplies()) {
        SCOPED_TRACE(bad.name);
        server.setReply(kAlPath, bad.reply);
        list->getAnswerList();
        served();
        // The result pointer does not change, so a bad reply leaves the earlier result in place.
        EXPECT_EQ(list->answerResult(), result);
        EXPECT_EQ(table.numberOfRowsInSection(0), 4);
        EXPECT_EQ(table.tableHeaderView(), list->headerView());
        EXPECT_NE(table.tableFooterView(), list->noResultBackgroundView());
        EXPECT_TRUE(list->centerButton()->isUserInteractionEnabled());

        server.setReply(kAlPath, bad.reply);
        auto fresh = AnswerListViewController::create();
        fresh->setParam(AnswerListParam::paramWithUserId("u1", "q1", "路飞"));
        nav->pushViewController(fresh, false);
        served();
        EXPECT_FALSE(fresh->answerResult());
        EXPECT_FALSE(fresh->centerButton()->isUserInteractionEnabled());
        EXPECT_NE(fresh->tableView()->tableFooterView(), fresh->noResultBackgroundView());
        // Pops only the fresh screen, so the loaded list stays below for the next bad reply.
        nav->popViewControllerAnimated(false);
        driver.settle();
    }
}

TEST_F(AnswerListViewControllerTest, BarTitlesAndLinks) {
    // With no cosplay name the bar asks "想扮演谁?". With one, it reads "扮演 娜美 回复".
    for (const QString& name : {QString(), QStringLiteral("娜美")}) {
        auto list = open({1, 0, 0, {}}, name);
        const QString shown = list->centerButton()->attributedTitleForState(UIControlState::normal)->string();
        EXPECT_TRUE(
            shown.endsWith(name.isEmpty() ? QStringLiteral("想扮演谁?") : QStringLiteral("扮演 娜美 回复")))
            << shown.toStdString();
        nav->popToRootViewControllerAnimated(false);
        driver.settle();
    }
    struct Case {
        QString link;
        bool opens;
    };
    // Only http and https links open, in any letter case. Other schemes hide the news button and
    // open no web screen.
    for (const Case& c : {Case{"http://example.org/a", true}, Case{"HTTPS://example.org/b", true},
                          Case{"https://example.org/c", true}, Case{"ftp://example.org/d", false},
                          Case{"javascript:alert(1)", false}}) {
        SCOPED_TRACE(c.link.toStdString());
        // The link is both the advert's link and the question's webLink, so one case checks the
        // news button and the advert tap together.
        AlShape shape{1, 0, 0, c.link};
        shape.webLink = c.link;
        auto list = open(shape);
        EXPECT_EQ(!list->newsButton()->isHidden(), c.opens);
        // Scrolls to the advert section so its cell exists before the test takes it from the
        // table.
        list->tableView()->scrollToRowAtIndexPath(IndexPath(2, 0), UITableViewScrollPosition::bottom, false);
        driver.settle();
        auto advert = std::dynamic_pointer_cast<AdvertiseCell>(
            list->tableView()->cellForRowAtIndexPath(IndexPath(2, 0)));
        ASSERT_TRUE(advert);
        advert->advertiseTap();
        driver.advance(1);
        auto web = std::dynamic_pointer_cast<WebViewController>(nav->topViewController());
        EXPECT_EQ(bool(web), c.opens);
        if (web) {
            EXPECT_EQ(web->url(), c.link);
        }
        nav->popToRootViewControllerAnimated(false);
        driver.settle();
    }
}

TEST_F(AnswerListViewControllerTest, PraiseOnceGuideDeleteAndTheRolePage) {
    signIn("u1");
    // Signed in as u1 so the delete form carries that user id. {2, 1} puts reply a1, with xiliNum
    // 1, at row 1.
    auto list = open({2, 1, 0, {}});
    // The praise request gets a closed connection. The count still goes from 1 to 2 and no toast
    // shows, so the local praise does not wait on the reply.
    server.setReply(kAlXiliPath, LoopbackServer::Reply::close());
    auto cell = rowOf(*list, 1);
    const auto answer = cell->answer();
    ASSERT_TRUE(cell->xiliBlock);
    cell->xiliNumButtonClick();
    served();
    driver.advance(0.2);
    EXPECT_EQ(answer->xiliNum.toInt64(), 2);
    EXPECT_TRUE(answer->xilied());
    EXPECT_TRUE(toasts().isEmpty());
    ASSERT_EQ(server.requests(kAlXiliPath).size(), 1);
    // The praise form sends the answer's id as aid.
    EXPECT_EQ(server.requests(kAlXiliPath).last().form().value("aid"), answer->id);
    driver.advance(2);
    // The praised row: the cell's own toast, nothing sent.
    cell = rowOf(*list, 1);
    cell->xiliNumButtonClick();
    driver.advance(0.1);
    EXPECT_TRUE(toasts().contains("已点赞"));
    EXPECT_EQ(server.requests(kAlXiliPath).size(), 1);
    driver.advance(2);

    // Delete: the list loads again, then tells.
    server.setReply(kAlDeletePath, LoopbackServer::Reply::json(kAlOk));
    // Counts the list loads so far, so the test can check that the delete adds exactly one more.
    const auto loads = server.requests(kAlPath).size();
    cell->deleteBlock(*cell);
    served();
    EXPECT_EQ(server.requests(kAlPath).size(), loads + 1);
    EXPECT_TRUE(toasts().contains("删除成功"));
    const auto form = server.requests(kAlDeletePath).last().form();
    EXPECT_EQ(form.value("qid"), "q1");
    EXPECT_EQ(form.value("aid"), answer->id);
    EXPECT_EQ(form.value("userid"), "u1");
}

namespace {
// Registered under the name "HonourGuideView" in the badge test. Each guide call appends
// "image|text|colour|background", with both colours written as ARGB hex.
class AlGuideLog : public UIView, public HonourGuideScreen {
public:
    AlGuideLog() : UIView(CGRect()) {}
    static QStringList& log() {
        static QStringList entries;
        return entries;
    }
    void alertGuideViewWithImageName(const QString& image, const QString& text, const UIColor& colour,
                                     const UIColor& background) override {
        log() << QStringLiteral("%1|%2|%3|%4")
                     .arg(image, text, colour.toQColor().name(QColor::HexArgb),
                          background.toQColor().name(QColor::HexArgb));
    }
};
}  // namespace

TEST_F(AnswerListViewControllerTest, BadgeGuidesOfEveryTypeAnotherOneEmpty) {
    // Registers the logging view under the guide's type name so that the screen builds it.
    registerType<AlGuideLog, UIView>("HonourGuideView", "UIView");
    AlGuideLog::log().clear();
    auto list = open({1, 0, 0, {}});
    AnswerModel badge;
    badge.userName = "乔巴";
    // Types 0 and 1 give their own image, text and colours. Type 5 gives empty image and text,
    // black text colour and a fully transparent background.
    for (const qint64 type : {0, 1, 5}) {
        badge.honour_type = type;
        list->alertGuideViewWithAnswer(badge);
    }
    EXPECT_EQ(AlGuideLog::log(), QStringList({"honour_about|获得【乔巴】徽章指南|#ff000000|#ffffffff",
                                              "honour_about02|获得【乔巴】特殊徽章指南|#ffffffff|#ff000000",
                                              "||#ff000000|#00000000"}));
}

TEST_F(AnswerListViewControllerTest, RowsAndTheBarOpenTheComposerAndRecommendationsAList) {
    auto list = open({1, 1, 2, {}}, "娜美");
    // Row (0, 1) is reply a1. Its composer gets that answer and no question, and the answer is
    // marked read.
    list->didSelectRowAtIndexPath(*list->tableView(), IndexPath(0, 1));
    driver.advance(1);
    auto composer = std::dynamic_pointer_cast<AnwserViewController>(nav->topViewController());
    ASSERT_TRUE(composer);
    EXPECT_EQ(composer->answer, list->answerResult()->data.at(1));
    EXPECT_FALSE(composer->question);
    // Two roles, matching the two entries in the reply's roles string.
    EXPECT_EQ(composer->roleArray.size(), 2);
    EXPECT_TRUE(HomeCacheTool::isReadWithId(composer->answer->id));
    nav->popViewControllerAnimated(false);
    driver.settle();
    // Extras open no composer.
    list->didSelectRowAtIndexPath(*list->tableView(), IndexPath(1, 0));
    driver.advance(1);
    EXPECT_EQ(nav->topViewController(), list);

    // The bar button opens the composer for the question itself and passes the cosplay name along.
    driver.tapView(*list->centerButton());
    driver.advance(1);
    composer = std::dynamic_pointer_cast<AnwserViewController>(nav->topViewController());
    ASSERT_TRUE(composer);
    EXPECT_EQ(composer->question, list->answerResult()->question);
    EXPECT_EQ(composer->cosplayName, "娜美");
    nav->popViewControllerAnimated(false);
    driver.settle();

    auto block = std::dynamic_pointer_cast<RecommondViewCell>(
        list->cellForRowAtIndexPath(*list->tableView(), IndexPath(1, 0)));
    ASSERT_TRUE(block && block->selectedBlock);
    // The reply for the second list is set before the block runs, because the new list asks for it
    // once pushed.
    server.setReply(kAlPath, LoopbackServer::Reply::json(alReply({1, 0, 0, {}})));
    // Index 1 picks the second recommendation, so the new list gets qid q-rel-1 and title 乔巴1. It
    // has no cosplay name, so its bar asks "想扮演谁?".
    block->selectedBlock(1);
    served();
    driver.advance(1);
    auto second = std::dynamic_pointer_cast<AnswerListViewController>(nav->topViewController());
    ASSERT_TRUE(second);
    EXPECT_NE(second, list);
    EXPECT_EQ(second->param()->qid, "q-rel-1");
    EXPECT_EQ(second->param()->title, "乔巴1");
    EXPECT_TRUE(second->centerButton()
                    ->attributedTitleForState(UIControlState::normal)
                    ->string()
                    .endsWith("想扮演谁?"));
}

// A saved answer from either path returns to the list, which loads again:
// with a screen over the composer (its honours picker), neither the composer
// a single step back nor the root.
TEST_F(AnswerListViewControllerTest, ASavedAnswerReturnsToTheList) {
    for (const bool fromRow : {false, true}) {
        SCOPED_TRACE(fromRow);
        HomeCacheTool::saveAnswerCount(0);
        auto list = open({1, 0, 0, {}});
        const auto root = nav->viewControllers().front();
        ASSERT_NE(root, list);
        if (fromRow)
            list->didSelectRowAtIndexPath(*list->tableView(), IndexPath(0, 0));
        else
            driver.tapView(*list->centerButton());
        driver.advance(1);
        auto composer = std::dynamic_pointer_cast<AnwserViewController>(nav->topViewController());
        ASSERT_TRUE(composer);
        // Pushes a plain screen over the composer, in the place of the honours picker the comment
        // above names.
        nav->pushViewController(UIViewController::create(), false);
        driver.settle();
        const auto loads = server.requests(kAlPath).size();
        // Calls the composer's own success block with an empty result. This must bring the stack
        // back to exactly root and list, and load the list once more.
        composer->coplaySuccessBlock(composer, std::make_shared<SaveAnswerResult>());
        served();
        driver.advance(1);
        EXPECT_EQ(server.requests(kAlPath).size(), loads + 1);
        EXPECT_EQ(nav->topViewController(), list);
        EXPECT_EQ(nav->viewControllers(), (std::vector<std::shared_ptr<UIViewController>>{root, list}));
        nav->popToRootViewControllerAnimated(false);
        driver.settle();
    }
}

TEST_F(AnswerListViewControllerTest, EveryFifthAnswerOnBothPaths) {
    struct Case {
        const char* what;
        bool fromRow;
        qint64 stored;
        bool popup;
        bool successScreen;
        int honourPosts;
    };
    // The stored count goes up by one and wraps at 5, so a stored 4 becomes 0. That fifth answer
    // shows the success screen only without a popup. An honour post is sent only on the row path
    // with a popup on the fifth answer.
    const Case cases[] = {
        {"bar, fourth", false, 3, false, false, 0},       {"bar, fifth", false, 4, false, true, 0},
        {"bar, fifth, honour", false, 4, true, false, 0}, {"row, fourth", true, 3, false, false, 0},
        {"row, fifth", true, 4, false, true, 0},          {"row, fifth, honour", true, 4, true, false, 1},
        {"row, second, honour", true, 1, true, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Overrides the zero that SetUp stored with this case's value.
        HomeCacheTool::saveAnswerCount(c.stored);
        auto list = open({1, 0, 0, {}});
        // The screen the answer was written on lies over the list and goes.
        nav->pushViewController(UIViewController::create(), false);
        driver.settle();
        int posts = 0;
        // The observer is tied to this Lifetime, so it stops counting when the loop iteration
        // ends.
        Lifetime listening;
        NotificationCenter::defaultCenter().addObserver(listening, QString(kPostHonorDataNotification),
                                                        [&posts](const Notification&) { ++posts; });
        auto result = std::make_shared<SaveAnswerResult>();
        result->popup = c.popup;
        result->data = std::make_shared<HonorModel>();
        result->data->role_id = "role-3";
        const auto loads = server.requests(kAlPath).size();
        // Called on the list directly with a null composer. fromRow picks the path being tested.
        list->coplaySuccessWithAnwserVC(nullptr, result, c.fromRow);
        served();
        driver.advance(1);
        EXPECT_EQ(server.requests(kAlPath).size(), loads + 1);
        // Traced: stored 3 gives (3 + 1) % 5 = 4, and stored 4 gives (4 + 1) % 5 = 0.
        EXPECT_EQ(HomeCacheTool::answerCount(), (c.stored + 1) % 5);
        EXPECT_EQ(bool(list->presentedViewController()), c.successScreen);
        EXPECT_EQ(bool(list->successVC()), c.successScreen);
        EXPECT_EQ(posts, c.honourPosts);
        if (c.successScreen) {
            auto success = list->successVC();
            ASSERT_TRUE(success->backBlock && success->selectedClitenTypeBlock);
            // The back block must dismiss the success screen that the list presented.
            success->backBlock(success);
            driver.advance(1);
            EXPECT_FALSE(list->presentedViewController());
        }
        nav->popToRootViewControllerAnimated(false);
        driver.settle();
    }
}

TEST_F(AnswerListViewControllerTest, SharingThroughTheQuestionShare) {
    // Before the first load: nothing.
    server.setReply(kAlPath, LoopbackServer::Reply::close());
    auto early = AnswerListViewController::create();
    early->setParam(AnswerListParam::paramWithUserId("", "q1", "路飞"));
    nav->pushViewController(early, false);
    served();
    shareAndSettle(*early, "qq");
    EXPECT_TRUE(kit->posts.isEmpty());
    nav->popToRootViewControllerAnimated(false);

    // Signed out from here on, with the open-authentication state set to true.
    HomeCacheTool::SaveOpenAuthenticState(true);
    UserAccountTool::clearAccount();
    auto list = open({1, 0, 0, {}});
    struct Case {
        QString platform;
        int code;
        bool linkInText;
    };
    // For sina the link goes into the text after two spaces. For qzone the text is only the
    // question, and the link goes in its own field. Each platform has its own fromCode.
    for (const Case& c : {Case{"sina", 3, true}, Case{"qzone", 5, false}}) {
        SCOPED_TRACE(c.platform.toStdString());
        shareAndSettle(*list, c.platform);
        ASSERT_FALSE(kit->posts.isEmpty());
        const auto& post = kit->posts.last();
        const QString link = QStringLiteral("https://site.example/show.html?qid=q1&fromCode=%1").arg(c.code);
        EXPECT_EQ(post.post.text, c.linkInText ? QStringLiteral("你最想和谁一起去冒险?  ") + link
                                               : QStringLiteral("你最想和谁一起去冒险?"));
        if (!c.linkInText) {
            EXPECT_EQ(post.post.link.url, link);
        }
        EXPECT_EQ(post.post.resource.url, "http://x.test/q.png");
        EXPECT_EQ(post.presenter, list);
        driver.advance(1);
    }
    // Signed out: the local honour once per role name.
    EXPECT_EQ(AlHonorCard::log(), QStringList{"model role-1"});
    EXPECT_TRUE(server.requests(kAlShareHonorPath).isEmpty());

    // A cancelled share is silent.
    kit->nextCode = share_code::cancelled;
    shareAndSettle(*list, "qq");
    EXPECT_TRUE(toasts().isEmpty());
    driver.advance(1);

    // Signed in, a reply without popup shows nothing.
    kit->nextCode = share_code::success;
    signIn("u1");
    server.setReply(kAlShareHonorPath,
                    LoopbackServer::Reply::json(R"({"sysResp":{"code":"000000"},"popup":false})"));
    // Signed in, the share-honor request sends the list title as virtualrole. A reply with popup
    // false leaves the card log unchanged.
    shareAndSettle(*list, "wxsession");
    EXPECT_EQ(server.requests(kAlShareHonorPath).last().form().value("virtualrole"), "路飞");
    EXPECT_EQ(AlHonorCard::log(), QStringList{"model role-1"});

    // The sheet: platforms only.
    list->shareButtonClick();
    driver.advance(1);
    EXPECT_TRUE(list->shareView() && list->shareView()->superview());
}

TEST_F(AnswerListViewControllerTest, RendersAListAndTheEmptyState) {
    // The same full shape as in the first test: 6 answer rows, one recommend row and one advert
    // row.
    auto list = open({2, 2, 3, "http://example.org/ad"});
    QImage image = shoot("question/answer_list_loaded.png");
    auto& table = *list->tableView();
    auto main = std::dynamic_pointer_cast<AnswerCell>(table.cellForRowAtIndexPath(IndexPath(0, 0)));
    auto reply = std::dynamic_pointer_cast<ReAnswerCell>(table.cellForRowAtIndexPath(IndexPath(0, 1)));
    ASSERT_TRUE(main && reply);
    // Checks that the main cell and the reply cell each have ink drawn in the screenshot, not only
    // that they exist.
    EXPECT_GT(widget_pixels::ink(image, inWindow(*main), 200), 100);
    EXPECT_GT(widget_pixels::ink(image, inWindow(*reply), 200), 50);
    EXPECT_TRUE(driver.visibleTexts().contains("你最想和谁一起去冒险?"));
    // The bottom bar is 50 points tall, and its bottom edge sits at y 667 in the window.
    const CGRect bar = inWindow(*list->bottomBar());
    EXPECT_EQ(bar.size.height, 50);
    EXPECT_EQ(bar.origin.y + bar.size.height, 667);
    // Scrolls to the advert so the recommend heading and the advert title are both on screen for
    // the second shot.
    table.scrollToRowAtIndexPath(IndexPath(2, 0), UITableViewScrollPosition::bottom, false);
    driver.settle();
    image = shoot("question/answer_list_extras.png");
    EXPECT_TRUE(driver.visibleTexts().contains("相关话题"));
    EXPECT_TRUE(driver.visibleTexts().contains("周末脑洞大赛"));
    nav->popToRootViewControllerAnimated(false);
    driver.settle();

    // An empty reply must set the picture as the footer and draw it.
    list = open({0, 0, 0, {}});
    image = shoot("question/answer_list_empty.png");
    const auto footer = list->tableView()->tableFooterView();
    ASSERT_EQ(footer, list->noResultBackgroundView());
    EXPECT_GT(widget_pixels::ink(image, inWindow(*footer), 240), 100) << "the picture is drawn";
}

// convertDataWithAnswerListResult groups answers by parentid into sectionArrays. Each group holds
// one main answer followed by the replies whose parentid is that main's id.
TEST_F(AnswerListViewControllerTest, GroupsEachMainAnswerWithItsReplies) {
    // Answers as "label:id:parentid"; an id or parent written "-" is absent.
    struct Case {
        const char* what;
        QStringList answers;
        QStringList groups;  // one group per main answer, labels joined by " "
    };
    // Traced through the first case: A has no replies, b1 joins B, and c1 to c3 join C. A reply
    // listed before its main still joins that main. An orphan reply, or a reply with an empty or
    // absent parent, joins no group.
    const Case cases[] = {
        {"main answers with 0, 1 and 3 replies",
         {"A:a:0", "B:b:0", "b1:x1:b", "C:c:0", "c1:y1:c", "c2:y2:c", "c3:y3:c"},
         {"A", "B b1", "C c1 c2 c3"}},
        {"replies listed before their main answer", {"a1:r1:a", "a2:r2:a", "A:a:0"}, {"A a1 a2"}},
        {"interleaved replies keep the list order",
         {"A:a:0", "B:b:0", "b1:r1:b", "a1:r2:a", "b2:r3:b"},
         {"A a1", "B b1 b2"}},
        {"an orphan reply joins nothing", {"A:a:0", "o:r1:zz"}, {"A"}},
        {"answers without ids never match absent parents",
         {"A:-:0", "B::0", "o1:r1:-", "o2:r2:"},
         {"A", "B"}},
        {"no main answer, no group", {"o:r1:a"}, {}},
        {"nothing", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AnswerListResult result;
        for (const QString& entry : c.answers) {
            const QStringList parts = entry.split(':');
            auto answer = std::make_shared<AnswerModel>();
            answer->answer = parts[0];
            // "-" leaves the id unset. An empty field sets it to an empty string, which the
            // "without ids" case tells apart.
            if (parts[1] != "-") answer->id = parts[1];
            if (parts[2] != "-") answer->parentid = parts[2];
            result.data.append(answer);
        }
        auto list = AnswerListViewController::create();
        list->convertDataWithAnswerListResult(result);
        QStringList groups;
        for (const auto& group : list->sectionArrays()) {
            QStringList labels;
            for (const auto& a : group) labels << a->answer;
            groups << labels.join(' ');
        }
        EXPECT_EQ(groups, c.groups);
        // Each call appends: a second one repeats the groups after the first.
        list->convertDataWithAnswerListResult(result);
        // The second call appends to the groups rather than replacing them, so the count doubles.
        // For example, 3 groups become 6, and 0 stays 0.
        EXPECT_EQ(list->sectionArrays().size(), 2 * c.groups.size());
    }
}
