// The approval letters: paging by day groups, failures, row heights after a
// refresh, the links of a row and the look of the list.
#include "space/MineApprovalLetterViewController.h"

#include "api/client/SystemNetWorkTools.h"
#include "api/records/ApproveLetterGroupModel.h"
#include "api/records/UserModel.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/ViewSnapshot.h"
#include "platform/ui/WindowHost.h"
#include "shell/contracts/OtherUserInfoScreen.h"
#include "shell/contracts/VirtualRoleInfoScreen.h"
#include "shell/stores/UserAccountTool.h"
#include "space/SpaceRegistration.h"
#include "space/cells/ApproveLetterCell.h"
#include "tests/shell/ListScreenTestSupport.h"
#include "tests/support/TestOutput.h"
#include "widgets/LoadFailedNotice.h"

namespace {

// The request path for letter pages. The handler, the request counts and askedPages all key on it.
const QString kLettersPath = QStringLiteral("v163/approve/getListByDate.htm");

// Registered in SetUp under "OtherUserInfoViewController", so a sender link opens this double. It
// keeps the id it was given so a test can read which user was opened.
class LetterSpaceDouble : public UIViewController, public OtherUserInfoScreen {
public:
    static std::shared_ptr<LetterSpaceDouble> create() {
        return std::shared_ptr<LetterSpaceDouble>(new LetterSpaceDouble());
    }
    QString otherUserId() const override { return userId; }
    void setOtherUserId(const QString& id) override { userId = id; }
    QString userId;
};

// Registered under "VirtualRoleInfoViewController", so a role link opens this double. It keeps the
// id and name it was given.
class LetterRoleDouble : public UIViewController, public VirtualRoleInfoScreen {
public:
    static std::shared_ptr<LetterRoleDouble> create() {
        return std::shared_ptr<LetterRoleDouble>(new LetterRoleDouble());
    }
    void setVirtualRoleId(const QString& id) override { roleId = id; }
    void setVirtualRoleName(const QString& name) override { roleName = name; }
    QString roleId, roleName;
};

// Every field derives from n, so each letter can be told apart: n = 1 gives id l1, sender u1, role
// r1 and activeNum 2, since activeNum cycles through 1..3. kind passes straight through as
// activeType.
QJsonObject letterJson(int n, int kind) {
    return QJsonObject{{"id", QStringLiteral("l%1").arg(n)},
                       {"sendUserId", QStringLiteral("u%1").arg(n)},
                       {"sendUserName", QStringLiteral("粉丝%1").arg(n)},
                       {"roleId", QStringLiteral("r%1").arg(n)},
                       {"roleName", QStringLiteral("角色%1").arg(n)},
                       {"activeType", kind},
                       {"activeNum", 1 + n % 3}};
}

// A day group with `letters` letters (kinds 1, 2, 3 in turn).
QJsonObject groupJson(int day, int letters) {
    QJsonArray list;
    // Letter numbers are day * 10 + i, so day 0's second letter is n = 1. Letters stay distinct
    // across days while a day holds at most ten.
    for (int i = 0; i < letters; ++i) list.append(letterJson(day * 10 + i, 1 + i % 3));
    // The day part counts down from 28, wraps every 28 groups and is padded to two digits. The
    // week field takes one character of a seven-character string by day % 7.
    return QJsonObject{
        {"approveTime", QStringLiteral("2026-11-%1").arg(28 - day % 28, 2, 10, QLatin1Char('0'))},
        {"week", QStringLiteral("星期%1").arg(QStringLiteral("一二三四五六日").at(day % 7))},
        {"approveList", list}};
}

QByteArray lettersBody(const QJsonArray& groups, qint64 size, qint64 pages,
                       const QString& code = QStringLiteral("000000")) {
    // The code defaults to the one the tests treat as success; passing another code makes a
    // refusal. page.num is fixed at 1, and page.count carries the number of pages.
    const QJsonObject body{{"sysResp", QJsonObject{{"code", code}, {"msg", ""}}},
                           {"page", QJsonObject{{"num", 1}, {"size", size}, {"count", pages}}},
                           {"list", groups}};
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

// Pages of `size` groups; group k of the page holds `lettersOf(page, k)` letters.
class PagedLetters {
public:
    PagedLetters(LoopbackServer& server) : server_(server) {
        // The lambda holds its own copy of the shared state pointer, so later set and queue calls
        // reach it.
        server_.setHandler(kLettersPath, [state = state_](const LoopbackServer::Request& request) {
            std::lock_guard<std::mutex> lock(state->mutex);
            // Queued replies go out first, one per request and in order, whatever page is asked.
            // Only when the queue is empty is a page built.
            if (!state->queued.empty()) {
                auto reply = state->queued.front();
                state->queued.pop_front();
                return reply;
            }
            // A missing or non-numeric str_num turns into 0, which lies outside 1..pages and gives
            // a page with no groups.
            const int page = request.form().value(QStringLiteral("str_num")).toInt();
            QJsonArray groups;
            if (page >= 1 && page <= state->pages)
                for (int k = 0; k < state->size; ++k)
                    groups.append(groupJson((page - 1) * state->size + k, state->lettersOf(page, k)));
            return LoopbackServer::Reply::json(lettersBody(groups, state->size, state->pages));
        });
    }
    // The new settings apply to every later request. A test may call this after open to change
    // what a reload returns.
    void set(int size, int pages, std::function<int(int page, int k)> lettersOf) {
        std::lock_guard<std::mutex> lock(state_->mutex);
        state_->size = size;
        state_->pages = pages;
        state_->lettersOf = std::move(lettersOf);
    }
    void queue(const LoopbackServer::Reply& reply) {
        std::lock_guard<std::mutex> lock(state_->mutex);
        state_->queued.push_back(reply);
    }
    // This lists str_num from each recorded request to the path in order, including requests
    // answered from the queue.
    QStringList askedPages() const {
        QStringList pages;
        for (const auto& r : server_.requests(kLettersPath))
            pages << r.form().value(QStringLiteral("str_num"));
        return pages;
    }

private:
    // The test thread and the server handler both touch this state, so every access takes the
    // mutex.
    struct State {
        std::mutex mutex;
        std::deque<LoopbackServer::Reply> queued;
        int size = 3;
        int pages = 1;
        // By default each group holds one letter.
        std::function<int(int, int)> lettersOf = [](int, int) { return 1; };
    };
    LoopbackServer& server_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

class MineApprovalLetterViewControllerTest : public ListScreenTest {
protected:
    void SetUp() override {
        ListScreenTest::SetUp();
        registerSpaceTypes();
        registerType<LetterSpaceDouble, UIViewController>("OtherUserInfoViewController", "UIViewController");
        registerType<LetterRoleDouble, UIViewController>("VirtualRoleInfoViewController", "UIViewController");
        // The saved account's user id is what the first test expects as userId in the request
        // form.
        auto user = std::make_shared<UserModel>();
        user->userid = QStringLiteral("me1");
        UserAccountTool::saveUserAccount(user);
    }
    void TearDown() override {
        UserAccountTool::clearAccount();
        ListScreenTest::TearDown();
    }
    std::shared_ptr<MineApprovalLetterViewController> open() {
        // The screen is built by name through the registry, so registerSpaceTypes must have
        // registered it.
        auto made =
            TypeRegistry::create<UIViewController>(QStringLiteral("MineApprovalLetterViewController"));
        auto screen = std::dynamic_pointer_cast<MineApprovalLetterViewController>(made);
        EXPECT_TRUE(screen);
        show(screen);
        settle(*screen);
        return screen;
    }
    bool settle(MineApprovalLetterViewController& screen) {
        // This is true once settleWhen has seen the table's pull controls closed, which tests
        // assert after each load.
        return settleWhen([&] { return pullsClosed(*screen.tableView()); });
    }
    // Rows are measured as they come into view: scrolled until the end stays put.
    void scrollToEnd(UITableView& table) {
        // These are six fixed rounds, not a check on the offset. Each jump can measure new rows
        // and move the end further out.
        for (int i = 0; i < 6; ++i) {
            table.setContentOffset(table.maxContentOffset());
            driver.settle();
        }
    }
    std::shared_ptr<ApproveLetterCell> row(MineApprovalLetterViewController& screen, int r) {
        // The result is null when the row's cell is not an ApproveLetterCell.
        return std::dynamic_pointer_cast<ApproveLetterCell>(
            screen.tableView()->cellForRowAtIndexPath(IndexPath(0, r)));
    }
    // A window point over the link with this text, found by asking the label.
    CGPoint pointOnLink(ApproveLetterCell& cell, const QString& name) {
        LinkLabel& label = *cell.descriptionLabel();
        // The wanted range is the first occurrence of the name in the text, so a name that also
        // appears earlier matches there.
        const NSRange wanted(label.text().indexOf(name), name.size());
        // The label's bounds are scanned on a two-point grid. The first point whose link range
        // equals the wanted range is returned in window coordinates.
        for (CGFloat y = 1; y < label.bounds().size.height; y += 2)
            for (CGFloat x = 1; x < label.bounds().size.width; x += 2) {
                NSRange range;
                if (label.linkAtPoint(CGPoint(x, y), &range) && range == wanted)
                    return label.convertPointToView(CGPoint(x, y), nullptr);
            }
        // After the failure is reported, the origin is returned so the test can carry on.
        ADD_FAILURE() << "no point on the link " << name.toStdString();
        return {};
    }

    // Built with the fixture's server, this installs the handler before any test opens the screen.
    PagedLetters letters{server};
};

}  // namespace

// Three groups of one letter on a single page give three rows; exactly one request is made, and
// its form carries the user id saved in SetUp and page 1.
TEST_F(MineApprovalLetterViewControllerTest, TheFirstDisplayAsksPageOneOnce) {
    letters.set(3, 1, [](int, int) { return 1; });
    auto screen = open();
    ASSERT_EQ(server.requests(kLettersPath).size(), 1);
    const auto form = server.requests(kLettersPath).first().form();
    EXPECT_EQ(form.value("userId"), QStringLiteral("me1"));
    EXPECT_EQ(form.value("str_num"), QStringLiteral("1"));
    auto* title = dynamic_cast<UILabel*>(screen->navigationItem()->titleView().get());
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), QStringLiteral("认可信"));
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 3);
}

