/*
 * Tests the search screen's debounced local search over cached roles, its hot keys fetched from
 * the server, its archived search history and the grid and keyboard layout built from them. SetUp
 * stores nine roles in CacheRoleModel, seeds the shared random source and gives the hot-key path a
 * default three-key reply. It also registers ResultDouble under the result screen's class name, so
 * each result the screen opens lands in the static opened() list. open() shows the screen and by
 * default waits until the hot-key request has been answered before letting the driver settle.
 */
#include "api/records/RoleModel.h"
#include "platform/foundation/Random.h"
#include "platform/persistence/KeyValueCache.h"
#include "platform/persistence/KeyedArchiver.h"
#include "platform/persistence/Sandbox.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UICollectionViewLayoutAttributes.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/ViewSnapshot.h"
#include "search/SearchRegistration.h"
#include "search/SearchViewController.h"
#include "search/cells/TagCollectionViewCell.h"
#include "search/views/CollectionHeaderView.h"
#include "shell/contracts/SearchResultScreen.h"
#include "shell/stores/CacheRoleModel.h"
#include "tests/feed/FeedServerSupport.h"
#include "tests/shell/ListScreenTestSupport.h"
#include "tests/support/BadReplies.h"
#include "tests/support/TestOutput.h"

#include <QtCore/QFile>

namespace {

// Server path of the hot-key request; SetUp gives it a default reply and tests queue other replies
// on it.
const QString kHotPath = QStringLiteral("hotkey/list.htm");

// The result screen as the search screen sees it.
class ResultDouble : public BaseViewController, public SearchResultScreen {
public:
    // Appends an empty entry per instance so setRoleName can fill it; opened() therefore holds one
    // name for each result screen created.
    static std::shared_ptr<ResultDouble> create() {
        auto page = std::shared_ptr<ResultDouble>(new ResultDouble());
        opened() << QString();
        return page;
    }
    static QStringList& opened() {
        static QStringList names;
        return names;
    }
    // Overwrites the entry added by create, so the name belongs to the most recently created
    // result screen.
    void setRoleName(const QString& name) override { opened().last() = name; }

protected:
    ResultDouble() = default;
};

// Builds a hot-key reply as compact JSON: sysResp.code plus a data array of {id, hotKey}. For
// example, count 3 gives ids "1" to "3" with keys 热词1 to 热词3. sameText gives every entry the same
// text, and a code other than "000000" is what the tests treat as a refusal.
QByteArray hotBody(int count, const QString& code = QStringLiteral("000000"), bool sameText = false) {
    QJsonArray data;
    for (int i = 1; i <= count; ++i)
        data.append(
            QJsonObject{{"id", QString::number(i)},
                        {"hotKey", sameText ? QStringLiteral("路飞") : QStringLiteral("热词%1").arg(i)}});
    return QJsonDocument(QJsonObject{{"sysResp", QJsonObject{{"code", code}}}, {"data", data}})
        .toJson(QJsonDocument::Compact);
}

// A role carrying only a hot key, used to preload the cache or the screen's hotArray.
std::shared_ptr<RoleModel> hot(const QString& key) {
    auto r = std::make_shared<RoleModel>();
    r->hotKey = key;
    return r;
}

class SearchViewControllerTest : public ListScreenTest {
protected:
    void SetUp() override {
        ListScreenTest::SetUp();
        registerSearchTypes();
        // The cached hot keys are archived roles; a test run alone has no
        // earlier test that registered them.
        registerRoleRecordTypes();
        registerType<ResultDouble, BaseViewController>("SearchResultViewController", "BaseViewController");
        ResultDouble::opened().clear();
        // A fixed seed makes the random draw of hot keys repeat from run to run.
        Random::shared().seed(7);
        scripted.setDefault(kHotPath, LoopbackServer::Reply::json(hotBody(3)));
        // Nine roles with ids "1" to "9" in this order; eight of them contain 路飞, which the
        // suggestion tests rely on. The id is taken from size()+1 before the append, so the first
        // role gets "1".
        CacheRoleModel::List roles;
        for (const char* name :
             {"路飞", "路飞A", "路飞B", "鸣人", "路飞C", "路飞D", "路飞E", "路飞F", "路飞G"}) {
            auto r = std::make_shared<CacheRoleModel>();
            r->id = QString::number(roles.size() + 1);
            r->name = name;
            roles << r;
        }
        CacheRoleModel::replaceWithArray(roles);
    }

