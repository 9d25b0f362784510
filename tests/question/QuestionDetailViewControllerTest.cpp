/*
 * Drives the question detail page through a navigation stack against a loopback server, then
 * checks what the page shows, stores and sends. detailReply turns a DetailShape into a JSON detail
 * reply. open pushes a page with a fixed question and waits until the detail request is answered
 * and the virtual clock is idle. reload swaps the canned reply and calls getQuestionDetail again.
 * Doubles registered under screen names record what the page hands to the screens it builds by
 * name. Derived fixtures add a signed-in user for answer actions, and a fake share kit with a
 * seeded random source for sharing.
 */
#include "api/client/SystemNetWorkTools.h"
#include "api/records/AnswerMarksStore.h"
#include "api/records/AnswerModel.h"
#include "api/records/HonorModel.h"
#include "api/records/MainAnswerModel.h"
#include "api/records/QuestionModel.h"
#include "api/records/SecondaryAnswerModel.h"
#include "api/replies/GetAttentionResult.h"
#include "api/replies/QuestionDetailResult.h"
#include "api/replies/SaveAnswerResult.h"
#include "api/requests/QuestionDetailParam.h"
#include "platform/foundation/Lifetime.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Random.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/kits/FakeShareKit.h"
#include "platform/kits/PhotoBrowser.h"
#include "platform/persistence/KeyValueCache.h"
#include "platform/persistence/Settings.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UITableView.h"
#include "question/AnswerActions.h"
#include "question/AnswerSuccessViewController.h"
#include "question/AnwserViewController.h"
#include "question/MoreQuestionDetailViewController.h"
#include "question/QuestionDetailViewController.h"
#include "question/QuestionRegistration.h"
#include "question/cells/AdvertiseCell.h"
#include "question/cells/RecommondViewCell.h"
#include "question/cells/SecondaryAnswerCell.h"
#include "question/views/InviteRoleAnswerView.h"
#include "question/views/MainAnswerHeaderView.h"
#include "question/views/QuestionHeaderView.h"
#include "question/views/RecommondViewContentView.h"
#include "question/views/ReportView.h"
#include "shell/QuestionDetailOpener.h"
#include "shell/contracts/ChatScreen.h"
#include "shell/contracts/HonorCard.h"
#include "shell/contracts/HonourGuideScreen.h"
#include "shell/contracts/InviteCosplayerScreen.h"
#include "shell/contracts/NotificationNames.h"
#include "shell/contracts/OtherUserInfoCard.h"
#include "shell/contracts/SelectAnswersScreen.h"
#include "shell/contracts/VirtualRoleInfoScreen.h"
#include "shell/screens/ThreerdLoginViewController.h"
#include "shell/screens/WebViewController.h"
#include "shell/stores/HomeCacheTool.h"
#include "shell/stores/UserAccountTool.h"
#include "shell/stores/XiliCacheModel.h"
#include "social/SocialRegistration.h"
#include "social/views/ShareView.h"
#include "tests/question/QuestionTestKit.h"
#include "tests/support/BadReplies.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/WaitUntil.h"
#include "tests/widgets/WidgetTestKit.h"
#include "widgets/FDAlertView.h"
#include "widgets/HeaderButton.h"
#include "widgets/LoadFailedNotice.h"
#include "widgets/LoadMoreView.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/PullwickHeaderView.h"
#include "widgets/QuillonPopupView.h"
#include "widgets/TipLabel.h"
#include "widgets/UIScrollViewPullwick.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

namespace {

// Path of the detail request. Every open and reload hits it, and tests count its requests to know
// that one more load has happened.
const QString kDetailPath = QStringLiteral("v163/answer/answerList.htm");
// Path of the role icon lookup the page sends after opening. SetUp answers it with a picture, so a
// test that wants another outcome replaces this reply before opening.
const QString kRoleIconPath = QStringLiteral("virtualrole/setVirtualRoleUrl.htm");

// Builds one main answer whose ids follow a fixed pattern: answer id n is "a<n>" and its replies
// are "r<n>-<r>". Answer 0's second reply is therefore r0-1, the id later tests look up. Every
// author is u-other, and the praise count starts at the id.
QJsonObject detailAnswer(int id, int replies = 0, bool pinned = false) {
    QJsonArray children;
    // Each reply gets a secondary id and a text only, so reply tests set extra fields such as the
    // author's user id by hand.
    for (int r = 0; r < replies; ++r)
        children.append(QJsonObject{{"secondaryId", QString("r%1-%2").arg(id).arg(r)},
                                    {"secondaryAnswer", QString("回复 %1").arg(r)}});
    return QJsonObject{{"mainId", QString("a%1").arg(id)},
                       {"mainUserName", QString("答主%1").arg(id)},
                       {"mainAnswer", QString("第 %1 条主回复").arg(id)},
                       {"mainXiliNum", id},
                       {"mainFkUnitUserId", "u-other"},
                       {"isTop", pinned},
                       {"answerSecondaryVos", children}};
}

// Shape of a detail reply: answers in the new, followed and hot groups, replies under each answer,
// a pinned answer and the number of related questions. Brace order is fresh, followed, hot,
// replies, so {0,0,7,4} means seven hot answers with four replies each.
struct DetailShape {
    int fresh = 0, followed = 0, hot = 0;
    int replies = 0;
    // Compared against the running id that counts across all three groups, not against a position
    // inside one group; -1 matches no answer.
    int pinnedAt = -1;
    int related = 0;
};

// Serialises a shape into the server's reply. Passing success false swaps the status code, so the
// body still parses but the page treats it as a refusal.
QByteArray detailReply(const DetailShape& shape, bool success = true) {
    QJsonArray groups[3];
    // Keeps counting across the groups, so every answer id is unique. After the loops it equals
    // the total answer count, which becomes the question's number.
    int id = 0;
    // The order fresh, followed, hot matches groups 0 to 2, which are stored under answerNew,
    // answerAttention and answer.
    const int counts[3] = {shape.fresh, shape.followed, shape.hot};
    for (int g = 0; g < 3; ++g)
        for (int i = 0; i < counts[g]; ++i, ++id)
            groups[g].append(detailAnswer(id, shape.replies, id == shape.pinnedAt));
    QJsonArray related;
    for (int i = 0; i < shape.related; ++i)
        related.append(QJsonObject{{"id", QString("q-rel-%1").arg(i)},
                                   {"title", QString("角色%1").arg(i)},
                                   {"question", QString("相关的问题 %1").arg(i)}});
    // The question's number field carries the total answer count, for example 15 for the shape
    // {2,3,10}.
    const QJsonObject base{{"answerNew", groups[0]},
                           {"answerAttention", groups[1]},
                           {"answer", groups[2]},
                           {"question", QJsonObject{{"id", "q1"},
                                                    {"title", "路飞"},
                                                    {"question", "你最想和谁一起去冒险?"},
                                                    {"number", id},
                                                    {"webLink", "https://example.org/news"}}},
                           {"info", QJsonObject{{"recommend", related}}}};
    // The code 000000 is the success code used for every accepted reply in this file; 100001 is
    // used for refusals.
    const QJsonObject reply{{"sysResp", QJsonObject{{"code", success ? "000000" : "100001"}, {"msg", ""}}},
                            {"baseObj", base}};
    return QJsonDocument(reply).toJson(QJsonDocument::Compact);
}

// A picker double registered under the essence picker's name.
class EssencePickerDouble : public UIViewController, public SelectAnswersScreen {
public:
    // Keeps a weak handle on the newest instance, so a test can reach the picker the page built by
    // name without holding it alive.
    static std::shared_ptr<EssencePickerDouble> create() {
        auto d = std::shared_ptr<EssencePickerDouble>(new EssencePickerDouble());
        last = d;
        return d;
    }
    // Each override stores exactly what the page passes, for the test to compare afterwards.
    void setQuestion(const std::shared_ptr<QuestionModel>& q) override { question = q; }
    void setParam(const std::shared_ptr<QuestionDetailParam>& p) override { param = p; }
    void setSourceController(const std::weak_ptr<UIViewController>& s) override { source = s; }
    // Appends rather than replaces, so the list holds every answer handed over across calls.
    void appendShowAnswers(const QList<std::shared_ptr<MainAnswerModel>>& a) override { answers += a; }
    std::shared_ptr<QuestionModel> question;
    std::shared_ptr<QuestionDetailParam> param;
    std::weak_ptr<UIViewController> source;
    QList<std::shared_ptr<MainAnswerModel>> answers;
    // Weak, so a popped picker is not kept alive; a test locks it right after the tap has pushed
    // the picker.
    static inline std::weak_ptr<EssencePickerDouble> last;
};

// Hosts a navigation controller in the test window, serves canned replies from a loopback server,
// and offers helpers that wait until the page's requests have finished.
class QuestionDetailViewControllerTest : public QuestionViewScreen {
protected:
    void SetUp() override {
        QuestionViewScreen::SetUp();
        container->removeFromSuperview();  // the navigation screen brings its own
        UIApplication::sharedApplication().resetForTesting();
        // Registers the question screens, so the types the page and the opener build by name
        // resolve during the test.
        registerQuestionTypes();
        // Points the API client at the loopback server. This must happen before any page is
        // pushed, because a page sends its detail request as it appears.
        Settings::set(QStringLiteral("api.baseUrl"), server.baseUrl());
        // Default role icon reply, so every open gets a picture unless a test sets another reply
        // first.
        server.setReply(kRoleIconPath,
                        LoopbackServer::Reply::json(
                            R"({"sysResp":{"code":"000000"},"data":{"photoUrl":"http://x.test/role.png"}})"));
        // The hint was seen: most cases want the page alone.
        KeyValueCache::shared()->set("QuestionDetailViewController", QStringLiteral("firstopen"));
        // The root is a bare controller, so a pushed page is second on the stack and a pop returns
        // to that root.
        nav = UINavigationController::create(UIViewController::create());
        window->setRootViewController(nav);
        driver.settle();
    }
    // Clears the root before the base teardown, so the navigation stack and the pages it holds are
    // released first.
    void TearDown() override {
        window->setRootViewController(nullptr);
        QuestionViewScreen::TearDown();
    }
    // Sets the detail reply before the push because the page requests on appearing. It always asks
    // waitLoaded for one detail request, which the first open already satisfies, so later opens in
    // the same test rely on the all-handled and in-flight checks.
    std::shared_ptr<QuestionDetailViewController> open(const DetailShape& shape, const QString& newsid = {}) {
        server.setReply(kDetailPath, LoopbackServer::Reply::json(detailReply(shape)));
        auto q = std::make_shared<QuestionModel>();
        q->id = "q1";
        q->title = "路飞";
        q->question = "你最想和谁一起去冒险?";
        // Empty by default, which leaves the news section empty (see RelatedRowsNeedTheirContent).
        q->newsid = newsid;
        q->newsTitle = "海贼王完结了";
        auto page = QuestionDetailViewController::create();
        page->setQuestion(q);
        page->setParam(QuestionDetailParam::paramWithUserId("", "q1", "路飞", "7"));
        nav->pushViewController(page, false);
        driver.settle();
        waitLoaded(page, 1);
        return page;
    }
    // Pumps events and virtual time until at least the given number of detail requests exists,
    // each has been answered and none is still in flight. It then runs idle timers and moves the
    // clock by 1 s, so delayed table work settles.
    void waitLoaded(const std::shared_ptr<QuestionDetailViewController>& /*page*/, qsizetype requests) {
        ASSERT_TRUE(waitUntil([&] {
            processPendingEvents();
            VirtualTime::runUntilIdle();
            return server.requests(kDetailPath).size() >= requests && server.allHandled() &&
                   SystemNetWorkTools::requestsInFlight() == 0;
        }));
        VirtualTime::runUntilIdle();
        // This extra second counts toward any timing that starts at a load, as the ban test's 9008
        // s step shows.
        driver.advance(1.0);
    }
    // Counts the detail requests before calling getQuestionDetail, so the wait covers exactly one
    // request beyond those already made.
    void reload(const std::shared_ptr<QuestionDetailViewController>& page,
                const LoopbackServer::Reply& reply) {
        server.setReply(kDetailPath, reply);
        const auto before = server.requests(kDetailPath).size();
        page->getQuestionDetail();
        waitLoaded(page, before + 1);
    }
    // Turns each shown answer's group marker into one digit, so the grouping can be compared as a
    // single string.
    static QStringList groupTypes(const QuestionDetailViewController& page) {
        QStringList out;
        for (const auto& a : page.showAnswerList()) out << QString::number(a->mainAnswerTopViewType);
        return out;
    }

    LoopbackServer server;
    std::shared_ptr<UINavigationController> nav;
};

}  // namespace

// With the shape {2,3,10}, the first answer of each group carries its marker 1, 2 or 3 and the
// rest carry 0, giving 102003000000000. Only ten answers are shown at first, and the table has
// those ten sections plus the news, related and advert sections: 13 in all.
TEST_F(QuestionDetailViewControllerTest, GroupsTheAnswersAndShowsTenAtFirst) {
    auto page = open({2, 3, 10, 0});
    EXPECT_EQ(page->currentStateType(), QuestionDetailViewController::StateType::loaded);
    ASSERT_EQ(page->showAnswerList().size(), 15);
    EXPECT_EQ(groupTypes(*page).join(""), "102003000000000");
    EXPECT_EQ(page->mainShowCount(), 10);
    EXPECT_EQ(page->tableView()->numberOfSections(), 13);
    EXPECT_EQ(page->tableView()->tableHeaderView(), page->headerView());
    // The header title is the question's title after a fixed prefix.
    EXPECT_EQ(page->headerView()->titleLabel()->text(), "Hi,路飞");
    auto title = std::dynamic_pointer_cast<UILabel>(page->navigationItem()->titleView());
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), "问题详情");
    // Every shown answer is measured.
    for (qint64 i = 0; i < 10; ++i) EXPECT_GT(page->showAnswerList().at(i)->viewHeight, 40) << i;
}