// Days k with k % 5 equal to 0 or 1 (k = 0, 1, 5, 6, …) are empty, so 12 of the 30 are empty and
// 18 remain. The others hold 1 + k % 3 letters.
TEST_F(MineApprovalLetterViewControllerTest, PagingCountsEveryGroupButShowsOnlyThoseWithLetters) {
    // Page 1: 30 groups, every fifth... 12 of them empty; page 2: all empty.
    letters.set(30, 2, [](int page, int k) { return page == 2 || k % 5 < 2 ? 0 : 1 + k % 3; });
    auto screen = open();
    // approvalTempLetters counts every group received, empty or not, while the table shows only
    // those with letters. So 30 groups still give 18 rows.
    EXPECT_EQ(screen->approvalTempLetters().size(), 30);
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 18);
    EXPECT_FALSE(screen->isLastPage());

    scrollToEnd(*screen->tableView());
    pullUp(*screen->tableView());
    ASSERT_TRUE(settle(*screen));
    EXPECT_EQ(letters.askedPages(), (QStringList{"1", "2"}));
    // Page 2 adds 30 more groups, all empty, so the count doubles and the rows stay at 18. With
    // page.count at 2, this is the last page.
    EXPECT_EQ(screen->approvalTempLetters().size(), 60);
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 18);
    EXPECT_TRUE(screen->isLastPage());

    scrollToEnd(*screen->tableView());
    pullUp(*screen->tableView());
    ASSERT_TRUE(settle(*screen));
    // A pull-up on the last page sends no request; instead a tip is shown, centred vertically on
    // the screen.
    EXPECT_EQ(letters.askedPages(), (QStringList{"1", "2"}));
    TipLabel* tip = nullptr;
    for (const auto& view : window->subviews())
        if (auto* t = dynamic_cast<TipLabel*>(view.get());
            t && t->text() == QStringLiteral("已经到了最后一页"))
            tip = t;
    ASSERT_TRUE(tip);
    EXPECT_NEAR(tip->frame().minY(), UIScreen::mainScreen().bounds().height() / 2, 1);
    // The tip text is still among the window's toasts at 1.8 s and gone by 2.8 s.
    driver.advance(1.8);
    EXPECT_TRUE(windowToasts().contains(QStringLiteral("已经到了最后一页")));
    driver.advance(1);
    EXPECT_FALSE(windowToasts().contains(QStringLiteral("已经到了最后一页")));
}