    // Passing false skips the wait for a hot-key answer; tests use it where the reply is a closed
    // connection and only cached keys and history should show.
    std::shared_ptr<SearchViewController> open(bool waitForHotKeys = true) {
        auto screen = show(SearchViewController::create());
        if (waitForHotKeys) {
            EXPECT_TRUE(awaitAnswered(kHotPath, 1));
        }
        driver.settle();
        return screen;
    }
    // True when the collection view is the last subview, drawn over the suggestion table; the
    // tests read this as "the grid is showing".
    bool gridInFront(SearchViewController& screen) {
        return screen.view()->subviews().back() == screen.collectionView();
    }
    // Flattens the grid into "[header title]" followed by that section's tag texts. A "?" marks a
    // header or cell that is missing or of another class. layoutIfNeeded runs first so the cells
    // and headers exist to be fetched.
    QStringList gridTexts(SearchViewController& screen) {
        QStringList out;
        UICollectionView& grid = *screen.collectionView();
        grid.layoutIfNeeded();
        for (qint64 s = 0; s < grid.numberOfSections(); ++s) {
            auto header = std::dynamic_pointer_cast<CollectionHeaderView>(
                grid.supplementaryViewForElementKind(UICollectionElementKindSectionHeader, IndexPath(s, 0)));
            out << QStringLiteral("[%1]").arg(header ? header->titleLabel()->text() : QStringLiteral("?"));
            for (qint64 i = 0; i < grid.numberOfItemsInSection(s); ++i) {
                auto cell = std::dynamic_pointer_cast<TagCollectionViewCell>(
                    grid.cellForItemAtIndexPath(IndexPath(s, i)));
                out << (cell ? cell->tagName()->text() : QStringLiteral("?"));
            }
        }
        return out;
    }
    // Raw bytes of the history file, or empty when it cannot be opened; comparing them shows
    // whether a save rewrote the file.
    QByteArray historyBytes() {
        QFile file(Sandbox::documentPath(SearchViewController::historyFileName()));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QStringList historyNames() {
        QStringList names;
        for (const auto& r : SearchViewController::keyWords()) names << r->rolename();
        return names;
    }

    // Per-path default and queued replies served by the loopback server.
    feed_test::ScriptedPaths scripted{server};
};

}  // namespace

TEST_F(SearchViewControllerTest, OneLocalSearchAfterTypingPauses) {
    auto screen = open();
    ASSERT_TRUE(screen->searchFiled()->isFirstResponder());
    EXPECT_TRUE(gridInFront(*screen));
    // Opening had the rows read: the first keystroke scans them in memory.
    EXPECT_TRUE(CacheRoleModel::prepareSearch());
    // Three keys 0.3 s apart, then the pause.
    driver.typeText(QStringLiteral("路"));
    // The keys land at 0, 0.3 and 0.6 s. The checks then fall at 0.35 s and 0.5 s after the last
    // key, around a pause that triggers the search between 0.4 and 0.5 s.
    driver.advance(0.3);
    driver.typeText(QStringLiteral("飞"));
    driver.advance(0.3);
    driver.typeText(QStringLiteral("A"));
    driver.advance(0.35);
    EXPECT_TRUE(gridInFront(*screen)) << "no search before 0.4 s";
    driver.advance(0.15);
    EXPECT_FALSE(gridInFront(*screen)) << "a search by 0.5 s";
    // Only 路飞A contains the text 路飞A, so exactly one row is listed.
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 1);
    EXPECT_FALSE(screen->canSearch());
    // Unchanged text searches no more.
    screen->searchArray().clear();
    driver.advance(2);
    EXPECT_TRUE(screen->searchArray().isEmpty());

    // Deleting everything brings the grid back at once.
    driver.pressDelete(3);
    EXPECT_TRUE(gridInFront(*screen));

    // Eight matches show six, in table order; no match shows an empty list in front.
    driver.typeText(QStringLiteral("路飞"));
    driver.advance(0.6);
    // Eight roles contain 路飞 but only six rows are listed, in table order: 路飞, 路飞A, 路飞B, 路飞C, 路飞D,
    // 路飞E. Row 3 is 路飞C because 鸣人, fourth in the table, does not match.
    ASSERT_EQ(screen->tableView()->numberOfRowsInSection(0), 6);
    EXPECT_EQ(screen->tableView()->cellForRowAtIndexPath(IndexPath(0, 0))->textLabel()->text(),
              QStringLiteral("路飞"));
    EXPECT_EQ(screen->tableView()->cellForRowAtIndexPath(IndexPath(0, 3))->textLabel()->text(),
              QStringLiteral("路飞C"));
    // The text becomes 路飞X, which matches no role; the empty table still sits in front of the
    // grid.
    driver.typeText(QStringLiteral("X"));
    driver.advance(0.6);
    EXPECT_FALSE(gridInFront(*screen));
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 0);
}