// For 25 hot answers the footer names 10 more, even though 15 are hidden; for 15 it names 5. In
// both cases one loadMore shows every answer.
TEST_F(QuestionDetailViewControllerTest, LoadMoreFooterCountsAndSteps) {
    struct Case {
        int answers;
        QString footer;
        qint64 afterTap;
    };
    // afterTap equals the answer count, so each case expects all answers after a single tap.
    for (const Case& c : {Case{25, "更多 10 条回复", 25}, Case{15, "更多 5 条回复", 15}}) {
        SCOPED_TRACE(c.answers);
        auto page = open({0, 0, c.answers, 0});
        auto footer = page->loadMoreView();
        auto& table = *page->tableView();
        // Section 9 is the last of the ten shown, so only it carries the 40-high load-more footer;
        // section 8 keeps a 1-point separator.
        EXPECT_EQ(page->viewForFooterInSection(table, 9).value(), footer);
        EXPECT_EQ(page->heightForFooterInSection(table, 9).value(), 40);
        EXPECT_EQ(page->heightForFooterInSection(table, 8).value(), 1);
        EXPECT_EQ(footer->tipLabel()->text(), c.footer);
        EXPECT_FALSE(footer->tipLabel()->isHidden());
        EXPECT_TRUE(footer->isUserInteractionEnabled());
        // Once every answer is shown, the footer under the new last section is 0.1 high, its label
        // is hidden and it no longer takes taps.
        page->loadMore();
        EXPECT_EQ(page->mainShowCount(), c.afterTap);
        // The view is requested before its height, in the order the table itself asks.
        page->viewForFooterInSection(table, c.afterTap - 1);
        EXPECT_EQ(page->heightForFooterInSection(table, c.afterTap - 1).value(), CGFloat(0.1));
        EXPECT_TRUE(footer->tipLabel()->isHidden());
        EXPECT_FALSE(footer->isUserInteractionEnabled());
        // A reload shows ten again.
        reload(page, LoopbackServer::Reply::json(detailReply({0, 0, c.answers, 0})));
        EXPECT_EQ(page->mainShowCount(), 10);
        // Pops the page, so the next case opens a fresh page with its own load.
        nav->popViewControllerAnimated(false);
        driver.settle();
    }
}

// With no answers, only the three fixed sections remain, and the table footer becomes the
// empty-state view: 375 wide in this window, with its single subview 10 points down.
TEST_F(QuestionDetailViewControllerTest, NoAnswersShowsTheEmptyState) {
    auto page = open({0, 0, 0, 0});
    EXPECT_EQ(page->mainShowCount(), 0);
    EXPECT_EQ(page->tableView()->numberOfSections(), 3);
    EXPECT_EQ(page->tableView()->tableFooterView(), page->noResultBackgroundView());
    const CGRect frame = page->noResultBackgroundView()->frame();
    EXPECT_EQ(frame.size.width, 375);
    ASSERT_EQ(page->noResultBackgroundView()->subviews().size(), 1u);
    EXPECT_EQ(page->noResultBackgroundView()->subviews()[0]->frame().minY(), 10);
    shoot("question/question_page_empty.png");
}

// Seven hot answers with four replies each. Only the last two of the seven are offered the pin
// action (0000011), and each answer shows three of its four replies.
TEST_F(QuestionDetailViewControllerTest, PinOptionsAndShownReplies) {
    auto none = open({0, 0, 7, 4});
    QString could;
    for (const auto& a : none->showAnswerList()) could += a->couldSettingTop ? "1" : "0";
    EXPECT_EQ(could, "0000011");
    for (const auto& a : none->showAnswerList()) EXPECT_EQ(a->showChildCount, 3);

    // The same seven answers with one already pinned (running id 6) and two replies each: no
    // answer shows the pin action, and each shows both replies.
    DetailShape pinned{0, 0, 7, 2};
    pinned.pinnedAt = 6;
    reload(none, LoopbackServer::Reply::json(detailReply(pinned)));
    for (const auto& a : none->showAnswerList()) {
        EXPECT_FALSE(a->showSettingTop);
        EXPECT_EQ(a->showChildCount, 2);
    }
}

// After a good load of five answers, a 500, a closed connection and a refused reply each leave the
// rows, the shown count and the footer as they were.
TEST_F(QuestionDetailViewControllerTest, FailedAndUnsuccessfulReloadsKeepTheRows) {
    auto page = open({1, 0, 4, 0});
    LoopbackServer::Reply error;
    error.status = 500;
    error.body = "oops";
    for (const auto& reply : {error, LoopbackServer::Reply::close(),
                              LoopbackServer::Reply::json(detailReply({0, 0, 0, 0}, false))}) {
        reload(page, reply);
        EXPECT_EQ(page->showAnswerList().size(), 5);
        EXPECT_EQ(page->mainShowCount(), 5);
        EXPECT_NE(page->tableView()->tableFooterView(), page->noResultBackgroundView());
    }
}

// Before any good load, each kind of failure puts the load-failed view in the footer instead of
// the empty-state picture. A later good reload replaces it, and a failure after that keeps the
// loaded page.
TEST_F(QuestionDetailViewControllerTest, AFirstLoadThatFailsSaysSoUntilAPullDownBringsThePage) {
    LoopbackServer::Reply error;
    error.status = 500;
    error.body = "oops";
    const struct {
        const char* what;
        LoopbackServer::Reply reply;
    } cases[] = {{"server error", error},
                 {"connection closed", LoopbackServer::Reply::close()},
                 {"refused", LoopbackServer::Reply::json(detailReply({0, 0, 0, 0}, false))}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        server.setReply(kDetailPath, c.reply);
        // Counted before the push, because the push itself sends the request this case waits for.
        const auto before = server.requests(kDetailPath).size();
        auto page = QuestionDetailViewController::create();
        auto q = std::make_shared<QuestionModel>();
        q->id = "q1";
        page->setQuestion(q);
        page->setParam(QuestionDetailParam::paramWithUserId("", "q1", "路飞", "7"));
        nav->pushViewController(page, false);
        driver.settle();
        waitLoaded(page, before + 1);
        // Not the "no answers yet" picture: nothing was learnt about the answers.
        EXPECT_EQ(page->tableView()->tableFooterView(), page->loadFailedView());
        EXPECT_NE(page->tableView()->tableFooterView(), page->noResultBackgroundView());
        EXPECT_TRUE(driver.visibleTexts().contains(QStringLiteral("加载失败，下拉刷新重试")));
        // Only the refused case is captured as a picture; the other two are checked by assertion
        // alone.
        if (QByteArray(c.what) == "refused") shoot("question/question_page_load_failed.png");

        // A good reload with two fresh answers must clear the failure notice.
        reload(page, LoopbackServer::Reply::json(detailReply({2, 0, 0, 0})));
        EXPECT_EQ(page->showAnswerList().size(), 2);
        EXPECT_NE(page->tableView()->tableFooterView(), page->loadFailedView());
        EXPECT_FALSE(driver.visibleTexts().contains(QStringLiteral("加载失败，下拉刷新重试")));
        // Once loaded, a failed reload keeps the page as it was.
        reload(page, error);
        EXPECT_EQ(page->showAnswerList().size(), 2);
        EXPECT_NE(page->tableView()->tableFooterView(), page->loadFailedView());
        nav->popViewControllerAnimated(false);
        driver.settle();
    }
}