// Wheeled to the end of the first page, then pulled up: the second page
// comes in below the rows that were in view, which stay in view, and the
// list goes on to the new rows; at no point is the list an empty stretch.
TEST_F(MineApprovalLetterViewControllerTest, AfterTheWheelToTheEndAPullUpKeepsRowsInView) {
    // As the sample's letters are: a full first page, a second of a few days.
    letters.set(30, 2, [](int page, int k) {
        // Page 2: only days k < 6 hold letters (1 + k % 3), so it adds 6 rows, and 25 + 6 = 31.
        if (page == 2) return k < 6 ? 1 + k % 3 : 0;
        // Page 1: days with k % 6 == 5 (5, 11, 17, 23, 29) are empty, leaving 25 rows with 1 + k %
        // 4 letters each.
        return k % 6 == 5 ? 0 : 1 + k % 4;
    });
    auto screen = open();
    UITableView& table = *screen->tableView();
    ASSERT_EQ(table.numberOfRowsInSection(0), 25);
    const CGPoint over(200, 400);
    // The wheel turns one notch at a time until the offset is within half a point of the end,
    // capped at 200 notches so a stuck list fails instead of looping.
    for (int i = 0; i < 200 && table.contentOffset().y < table.maxContentOffset().y - 0.5; ++i) {
        ASSERT_TRUE(driver.wheel(over, CGPoint(0, WindowHost::wheelNotch)));
        driver.advance(0.05);
    }
    driver.advance(0.5);
    // After the wheel motion comes to rest, the offset must sit exactly at the end, or the pull-up
    // below would not begin from the end.
    ASSERT_EQ(table.contentOffset().y, table.maxContentOffset().y);
    // Rows from the top of the list's visible part to its bottom.
    auto filled = [&] {
        const auto paths = table.indexPathsForVisibleRows();
        if (paths.empty()) return false;
        // The visible part excludes the content insets. filled() requires the first visible row to
        // start at or above its top and the last to end at or below its bottom.
        const CGFloat top = table.contentOffset().y + table.contentInset().top;
        const CGFloat bottom =
            table.contentOffset().y + table.bounds().height() - table.contentInset().bottom;
        return table.rectForRowAtIndexPath(paths.front()).minY() <= top &&
               table.rectForRowAtIndexPath(paths.back()).maxY() >= bottom;
    };
    ASSERT_TRUE(filled());
    const qint64 lastOfPageOne = table.indexPathsForVisibleRows().back().row();
    // Row 24 is the last of page one's 25 rows, and the test later checks that the list keeps it
    // in view.
    ASSERT_EQ(lastOfPageOne, 24);

    // The drag past the end starts the pull-up that asks for page 2.
    dragVertically(500, -250);
    ASSERT_TRUE(settle(*screen));
    EXPECT_EQ(letters.askedPages(), (QStringList{"1", "2"}));
    EXPECT_EQ(table.numberOfRowsInSection(0), 31);
    saveTestImage(view_snapshot::render(*window, 2), "approval-letters/after-wheel-and-pull.png");
    EXPECT_TRUE(filled()) << "the list is not an empty stretch";
    ASSERT_FALSE(table.indexPathsForVisibleRows().empty());
    EXPECT_LE(table.indexPathsForVisibleRows().front().row(), lastOfPageOne)
        << "the rows it was at stay in view";
    // Each cell the table reports as visible must also be visible in the window.
    for (const auto& cell : table.visibleCells()) EXPECT_TRUE(driver.isVisible(*cell));

    // On to the second page's rows, by the wheel as by a drag.
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(driver.wheel(over, CGPoint(0, WindowHost::wheelNotch)));
        driver.advance(0.05);
    }
    driver.advance(0.5);
    EXPECT_TRUE(filled());
    EXPECT_GT(table.indexPathsForVisibleRows().back().row(), lastOfPageOne);
}

