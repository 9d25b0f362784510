/*
 * Tests the earlier search screen, which asks the server for matching role names once typing
 * pauses and shows a local history when the field is empty. History here goes through
 * SearchHistory, oldest first, with a footer clear button shown only while history is listed.
 * SetUp registers BackResultDouble under the result screen's class name, so each opened result
 * records its name, and gives the search path a default six-row reply. open() pushes the screen
 * over a plain root screen, and awaitSent polls for requests without advancing the driver's clock.
 */
#include "api/records/RoleModel.h"
#include "platform/foundation/Timer.h"
#include "platform/persistence/Sandbox.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UITextField.h"
#include "search/SearchHistory.h"
#include "search/SearchRegistration.h"
#include "search/earlier/SearchViewControllerBack.h"
#include "shell/contracts/SearchResultScreen.h"
#include "tests/feed/FeedServerSupport.h"
#include "tests/shell/ListScreenTestSupport.h"
#include "tests/support/TestOutput.h"
#include "tests/widgets/WidgetTestKit.h"

#include <QtCore/QFile>

namespace {

// Server path of the name search; the typed text goes in the searchTitle form field.
const QString kSearchTitlePath = QStringLiteral("question/searchTitle.htm");

// The result screen as the earlier search screen sees it.
class BackResultDouble : public BaseViewController, public SearchResultScreen {
public:
    // Adds an empty entry per instance for setRoleName to fill, so opened() lists one name per
    // result screen.
    static std::shared_ptr<BackResultDouble> create() {
        auto page = std::shared_ptr<BackResultDouble>(new BackResultDouble());
        opened() << QString();
        return page;
    }
    static QStringList& opened() {
        static QStringList names;
        return names;
    }
    void setRoleName(const QString& name) override { opened().last() = name; }

protected:
    BackResultDouble() = default;
};

// Builds a search reply as compact JSON whose rows are named 路飞1 to 路飞count. A code other than
// "000000" is what the tests treat as a refusal.
QByteArray searchTitleBody(int count, const QString& code = QStringLiteral("000000")) {
    QJsonArray data;
    for (int i = 1; i <= count; ++i)
        data.append(QJsonObject{{"id", QString::number(i)}, {"rolename", QStringLiteral("路飞%1").arg(i)}});
    return QJsonDocument(QJsonObject{{"sysResp", QJsonObject{{"code", code}}}, {"data", data}})
        .toJson(QJsonDocument::Compact);
}

class SearchViewControllerBackTest : public ListScreenTest {
protected:
    void SetUp() override {
        ListScreenTest::SetUp();
        registerSearchTypes();
        registerType<BackResultDouble, BaseViewController>("SearchResultViewController",
                                                           "BaseViewController");
        BackResultDouble::opened().clear();
        // Six rows by default, one more than the screen lists, so the five-row cap is exercised.
        scripted.setDefault(kSearchTitlePath, LoopbackServer::Reply::json(searchTitleBody(6)));
    }
    // Pushed over a root screen, as an opener would.
    std::shared_ptr<SearchViewControllerBack> open() {
        auto screen = SearchViewControllerBack::create();
        nav->setViewControllers({BaseViewController::create(), screen}, false);
        driver.settle();
        return screen;
    }
    static QStringList rows(SearchViewControllerBack& screen) {
        QStringList out;
        UITableView& table = *screen.tableView();
        for (qint64 r = 0; r < table.numberOfRowsInSection(0); ++r)
            out << table.cellForRowAtIndexPath(IndexPath(0, r))->textLabel()->text();
        return out;
    }
    static QStringList historyNames() {
        QStringList names;
        for (const auto& r : SearchHistory::keyWords()) names << r->rolename();
        return names;
    }
    static QByteArray historyBytes() {
        QFile file(Sandbox::documentPath(SearchHistory::fileName()));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The footer counts as shown only when the table's footer is the screen's own footer view.
    static bool footerShown(SearchViewControllerBack& screen) {
        return screen.tableView()->tableFooterView() == screen.footerView();
    }
    // Waits (without moving the clock) for the request the pause sent.
    bool awaitSent(qsizetype count) {
        return waitUntil([&] {
            processPendingEvents();
            return server.requests(kSearchTitlePath).size() >= count;
        });
    }

    feed_test::ScriptedPaths scripted{server};
};

}  // namespace

TEST_F(SearchViewControllerBackTest, OneServerSearchAfterTypingPausesAndFiveRowsAtMost) {
    auto screen = open();
    screen->searchFiled()->becomeFirstResponder();
    driver.typeText(QStringLiteral("路"));
    driver.advance(0.3);
    driver.typeText(QStringLiteral("飞"));
    // 0.35 s after the last key no request has gone out; the next 0.15 s crosses the pause and
    // sends one.
    driver.advance(0.35);
    processPendingEvents();
    EXPECT_TRUE(server.requests(kSearchTitlePath).isEmpty()) << "nothing before 0.4 s";
    driver.advance(0.15);
    ASSERT_TRUE(awaitSent(1)) << "sent by 0.5 s";
    ASSERT_TRUE(awaitAnswered(kSearchTitlePath, 1));
    const auto sent = server.requests(kSearchTitlePath);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].form().value("searchTitle"), QStringLiteral("路飞"));
    EXPECT_FALSE(screen->searchLocal());
    // Six rows came back and five are listed, so the screen is no longer in local mode.
    EXPECT_EQ(rows(*screen), (QStringList{"路飞1", "路飞2", "路飞3", "路飞4", "路飞5"}));
    EXPECT_FALSE(footerShown(*screen));
    // Unchanged text asks no more.
    driver.advance(2);
    EXPECT_EQ(server.requests(kSearchTitlePath).size(), 1);

    // A reply with no match lists nothing; a refusal leaves the list as it was.
    struct Case {
        const char* what;
        QByteArray body;
        QStringList rows;
    };
    // Each case types one more "a", so the text differs and a fresh request goes out. The refusal
    // keeps the two rows from the case before it, and an empty data array clears the list.
    const Case cases[] = {
        {"two matches", searchTitleBody(2), {"路飞1", "路飞2"}},
        {"refused", searchTitleBody(3, QStringLiteral("100001")), {"路飞1", "路飞2"}},
        {"no match", searchTitleBody(0), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        scripted.queue(kSearchTitlePath, LoopbackServer::Reply::json(c.body));
        const auto before = server.requests(kSearchTitlePath).size();
        driver.typeText(QStringLiteral("a"));
        driver.advance(0.5);
        ASSERT_TRUE(awaitAnswered(kSearchTitlePath, int(before + 1)));
        EXPECT_EQ(rows(*screen), c.rows);
    }

    // Emptying the field lists the history again at once.
    SearchHistory::save(QStringLiteral("卡卡西"), SearchHistory::Order::oldestFirst);
    // Ten deletes cover the five characters 路飞aaa, so the field ends up empty.
    driver.pressDelete(10);
    EXPECT_TRUE(screen->searchLocal());
    EXPECT_EQ(rows(*screen), QStringList{"卡卡西"});
}