TEST_F(SearchViewControllerTest, TheTimerTicksDuringADragAndStopsUnderAResult) {
    auto screen = open();
    driver.typeText(QStringLiteral("鸣"));
    // A drag of the grid holds the run loop in tracking mode; the search still comes.
    press(300, 40, 10);
    driver.advance(0.6);
    lift();
    EXPECT_FALSE(gridInFront(*screen));
    // Under a result screen no search runs.
    driver.typeText(QStringLiteral("人"));
    // Typing changed the text, but with the result screen opened on top the tick does no search,
    // and the screen no longer holds a timer.
    screen->openResult(QStringLiteral("鸣人"));
    driver.settle();
    screen->searchArray().clear();
    driver.advance(1);
    EXPECT_TRUE(screen->searchArray().isEmpty());
    EXPECT_FALSE(screen->timer());
}

TEST_F(SearchViewControllerTest, HistoryIsNewestFirstWithoutDuplicates) {
    const struct {
        const char* name;
        QByteArray fileBefore;  // null: no file
        QStringList before;
    } files[] = {{"missing", QByteArray(), {}}, {"unreadable", QByteArray("not an archive"), {}}};
    for (const auto& f : files) {
        QFile::remove(Sandbox::documentPath(SearchViewController::historyFileName()));
        if (!f.fileBefore.isNull()) {
            QFile file(Sandbox::documentPath(SearchViewController::historyFileName()));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(f.fileBefore);
        }
        EXPECT_EQ(historyNames(), f.before) << f.name;
        SearchViewController::saveHistory(QStringLiteral("路飞"));
        SearchViewController::saveHistory(QStringLiteral("鸣人"));
        // Newest first: 鸣人, saved last, comes before 路飞.
        EXPECT_EQ(historyNames(), (QStringList{"鸣人", "路飞"})) << f.name;
        const QByteArray bytes = historyBytes();
        // Saving a name already in the history must not rewrite the file, byte for byte.
        SearchViewController::saveHistory(QStringLiteral("路飞"));
        EXPECT_EQ(historyBytes(), bytes) << "a duplicate leaves the file alone";
    }
    // After clearHistory a new save starts a one-entry history.
    SearchViewController::clearHistory();
    EXPECT_TRUE(historyNames().isEmpty());
    SearchViewController::saveHistory(QStringLiteral("佐助"));
    EXPECT_EQ(historyNames(), QStringList{"佐助"});
}

TEST_F(SearchViewControllerTest, TheSearchKeyRecordsAndOpensWhatWasTyped) {
    auto screen = open();
    // The search key with an empty field neither opens a result nor records anything.
    driver.pressReturn();
    driver.settle();
    EXPECT_TRUE(ResultDouble::opened().isEmpty()) << "empty: nothing";
    // A name with no matching role is still opened and recorded, and the keyboard is dismissed.
    driver.typeText(QStringLiteral("无此角色"));
    driver.pressReturn();
    driver.settle();
    EXPECT_EQ(ResultDouble::opened(), QStringList{"无此角色"});
    EXPECT_EQ(historyNames(), QStringList{"无此角色"});
    EXPECT_FALSE(screen->searchFiled()->isFirstResponder());

    // Back: the history shows; "清除历史" empties it.
    nav->popViewControllerAnimated(false);
    driver.settle();
    // Clearing the text and calling the begin-editing callback is what rebuilds the grid after
    // coming back.
    screen->searchFiled()->setText(QString());
    screen->textFieldDidBeginEditing(*screen->searchFiled());
    // Expected grid: the hot-key header, the three fetched keys in hotArray order, then the
    // history header and its single entry.
    QStringList expected{QStringLiteral("[热门搜索]")};
    for (const auto& k : screen->hotArray()) expected << k->hotKey;
    expected << QStringLiteral("[历史搜索]") << QStringLiteral("无此角色");
    EXPECT_EQ(screen->hotArray().size(), 3);
    EXPECT_EQ(gridTexts(*screen), expected);
    auto header = std::dynamic_pointer_cast<CollectionHeaderView>(
        screen->collectionView()->supplementaryViewForElementKind(UICollectionElementKindSectionHeader,
                                                                  IndexPath(1, 0)));
    ASSERT_TRUE(header);
    EXPECT_FALSE(header->clearButton()->isHidden());
    // Clearing the history removes its whole section, leaving only the hot-key section.
    driver.tapView(*header->clearButton());
    driver.settle();
    EXPECT_TRUE(historyNames().isEmpty());
    EXPECT_EQ(screen->collectionView()->numberOfSections(), 1);

    // A hot key opens its result and is not recorded.
    auto cell = screen->collectionView()->cellForItemAtIndexPath(IndexPath(0, 0));
    ASSERT_TRUE(cell);
    driver.tapView(*cell);
    driver.settle();
    EXPECT_EQ(ResultDouble::opened().last(), screen->hotArray().first()->hotKey);
    EXPECT_TRUE(historyNames().isEmpty());
}