TEST_F(MineApprovalLetterViewControllerTest, RefusalsKeepTheRowsAndAFailedPageIsAskedAgain) {
    // An error page is a load that failed, and the list says so; a lost or
    // refused reply passes in silence.
    const struct {
        // Each case is a reply served once to the next request, with the toasts expected after it.
        const char* name;
        LoopbackServer::Reply reply;
        QStringList toasts;
    } failures[] = {
        {"refused", LoopbackServer::Reply::json(lettersBody({}, 3, 3, QStringLiteral("100001"))), {}},
        {"http 500", LoopbackServer::Reply::json("{}", 500), {LoadFailedNotice::text()}},
        {"cut", LoopbackServer::Reply::close(), {}},
    };
    // Each case starts from cleared requests and a fresh screen on three pages, so askedPages
    // covers only this case.
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.name);
        server.clearRequests();
        letters.set(3, 3, [](int, int) { return 1; });
        auto screen = open();
        // Queued replies are served before generated pages, so the pull-up that follows receives
        // the failure instead of page 2.
        letters.queue(failure.reply);
        pullUp(*screen->tableView());
        ASSERT_TRUE(settle(*screen));
        // The failed page leaves the first page's three rows in place and does not mark the list
        // as ended.
        EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 3);
        EXPECT_FALSE(screen->isLastPage());
        EXPECT_EQ(windowToasts(), failure.toasts);
        driver.advance(3);  // the toast runs out
        pullUp(*screen->tableView());
        ASSERT_TRUE(settle(*screen));
        // The second pull-up asks for page 2 again and gets a generated page, so rows go from 3 to
        // 6.
        EXPECT_EQ(letters.askedPages(), (QStringList{"1", "2", "2"}));
        EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 6);
    }
    // A refused pull-down keeps what is shown too.
    server.clearRequests();
    // With one page, the first load already makes this the last page; the refused reload must keep
    // both the rows and that state.
    letters.set(3, 1, [](int, int) { return 1; });
    auto screen = open();
    letters.queue(LoopbackServer::Reply::json(lettersBody({}, 3, 1, QStringLiteral("100001"))));
    pullDown(*screen->tableView());
    ASSERT_TRUE(settle(*screen));
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 3);
    EXPECT_TRUE(screen->isLastPage());
}