TEST_F(SearchViewControllerBackTest, HistoryIsOldestFirstAndARowOpensItsResult) {
    auto screen = open();
    screen->searchFiled()->becomeFirstResponder();
    // The search key with an empty field does nothing.
    driver.pressReturn();
    driver.settle();
    EXPECT_TRUE(BackResultDouble::opened().isEmpty());
    EXPECT_TRUE(historyNames().isEmpty());

    driver.typeText(QStringLiteral("路飞"));
    driver.advance(0.5);
    ASSERT_TRUE(awaitAnswered(kSearchTitlePath, 1));
    // Row taps record their names at the end and open their results.
    for (const int row : {1, 0, 1}) {
        screen->didSelectRowAtIndexPath(*screen->tableView(), IndexPath(0, row));
        driver.settle();
    }
    EXPECT_EQ(BackResultDouble::opened(), (QStringList{"路飞2", "路飞1", "路飞2"}));
    EXPECT_EQ(historyNames(), (QStringList{"路飞2", "路飞1"}));
    // A duplicate leaves the file as it was.
    const QByteArray bytes = historyBytes();
    // save returns false for a name already recorded and leaves the file bytes untouched.
    EXPECT_FALSE(SearchHistory::save(QStringLiteral("路飞1"), SearchHistory::Order::oldestFirst));
    EXPECT_EQ(historyBytes(), bytes);
}