// The icon is taken only when the status is the success code and the photo URL is not empty. A
// failure code with a picture, or success with an empty URL, both leave the icon empty. Each
// request names the role by the title given in the param.
TEST_F(QuestionDetailViewControllerTest, RoleIconOnlyFromASuccessfulReplyWithAPicture) {
    struct Case {
        const char* what;
        QByteArray body;
        QString icon;
    };
    const std::vector<Case> cases = {
        {"success", R"({"sysResp":{"code":"000000"},"data":{"photoUrl":"http://x.test/role.png"}})",
         "http://x.test/role.png"},
        {"failure", R"({"sysResp":{"code":"900000"},"data":{"photoUrl":"http://x.test/role.png"}})", ""},
        {"empty", R"({"sysResp":{"code":"000000"},"data":{"photoUrl":""}})", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        server.setReply(kRoleIconPath, LoopbackServer::Reply::json(c.body));
        auto page = open({0, 0, 1, 0});
        // Waits again because the icon request can still be out after the detail load has
        // finished.
        ASSERT_TRUE(waitUntil([&] {
            VirtualTime::runUntilIdle();
            return server.allHandled() && SystemNetWorkTools::requestsInFlight() == 0;
        }));
        VirtualTime::runUntilIdle();
        EXPECT_EQ(page->currentRoleIcon(), c.icon);
        EXPECT_EQ(server.requests(kRoleIconPath).last().form().value("virtualrole"), "路飞");
        nav->popViewControllerAnimated(false);
        driver.settle();
    }
}

// Registers the picker double under the essence picker's name, so the tap builds the double. The
// detail reply hangs, so the page stays unloaded while the bottom bar is checked.
TEST_F(QuestionDetailViewControllerTest, BottomBarTitleAndEssenceEntry) {
    registerType<EssencePickerDouble, UIViewController>("SelectAnswersToCreateEssencePictureViewController",
                                                        "UIViewController");
    server.setReply(kDetailPath, LoopbackServer::Reply::hang());
    auto page = QuestionDetailViewController::create();
    auto q = std::make_shared<QuestionModel>();
    q->id = "q1";
    q->title = "路飞";
    page->setQuestion(q);
    page->setParam(QuestionDetailParam::paramWithUserId("", "q1", "路飞", "7"));
    nav->pushViewController(page, false);
    driver.settle();
    // Before a cosplay name is set, the centre button's title ends with a prompt; after
    // setCosplayName it ends with that name.
    EXPECT_TRUE(page->centerButton()
                    ->attributedTitleForState(UIControlState::normal)
                    ->string()
                    .endsWith("想扮演谁?"));
    page->setCosplayName("娜美");
    EXPECT_TRUE(page->centerButton()
                    ->attributedTitleForState(UIControlState::normal)
                    ->string()
                    .endsWith("扮演 娜美 回复"));
    // The bar is 50 high and sits at the bottom of a 375 by 667 window: its origin is at y = 667 -
    // 50 = 617.
    EXPECT_EQ(inWindow(*page->bottomBar()), CGRect(0, 667 - 50, 375, 50));
    EXPECT_EQ(page->bottomBar()->backgroundColor(), palette::rowDivider());

    // Before the first load: nothing.
    driver.tapView(*page->essenceButton());
    // With nothing loaded, the tap leaves the page on top.
    EXPECT_EQ(nav->topViewController(), page);

    // Shape {1,0,2} gives three answers. All three are handed to the picker, along with the page
    // as its source and a param carrying the question id and title.
    reload(page, LoopbackServer::Reply::json(detailReply({1, 0, 2, 0})));
    driver.tapView(*page->essenceButton());
    driver.settle();
    auto picker = EssencePickerDouble::last.lock();
    ASSERT_TRUE(picker);
    EXPECT_EQ(nav->topViewController(), picker);
    EXPECT_EQ(picker->answers.size(), 3);
    EXPECT_EQ(picker->source.lock(), page);
    ASSERT_TRUE(picker->param);
    EXPECT_EQ(picker->param->qid, "q1");
    EXPECT_EQ(picker->param->title, "路飞");
}

// SetUp stored the hint's seen mark; clearing it here lets the first open show the hint once and
// store the mark again. One hour later the mark still holds it back, and after a further day the
// mark is gone.
TEST_F(QuestionDetailViewControllerTest, EssenceHintOncePerDay) {
    int hints = 0;
    // Counts each build of the hint view and tags it 4242, so the test can find it in the window.
    UINib::registerNib("CreateEssenceAlertView", [&] {
        ++hints;
        auto hint = UIView::create();
        hint->setTag(4242);
        return std::vector<std::shared_ptr<UIView>>{hint};
    });
    KeyValueCache::shared()->set("QuestionDetailViewController", ArchiveValue());
    auto first = open({0, 0, 1, 0});
    EXPECT_EQ(KeyValueCache::shared()->get("QuestionDetailViewController").toString(), "firstopen");
    EXPECT_EQ(hints, 1);
    auto* hint = window->viewWithTag(4242);
    ASSERT_TRUE(hint);
    // The hint covers the whole 375 by 667 window.
    EXPECT_EQ(hint->frame(), CGRect(0, 0, 375, 667));
    hint->removeFromSuperview();
    nav->popViewControllerAnimated(false);
    driver.advance(3600);
    auto second = open({0, 0, 1, 0});
    EXPECT_EQ(hints, 1);
    EXPECT_EQ(KeyValueCache::shared()->get("QuestionDetailViewController").toString(), "firstopen");
    nav->popViewControllerAnimated(false);
    driver.advance(86400);
    EXPECT_TRUE(KeyValueCache::shared()->get("QuestionDetailViewController").isNull());
}

// Two answers and three related questions. With no news id, the news section at index m (right
// after the shown answers) is 0.2 high, while the related section below it is over 100.
TEST_F(QuestionDetailViewControllerTest, RelatedRowsNeedTheirContent) {
    DetailShape shape{0, 0, 2, 0};
    shape.related = 3;
    auto plain = open(shape);
    const qint64 m = plain->mainShowCount();
    // No news id from the opener: the news row is empty.
    EXPECT_EQ(plain->tableView()->rectForSection(m).size.height, 0.2);
    EXPECT_GT(plain->tableView()->rectForSection(m + 1).size.height, 100);
    nav->popViewControllerAnimated(false);
    driver.settle();

    // With news id n-9, scrolls to the related row so its cell is built, then checks its title and
    // its three items.
    auto page = open(shape, "n-9");
    page->tableView()->scrollToRowAtIndexPath(IndexPath(m + 1, 0), UITableViewScrollPosition::top, false);
    driver.settle();
    auto questions = std::dynamic_pointer_cast<RecommondViewCell>(
        page->tableView()->cellForRowAtIndexPath(IndexPath(m + 1, 0)));
    ASSERT_TRUE(questions);
    EXPECT_EQ(questions->tipLabel()->text(), "相关话题");
    ASSERT_EQ(questions->itemViews().size(), 3u);
    const QImage image = shoot("question/question_page_related.png");
    // Requires more than 100 accent-coloured pixels along the cell's top line in the captured
    // picture.
    EXPECT_GT(widget_pixels::count(image, inWindow(*questions->topLineView()), palette::accent(), 0), 100);

    // Tapping the second item pushes a new detail page for q-rel-1 and marks that id read. The two
    // earlier opens sent two detail requests, so this page's load is the third.
    driver.tapView(*questions->itemViews()[1]);
    driver.settle();
    auto opened = std::dynamic_pointer_cast<QuestionDetailViewController>(nav->topViewController());
    ASSERT_TRUE(opened);
    EXPECT_NE(opened, page);
    EXPECT_EQ(opened->param()->qid, "q-rel-1");
    EXPECT_TRUE(HomeCacheTool::isReadWithId("q-rel-1"));
    waitLoaded(opened, 3);
    nav->popViewControllerAnimated(false);
    driver.settle();
    auto again = std::dynamic_pointer_cast<RecommondViewCell>(
        page->tableView()->cellForRowAtIndexPath(IndexPath(m + 1, 0)));
    ASSERT_TRUE(again);
    // Back on the first page, the read item's title is drawn in the pale colour.
    EXPECT_EQ(again->itemViews()[1]->tilteLabel()->textColor(), palette::paleText());
}

// Tapping a header opens that answer's tool bar and records its index path. Tapping another header
// closes the first bar. Tapping the open header again closes its bar and clears the path. An open
// header is 50 points taller.
TEST_F(QuestionDetailViewControllerTest, HeaderTapsKeepOneToolBarOpen) {
    auto page = open({0, 0, 3, 0});
    auto header = [&](qint64 s) {
        return std::dynamic_pointer_cast<MainAnswerHeaderView>(page->tableView()->headerViewForSection(s));
    };
    ASSERT_TRUE(header(0));
    // The closed height is read from header 1 before any tap.
    const CGFloat closed = header(1)->frame().size.height;
    header(0)->viewTap();
    driver.settle();
    EXPECT_TRUE(page->showAnswerList().at(0)->showToolView);
    EXPECT_EQ(page->mainAnswerExpandIndexPath(), IndexPath(0, 0));
    header(1)->viewTap();
    driver.settle();
    EXPECT_FALSE(page->showAnswerList().at(0)->showToolView);
    EXPECT_TRUE(page->showAnswerList().at(1)->showToolView);
    EXPECT_EQ(page->mainAnswerExpandIndexPath(), IndexPath(1, 0));
    const QImage image = shoot("question/question_page_loaded.png");
    EXPECT_EQ(header(1)->frame().size.height, closed + 50);
    header(1)->viewTap();
    driver.settle();
    EXPECT_FALSE(page->showAnswerList().at(1)->showToolView);
    EXPECT_FALSE(page->mainAnswerExpandIndexPath());
}

// answerWith builds a pinned answer with an essence count and group marker 3. It shows every reply
// when there are fewer than four, otherwise three; the copy checks below expect the markers to be
// cleared.
TEST_F(QuestionDetailViewControllerTest, RepliesStripAndMoreReplies) {
    auto page = open({0, 0, 1, 0});
    auto answerWith = [](int replies) {
        auto a = std::make_shared<MainAnswerModel>();
        a->mainId = QString("m%1").arg(replies);
        a->jingCount = 2;
        a->isTop = true;
        a->mainAnswerTopViewType = 3;
        for (int i = 0; i < replies; ++i) {
            auto r = std::make_shared<SecondaryAnswerModel>();
            r->secondaryId = QString("r%1").arg(i);
            a->answerSecondaryVos.append(r);
        }
        a->showChildCount = replies < 4 ? replies : 3;
        return a;
    };
    struct Case {
        int replies;
        QString strips;  // per shown row: "-" none, else the count shown
    };
    // Only row 1 ever gets a strip. Four replies leave 1 hidden (4 - 3), while 13, 20 and 21
    // replies all name 10, the cap.
    for (const Case& c :
         {Case{3, "---"}, Case{4, "-1-"}, Case{20, "-10-"}, Case{21, "-10-"}, Case{13, "-10-"}}) {
        SCOPED_TRACE(c.replies);
        auto a = answerWith(c.replies);
        QString strips;
        for (qint64 row = 0; row < a->showChildCount; ++row) {
            page->applyLoadMoreStrip(*a, row);
            const auto& r = a->answerSecondaryVos.at(row);
            // mid(3) drops the strip text's three-character prefix, and section takes the word
            // before the next space, which is the hidden count. A row without a strip adds "-".
            strips += r->showLoadMore ? r->showLoadMoreText.mid(3).section(' ', 0, 0) : "-";
        }
        EXPECT_EQ(strips, c.strips);
    }

    // 20 replies open in place.
    auto twenty = answerWith(20);
    // Twenty replies open in place: all twenty are shown, the strip is cleared, its row height is
    // reset to 0, and nothing is pushed.
    page->applyLoadMoreStrip(*twenty, 1);
    page->showMoreReplies(twenty);
    EXPECT_EQ(twenty->showChildCount, 20);
    EXPECT_FALSE(twenty->answerSecondaryVos.at(1)->showLoadMore);
    EXPECT_EQ(twenty->answerSecondaryVos.at(1)->viewHeight, 0);
    EXPECT_EQ(nav->topViewController(), page);

    // 21 open the page of all replies with copies.
    auto many = answerWith(21);
    // Set before the push, so the pushed page receives the name.
    page->setCosplayName("娜美");
    page->applyLoadMoreStrip(*many, 1);
    page->showMoreReplies(many);
    driver.settle();
    auto more = std::dynamic_pointer_cast<MoreQuestionDetailViewController>(nav->topViewController());
    ASSERT_TRUE(more);
    ASSERT_TRUE(more->mainAnswer);
    // The pushed page gets a copy: a different record and different reply objects. The essence
    // count, pin flag and group marker are cleared, and the strip is off on the copy while the
    // page's own reply keeps it.
    EXPECT_NE(more->mainAnswer, many);
    EXPECT_EQ(more->mainAnswer->mainId, "m21");
    EXPECT_EQ(more->mainAnswer->showChildCount, 21);
    EXPECT_EQ(more->mainAnswer->jingCount, 0);
    EXPECT_FALSE(more->mainAnswer->isTop);
    EXPECT_EQ(more->mainAnswer->mainAnswerTopViewType, 0u);
    ASSERT_EQ(more->mainAnswer->answerSecondaryVos.size(), 21);
    EXPECT_NE(more->mainAnswer->answerSecondaryVos.at(1), many->answerSecondaryVos.at(1));
    EXPECT_FALSE(more->mainAnswer->answerSecondaryVos.at(1)->showLoadMore);
    EXPECT_TRUE(many->answerSecondaryVos.at(1)->showLoadMore);  // the page's own record is untouched
    // The pushed page shares the detail result and gets the cosplay name, the page as source, the
    // gag flag off and a success block.
    EXPECT_EQ(more->questionDetailResult, page->questionDetailResult());
    EXPECT_EQ(more->cosplayName, "娜美");
    EXPECT_EQ(more->sourceVC, page);
    EXPECT_FALSE(more->isGag);
    EXPECT_TRUE(more->coplaySuccessBlock);
}

// Two answers with three replies each. Toggling a reply opens only its bar, and the same path
// again closes it.
TEST_F(QuestionDetailViewControllerTest, ReplyAndHeaderTapsKeepOneToolBarOpen) {
    DetailShape shape{0, 0, 2, 3};
    auto page = open(shape);
    const auto& a0 = page->showAnswerList().at(0);
    const auto& a1 = page->showAnswerList().at(1);
    auto openBars = [&]() {
        QStringList out;
        for (const auto& a : page->showAnswerList()) {
            if (a->showToolView) out << a->mainId;
            for (const auto& r : a->answerSecondaryVos)
                if (r->showToolView) out << r->secondaryId;
        }
        return out.join(",");
    };
    page->toggleSecondaryAnswerToolBar(IndexPath(0, 1));
    EXPECT_EQ(openBars(), "r0-1");
    page->toggleSecondaryAnswerToolBar(IndexPath(0, 1));  // the open reply again closes it
    EXPECT_EQ(openBars(), "");
    // Opening r0-0 and then r1-2 leaves only r1-2 open, though the two lie in different sections.
    page->toggleSecondaryAnswerToolBar(IndexPath(0, 0));
    page->toggleSecondaryAnswerToolBar(IndexPath(1, 2));  // another reply, another section
    EXPECT_EQ(openBars(), "r1-2");
    EXPECT_EQ(page->secondaryAnswerExpandIndexPath(), IndexPath(1, 2));
    auto header = std::dynamic_pointer_cast<MainAnswerHeaderView>(page->tableView()->headerViewForSection(0));
    ASSERT_TRUE(header);
    header->viewTap();  // a header while a reply is open
    // Opening a header closes the open reply bar and clears its path, so a single bar is open
    // across headers and replies.
    EXPECT_EQ(openBars(), "a0");
    EXPECT_FALSE(page->secondaryAnswerExpandIndexPath());
    EXPECT_EQ(page->mainAnswerExpandIndexPath(), IndexPath(0, 0));
    // Checked without waiting: the bar and its path are cleared as soon as the load starts.
    page->getQuestionDetail();  // a load closes the open bar first
    EXPECT_FALSE(a0->showToolView);
    EXPECT_FALSE(page->mainAnswerExpandIndexPath());
    (void)a1;
}

// isWebLink accepts http and https whatever their case and rejects every other scheme in the list.
TEST_F(QuestionDetailViewControllerTest, AdvertRowAndItsLinks) {
    struct Case {
        QString link;
        bool opens;
    };
    for (const Case& c : {Case{"http://example.org/a", true}, Case{"HTTPS://example.org/b", true},
                          Case{"ftp://example.org/c", false}, Case{"zephyrine://question/1", false}}) {
        SCOPED_TRACE(c.link.toStdString());
        EXPECT_EQ(QuestionDetailViewController::isWebLink(c.link), c.opens);
    }
    // Builds a reply with an advert injected into info by parsing a normal reply and editing the
    // nested objects.
    QJsonObject base = QJsonDocument::fromJson(detailReply({0, 0, 2, 0})).object();
    QJsonObject obj = base.value("baseObj").toObject();
    QJsonObject info = obj.value("info").toObject();
    info.insert("advertise", QJsonObject{{"id", "ad1"},
                                         {"title", "周末脑洞大赛"},
                                         {"description", "来参加吧"},
                                         {"web_link", "HTTPS://example.org/event"}});
    // QJsonObject::value returns a copy, so each edited level must be written back into its
    // parent.
    obj.insert("info", info);
    base.insert("baseObj", obj);
    // Opens with the plain reply, then reloads with the advert reply.
    auto page = open({0, 0, 2, 0});
    reload(page, LoopbackServer::Reply::json(QJsonDocument(base).toJson(QJsonDocument::Compact)));
    // The advert section follows the news and related sections, at mainShowCount + 2.
    const qint64 advert = page->mainShowCount() + 2;
    EXPECT_GT(page->tableView()->rectForSection(advert).size.height, 20);
    page->tableView()->scrollToRowAtIndexPath(IndexPath(advert, 0), UITableViewScrollPosition::bottom, false);
    driver.settle();
    auto cell = std::dynamic_pointer_cast<AdvertiseCell>(
        page->tableView()->cellForRowAtIndexPath(IndexPath(advert, 0)));
    ASSERT_TRUE(cell);
    shoot("question/question_page_advert.png");
    // The advert's link opens in the web screen exactly as given, with its upper-case scheme kept.
    cell->advertiseTap();
    driver.settle();
    auto web = std::dynamic_pointer_cast<WebViewController>(nav->topViewController());
    ASSERT_TRUE(web);
    EXPECT_EQ(web->url(), "HTTPS://example.org/event");
}

// Opens through QuestionDetailOpener, which returns true and pushes a page holding the same
// question object. One fresh and three hot answers with four replies each give four sections of
// three rows.
TEST_F(QuestionDetailViewControllerTest, ReplyRowsWithTheStripAndTheOpener) {
    // Opened by name, as every list opens it.
    server.setReply(kDetailPath, LoopbackServer::Reply::json(detailReply({1, 0, 3, 4})));
    auto q = std::make_shared<QuestionModel>();
    q->id = "q1";
    q->title = "路飞";
    ASSERT_TRUE(QuestionDetailOpener::openQuestion(
        nav.get(), q, QuestionDetailParam::paramWithUserId("", "q1", "路飞", "7"), false));
    auto page = std::dynamic_pointer_cast<QuestionDetailViewController>(nav->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->question(), q);
    driver.settle();
    waitLoaded(page, 1);
    ASSERT_EQ(page->mainShowCount(), 4);
    auto& table = *page->tableView();
    for (qint64 s = 0; s < 4; ++s) EXPECT_EQ(table.numberOfRowsInSection(s), 3) << s;
    // Four replies: three shown, the strip under the second.
    auto strip = std::dynamic_pointer_cast<SecondaryAnswerCell>(table.cellForRowAtIndexPath(IndexPath(0, 1)));
    ASSERT_TRUE(strip);
    EXPECT_TRUE(strip->secondaryAnswer()->showLoadMore);
    EXPECT_EQ(strip->secondaryAnswer()->showLoadMoreText, "更多 1 条回复");
    EXPECT_FALSE(page->showAnswerList().at(0)->answerSecondaryVos.at(2)->showLoadMore);
    const CGFloat plain = page->heightForRowAtIndexPath(table, IndexPath(0, 0)).value();
    EXPECT_GE(page->heightForRowAtIndexPath(table, IndexPath(0, 1)).value(), plain + 20);
    EXPECT_EQ(page->showAnswerList().at(0)->answerSecondaryVos.at(0)->viewHeight, plain);
    const QImage image = shoot("question/question_page_replies.png");
    // More than 100 dark pixels (threshold 200) inside the strip cell show that its text is drawn.
    EXPECT_GT(widget_pixels::ink(image, inWindow(*strip), 200), 100);

    // A tap on a reply row opens its tool bar.
    page->didSelectRowAtIndexPath(table, IndexPath(1, 2));
    EXPECT_EQ(page->secondaryAnswerExpandIndexPath(), IndexPath(1, 2));
    EXPECT_TRUE(page->showAnswerList().at(1)->answerSecondaryVos.at(2)->showToolView);

    // The strip's tap shows all four in place.
    ASSERT_TRUE(strip->loadMoreBlock);
    // Running the strip's block shows the fourth reply, so section 0 grows to 4 rows.
    strip->loadMoreBlock(*strip);
    EXPECT_EQ(table.numberOfRowsInSection(0), 4);
}

TEST_F(QuestionDetailViewControllerTest, TheReplyButtonOpensTheComposerAfterTheFirstLoad) {
    // Not loaded yet: the gate stays shut.
    auto unloaded = QuestionDetailViewController::create();
    // An unloaded page ignores the reply button, and the stack keeps only the root.
    unloaded->centerButtonClick();
    EXPECT_EQ(nav->viewControllers().size(), 1u);

    auto page = open({2, 0, 0, 0});
    // After a load, the button pushes the composer with the loaded question, no answer, the page
    // as source and a success block.
    driver.tapView(*page->centerButton());
    driver.advance(1);
    auto composer = std::dynamic_pointer_cast<AnwserViewController>(nav->topViewController());
    ASSERT_TRUE(composer);
    EXPECT_EQ(composer->question, page->questionDetailResult()->question);
    EXPECT_FALSE(composer->answer);
    EXPECT_EQ(composer->sourceVC.lock(), page);
    ASSERT_TRUE(composer->coplaySuccessBlock);

    // A saved answer returns to the page, which loads again; also when the
    // composer has a screen of its own over it (its honours picker): the
    // page, not the composer a single step back, nor the root.
    nav->pushViewController(UIViewController::create(), false);
    driver.settle();
    const auto root = nav->viewControllers().front();
    ASSERT_NE(root, page);
    const auto before = server.requests(kDetailPath).size();
    composer->coplaySuccessBlock(composer, std::make_shared<SaveAnswerResult>());
    waitLoaded(page, before + 1);
    EXPECT_EQ(nav->topViewController(), page);
    EXPECT_EQ(nav->viewControllers(), (std::vector<std::shared_ptr<UIViewController>>{root, page}));
}

// ---- Replying, the ban and the counted answers

namespace {

// A page that counts the rows it was asked for.
class RowCountingQuestionPage : public QuestionDetailViewController {
public:
    static std::shared_ptr<RowCountingQuestionPage> create() {
        return std::shared_ptr<RowCountingQuestionPage>(new RowCountingQuestionPage());
    }
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table,
                                                           const IndexPath& path) override {
        asked << path;
        return QuestionDetailViewController::cellForRowAtIndexPath(table, path);
    }
    QList<IndexPath> asked;
};

// A card that logs what the page asks of it.
class AnswerStepHonorCard : public HonorCard {
public:
    static std::shared_ptr<AnswerStepHonorCard> create() {
        return std::shared_ptr<AnswerStepHonorCard>(new AnswerStepHonorCard());
    }
    // One static log shared by every instance, so each case clears it before acting.
    static QStringList& log() {
        static QStringList entries;
        return entries;
    }
    void setHonorModel(const std::shared_ptr<HonorModel>& model) override {
        model_ = model;
        log() << QStringLiteral("model %1").arg(model ? model->role_id : QString());
    }
    std::shared_ptr<HonorModel> honorModel() const override { return model_; }
    void showInview(const std::shared_ptr<UIView>&, Block completion) override {
        log() << QStringLiteral("shown");
        if (completion) completion();
    }
    void selectStartType(quint64 type) override { log() << QStringLiteral("star %1").arg(type); }

private:
    AnswerStepHonorCard() : HonorCard(CGRect(0, 0, 200, 200)) {}
    std::shared_ptr<HonorModel> model_;
};

// The server's present time in every ban reply; the ban end times in the cases are offsets from
// it.
const QString kBanPresent = QStringLiteral("2026-05-01 10:00:00");

// A detail reply that carries the server's time and the ban's end.
QByteArray bannedDetailReply(const DetailShape& shape, const QString& failureTime) {
    QJsonObject reply = QJsonDocument::fromJson(detailReply(shape)).object();
    QJsonObject base = reply.value("baseObj").toObject();
    base.insert("presentTime", kBanPresent);
    base.insert("failureTime", failureTime);
    reply.insert("baseObj", base);
    return QJsonDocument(reply).toJson(QJsonDocument::Compact);
}

}  // namespace

// banWindow gives the seconds from present to end and a text in hours and minutes; seconds are
// left out. 9010 s is 2 h 30 min 10 s, so the text shows hours 2 and minutes 30. Under a minute
// neither part appears, and 25 h 5 min stays in hours rather than days. There is no window when
// the end is not after the present, or when either time is missing or not in the space-separated
// form.
TEST(QuestionDetailBanWindow, TextsAndSecondsFromTheServerTimes) {
    struct Case {
        const char* what;
        QString present, failure;
        std::optional<qint64> seconds;
        QString text;
    };
    const Case cases[] = {
        {"2 h 30 min 10 s", kBanPresent, "2026-05-01 12:30:10", 9010,
         "您在该类别禁言中 [ 2小时30分后 解禁 ]"},
        {"45 s", kBanPresent, "2026-05-01 10:00:45", 45, "您在该类别禁言中 [ 后 解禁 ]"},
        {"exactly 1 h", kBanPresent, "2026-05-01 11:00:00", 3600, "您在该类别禁言中 [ 1小时后 解禁 ]"},
        {"over a day", kBanPresent, "2026-05-02 11:05:00", 90300, "您在该类别禁言中 [ 25小时5分后 解禁 ]"},
        {"equal times", kBanPresent, kBanPresent, std::nullopt, {}},
        {"ended", kBanPresent, "2026-05-01 09:00:00", std::nullopt, {}},
        {"end does not parse", kBanPresent, "2026-05-01T12:30:10", std::nullopt, {}},
        {"present does not parse", "now", "2026-05-01 12:30:10", std::nullopt, {}},
        {"end missing", kBanPresent, {}, std::nullopt, {}},
        {"present missing", {}, "2026-05-01 12:30:10", std::nullopt, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto ban = QuestionDetailViewController::banWindow(c.present, c.failure);
        // has_value is compared first, so the cases that expect no window stop before the fields
        // are read.
        ASSERT_EQ(ban.has_value(), c.seconds.has_value());
        if (!ban) continue;
        EXPECT_EQ(ban->seconds, *c.seconds);
        EXPECT_EQ(ban->text, c.text);
    }
}

// A ban reply sets the state to banned and stores the text. The button's attributed title is
// removed and the plain text becomes its title.
TEST_F(QuestionDetailViewControllerTest, BanShutsTheGateAndOneReloadEndsIt) {
    const DetailShape shape{2, 0, 0, 1};
    const QByteArray banned = bannedDetailReply(shape, QStringLiteral("2026-05-01 12:30:10"));
    server.setReply(kDetailPath, LoopbackServer::Reply::json(banned));
    auto page = QuestionDetailViewController::create();
    page->setParam(QuestionDetailParam::paramWithUserId("", "q1", "路飞", "7"));
    nav->pushViewController(page, false);
    driver.settle();
    waitLoaded(page, 1);
    const QString text = QStringLiteral("您在该类别禁言中 [ 2小时30分后 解禁 ]");
    EXPECT_EQ(page->currentStateType(), QuestionDetailViewController::StateType::banned);
    EXPECT_EQ(page->banTimeStr(), text);
    EXPECT_FALSE(page->centerButton()->attributedTitleForState(UIControlState::normal));
    EXPECT_EQ(page->centerButton()->titleForState(UIControlState::normal), text);
    shoot("question_ban_button.png");

    // The reply button and a reply option only show the ban for 2 s at the bottom.
    driver.tapView(*page->centerButton());
    driver.advance(0.5);
    EXPECT_EQ(nav->topViewController(), page);
    EXPECT_TRUE(toastsUnder(*window).contains(text));
    driver.advance(3);
    EXPECT_FALSE(toastsUnder(*window).contains(text));

    // Three pull-downs while banned leave one pending reload, due 9010 s
    // after the last of them.
    for (int i = 0; i < 3; ++i) reload(page, LoopbackServer::Reply::json(banned));
    ASSERT_TRUE(page->banReloadPending());
    const auto before = server.requests(kDetailPath).size();
    // The due reload receives an unbanned reply, which ends the ban.
    server.setReply(kDetailPath, LoopbackServer::Reply::json(detailReply(shape)));
    driver.advance(9008);  // the last reload already moved the clock 1 s
    EXPECT_EQ(server.requests(kDetailPath).size(), before);
    driver.advance(2);
    waitLoaded(page, before + 1);
    driver.advance(20000);
    EXPECT_EQ(server.requests(kDetailPath).size(), before + 1);

    // The ban is over: state, gate and the button's own title are back.
    EXPECT_EQ(page->currentStateType(), QuestionDetailViewController::StateType::loaded);
    EXPECT_FALSE(page->banReloadPending());
    EXPECT_TRUE(page->banTimeStr().isEmpty());
    const auto title = page->centerButton()->attributedTitleForState(UIControlState::normal);
    ASSERT_TRUE(title);
    EXPECT_TRUE(title->string().contains(QStringLiteral("想扮演谁?")));
    driver.tapView(*page->centerButton());
    driver.advance(1);
    EXPECT_TRUE(std::dynamic_pointer_cast<AnwserViewController>(nav->topViewController()));
}

// The ban ends 10 minutes after the present. Even while banned, replying to a reply marks it read
// and toasts the ban text.
TEST_F(QuestionDetailViewControllerTest, ReplyingToARecordMarksItReadAndReloadsItsRowsEvenWhileBanned) {
    server.setReply(kDetailPath, LoopbackServer::Reply::json(
                                     bannedDetailReply({2, 0, 0, 2}, QStringLiteral("2026-05-01 10:10:00"))));
    auto q = std::make_shared<QuestionModel>();
    q->id = "q1";
    auto page = RowCountingQuestionPage::create();
    page->setQuestion(q);
    page->setParam(QuestionDetailParam::paramWithUserId("", "q1", "路飞", "7"));
    nav->pushViewController(page, false);
    driver.settle();
    waitLoaded(page, 1);
    ASSERT_EQ(page->currentStateType(), QuestionDetailViewController::StateType::banned);

    // A reply: marked read at once, its row alone asked for again 0.1 s later.
    auto cell = std::dynamic_pointer_cast<SecondaryAnswerCell>(
        page->tableView()->cellForRowAtIndexPath(IndexPath(0, 1)));
    ASSERT_TRUE(cell && cell->toAnswerBlock);
    page->asked.clear();
    cell->toAnswerBlock(*cell);
    EXPECT_TRUE(HomeCacheTool::isReadWithId(QStringLiteral("r0-1")));
    EXPECT_TRUE(toastsUnder(*window).contains(page->banTimeStr()));
    driver.advance(0.05);
    // At 0.05 s no row has been asked for yet; by 0.15 s only row (0,1) has been.
    EXPECT_TRUE(page->asked.isEmpty());
    driver.advance(0.1);
    EXPECT_EQ(page->asked, QList<IndexPath>{IndexPath(0, 1)});
    EXPECT_EQ(nav->topViewController(), page);

    // The same for a main answer, whose whole table reloads.
    page->replyToMainAnswer(page->showAnswerList().at(1));
    EXPECT_TRUE(HomeCacheTool::isReadWithId(QStringLiteral("a1")));
    page->asked.clear();
    driver.advance(0.2);
    EXPECT_GT(page->asked.size(), 1) << "the whole table, not one row";
}

// replyToMainAnswer hands the composer an answer record built from the main answer's fields, with
// no question. answerModelFromReply maps a reply's fields onto the same eight fields.
TEST_F(QuestionDetailViewControllerTest, ReplyOptionsHandTheRecordToTheComposer) {
    auto page = open({1, 0, 0, 1});
    const auto& answer = page->showAnswerList().at(0);
    // The role, question id, picture and flag are not in the canned reply, so they are set by hand
    // to show that each one is carried over.
    answer->mainRoleId = "role-7";
    answer->mainFkQuestionId = "q1";
    answer->mainPhotoUrl = "http://x.test/p.png";
    answer->mainFlag = "2";
    page->replyToMainAnswer(answer);
    driver.advance(1);
    auto composer = std::dynamic_pointer_cast<AnwserViewController>(nav->topViewController());
    ASSERT_TRUE(composer && composer->answer);
    EXPECT_FALSE(composer->question);
    const auto& m = *composer->answer;
    EXPECT_EQ(
        QStringList({m.id, m.roleId, m.fk_question_id, m.userid, m.name, m.photourl, m.flag, m.answer}),
        QStringList({"a0", "role-7", "q1", "u-other", "答主0", "http://x.test/p.png", "2", "第 0 条主回复"}));
    EXPECT_EQ(composer->sourceVC.lock(), page);

    SecondaryAnswerModel reply;
    reply.secondaryId = "r9";
    reply.secondaryRoleId = "role-9";
    reply.secondaryFkQuestionId = "q1";
    reply.secondaryFkUnitUserId = "u9";
    reply.secondaryUserName = "乔巴";
    reply.secondaryPhotoUrl = "http://x.test/c.png";
    reply.secondaryFlag = "1";
    reply.secondaryAnswer = "好呀";
    const auto r = QuestionDetailViewController::answerModelFromReply(reply);
    EXPECT_EQ(QStringList(
                  {r->id, r->roleId, r->fk_question_id, r->userid, r->name, r->photourl, r->flag, r->answer}),
              QStringList({"r9", "role-9", "q1", "u9", "乔巴", "http://x.test/c.png", "1", "好呀"}));
}

// The stored answer count decides. A save without a popup takes 3 to 4 and shows nothing, and
// takes 4 to 0 with the success screen. A popup shows the honour card instead of the success
// screen while still counting (4 to 0, 1 to 2).
TEST_F(QuestionDetailViewControllerTest, CountedAnswersGiveTheHonourOrTheSuccessScreen) {
    // Replaces the honour card's nib with the logging card.
    UINib::registerNib(HonorCard::nibName(),
                       [] { return std::vector<std::shared_ptr<UIView>>{AnswerStepHonorCard::create()}; });
    struct Case {
        const char* what;
        qint64 storedCount;
        bool popup;
        bool successScreen;
        qint64 countAfter;
        QStringList cardLog;
    };
    const Case cases[] = {
        {"fourth answer", 3, false, false, 4, {}},
        {"fifth answer", 4, false, true, 0, {}},
        {"fifth answer with an honour", 4, true, false, 0, {"model role-3"}},
        {"an honour before the fifth", 1, true, false, 2, {"model role-3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AnswerStepHonorCard::log().clear();
        HomeCacheTool::saveAnswerCount(c.storedCount);
        auto page = open({1, 0, 0, 0});
        // The screen the answer was written on lies over the page and goes.
        nav->pushViewController(UIViewController::create(), false);
        driver.settle();
        auto result = std::make_shared<SaveAnswerResult>();
        result->popup = c.popup;
        result->data = std::make_shared<HonorModel>();
        result->data->role_id = "role-3";
        const auto before = server.requests(kDetailPath).size();
        // No composer is passed; the page still pops back to itself and reloads once.
        page->coplaySuccessWithAnwserVC(nullptr, result);
        waitLoaded(page, before + 1);
        EXPECT_EQ(HomeCacheTool::answerCount(), c.countAfter);
        EXPECT_EQ(bool(page->presentedViewController()), c.successScreen);
        EXPECT_EQ(bool(page->successVC()), c.successScreen);
        // Off the honours screen the first popup only builds the card.
        EXPECT_EQ(AnswerStepHonorCard::log(), c.cardLog);
        // Dismisses a presented success screen before the pop, so the next case starts with
        // nothing presented.
        if (page->presentedViewController()) {
            page->dismiss(false);
            driver.advance(1);
        }
        nav->popToRootViewControllerAnimated(false);
        driver.settle();
    }

    // A second honour on the same page lights the answer star; the card's
    // follow button then follows the honour's role.
    AnswerStepHonorCard::log().clear();
    HomeCacheTool::saveAnswerCount(0);
    auto page = open({1, 0, 0, 0});
    auto result = std::make_shared<SaveAnswerResult>();
    result->popup = true;
    result->data = std::make_shared<HonorModel>();
    result->data->role_id = "role-3";
    // Two popups on one page: the first builds the card with its model, and the second selects
    // star 0 on that same card.
    for (int i = 0; i < 2; ++i) {
        const auto before = server.requests(kDetailPath).size();
        page->coplaySuccessWithAnwserVC(nullptr, result);
        waitLoaded(page, before + 1);
    }
    EXPECT_EQ(AnswerStepHonorCard::log(), QStringList({"model role-3", "star 0"}));
    ASSERT_TRUE(page->honorView() && page->honorView()->attentionBlock());
}

// ---- Actions on the question, its answers and replies

namespace {

// Body of an accepted action; the refused one below carries a failure code and a message.
const QByteArray kActionOk = R"({"sysResp":{"code":"000000"}})";
const QByteArray kActionRefused = R"({"sysResp":{"code":"100001","msg":"不行"}})";
const QString kXiliPath = QStringLiteral("v163/answer/saveXiLi.htm");
const QString kErrorPhotoPath = QStringLiteral("errorphoto/addErrorPhoto.htm");
const QString kStickPath = QStringLiteral("answer/stick.htm");
const QString kReportPath = QStringLiteral("feedback/feedbackAdd.htm");
const QString kAnswerDeletePath = QStringLiteral("answer/answerDelete.htm");
const QString kQuestionDeletePath = QStringLiteral("v144/question/delQuestion.htm");
const QString kAnswerBadPath = QStringLiteral("v155/answerBad/addAnswerBad.htm");
const QString kQuestionBadPath = QStringLiteral("v155/questionBad/addQuestionBad.htm");
const QString kGetAttentionPath = QStringLiteral("v145/unituser/getAttention.htm");

// A guide registered under the guide's name that logs what it is asked.
class LoggingHonourGuide : public UIView, public HonourGuideScreen {
public:
    LoggingHonourGuide() : UIView(CGRect()) {}
    static QStringList& log() {
        static QStringList entries;
        return entries;
    }
    void alertGuideViewWithImageName(const QString& image, const QString& text, const UIColor& textColour,
                                     const UIColor& background) override {
        log() << QStringLiteral("%1|%2|%3|%4")
                     .arg(image, text, textColour.toQColor().name(), background.toQColor().name());
    }
};

// A role page registered under its name.
class RolePageDouble : public UIViewController, public VirtualRoleInfoScreen {
public:
    static std::shared_ptr<RolePageDouble> create() {
        return std::shared_ptr<RolePageDouble>(new RolePageDouble());
    }
    void setVirtualRoleId(const QString& id) override { roleId = id; }
    void setVirtualRoleName(const QString& name) override { roleName = name; }
    QString roleId, roleName;
};

// Signs in as u1 in SetUp, so action requests carry that user id.
class QuestionPageActionsTest : public QuestionDetailViewControllerTest {
protected:
    void SetUp() override {
        QuestionDetailViewControllerTest::SetUp();
        signIn(QStringLiteral("u1"));
    }
    // Every request answered and delivered.
    void served() { servedBy(server); }
    // Asks the page's header delegate method directly, so a header is available even if the table
    // has not laid it out.
    std::shared_ptr<MainAnswerHeaderView> headerOf(QuestionDetailViewController& page, qint64 section) {
        auto table = page.tableView();
        auto header = std::dynamic_pointer_cast<MainAnswerHeaderView>(
            page.viewForHeaderInSection(*table, section).value_or(nullptr));
        return header;
    }
    std::shared_ptr<SecondaryAnswerCell> replyCellOf(QuestionDetailViewController& page,
                                                     const IndexPath& path) {
        return std::dynamic_pointer_cast<SecondaryAnswerCell>(page.tableView()->cellForRowAtIndexPath(path));
    }
    QStringList toasts() const { return toastsUnder(*window); }
};

}  // namespace

// Praise raises the count and marks the answer before any reply arrives. Success toasts +1, a
// refusal +0 and a closed connection nothing, and the count is never taken back.
TEST_F(QuestionPageActionsTest, PraiseRaisesTheCountAtOnceAndTheReplyPicksTheToast) {
    struct Case {
        const char* what;
        LoopbackServer::Reply reply;
        QString toast;
    };
    // Each case praises an answer of its own: a praised answer is not praised again.
    const Case cases[] = {
        {"success", LoopbackServer::Reply::json(kActionOk), "和答主0亲密度+1，每天最多15"},
        {"refused", LoopbackServer::Reply::json(kActionRefused), "和答主1亲密度+0，每天最多15"},
        {"no network", LoopbackServer::Reply::close(), {}},
    };
    // Moves to the next section each case, 0 to 2, so every case praises an answer that has not
    // been praised before.
    qint64 section = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto page = open({3, 0, 0, 1});
        server.setReply(kXiliPath, c.reply);
        auto header = headerOf(*page, section);
        ASSERT_TRUE(header && header->xiliBlock);
        const auto& answer = page->showAnswerList().at(section++);
        // The count is read before the tap, to show the rise happens without waiting for the
        // server.
        const qint64 before = answer->mainXiliNum.toInt64();
        header->xiliBlock(*header);
        // Shown and stored before the server answers.
        EXPECT_EQ(answer->mainXiliNum.toInt64(), before + 1);
        EXPECT_TRUE(answer->xilied());
        served();
        driver.advance(0.2);
        if (c.toast.isEmpty())
            EXPECT_TRUE(toasts().isEmpty()) << toasts().join(",").toStdString();
        else
            EXPECT_EQ(toasts(), QStringList{c.toast});
        EXPECT_EQ(answer->mainXiliNum.toInt64(), before + 1) << "never rolled back";
        // The praise request carries the answer id as aid and the signed-in user.
        const auto form = server.requests(kXiliPath).last().form();
        EXPECT_EQ(form.value("aid"), answer->mainId);
        EXPECT_EQ(form.value("userId"), QStringLiteral("u1"));
        // Waits out the toast before the next case counts toasts again.
        driver.advance(2);
        nav->popToRootViewControllerAnimated(false);
        driver.settle();
    }
}

// A reply held at the server until the user has gone back: the page is gone
// when it lands, and nothing shows over the screen beneath. Released while
// the page is still up, the same reply shows its toast. A praise's count and
// mark, set at the tap, stay either way. The wrong-head-image report is not
// here: it is remembered and told whatever became of its page.
TEST_F(QuestionPageActionsTest, AReplyLandingAfterThePageHasGoneShowsNothing) {
    // Name of the gate the held replies wait behind.
    const QString late = QStringLiteral("the action's reply");
    struct Case {
        const char* what;
        QString path;
        // Acts on answer `which` of the page (its first reply, for a reply).
        std::function<void(QuestionDetailViewController&, int which)> act;
        QString toast;  // while the page is up, shown on answer 0
        enum Praised { nothing, theAnswer, theReply } praised = nothing;
        bool noNetwork = false;
    };
    // Wraps a header action into an act that takes the page and the answer index.
    auto onHeader = [this](void (*act)(MainAnswerHeaderView&)) {
        return [this, act](QuestionDetailViewController& page, int which) {
            auto header = headerOf(page, which);
            ASSERT_TRUE(header);
            act(*header);
        };
    };
    const Case cases[] = {
        {"praise of an answer", kXiliPath, onHeader([](MainAnswerHeaderView& h) { h.xiliBlock(h); }),
         "和答主0亲密度+1，每天最多15", Case::theAnswer},
        {"praise of a reply", kXiliPath,
         [this](QuestionDetailViewController& page, int which) {
             auto cell = replyCellOf(page, IndexPath(which, 0));
             ASSERT_TRUE(cell && cell->xiliBlock);
             cell->xiliBlock(*cell);
         },
         "和回复者0亲密度+1，每天最多15", Case::theReply},
        {"boring mark", kAnswerBadPath, onHeader([](MainAnswerHeaderView& h) { h.boringBlock(h); }),
         "提交成功"},
        {"pin", kStickPath, onHeader([](MainAnswerHeaderView& h) { h.toSetTopBlock(h); }), "顶置成功"},
        {"pin without network", kStickPath, onHeader([](MainAnswerHeaderView& h) { h.toSetTopBlock(h); }),
         "顶置失败", Case::nothing, true},
        {"delete", kAnswerDeletePath, onHeader([](MainAnswerHeaderView& h) { h.deleteBlock(h); }),
         "删除成功"},
        {"report", kReportPath,
         [this](QuestionDetailViewController& page, int which) {
             auto header = headerOf(page, which);
             ASSERT_TRUE(header);
             header->reportBlock(*header);
             driver.advance(0.5);
             const auto& alert = page.answerActions()->reportAlert();
             auto sheet = alert ? std::dynamic_pointer_cast<ReportView>(alert->contentView()) : nullptr;
             ASSERT_TRUE(sheet);
             driver.tapView(*sheet->reasonButtons().front());
         },
         "举报成功"},
    };
    // Each action runs twice: with the page still up, on answer 0, and with the page popped and
    // released before the held reply is let go, on answer 1.
    for (const auto& c : cases)
        for (const bool gone : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (gone ? ", page gone" : ", page up"));
            const int which = gone ? 1 : 0;
            auto page = open({2, 0, 0, 1});
            const std::weak_ptr<QuestionDetailViewController> weakPage = page;
            const auto answer = page->showAnswerList().at(which);
            const auto reply = answer->answerSecondaryVos.at(0);
            // Names the reply's author by index, so the reply praise toast shows whose reply it
            // was.
            reply->secondaryUserName = QStringLiteral("回复者%1").arg(which);
            const bool ofReply = c.praised == Case::theReply;
            const QString praisedId = ofReply ? reply->secondaryId : answer->mainId;
            const qint64 before = ofReply ? reply->secondaryXiliNum.toInt64() : answer->mainXiliNum.toInt64();

            // The gate holds the reply, so the request is out but unanswered until release.
            auto held = c.noNetwork ? LoopbackServer::Reply::close() : LoopbackServer::Reply::json(kActionOk);
            held.gate = late;
            server.setReply(c.path, held);
            server.hold(late);
            const auto asked = server.requests(c.path).size();
            c.act(*page, which);
            ASSERT_TRUE(waitUntil([&] { return server.heldCount(late) == 1; })) << "the request is out";
            ASSERT_EQ(server.requests(c.path).size(), asked + 1);
            if (gone) {
                nav->popToRootViewControllerAnimated(false);
                driver.settle();
                // Drops the last strong reference here; the weak check then proves nothing else
                // holds the page.
                page.reset();
                ASSERT_FALSE(weakPage.lock()) << "the page is gone";
            }
            server.release(late);
            served();
            driver.advance(0.1);
            if (gone)
                EXPECT_TRUE(toasts().isEmpty()) << toasts().join(",").toStdString();
            else
                EXPECT_EQ(toasts(), QStringList{c.toast});
            if (c.praised != Case::nothing) {
                const qint64 now =
                    ofReply ? reply->secondaryXiliNum.toInt64() : answer->mainXiliNum.toInt64();
                EXPECT_EQ(now, before + 1) << "the count raised at the tap stays";
                EXPECT_TRUE(AnswerMarksStore::current()->isXilied(praisedId)) << "the mark stays";
                // The stored praise mark for the id must keep the raised count, whether or not the
                // page is gone.
                bool stored = false;
                for (const auto& mark : HomeCacheTool::xilis())
                    if (mark->id == praisedId) stored = mark->xiliNum.toInt64() == before + 1;
                EXPECT_TRUE(stored) << "the mark keeps the raised count";
            }
            driver.advance(2);
            nav->popToRootViewControllerAnimated(false);
            driver.settle();
            // Removes the handler, so the next case sets its own reply.
            server.clearHandler(c.path);
        }
}

// A refused report toasts a failure and keeps nothing, so a second try is sent. A success is
// remembered, so another report within the day toasts that it was already sent and sends no
// request. After 86400 s it goes out again: three requests in all.
TEST_F(QuestionPageActionsTest, WrongHeadImageOncePerDayAndOnlyWhenTaken) {
    auto page = open({1, 0, 0, 0});
    auto header = headerOf(*page, 0);
    ASSERT_TRUE(header && header->headerErrorBlock);
    // Samples the toasts at 0.1 s, then waits 1 s so they are gone before the next report.
    auto report = [&] {
        header->headerErrorBlock(*header);
        served();
        driver.advance(0.1);
        const QStringList shown = toasts();
        driver.advance(1);
        return shown;
    };
    // Refused: told so, nothing kept, so it may be sent again.
    server.setReply(kErrorPhotoPath, LoopbackServer::Reply::json(kActionRefused));
    EXPECT_EQ(report(), QStringList{"反馈失败"});
    server.setReply(kErrorPhotoPath, LoopbackServer::Reply::json(kActionOk));
    EXPECT_EQ(report(), QStringList{"反馈成功"});
    EXPECT_EQ(server.requests(kErrorPhotoPath).size(), 2);
    const auto form = server.requests(kErrorPhotoPath).last().form();
    // The report names the answer and its author's name.
    EXPECT_EQ(form.value("answerId"), QStringLiteral("a0"));
    EXPECT_EQ(form.value("rolename"), QStringLiteral("答主0"));
    // Within the day: no request.
    EXPECT_EQ(report(), QStringList{"已反馈过"});
    EXPECT_EQ(server.requests(kErrorPhotoPath).size(), 2);
    // A day later it goes out again.
    driver.advance(86400);
    EXPECT_EQ(report(), QStringList{"反馈成功"});
    EXPECT_EQ(server.requests(kErrorPhotoPath).size(), 3);
}

// A successful pin marks the answer pinned, sends its id as answerid and reloads the page. Pinning
// an answer already pinned toasts and sends nothing. With isTop cleared and a closed connection,
// the pin toasts a failure.
TEST_F(QuestionPageActionsTest, PinOnlyWhatIsNotPinnedAndReloadOnSuccess) {
    auto page = open({1, 0, 0, 0});
    auto header = headerOf(*page, 0);
    const auto answer = page->showAnswerList().at(0);
    ASSERT_TRUE(header && header->toSetTopBlock);
    server.setReply(kStickPath, LoopbackServer::Reply::json(kActionOk));
    const auto details = server.requests(kDetailPath).size();
    header->toSetTopBlock(*header);
    served();
    waitLoaded(page, details + 1);
    EXPECT_TRUE(answer->isTop);
    EXPECT_EQ(server.requests(kStickPath).last().form().value("answerid"), QStringLiteral("a0"));

    // Pinned here already: refused without a request.
    auto again = headerOf(*page, 0);
    page->pinMainAnswer(answer);
    driver.advance(0.1);
    EXPECT_TRUE(toasts().contains("已经顶置过了"));
    EXPECT_EQ(server.requests(kStickPath).size(), 1);
    driver.advance(1);
    // A transport failure says so.
    server.setReply(kStickPath, LoopbackServer::Reply::close());
    // Cleared so the pin is tried again, this time against a closed connection.
    answer->isTop = false;
    page->pinMainAnswer(answer);
    served();
    driver.advance(0.1);
    EXPECT_TRUE(toasts().contains("顶置失败"));
}

// A report from an answer header and one from a reply cell each open the report sheet in an alert.
// Tapping a reason hides the alert at once and posts the user, the reported author and the reason.
// For an answer qid is the question id; for a reply it is the reply id.
TEST_F(QuestionPageActionsTest, ReportSheetSendsTheRightIdsAndCloses) {
    auto page = open({1, 0, 0, 1});
    const auto& answer = page->showAnswerList().at(0);
    answer->mainFkQuestionId = "q1";
    answer->answerSecondaryVos.at(0)->secondaryFkUnitUserId = "u-reply";
    server.setReply(kReportPath, LoopbackServer::Reply::json(kActionOk));
    struct Case {
        const char* what;
        std::function<void()> open;
        QString ruserid, qid;
    };
    auto header = headerOf(*page, 0);
    auto cell = replyCellOf(*page, IndexPath(0, 0));
    ASSERT_TRUE(header && cell);
    const Case cases[] = {
        {"answer", [&] { header->reportBlock(*header); }, "u-other", "q1"},
        {"reply", [&] { cell->reportBlock(*cell); }, "u-reply", "r0-0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.open();
        driver.advance(0.5);
        auto alert = page->answerActions()->reportAlert();
        ASSERT_TRUE(alert && alert->superview());
        auto sheet = std::dynamic_pointer_cast<ReportView>(alert->contentView());
        ASSERT_TRUE(sheet);
        if (std::string(c.what) == "answer") shoot("question_report_sheet.png");
        // The reason sent is the title of the first reason button.
        const QString reason = sheet->reasonButtons().front()->titleForState(UIControlState::normal);
        driver.tapView(*sheet->reasonButtons().front());
        EXPECT_FALSE(alert->superview()) << "hidden at once";
        served();
        driver.advance(0.1);
        EXPECT_TRUE(toasts().contains("举报成功"));
        const auto form = server.requests(kReportPath).last().form();
        EXPECT_EQ(form.value("userid"), QStringLiteral("u1"));
        EXPECT_EQ(form.value("ruserid"), c.ruserid);
        EXPECT_EQ(form.value("qid"), c.qid);
        EXPECT_EQ(form.value("reason"), reason);
        driver.advance(1);
    }
}

// Deleting reply r0-1 and deleting answer a0 both post the user, the question and their own id,
// and the page reloads once after each.
TEST_F(QuestionPageActionsTest, DeletingAReplyReloadsThePageThenTells) {
    // From a reply's row and from a main answer's header: each builds its
    // request from its own record.
    struct Case {
        const char* what;
        std::function<void(QuestionDetailViewController&)> remove;
        QString aid;
    };
    const Case cases[] = {
        {"reply",
         [&](QuestionDetailViewController& page) {
             auto cell = replyCellOf(page, IndexPath(0, 1));
             ASSERT_TRUE(cell && cell->deleteBlock);
             cell->deleteBlock(*cell);
         },
         "r0-1"},
        {"main answer",
         [&](QuestionDetailViewController& page) {
             auto header = headerOf(page, 0);
             ASSERT_TRUE(header && header->deleteBlock);
             header->deleteBlock(*header);
         },
         "a0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto page = open({1, 0, 0, 2});
        server.setReply(kAnswerDeletePath, LoopbackServer::Reply::json(kActionOk));
        const auto details = server.requests(kDetailPath).size();
        const auto deletes = server.requests(kAnswerDeletePath).size();
        c.remove(*page);
        waitLoaded(page, details + 1);
        ASSERT_EQ(server.requests(kAnswerDeletePath).size(), deletes + 1);
        const auto form = server.requests(kAnswerDeletePath).last().form();
        EXPECT_EQ(form.value("userid"), QStringLiteral("u1"));
        EXPECT_EQ(form.value("qid"), QStringLiteral("q1"));
        EXPECT_EQ(form.value("aid"), c.aid);
    }
}

// Deleting the question posts both list notifications before its toast shows (toasts=0 in each),
// then toasts success. The page stays on top until 2 s have passed, then is popped.
TEST_F(QuestionPageActionsTest, DeletingTheQuestionTellsTheListsThenLeavesAfterTheToast) {
    auto page = open({1, 0, 0, 0});
    QStringList heard;
    Lifetime listening;
    for (const char* name : {kUpdatequestionDataNotification, kSendQuestionSusccessNotification})
        NotificationCenter::defaultCenter().addObserver(
            listening, QString::fromLatin1(name), [&heard, name](const Notification&) {
                heard << QStringLiteral("%1 toasts=%2")
                             .arg(name)
                             .arg(toastsUnder(*UIApplication::sharedApplication().keyWindow()).size());
            });
    server.setReply(kQuestionDeletePath, LoopbackServer::Reply::json(kActionOk));
    ASSERT_TRUE(page->headerView()->deleteBlock);
    page->headerView()->deleteBlock(*page->headerView());
    served();
    EXPECT_EQ(heard, QStringList({QString(kUpdatequestionDataNotification) + " toasts=0",
                                  QString(kSendQuestionSusccessNotification) + " toasts=0"}));
    EXPECT_TRUE(toasts().contains("删除成功"));
    EXPECT_EQ(nav->topViewController(), page) << "still there while the toast shows";
    driver.advance(2);
    EXPECT_NE(nav->topViewController(), page);
    const auto form = server.requests(kQuestionDeletePath).last().form();
    EXPECT_EQ(form.value("userId"), QStringLiteral("u1"));
    EXPECT_EQ(form.value("questionId"), QStringLiteral("q1"));
}

// The answer header and the reply each post their id, their author as operUserId and u1 to the
// answer path. The question header posts the question id, the asker and u1 to its own path.
TEST_F(QuestionPageActionsTest, BoringMarksSendTheirFields) {
    auto page = open({1, 0, 0, 1});
    server.setReply(kAnswerBadPath, LoopbackServer::Reply::json(kActionOk));
    server.setReply(kQuestionBadPath, LoopbackServer::Reply::json(kActionOk));
    page->showAnswerList().at(0)->answerSecondaryVos.at(0)->secondaryFkUnitUserId = "u-reply";
    auto header = headerOf(*page, 0);
    auto cell = replyCellOf(*page, IndexPath(0, 0));
    header->boringBlock(*header);
    served();
    driver.advance(0.1);
    EXPECT_TRUE(toasts().contains("提交成功"));
    // The reply and question marks are sent together and served with one call.
    cell->boringBlock(*cell);
    page->headerView()->question()->userId = "u-asker";
    page->headerView()->boringBlock(*page->headerView());
    served();
    auto fields = [](const LoopbackServer::Request& request, const QStringList& keys) {
        QStringList out;
        const auto form = request.form();
        for (const auto& key : keys) out << form.value(key);
        return out;
    };
    const QStringList answerKeys = {"answerId", "operUserId", "userId"};
    const auto answers = server.requests(kAnswerBadPath);
    ASSERT_EQ(answers.size(), 2);
    EXPECT_EQ(fields(answers[0], answerKeys), QStringList({"a0", "u-other", "u1"}));
    EXPECT_EQ(fields(answers[1], answerKeys), QStringList({"r0-0", "u-reply", "u1"}));
    const auto questions = server.requests(kQuestionBadPath);
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(fields(questions[0], {"questionId", "operUserId", "userId"}),
              QStringList({"q1", "u-asker", "u1"}));
}

// Of the three honour types asked for, two give a guide, with their own image and swapped text and
// background colours. Tapping a header then opens the role page with the answer's role id and
// author name.
TEST_F(QuestionPageActionsTest, BadgeGuideRolePageAndQuestionPicture) {
    registerType<LoggingHonourGuide, UIView>("HonourGuideView", "UIView");
    registerType<RolePageDouble, UIViewController>("VirtualRoleInfoViewController", "UIViewController");
    LoggingHonourGuide::log().clear();
    auto page = open({1, 0, 0, 0});
    AnswerModel badge;
    badge.userName = "乔巴";
    for (const qint64 type : {0, 1, 2}) {
        badge.honour_type = type;
        page->alertGuideViewWithAnswer(badge);
    }
    EXPECT_EQ(LoggingHonourGuide::log(),
              QStringList({"honour_about|获得【乔巴】徽章指南|#000000|#ffffff",
                           "honour_about02|获得【乔巴】特殊徽章指南|#ffffff|#000000"}));

    auto header = headerOf(*page, 0);
    page->showAnswerList().at(0)->mainRoleId = "role-5";
    header->headerTapBlock(*header);
    driver.advance(1);
    auto role = std::dynamic_pointer_cast<RolePageDouble>(nav->topViewController());
    ASSERT_TRUE(role);
    EXPECT_EQ(role->roleId, QStringLiteral("role-5"));
    EXPECT_EQ(role->roleName, QStringLiteral("答主0"));
    nav->popViewControllerAnimated(false);
    driver.advance(1);

    // The question's picture opens the browser, zooming from it.
    ASSERT_TRUE(page->headerView()->headerIconImageViewBlock);
    // A picture view placed in the page, from which the photo browser zooms out.
    auto picture = UIImageView::create(CGRect(20, 100, 100, 80));
    picture->setImage(PictureOrPlaceholder::named(QStringLiteral("PlaceHolderImage"), CGSize(100, 80)));
    page->view()->addSubview(picture);
    page->headerView()->headerIconImageViewBlock(*picture);
    driver.advance(1);
    EXPECT_EQ(PhotoBrowser::visibleBrowsers().size(), 1u);
    shoot("question_photo_browser.png");
    for (const auto& b : PhotoBrowser::visibleBrowsers()) b->dismiss();
    driver.advance(1);
}

// A successful lookup stores the result and shows the author card inside the alert, with the
// follow state in its text. The request sends the user, the author and the answer's role.
TEST_F(QuestionPageActionsTest, AuthorCardShownOnlyForASuccessfulLookup) {
    registerSocialTypes();
    auto page = open({1, 0, 0, 1});
    server.setReply(kGetAttentionPath, LoopbackServer::Reply::json(R"({"sysResp":{"code":"000000"},
        "id":"u-other","user_name":"艾斯","attention":true,"praise_num":12,"fans_num":7,"relation":"好友"})"));
    auto header = headerOf(*page, 0);
    page->showAnswerList().at(0)->mainRoleId = "role-5";
    header->seeAuthorBlock(*header);
    served();
    driver.advance(0.5);
    ASSERT_TRUE(page->attentionResult());
    EXPECT_EQ(page->attentionResult()->id, QStringLiteral("u-other"));
    ASSERT_TRUE(page->alertView() && page->alertView()->superview());
    EXPECT_EQ(page->alertView()->contentView(), page->otherUserInfoView());
    EXPECT_TRUE(driver.visibleTexts().contains("已关注"));
    shoot("question_author_card.png");
    auto form = server.requests(kGetAttentionPath).last().form();
    EXPECT_EQ(form.value("userid"), QStringLiteral("u1"));
    EXPECT_EQ(form.value("attention_user"), QStringLiteral("u-other"));
    EXPECT_EQ(form.value("roleId"), QStringLiteral("role-5"));
    page->alertView()->hide();
    driver.advance(0.5);

    // A refused lookup shows nothing; the last person is kept.
    const auto shownBefore = page->alertView();
    server.setReply(kGetAttentionPath, LoopbackServer::Reply::json(kActionRefused));
    auto cell = replyCellOf(*page, IndexPath(0, 0));
    cell->seeAuthorBlock(*cell);
    served();
    EXPECT_EQ(page->alertView(), shownBefore);
    EXPECT_FALSE(page->alertView()->superview());
    EXPECT_EQ(page->attentionResult()->id, QStringLiteral("u-other"));
}

namespace {

// Stands in for the chat screen, keeping only the conversation type and target.
class QuestionPageChatDouble : public UIViewController, public ChatScreen {
public:
    static std::shared_ptr<QuestionPageChatDouble> create() {
        return std::shared_ptr<QuestionPageChatDouble>(new QuestionPageChatDouble());
    }
    void setOtherUserInfo(const std::shared_ptr<UserModel>&) override {}
    void setConversationType(int t) override { type = t; }
    void setTargetId(const QString& t) override { target = t; }
    void setUserName(const QString&) override {}
    int type = 0;
    QString target;
};

}  // namespace

// Signed out with authentication on. Follow opens the login without the anonymous way. An
// anonymous outcome follows nobody, while a platform login sends one follow, and the card stays
// up.
TEST_F(QuestionPageActionsTest, AuthorCardFollowAndChatSignedOut) {
    registerSocialTypes();
    registerType<QuestionPageChatDouble, UIViewController>("ChatViewController", "UIViewController");
    HomeCacheTool::SaveOpenAuthenticState(true);
    UserAccountTool::clearAccount();
    auto page = open({1, 0, 0, 0});
    server.setReply(kGetAttentionPath, LoopbackServer::Reply::json(R"({"sysResp":{"code":"000000"},
        "id":"u-other","user_name":"艾斯","attention":false})"));
    server.setReply(QStringLiteral("unituser/attentionUser.htm"), LoopbackServer::Reply::json(kActionOk));
    page->getAttentionDataWithTheUserId("u-other", "role-5");
    served();
    auto card = page->otherUserInfoView();
    ASSERT_TRUE(card && page->alertView());
    auto login = [&] {
        return std::dynamic_pointer_cast<ThreerdLoginViewController>(nav->presentedViewController());
    };

    // Follow: the login without the anonymous way; staying anonymous follows
    // nobody, a platform login follows the author; the card stays up.
    struct Case {
        const char* what;
        LoginOutcome loginType;
        qsizetype follows;
    };
    for (const Case& c :
         {Case{"anonymous", LoginOutcome::anonymous, 0}, Case{"QQ", LoginOutcome::platform, 1}}) {
        SCOPED_TRACE(c.what);
        card->attentionBlock(false);
        driver.advance(1);
        auto screen = login();
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->tipsText(), QStringLiteral("登录可关注该用户"));
        EXPECT_FALSE(screen->showAnonymous());
        // Signs in before the success block, so the follow request has a user.
        if (c.loginType == LoginOutcome::platform) signIn("u1");
        screen->loginSuccessBlock()(screen, c.loginType);
        served();
        driver.advance(1);
        EXPECT_EQ(server.requests(QStringLiteral("unituser/attentionUser.htm")).size(), c.follows);
        EXPECT_TRUE(page->alertView()->superview());
        // Signs out again, so the next case starts from the login screen.
        UserAccountTool::clearAccount();
    }
    const auto follow = server.requests(QStringLiteral("unituser/attentionUser.htm")).last().form();
    EXPECT_TRUE(follow.values().contains(QStringLiteral("u-other")));

    // Chat: the card goes; after a login the chat opens with the author.
    card->chatBlock();
    driver.advance(1);
    EXPECT_FALSE(page->alertView()->superview());
    auto screen = login();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->tipsText(), QStringLiteral("登陆后可以私信"));
    screen->loginSuccessBlock()(screen, LoginOutcome::anonymous);
    driver.advance(1);
    auto chat = std::dynamic_pointer_cast<QuestionPageChatDouble>(nav->topViewController());
    ASSERT_TRUE(chat);
    EXPECT_EQ(chat->target, QStringLiteral("u-other"));
    EXPECT_EQ(chat->type, 1);
}

// ---- Sharing the question

namespace {

const QString kShareHonorPath = QStringLiteral("honor/shareHonor.htm");

// Installs a fake share kit, a site address and random seed 7, so the choice between share titles
// repeats. It also swaps the honour card nib for the logging card.
class QuestionPageShareTest : public QuestionDetailViewControllerTest {
protected:
    void SetUp() override {
        QuestionDetailViewControllerTest::SetUp();
        kit = std::make_shared<FakeShareKit>();
        ShareKit::setShared(kit);
        Settings::set(QStringLiteral("share.siteUrl"), QStringLiteral("https://site.example"));
        Random::shared().seed(7);
        UINib::registerNib(HonorCard::nibName(), [] {
            return std::vector<std::shared_ptr<UIView>>{AnswerStepHonorCard::create()};
        });
        AnswerStepHonorCard::log().clear();
    }
    void TearDown() override {
        ShareKit::setShared(nullptr);
        QuestionDetailViewControllerTest::TearDown();
    }
    // A loaded page whose question has a picture and its own role id.
    std::shared_ptr<QuestionDetailViewController> openShared() {
        auto page = open({1, 0, 0, 0});
        const auto& q = page->questionDetailResult()->question;
        q->photo_url = "http://x.test/q.png";
        q->fk_virtual_role_id = "role-1";
        return page;
    }
    // Shares, then waits until every request, such as the share honour, is answered and delivered.
    void shareAndSettle(QuestionDetailViewController& page, const QString& platform) {
        page.shareToPlatformType(platform);
        driver.advance(0.1);
        ASSERT_TRUE(waitUntil([&] {
            processPendingEvents();
            VirtualTime::runUntilIdle();
            return server.allHandled() && SystemNetWorkTools::requestsInFlight() == 0;
        }));
        driver.settle();
    }
    QStringList toasts() const { return toastsUnder(*window); }
    std::shared_ptr<FakeShareKit> kit;
};

}  // namespace

// Each platform has a fromCode from 1 to 5. Only sina puts the link into the text, after two
// spaces, and sets no link. The rest set the link's URL and title, and the two with codes 1 and 2
// post as web pages. Every post shares the question picture as an image resource, presented by the
// page.
TEST_F(QuestionPageShareTest, EachPlatformGetsItsLinkTextAndSettings) {
    auto page = openShared();
    struct Case {
        QString platform;
        int code;
        bool linkInText;
        bool settings;
    };
    const Case cases[] = {
        {"wxsession", 1, false, true}, {"wxtimeline", 2, false, true}, {"sina", 3, true, false},
        {"qq", 4, false, true},        {"qzone", 5, false, true},
    };
    QSet<QString> titles;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.platform.toStdString());
        shareAndSettle(*page, c.platform);
        ASSERT_FALSE(kit->posts.isEmpty());
        const auto& post = kit->posts.last();
        const QString link = QStringLiteral("https://site.example/show.html?qid=q1&fromCode=%1").arg(c.code);
        EXPECT_EQ(post.post.platform, c.platform);
        EXPECT_EQ(post.post.text, c.linkInText ? QStringLiteral("你最想和谁一起去冒险?  ") + link
                                               : QStringLiteral("你最想和谁一起去冒险?"));
        EXPECT_TRUE(post.post.image.isNull());
        EXPECT_EQ(post.post.resource.resourceType, ShareUrlResource::imageType);
        EXPECT_EQ(post.post.resource.url, QStringLiteral("http://x.test/q.png"));
        EXPECT_EQ(post.presenter, page);
        if (c.settings) {
            EXPECT_EQ(post.post.link.url, link);
            titles << post.post.link.title;
            if (c.code <= 2) {
                EXPECT_EQ(post.post.messageType, share_message_type::wechatWebPage);
            }
        } else {
            EXPECT_TRUE(post.post.link.url.isEmpty());
        }
        EXPECT_TRUE(toasts().isEmpty() || toasts().contains("分享成功"));
        driver.advance(1);
    }
    // Settings stay in the kit between shares.
    EXPECT_TRUE(kit->data.wechatSession.url.endsWith("&fromCode=1"));
    EXPECT_TRUE(kit->data.qzone.url.endsWith("&fromCode=5"));
    // Both titles are drawn over a few more shares.
    for (int i = 0; i < 8; ++i) {
        shareAndSettle(*page, "qq");
        titles << kit->posts.last().post.link.title;
        driver.advance(1);
    }
    EXPECT_EQ(titles, (QSet<QString>{"我在【问趣岛】调侃明星,邀你参与", "我在【问趣岛】和 路飞 调侃"}));
}