TEST_F(SearchViewControllerTest, HotKeysAreDrawnAtRandomAndCachedWhenThereAreAny) {
    const struct {
        const char* name;
        QByteArray body;
        qsizetype kept;
        bool cached;
    } cases[] = {
        {"three", hotBody(3), 3, true},
        {"twenty", hotBody(20), 7, true},
        {"same text", hotBody(2, QStringLiteral("000000"), true), 2, true},
        {"empty", hotBody(0), 0, false},
        {"refused", hotBody(5, QStringLiteral("100001")), -1, false},
    };
    for (const auto& c : cases) {
        KeyValueCache::shared()->remove(SearchViewController::hotKeysCacheKey());
        scripted.queue(kHotPath, LoopbackServer::Reply::json(c.body));
        server.clearRequests();
        auto screen = SearchViewController::create();
        // A marker key set before showing shows whether the reply replaced the keys or left them
        // as they were.
        screen->hotArray() = {hot(QStringLiteral("旧"))};
        show(screen);
        ASSERT_TRUE(awaitAnswered(kHotPath, 1)) << c.name;
        driver.settle();
        const auto& keys = screen->hotArray();
        if (c.kept < 0) {
            EXPECT_EQ(keys.size(), 1) << c.name << ": the old keys stay";
        } else {
            EXPECT_EQ(keys.size(), c.kept) << c.name;
            QSet<const RoleModel*> distinct;
            // Distinct pointers show that no key was drawn twice, even when twenty were offered.
            for (const auto& k : keys) distinct.insert(k.get());
            EXPECT_EQ(distinct.size(), keys.size()) << c.name;
        }
        EXPECT_EQ(KeyValueCache::shared()->contains(SearchViewController::hotKeysCacheKey()), c.cached)
            << c.name;
        // The grid's first section holds at most six tags, even when seven keys are kept.
        EXPECT_LE(screen->collectionView()->numberOfSections() > 0
                      ? screen->collectionView()->numberOfItemsInSection(0)
                      : 0,
                  6);
        // Emptying the navigation stack releases the screen before the next case shows a new one.
        nav->setViewControllers({}, false);
        driver.settle();
    }
    // A reply the client cannot read keeps the keys shown and stores none.
    for (const BadReply& bad : badReplies()) {
        SCOPED_TRACE(bad.name);
        KeyValueCache::shared()->remove(SearchViewController::hotKeysCacheKey());
        scripted.queue(kHotPath, bad.reply);
        server.clearRequests();
        auto screen = SearchViewController::create();
        screen->hotArray() = {hot(QStringLiteral("旧"))};
        show(screen);
        ASSERT_TRUE(awaitAnswered(kHotPath, 1));
        driver.settle();
        ASSERT_EQ(screen->hotArray().size(), 1);
        EXPECT_EQ(screen->hotArray().first()->hotKey, QStringLiteral("旧"));
        EXPECT_FALSE(KeyValueCache::shared()->contains(SearchViewController::hotKeysCacheKey()));
        nav->setViewControllers({}, false);
        driver.settle();
    }
}