TEST_F(SearchViewControllerBackTest, TheFooterClearsTheHistoryOnlyWhileItIsListed) {
    SearchHistory::clear();
    struct Case {
        const char* what;
        QStringList history;
        bool footer;
    };
    // With no history the footer is absent; with two names they are listed in saved order, with
    // the footer under them.
    const Case cases[] = {{"no history", {}, false}, {"history", {"鸣人", "佐助"}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SearchHistory::clear();
        for (const auto& name : c.history) SearchHistory::save(name, SearchHistory::Order::oldestFirst);
        auto screen = open();
        EXPECT_TRUE(screen->searchLocal());
        EXPECT_EQ(rows(*screen), c.history);
        EXPECT_EQ(footerShown(*screen), c.footer);
    }
    auto screen = open();
    auto footer = screen->footerView();
    // Footer geometry: 44 tall, holding a 100 by 30 button centred within half a point.
    EXPECT_EQ(footer->frame().size.height, 44);
    UIButton* clear = screen->clearButton();
    ASSERT_TRUE(clear);
    EXPECT_EQ(clear->frame().size, CGSize(100, 30));
    EXPECT_NEAR(clear->center().x, footer->bounds().width() / 2, 0.5);
    EXPECT_EQ(clear->titleForState(UIControlState::normal), QStringLiteral("清除历史"));
    EXPECT_EQ(clear->titleLabel()->font().pointSize(), 16);
    EXPECT_DOUBLE_EQ(clear->layer()->borderWidth(), 0.26);
    driver.tapView(*clear);
    driver.settle();
    EXPECT_TRUE(historyNames().isEmpty());
    EXPECT_TRUE(rows(*screen).isEmpty());
    EXPECT_FALSE(footerShown(*screen));
}

TEST_F(SearchViewControllerBackTest, NoBackButtonAndAListTapPutsTheKeyboardAway) {
    SearchHistory::save(QStringLiteral("鸣人"), SearchHistory::Order::oldestFirst);
    auto screen = open();
    // The single left item has an empty custom view, so no back button is drawn. The title view
    // spans the screen width minus 10.
    const auto& left = screen->navigationItem()->leftBarButtonItems();
    ASSERT_EQ(left.size(), 1u);
    ASSERT_TRUE(left.front()->customView());
    EXPECT_TRUE(left.front()->customView()->subviews().empty());
    auto title = screen->navigationItem()->titleView();
    ASSERT_TRUE(title);
    EXPECT_EQ(title->frame().width(), UIScreen::mainScreen().bounds().width() - 10);
    EXPECT_EQ(screen->searchFiled()->placeholder(), QStringLiteral("请输入角色名"));

    // The tap resigns the field and still reaches the row.
    screen->searchFiled()->becomeFirstResponder();
    auto cell = screen->tableView()->cellForRowAtIndexPath(IndexPath(0, 0));
    ASSERT_TRUE(cell);
    driver.tapView(*cell);
    driver.settle();
    EXPECT_FALSE(screen->searchFiled()->isFirstResponder());
    EXPECT_EQ(BackResultDouble::opened(), QStringList{"鸣人"});
}

TEST_F(SearchViewControllerBackTest, TheTimerTicksUnderAPushedScreenAndStopsWithTheScreen) {
    std::weak_ptr<SearchViewControllerBack> gone;
    std::weak_ptr<Timer> timer;
    {
        // The screen's timer is captured weakly so the check below can see it after the screen is
        // gone.
        auto screen = open();
        ASSERT_TRUE(screen->timer());
        timer = screen->timer();
        nav->pushViewController(BaseViewController::create(), false);
        driver.settle();
        const double before = screen->delayTime();
        driver.advance(0.5);
        // Under a pushed screen, 0.5 s of clock must add more than 0.35 s to the delay count, so
        // the timer keeps running.
        EXPECT_GT(screen->delayTime(), before + 0.35) << "still ticking under the pushed screen";
        EXPECT_TRUE(screen->timer()->isValid());
        gone = screen;
        // Replacing the stack drops the last strong reference held here; the weak pointers then
        // show the screen was freed and its timer invalidated.
        nav->setViewControllers({BaseViewController::create()}, false);
        driver.settle();
    }
    driver.advance(0.5);
    EXPECT_TRUE(gone.expired()) << "the timer does not keep the screen";
    auto left = timer.lock();
    EXPECT_TRUE(!left || !left->isValid()) << "and stops with it";
}

TEST_F(SearchViewControllerBackTest, RendersTheHistoryWithItsFooter) {
    using namespace widget_pixels;
    // Three saved names give the local list rows and show its footer.
    for (const auto& name : {"漩涡鸣人", "宇智波佐助", "春野樱"})
        SearchHistory::save(QString::fromUtf8(name), SearchHistory::Order::oldestFirst);
    auto screen = open();
    driver.advance(1);
    const QImage shot = driver.screenshot();
    saveTestImage(shot, "search/search_back_history.png");
    EXPECT_TRUE(driver.visibleTexts().contains(QStringLiteral("清除历史")));
    EXPECT_TRUE(driver.visibleTexts().contains(QStringLiteral("漩涡鸣人")));
    UIButton* clear = screen->clearButton();
    ASSERT_TRUE(clear);
    // The button's rectangle in window coordinates, matching the screenshot's pixels, so its
    // border and title can be checked there.
    const CGRect r = clear->convertRectToView(clear->bounds(), nullptr);
    EXPECT_GT(ink(shot, r, 230), 40) << "the button's border and title";
    // The first 200 by 44 points of row 0, in window coordinates, which must hold the entry's
    // drawn text.
    const CGRect row = screen->tableView()
                           ->cellForRowAtIndexPath(IndexPath(0, 0))
                           ->convertRectToView(CGRect(0, 0, 200, 44), nullptr);
    EXPECT_GT(ink(shot, row, 160), 50) << "the first entry";
}