// Only a successful post toasts success and asks for the share honour. A cancel shows nothing and
// any other code toasts a failure, so one honour request is made across the three cases.
TEST_F(QuestionPageShareTest, OutcomesOfThePost) {
    auto page = openShared();
    struct Case {
        int code;
        QStringList toasts;
    };
    for (const Case& c : {Case{share_code::success, {"分享成功"}}, Case{share_code::cancelled, {}},
                          Case{500, {"分享失败"}}}) {
        SCOPED_TRACE(c.code);
        kit->nextCode = c.code;
        server.setReply(kShareHonorPath, LoopbackServer::Reply::json(kActionOk));
        shareAndSettle(*page, "sina");
        EXPECT_EQ(toasts(), c.toasts);
        // Only a done share asks for the share star.
        driver.advance(1);
    }
    EXPECT_EQ(server.requests(kShareHonorPath).size(), 1);
}

// Signed in, the share honour reply decides. No popup and no network both show nothing. The first
// popup builds the card for role-9, and the second selects star 2 on it. Only the two popups post
// the honour notification, and the request carries the user and the title as role.
TEST_F(QuestionPageShareTest, SignedInTheServerDecidesTheShareStar) {
    HomeCacheTool::SaveOpenAuthenticState(true);
    signIn("u1");
    auto page = openShared();
    QStringList heard;
    Lifetime listening;
    NotificationCenter::defaultCenter().addObserver(listening, QString(kPostHonorDataNotification),
                                                    [&heard](const Notification&) { heard << "honour"; });
    struct Case {
        const char* what;
        LoopbackServer::Reply reply;
        QStringList cardLog;
    };
    const Case cases[] = {
        {"without popup", LoopbackServer::Reply::json(R"({"sysResp":{"code":"000000"},"popup":false})"), {}},
        {"no network", LoopbackServer::Reply::close(), {}},
        {"with popup",
         LoopbackServer::Reply::json(
             R"({"sysResp":{"code":"000000"},"popup":true,"data":{"role_id":"role-9"}})"),
         {"model role-9"}},
        {"again with popup",
         LoopbackServer::Reply::json(
             R"({"sysResp":{"code":"000000"},"popup":true,"data":{"role_id":"role-9"}})"),
         {"model role-9", "star 2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        server.setReply(kShareHonorPath, c.reply);
        shareAndSettle(*page, "qq");
        EXPECT_EQ(AnswerStepHonorCard::log(), c.cardLog);
        driver.advance(1);
    }
    EXPECT_EQ(heard, QStringList({"honour", "honour"}));
    const auto form = server.requests(kShareHonorPath).last().form();
    EXPECT_EQ(form.value("userid"), QStringLiteral("u1"));
    EXPECT_EQ(form.value("virtualrole"), QStringLiteral("路飞"));
    ASSERT_TRUE(page->honorView() && page->honorView()->attentionBlock());
}

// Signed out, the page builds a local honour named twinkle for the question's role, once per role
// name and without any request, and stores the role name.
TEST_F(QuestionPageShareTest, SignedOutTheLocalStarComesOncePerRole) {
    HomeCacheTool::SaveOpenAuthenticState(true);
    UserAccountTool::clearAccount();
    auto page = openShared();
    shareAndSettle(*page, "wxsession");
    EXPECT_EQ(AnswerStepHonorCard::log(), QStringList{"model role-1"});
    ASSERT_TRUE(page->honorView());
    EXPECT_EQ(page->honorView()->honorModel()->honor_share, QStringLiteral("twinkle"));
    EXPECT_EQ(page->honorView()->honorModel()->rolename, QStringLiteral("路飞"));
    EXPECT_TRUE(page->honorView()->attentionBlock());
    driver.advance(1);
    shareAndSettle(*page, "wxsession");
    EXPECT_EQ(AnswerStepHonorCard::log(), QStringList{"model role-1"}) << "once per role name";
    EXPECT_TRUE(server.requests(kShareHonorPath).isEmpty());
    EXPECT_TRUE(HomeCacheTool::shareRoleNames().contains(QStringLiteral("路飞")));
}

// showAnswerSuccess presents the success screen, and a share chosen there (type 4, qq) is
// presented by it. Both screens receive the local honour, and following on the success card closes
// the success screen.
TEST_F(QuestionPageShareTest, TheSuccessScreenPresentsOnlyWhileShownAndGetsTheLocalStar) {
    HomeCacheTool::SaveOpenAuthenticState(true);
    UserAccountTool::clearAccount();
    auto page = openShared();
    page->showAnswerSuccess();
    driver.advance(1);
    auto success = page->successVC();
    ASSERT_TRUE(success && success->presentingViewController());
    success->selectedClitenTypeBlock(success, 4);
    driver.advance(0.1);
    processPendingEvents();
    driver.settle();
    EXPECT_EQ(kit->posts.last().post.platform, QStringLiteral("qq"));
    EXPECT_EQ(kit->posts.last().presenter, success);
    // Both screens got the local honour; the success screen's card closes it
    // before the page follows the role.
    EXPECT_EQ(AnswerStepHonorCard::log(), QStringList({"model role-1", "model role-1"}));
    ASSERT_TRUE(success->honorView() && success->honorView()->attentionBlock());
    success->honorView()->attentionBlock()();
    driver.advance(1);
    EXPECT_FALSE(success->presentingViewController());

    // Closed: later shares present from the page.
    shareAndSettle(*page, "qzone");
    EXPECT_EQ(kit->posts.last().presenter, page);
}

// The load fails and there is no detail result, so sharing to sina uses the opener's question text
// and id, with fromCode 3.
TEST_F(QuestionPageShareTest, BeforeTheFirstLoadTheOpenersQuestionIsShared) {
    server.setReply(kDetailPath, LoopbackServer::Reply::close());
    auto q = std::make_shared<QuestionModel>();
    q->id = "q-open";
    q->title = "娜美";
    q->question = "航海图画好了吗?";
    auto page = QuestionDetailViewController::create();
    page->setQuestion(q);
    page->setParam(QuestionDetailParam::paramWithUserId("", "q-open", "娜美", "7"));
    nav->pushViewController(page, false);
    driver.settle();
    waitLoaded(page, 1);
    ASSERT_FALSE(page->questionDetailResult());
    shareAndSettle(*page, "sina");
    ASSERT_FALSE(kit->posts.isEmpty());
    EXPECT_EQ(kit->posts.last().post.text,
              QStringLiteral("航海图画好了吗?  https://site.example/show.html?qid=q-open&fromCode=3"));
}

namespace {

// The invitation sheet registered under its name.
class InviteSheetDouble : public UIViewController, public InviteCosplayerScreen {
public:
    static std::shared_ptr<InviteSheetDouble> create() {
        return std::shared_ptr<InviteSheetDouble>(new InviteSheetDouble());
    }
    std::shared_ptr<QuestionModel> question() const override { return question_; }
    void setQuestion(std::shared_ptr<QuestionModel> q) override { question_ = std::move(q); }
    std::shared_ptr<QuestionModel> question_;
};

}  // namespace

// With both share apps marked installed, the sheet shows seven items. Item 0 uses the opener's
// picture while no role icon is known, and item 2 has no title or image.
TEST_F(QuestionPageShareTest, TheSheetOffersPlatformsAndTheTwoInvitations) {
    registerSocialTypes();
    registerType<InviteSheetDouble, UIViewController>("InviteCosplayerViewController", "UIViewController");
    Settings::set(QStringLiteral("share.wechatInstalled"), true);
    Settings::set(QStringLiteral("share.qqInstalled"), true);
    // The role icon has not come: the items show the question's picture.
    server.setReply(kRoleIconPath, LoopbackServer::Reply::json(R"({"sysResp":{"code":"100001"}})"));
    auto page = openShared();
    // Gives the opener's record a picture, which item 0 shows while no role icon is known.
    page->question()->setPhotoUrl("http://x.test/opener.png");
    EXPECT_EQ(page->imageForShareView(0), QStringLiteral("http://x.test/opener.png"));
    EXPECT_EQ(page->titleForShareView(0), QStringLiteral("路飞本人"));
    EXPECT_EQ(page->titleForShareView(1), QStringLiteral("路飞\nの带盐人"));
    EXPECT_TRUE(page->titleForShareView(2).isNull());
    EXPECT_TRUE(page->imageForShareView(2).isNull());

    driver.tapView(*page->shareButton());
    driver.advance(1);
    auto sheet = std::dynamic_pointer_cast<ShareView>(page->shareView());
    ASSERT_TRUE(sheet && sheet->superview() == page->view().get());
    ASSERT_EQ(sheet->itemButtons().size(), 7u);
    EXPECT_TRUE(driver.visibleTexts().contains(QStringLiteral("邀请好友")));
    const QImage shot = shoot("question_share_sheet.png");
    // The sheet's own grey 237 (the page grey 241 passed when told by tolerance).
    EXPECT_GT(widget_pixels::count(shot, CGRect(0, 667 - 300, 375, 40), palette::rowDivider(), 0), 5000)
        << "the sheet at the bottom";

    // A platform shares and leaves the sheet open.
    driver.tapView(*sheet->itemButtons()[2]);
    driver.advance(0.5);
    processPendingEvents();
    EXPECT_EQ(kit->posts.last().post.platform, QStringLiteral("sina"));
    EXPECT_TRUE(sheet->superview());

    // The players' invitation: a child screen in a popup, gone with the popup.
    driver.tapView(*sheet->itemButtons()[6]);
    driver.advance(1);
    ASSERT_EQ(page->childViewControllers().size(), 1u);
    auto invite = std::dynamic_pointer_cast<InviteSheetDouble>(page->childViewControllers().front());
    ASSERT_TRUE(invite);
    // The loaded question, whose counts are the server's, not the opener's record.
    EXPECT_EQ(invite->question_, page->questionDetailResult()->question);
    // The invitation screen is laid out at 315 by 305 inside the popup.
    EXPECT_EQ(invite->view()->frame().size, CGSize(315, 305));
    // A tap on the overlay closes the popup and removes the child screen.
    QuillonPopupView::shareInstance()->overlayViewClick(*QuillonPopupView::shareInstance()->overlayView());
    driver.advance(1);
    EXPECT_TRUE(page->childViewControllers().empty());

    // The person behind the role: the invitation panel over the window.
    driver.tapView(*sheet->itemButtons()[5]);
    driver.advance(1);
    auto panel =
        std::dynamic_pointer_cast<InviteRoleAnswerView>(QuillonPopupView::shareInstance()->contentView());
    ASSERT_TRUE(panel && panel->superview());
    EXPECT_EQ(panel->question(), page->questionDetailResult()->question);
    // The opener's record has no number, so the count in the panel text comes from the loaded
    // question.
    EXPECT_TRUE(page->question()->number.isNull());
    EXPECT_TRUE(driver.visibleTexts().contains(
        QStringLiteral("本宝宝在 “问趣岛APP” 看到这个脑洞已有1个回答，哪条是你本人回答的啊")))
        << driver.visibleTexts().join('|').toStdString();
    // The panel is centred in the 375 by 667 window.
    EXPECT_EQ(panel->center(), CGPoint(375 / 2.0, 667 / 2.0));
    shoot("question_invite_role.png");
    QuillonPopupView::dismissWithCompleteHandler({});
    driver.advance(1);

    // Once the role icon is known the items show it.
    server.setReply(kRoleIconPath,
                    LoopbackServer::Reply::json(
                        R"({"sysResp":{"code":"000000"},"data":{"photoUrl":"http://x.test/role.png"}})"));
    // A second page loaded after the icon reply succeeds shows the icon on item 1.
    auto second = openShared();
    EXPECT_EQ(second->imageForShareView(1), QStringLiteral("http://x.test/role.png"));
}

// A reply the client cannot read is a failed load, never a question without
// answers: before a first load the page says the load failed (not the "no
// answers yet" picture under no header); once loaded it keeps its header and
// answers and says the reload failed.
TEST_F(QuestionDetailViewControllerTest, AReplyItCannotReadIsAFailedLoadNeverNoAnswers) {
    // Each bad reply is tried against a fresh page and then against a loaded one.
    for (const BadReply& bad : badReplies()) {
        SCOPED_TRACE(bad.name);
        server.setReply(kDetailPath, bad.reply);
        const auto before = server.requests(kDetailPath).size();
        auto fresh = QuestionDetailViewController::create();
        auto q = std::make_shared<QuestionModel>();
        q->id = "q1";
        fresh->setQuestion(q);
        fresh->setParam(QuestionDetailParam::paramWithUserId("", "q1", "路飞", "7"));
        nav->pushViewController(fresh, false);
        driver.settle();
        waitLoaded(fresh, before + 1);
        // A fresh page stays notLoaded, with no question header, the load-failed footer and the
        // refresh control stopped.
        EXPECT_EQ(fresh->currentStateType(), QuestionDetailViewController::StateType::notLoaded);
        EXPECT_EQ(fresh->tableView()->tableFooterView(), fresh->loadFailedView());
        EXPECT_NE(fresh->tableView()->tableHeaderView(), fresh->headerView());
        EXPECT_TRUE(driver.visibleTexts().contains(LoadFailedNotice::text()));
        EXPECT_FALSE(UIScrollViewPullwick::header(*fresh->tableView())->isRefreshing());
        nav->popViewControllerAnimated(false);
        driver.settle();

        // A loaded page with five answers keeps its state, rows, header and question through the
        // bad reload, and toasts the failure instead of changing the footer.
        auto page = open({1, 0, 4, 0});
        ASSERT_EQ(page->showAnswerList().size(), 5);
        reload(page, bad.reply);
        EXPECT_EQ(page->currentStateType(), QuestionDetailViewController::StateType::loaded);
        EXPECT_EQ(page->showAnswerList().size(), 5);
        EXPECT_EQ(page->tableView()->tableHeaderView(), page->headerView());
        ASSERT_TRUE(page->questionDetailResult());
        ASSERT_TRUE(page->questionDetailResult()->question);
        EXPECT_EQ(page->questionDetailResult()->question->id, QStringLiteral("q1"));
        EXPECT_NE(page->tableView()->tableFooterView(), page->noResultBackgroundView());
        EXPECT_NE(page->tableView()->tableFooterView(), page->loadFailedView());
        EXPECT_TRUE(toastsUnder(*window).contains(LoadFailedNotice::text()));
        EXPECT_FALSE(UIScrollViewPullwick::header(*page->tableView())->isRefreshing());
        // Waits out the toast, so the next case starts with none showing.
        driver.advance(3);
        nav->popViewControllerAnimated(false);
        driver.settle();
    }
}