TEST_F(SearchViewControllerTest, SectionsShowOnlyListsWithEntries) {
    const struct {
        const char* name;
        bool hotKeys;
        bool history;
        QStringList grid;
    } cases[] = {
        {"both", true, true, {"[热门搜索]", "甲", "[历史搜索]", "乙"}},
        {"hot keys only", true, false, {"[热门搜索]", "甲"}},
        {"history only", false, true, {"[历史搜索]", "乙"}},
        {"neither", false, false, {}},
    };
    // A closed connection means no hot keys arrive, so the grid comes only from the cache and the
    // history file.
    scripted.setDefault(kHotPath, LoopbackServer::Reply::close());
    for (const auto& c : cases) {
        KeyValueCache::shared()->remove(SearchViewController::hotKeysCacheKey());
        if (c.hotKeys)
            KeyValueCache::shared()->set(SearchViewController::hotKeysCacheKey(),
                                         QList<std::shared_ptr<RoleModel>>{hot("甲")});
        SearchViewController::clearHistory();
        if (c.history) SearchViewController::saveHistory(QStringLiteral("乙"));
        // Cached keys and the history show before any reply.
        auto screen = open(false);
        EXPECT_EQ(gridTexts(*screen), c.grid) << c.name;
        if (c.history) {
            auto header = std::dynamic_pointer_cast<CollectionHeaderView>(
                screen->collectionView()->supplementaryViewForElementKind(
                    UICollectionElementKindSectionHeader, IndexPath(c.hotKeys ? 1 : 0, 0)));
            ASSERT_TRUE(header) << c.name;
            EXPECT_FALSE(header->clearButton()->isHidden()) << c.name;
        }
        nav->setViewControllers({}, false);
        driver.settle();
    }
}

TEST_F(SearchViewControllerTest, TheKeyboardSetsBothBottomInsetsAndRenders) {
    KeyValueCache::shared()->set(SearchViewController::hotKeysCacheKey(),
                                 QList<std::shared_ptr<RoleModel>>{hot("路飞"), hot("漩涡鸣人"),
                                                                   hot("宇智波佐助"), hot("蒙奇·D·路飞")});
    SearchViewController::saveHistory(QStringLiteral("卡卡西"));
    SearchViewController::saveHistory(QStringLiteral("春野樱"));
    auto screen = open();
    driver.advance(1);
    // Both lists get a bottom inset equal to the keyboard's standard height once it is up.
    EXPECT_EQ(screen->tableView()->contentInset().bottom, UIKeyboard::standardHeight);
    EXPECT_EQ(screen->collectionView()->contentInset().bottom, UIKeyboard::standardHeight);
    saveTestImage(view_snapshot::render(*window, 2), QStringLiteral("search-grid-keyboard.png"));
    // Tags: grey pills, measured text plus 10.
    auto cell = std::dynamic_pointer_cast<TagCollectionViewCell>(
        screen->collectionView()->cellForItemAtIndexPath(IndexPath(0, 0)));
    ASSERT_TRUE(cell);
    // The tags are pills of white level 241/255, 30 points tall, with the first one 10 points from
    // the left edge.
    EXPECT_EQ(cell->backgroundColor(), UIColor::colorWithWhite(241 / 255.0));
    EXPECT_EQ(cell->frame().height(), 30);
    EXPECT_EQ(cell->frame().minX(), 10);
    auto header = std::dynamic_pointer_cast<CollectionHeaderView>(
        screen->collectionView()->supplementaryViewForElementKind(UICollectionElementKindSectionHeader,
                                                                  IndexPath(1, 0)));
    ASSERT_TRUE(header);
    // The clear button occupies the header's rightmost 80 points, 30 tall.
    EXPECT_EQ(header->clearButton()->frame(),
              CGRect(UIScreen::mainScreen().bounds().width() - 80, 0, 80, 30));
    // The hide leaves the insets.
    screen->searchFiled()->resignFirstResponder();
    driver.advance(1);
    // Dismissing the keyboard leaves the bottom inset in place.
    EXPECT_EQ(screen->tableView()->contentInset().bottom, UIKeyboard::standardHeight);
    saveTestImage(view_snapshot::render(*window, 2), QStringLiteral("search-grid.png"));
    driver.typeText(QStringLiteral("x"));
    screen->searchFiled()->becomeFirstResponder();
    driver.typeText(QStringLiteral("路飞"));
    driver.advance(0.6);
    saveTestImage(view_snapshot::render(*window, 2), QStringLiteral("search-suggestions.png"));
    // Of the eight matches only the first six are listed, so 路飞D (fifth) has a view and 路飞G
    // (eighth) has none.
    EXPECT_TRUE(driver.findView(QStringLiteral("路飞G")) == nullptr);
    EXPECT_TRUE(driver.findView(QStringLiteral("路飞D")));
}