TEST_F(MineApprovalLetterViewControllerTest, APullDownMeasuresTheNewGroupsAgain) {
    letters.set(3, 1, [](int, int) { return 1; });
    auto screen = open();
    UITableView& table = *screen->tableView();
    // This is the height of a row holding a single letter, taken before the reload.
    const CGFloat oneLetter = table.rectForRowAtIndexPath(IndexPath(0, 0)).height();
    // Only what later requests receive changes: after the pull-down, day 0 holds three letters.
    letters.set(3, 1, [](int, int k) { return k == 0 ? 3 : 1; });
    pullDown(table);
    ASSERT_TRUE(settle(*screen));
    const CGFloat threeLetters = table.rectForRowAtIndexPath(IndexPath(0, 0)).height();
    auto first = row(*screen, 0);
    ASSERT_TRUE(first);
    EXPECT_GT(threeLetters, oneLetter + 20);
    // The reloaded height must both grow by over 20 points and match what the cell itself asks for
    // at the table's width. A height kept from before the refresh fails both checks.
    EXPECT_NEAR(threeLetters, first->sizeThatFits(CGSize(table.bounds().width(), 0)).height, 0.5);
}

TEST_F(MineApprovalLetterViewControllerTest, NamesOpenTheSpaceOrTheRole) {
    // With two letters per day, day 0 holds letters n = 0 and n = 1, so the first row links
    // senders 0 and 1 and roles 0 and 1.
    letters.set(3, 1, [](int, int) { return 2; });
    auto screen = open();
    driver.advance(1);
    auto first = row(*screen, 0);
    ASSERT_TRUE(first);
    // Beside the links and a long press on one: nothing opens.
    driver.tapView(*first->tilteLabel());
    // A tap beside the links and a one-second long press on a link must both leave the screen on
    // top.
    driver.longPressPoint(pointOnLink(*first, QStringLiteral("粉丝0")), 1.0);
    driver.advance(1);
    EXPECT_EQ(nav->topViewController(), screen);

    // Tapping the second letter's sender opens the space double, given that letter's sendUserId.
    driver.tapPoint(pointOnLink(*first, QStringLiteral("粉丝1")));
    driver.advance(1);
    auto space = std::dynamic_pointer_cast<LetterSpaceDouble>(nav->topViewController());
    ASSERT_TRUE(space);
    EXPECT_EQ(space->userId, QStringLiteral("u1"));
    nav->popViewControllerAnimated(false);
    driver.advance(1);

    // Row 0 is looked up again after the pop, so the tap goes to the cell now shown there.
    first = row(*screen, 0);
    driver.tapPoint(pointOnLink(*first, QStringLiteral("角色0")));
    driver.advance(1);
    auto role = std::dynamic_pointer_cast<LetterRoleDouble>(nav->topViewController());
    ASSERT_TRUE(role);
    EXPECT_EQ(role->roleId, QStringLiteral("r0"));
    EXPECT_EQ(role->roleName, QStringLiteral("角色0"));
    // Only the screen and the role double are on the stack, so the space double was popped and
    // nothing opened twice.
    EXPECT_EQ(nav->viewControllers().size(), 2u);
}

TEST_F(MineApprovalLetterViewControllerTest, TheLookOfThreeDays) {
    // Days hold 1, 2 and 3 letters, so the three rows differ in height.
    letters.set(3, 1, [](int, int k) { return 1 + k; });
    auto screen = open();
    driver.advance(1);
    ASSERT_FALSE(
        saveTestImage(view_snapshot::render(*window, 2), "approval-letters/three-days.png").isEmpty());
    for (int r = 0; r < 3; ++r) {
        auto cell = row(*screen, r);
        ASSERT_TRUE(cell);
        // Each row's title begins with the year-and-month part that groupJson puts into
        // approveTime.
        EXPECT_TRUE(cell->tilteLabel()->text().startsWith(QStringLiteral("2026-11-")));
        EXPECT_TRUE(driver.isVisible(*cell));
    }
}
