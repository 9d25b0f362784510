// The answer-role picker: the user's composed honors in a grid, at most one
// chosen (the slot's role at first), handed back as a role or none.
#include "api/client/SystemNetWorkTools.h"
#include "api/records/HonorModel.h"
#include "api/records/RoleModel.h"
#include "api/records/UserModel.h"
#include "honor/HonorRegistration.h"
#include "honor/SelectionRoleViewController.h"
#include "honor/cells/HonorCollectionViewCell.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/kits/FakeImageSource.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UIImageView.h"
#include "shell/bases/BaseNavigationController.h"
#include "shell/stores/UserAccountTool.h"
#include "tests/shell/ListScreenTestSupport.h"
#include "tests/support/PagedReplies.h"
#include "tests/support/SettleNetwork.h"
#include "tests/support/TestOutput.h"
#include "widgets/LoadFailedNotice.h"
#include "widgets/Palette.h"
#include "widgets/TipLabel.h"

#include <functional>

namespace {

// Every list request in these tests goes to this path on the loopback server; the helpers below
// count and read requests by it.
const QString kPickerListPath = QStringLiteral("v145/answer/answerImitation.htm");

// Item n (from 1 across pages): role "r<n>", named "角色<n>"; `composed`
// tells which are composed.
using PickerComposed = std::function<bool(int n)>;

// An empty roleId gives role "r<n>"; passing one lets several items share a role, as item 5 with
// "r1" does below. canusecount is n % 4, so item 1 carries 1, the value the confirm check expects.
QJsonObject pickerHonor(int n, bool composed, const QString& roleId = QString()) {
    return QJsonObject{{"role_id", roleId.isEmpty() ? QStringLiteral("r%1").arg(n) : roleId},
                       {"rolename", QStringLiteral("角色%1").arg(n)},
                       {"user_name", QStringLiteral("角色%1").arg(n)},
                       {"photourl", QStringLiteral("http://pictures/%1.png").arg(n)},
                       {"canusecount", n % 4},
                       {"praise_num", n},
                       {"honor_acquire", composed}};
}

QByteArray pickerPage(const QJsonArray& data, qint64 size, qint64 pages, const QString& code = "000000") {
    // Only the success code "000000" carries the items; any other code sends an empty array with
    // the same size and page count, which is how a refusal is staged.
    return pagedReplyBody(code == "000000" ? data : QJsonArray(), size, pages, code);
}

QStringList pickerToasts(const UIWindow& window) {
    // Collects the text of each TipLabel sitting directly under the window, where toasts such as
    // the last-page notice are looked for.
    QStringList texts;
    for (const auto& view : window.subviews())
        if (auto* tip = dynamic_cast<TipLabel*>(view.get())) texts << tip->text();
    return texts;
}

class SelectionRoleViewControllerTest : public ListScreenTest {
protected:
    void SetUp() override {
        ListScreenTest::SetUp();
        // Registration lets TypeRegistry build the picker by its type name in open().
        registerHonorTypes();
        // Tile pictures load through this loader over the fake source, and TearDown removes it
        // again.
        ImageLoader::setShared(loader);
        auto me = std::make_shared<UserModel>();
        me->userid = QStringLiteral("u7");
        // The saved user "u7" is what the picker sends as user_id in each list request.
        UserAccountTool::saveUserAccount(me);
    }
    void TearDown() override {
        // Clears the shared loader and the account so neither carries over into the next test.
        ImageLoader::setShared(nullptr);
        UserAccountTool::clearAccount();
        ListScreenTest::TearDown();
    }

    // Pages of 30 items n (1 to 30 × pages), composed as told.
    void servePages(int pages, PickerComposed composed, int size = 30) {
        // The handler reads str_num as the page number; a page outside 1 to pages answers with an
        // empty array but still reports the same page count.
        server.setHandler(kPickerListPath, [pages, composed, size](const LoopbackServer::Request& request) {
            const qint64 page = request.form().value("str_num").toLongLong();
            QJsonArray data;
            if (page >= 1 && page <= pages)
                for (int i = 1; i <= size; ++i) {
                    // Items number on across pages: page 2, i = 1 with size 30 gives n = 31.
                    const int n = int((page - 1) * size + i);
                    data.append(pickerHonor(n, composed(n)));
                }
            return LoopbackServer::Reply::json(pickerPage(data, size, pages));
        });
    }

    // Made by name, as the composer makes it, and pushed; the first page loads.
    std::shared_ptr<SelectionRoleViewController> open(const QString& slotRole = QString(), int replies = 1) {
        // Created through the registry by name rather than constructed directly, so the
        // registration is exercised as well.
        auto screen = TypeRegistry::create<UIViewController>(SelectionRoleScreen::typeName());
        auto picker = std::dynamic_pointer_cast<SelectionRoleViewController>(screen);
        EXPECT_TRUE(picker);
        if (!picker) return nullptr;
        auto slot = std::make_shared<RoleModel>();
        // An empty slotRole leaves the slot without a role, so no honor can match it.
        slot->id = slotRole;
        picker->setSelectRole(slot);
        // Each confirm appends the screen it came from, letting tests count confirmations and
        // check the sender.
        picker->setConfirmBlock(
            [this](const std::shared_ptr<UIViewController>& p) { confirmedBy.append(p); });
        // A fresh root under the picker gives it a screen to sit above, so a test can check it is
        // still on top after confirming.
        nav->setViewControllers({UIViewController::create()}, false);
        nav->pushViewController(picker, false);
        // replies is the total number of list requests to wait for, not the new ones, because the
        // server keeps its request log across opens within one test.
        EXPECT_TRUE(settle(*picker, replies));
        return picker;
    }
    // Until `count` list requests were answered and the grid stopped refreshing.
    bool settle(SelectionRoleViewController& picker, int count) {
        // Both conditions are needed: a request can be counted before its reply is applied, and a
        // finished refresh alone says nothing about which request was answered.
        const bool ok = settleNetworkUntil(server, [&] {
            auto header = UIScrollViewPullwick::header(*picker.collectionView());
            auto footer = UIScrollViewPullwick::footer(*picker.collectionView());
            if ((header && header->isRefreshing()) || (footer && footer->isRefreshing())) return false;
            return server.requests(kPickerListPath).size() >= count;
        });
        // Extra event passes and a one-unit advance let reply handling and layout finish after the
        // network goes quiet.
        for (int i = 0; i < 3; ++i) processPendingEvents();
        driver.advance(1);
        return ok;
    }
    void gridPullDown(UIScrollView& grid) {
        // Starting at the top edge makes the downward drag a pull-to-refresh rather than a plain
        // scroll.
        grid.setContentOffset(grid.minContentOffset());
        driver.settle();
        dragVertically(150, 300);
    }
    void gridPullUp(UIScrollView& grid) {
        // Starting at the bottom edge makes the upward drag load the next page.
        grid.setContentOffset(grid.maxContentOffset());
        driver.settle();
        dragVertically(550, -300);
    }
    void tapItem(SelectionRoleViewController& picker, int item) {
        auto grid = picker.collectionView();
        // Scrolling the item into view first gives it a cell to fetch and tap, also for items far
        // down the grid.
        grid->scrollToItemAtIndexPath(IndexPath(0, item), UICollectionViewScrollPosition::centeredVertically,
                                      false);
        driver.settle();
        auto cell = grid->cellForItemAtIndexPath(IndexPath(0, item));
        ASSERT_TRUE(cell);
        driver.tapView(*cell);
    }
    static QStringList roleIds(const SelectionRoleViewController& picker) {
        QStringList out;
        // Reads the model array, not the grid, so order and duplicates are checked as stored.
        for (const auto& honor : picker.honorArray()) out << honor->role_id;
        return out;
    }
    static QStringList chosen(const SelectionRoleViewController& picker) {
        QStringList out;
        for (const auto& honor : picker.honorArray())
            if (honor->selected) out << honor->role_id;
        return out;
    }
    // The three footer captions, compared with noMoreFooterTexts() or normalFooterTexts() to tell
    // which state the footer is in.
    static QStringList gridFooterTexts(UIScrollView& grid) {
        return {UIScrollViewPullwick::footerPullToRefreshText(grid),
                UIScrollViewPullwick::footerReleaseToRefreshText(grid),
                UIScrollViewPullwick::footerRefreshingText(grid)};
    }
    QStringList askedPages() const {
        QStringList pages;
        // Page numbers in the order they were asked, as sent in str_num.
        for (const auto& r : server.requests(kPickerListPath)) pages << r.form().value("str_num");
        return pages;
    }

    // Filled by the confirm block set in open(); cleared by tests that confirm more than once.
    QList<std::shared_ptr<UIViewController>> confirmedBy;
    std::shared_ptr<FakeImageSource> source = std::make_shared<FakeImageSource>();
    std::shared_ptr<ImageLoader> loader = ImageLoader::create(source);
};

}  // namespace

TEST_F(SelectionRoleViewControllerTest, ListsOnlyComposedHonorsWithTheSlotsRoleChosen) {
    // Server order kept; the slot's role "r3" is not composed, so nothing is chosen.
    const QJsonArray mixed{pickerHonor(1, true), pickerHonor(2, false), pickerHonor(3, false),
                           pickerHonor(4, true), pickerHonor(5, true, "r1")};
    // One reply serves every request in this test, so the second open gets the same five items.
    server.setReply(kPickerListPath, LoopbackServer::Reply::json(pickerPage(mixed, 30, 1)));
    {
        auto picker = open("r3");
        const auto asked = server.requests(kPickerListPath);
        ASSERT_EQ(asked.size(), 1);
        EXPECT_EQ(asked[0].form().value("user_id"), "u7");
        EXPECT_EQ(asked[0].form().value("str_num"), "1");
        // Items 2 and 3 are uncomposed and dropped; item 5 is composed under role "r1", so "r1"
        // appears twice.
        EXPECT_EQ(roleIds(*picker), (QStringList{"r1", "r4", "r1"}));
        EXPECT_TRUE(chosen(*picker).isEmpty());
        EXPECT_TRUE(driver.visibleTexts().contains(QStringLiteral("荣誉")));
    }
    // Two honors of the slot's role: both chosen after the load; "确定" hands back the first.
    {
        // Waits for 2 requests because the first block's request stays in the log.
        auto picker = open("r1", 2);
        // Every composed honor whose role matches the slot is marked, so both "r1" items are
        // chosen.
        EXPECT_EQ(chosen(*picker), (QStringList{"r1", "r1"}));
        ASSERT_TRUE(picker->selectedIndexPath());
        driver.tapView(*picker->confirmButton());
        ASSERT_EQ(confirmedBy.size(), 1);
        EXPECT_EQ(confirmedBy[0], picker);
        ASSERT_TRUE(picker->selectRole());
        EXPECT_EQ(picker->selectRole()->id, "r1");
        // Name, picture and count come from item 1, the first match, not from item 5.
        EXPECT_EQ(picker->selectRole()->roleName(), "角色1");
        EXPECT_EQ(picker->selectRole()->photoUrl(), "http://pictures/1.png");
        EXPECT_EQ(picker->selectRole()->canusecount, 1);
        EXPECT_EQ(nav->topViewController(), picker) << "the picker never closes itself";
        EXPECT_EQ(server.requests(kPickerListPath).size(), 2) << "nothing is sent on a choice";
    }
}

TEST_F(SelectionRoleViewControllerTest, PagesCountEveryHonorReceived) {
    // Three pages of 30, every second one composed: page 3 is the last,
    // then a pull-up toasts instead of asking.
    servePages(3, [](int n) { return n % 2 == 0; });
    auto picker = open();
    // Every second of the 30 items is composed, so each page adds 15.
    EXPECT_EQ(picker->honorArray().size(), 15);
    EXPECT_FALSE(picker->isLastPage());
    gridPullUp(*picker->collectionView());
    ASSERT_TRUE(settle(*picker, 2));
    EXPECT_FALSE(picker->isLastPage());
    gridPullUp(*picker->collectionView());
    ASSERT_TRUE(settle(*picker, 3));
    // Page 3 of 3 is the last one even though each page kept only 15 of its 30 items.
    EXPECT_EQ(picker->honorArray().size(), 45);
    EXPECT_TRUE(picker->isLastPage());
    gridPullUp(*picker->collectionView());
    // The count stays at 3: the pull-up past the last page sends no request.
    ASSERT_TRUE(settle(*picker, 3));
    EXPECT_EQ(askedPages(), (QStringList{"1", "2", "3"}));
    EXPECT_TRUE(pickerToasts(*window).contains(QStringLiteral("已到最后一页")));
    EXPECT_EQ(gridFooterTexts(*picker->collectionView()), noMoreFooterTexts());

    // A pull-down starts again from page 1 and restores the pull-up texts.
    driver.advance(2);
    gridPullDown(*picker->collectionView());
    ASSERT_TRUE(settle(*picker, 4));
    // The reload replaced the list with page 1 alone, 15 honors.
    EXPECT_EQ(picker->honorArray().size(), 15);
    EXPECT_FALSE(picker->isLastPage());
    EXPECT_EQ(gridFooterTexts(*picker->collectionView()), normalFooterTexts());

    // A page of only uncomposed honors adds none.
    servePages(3, [](int n) { return n <= 30; });
    gridPullUp(*picker->collectionView());
    ASSERT_TRUE(settle(*picker, 5));
    // After the reload the next page asked for is 2 again.
    EXPECT_EQ(askedPages().last(), "2");
    EXPECT_EQ(picker->honorArray().size(), 15);
}

TEST_F(SelectionRoleViewControllerTest, FailuresKeepOrEmptyTheGrid) {
    servePages(3, [](int) { return true; });
    auto picker = open();
    ASSERT_EQ(picker->honorArray().size(), 30);

    // A cut connection on a pull-up keeps the tiles; the next pull-up asks the same page.
    server.setReply(kPickerListPath, LoopbackServer::Reply::close());
    gridPullUp(*picker->collectionView());
    // A closed connection still counts as an answered request for settle.
    ASSERT_TRUE(settle(*picker, 2));
    EXPECT_EQ(picker->honorArray().size(), 30);
    servePages(3, [](int) { return true; });
    gridPullUp(*picker->collectionView());
    ASSERT_TRUE(settle(*picker, 3));
    // The failed page 2 is asked for again, so the page number did not move on failure.
    EXPECT_EQ(askedPages(), (QStringList{"1", "2", "2"}));
    EXPECT_EQ(picker->honorArray().size(), 60);

    // A refused pull-down empties the grid; a failed one keeps it.
    server.setReply(kPickerListPath, LoopbackServer::Reply::close());
    gridPullDown(*picker->collectionView());
    ASSERT_TRUE(settle(*picker, 4));
    // A cut connection on pull-down leaves all 60 tiles in place.
    EXPECT_EQ(picker->honorArray().size(), 60);
    // Code "100001" comes back with no items, and the picker takes this reply as an empty list.
    server.setReply(kPickerListPath, LoopbackServer::Reply::json(pickerPage({}, 30, 3, "100001")));
    gridPullDown(*picker->collectionView());
    ASSERT_TRUE(settle(*picker, 5));
    EXPECT_TRUE(picker->honorArray().isEmpty());
    EXPECT_EQ(picker->collectionView()->numberOfItemsInSection(0), 0);
    // With the grid emptied, nothing remains selected.
    EXPECT_FALSE(picker->selectedIndexPath());
    EXPECT_FALSE(driver.visibleTexts().contains(LoadFailedNotice::text())) << "a refusal is no failure";

    // Left with nothing to show, a failed pull-down says the load failed.
    server.setReply(kPickerListPath, LoopbackServer::Reply::close());
    gridPullDown(*picker->collectionView());
    ASSERT_TRUE(settle(*picker, 6));
    // Only now, with no tiles left, does a failure show the load-failed notice.
    EXPECT_TRUE(driver.visibleTexts().contains(LoadFailedNotice::text()));
}

TEST_F(SelectionRoleViewControllerTest, ATapMovesOrClearsTheOneChoice) {
    // One page of 30, all composed, so item k holds role "r<k+1>".
    servePages(1, [](int) { return true; });
    const struct {
        const char* name;
        QString slot;
        QList<int> taps;
        QStringList chosen;
    } cases[] = {
        {"another honor takes the choice", "r2", {4}, {"r5"}},
        {"the chosen honor is cleared", "r2", {1}, {}},
        {"cleared, then chosen again", "r2", {1, 1}, {"r2"}},
        // The slot's honor far down, never shown: item 0 still leaves one choice.
        {"pre-selected never shown, tap on the first", "r29", {0}, {"r1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Waits for one request more than the log already holds, since each case opens a fresh
        // picker.
        auto picker = open(c.slot, server.requests(kPickerListPath).size() + 1);
        // Each case starts with its slot's role chosen, even "r29" at item 28, which no tap
        // scrolls to.
        EXPECT_EQ(chosen(*picker), QStringList{c.slot});
        for (int item : c.taps) tapItem(*picker, item);
        EXPECT_EQ(chosen(*picker), c.chosen);
        ASSERT_TRUE(picker->selectedIndexPath());
        // The selected index path follows the last tap even when that tap cleared the choice.
        EXPECT_EQ(picker->selectedIndexPath()->item(), c.taps.last());
        // The tapped tile shows the record's state.
        auto cell = std::dynamic_pointer_cast<HonorCollectionViewCell>(
            picker->collectionView()->cellForItemAtIndexPath(IndexPath(0, c.taps.last())));
        ASSERT_TRUE(cell);
        // The check mark shows only while the tapped tile is chosen.
        EXPECT_EQ(cell->checkButton()->isHidden(), c.chosen.isEmpty());

        confirmedBy.clear();
        // Calls the handler directly rather than through the bar button; with the choice cleared
        // it hands back no role.
        picker->confirmButtonClick();
        ASSERT_EQ(confirmedBy.size(), 1);
        if (c.chosen.isEmpty()) {
            EXPECT_FALSE(picker->selectRole());
        } else {
            ASSERT_TRUE(picker->selectRole());
            EXPECT_EQ(picker->selectRole()->id, c.chosen.first());
        }
    }
}

TEST_F(SelectionRoleViewControllerTest, DrawsTheTipTheTilesAndTheirLines) {
    // Three tiles: the first row carries a top line, every tile bottom and right, none left.
    const QJsonArray three{pickerHonor(1, true), pickerHonor(2, true), pickerHonor(3, true)};
    server.setReply(kPickerListPath, LoopbackServer::Reply::json(pickerPage(three, 30, 1)));
    {
        auto picker = open();
        for (int item = 0; item < 3; ++item) {
            SCOPED_TRACE(item);
            auto cell = std::dynamic_pointer_cast<HonorCollectionViewCell>(
                picker->collectionView()->cellForItemAtIndexPath(IndexPath(0, item)));
            ASSERT_TRUE(cell);
            // Items 0 and 1 make up the first row, so the grid is two columns wide and only they
            // draw a top line.
            EXPECT_EQ(cell->drawTop(), item < 2);
            EXPECT_FALSE(cell->drawLeft());
            EXPECT_TRUE(cell->drawBottom() && cell->drawRight());
            // In this picker the share button stays hidden and the picture takes no touches.
            EXPECT_TRUE(cell->shareButton()->isHidden());
            EXPECT_FALSE(cell->headerImageView()->isUserInteractionEnabled());
        }
    }

    // Four tiles, the second chosen: the tip line over the grid's top, the
    // chosen tile grey with its check, "确定" in the bar.
    const QJsonArray four{pickerHonor(1, true), pickerHonor(2, true), pickerHonor(3, true),
                          pickerHonor(4, true)};
    server.setReply(kPickerListPath, LoopbackServer::Reply::json(pickerPage(four, 30, 1)));
    // The app's themed bar, as the composer's stack has it.
    auto themed = BaseNavigationController::create(UIViewController::create());
    themed->navigationBar()->setTranslucent(false);
    window->setRootViewController(themed);
    // open() pushes onto nav, so reassigning it makes the picker appear under the themed bar.
    nav = themed;
    // Role "r2" is item 1, the second tile, and 2 requests are awaited because the three-tile
    // block already sent one.
    auto picker = open("r2", 2);
    driver.settle();
    ASSERT_TRUE(driver.saveScreenshot(testOutputPath("selection_role_picker.png")));
    const QImage shot = driver.screenshot();
    // Points are doubled to pixels, matching a screenshot taken at twice the point size.
    auto pixelAt = [&](const CGPoint& p) { return shot.pixelColor(int(p.x * 2), int(p.y * 2)); };
    // Converts to window coordinates, the space the screenshot is drawn in.
    auto frameOf = [](UIView& view) { return view.convertRectToView(view.bounds(), nullptr); };

    const CGRect tip = frameOf(*picker->tipLabel());
    EXPECT_EQ(tip.height(), SelectionRoleViewController::kTipHeight);
    EXPECT_TRUE(picker->tipLabel()->text().startsWith(QStringLiteral("   合成")));
    EXPECT_TRUE(picker->tipLabel()->text().endsWith(QStringLiteral("徽章,可使用自定义角色")));
    // The inline badge: gold pixels inside the tip line after "   合成".
    bool gold = false;
    // Scans 30 to 80 points into the tip line, half a point at a time, inside a 2-point margin,
    // stopping at the first gold pixel.
    for (CGFloat x = tip.minX() + 30; x < tip.minX() + 80 && !gold; x += 0.5)
        for (CGFloat y = tip.minY() + 2; y < tip.maxY() - 2 && !gold; y += 0.5) {
            const QColor c = pixelAt(CGPoint(x, y));
            gold = c.red() > 200 && c.green() > 140 && c.blue() < 120;
        }
    EXPECT_TRUE(gold) << "the composed-badge picture in the tip line";

    auto tile = [&](int item) {
        auto cell = picker->collectionView()->cellForItemAtIndexPath(IndexPath(0, item));
        return cell ? frameOf(*cell) : CGRect();
    };
    EXPECT_GE(tile(0).minY(), tip.maxY() - 0.5) << "the inset keeps the first row below the tip";
    // The chosen tile is filled with the card border colour, while unchosen tiles 0 and 3 stay
    // white.
    EXPECT_EQ(pixelAt(CGPoint(tile(1).minX() + 8, tile(1).maxY() - 8)), palette::cardBorder().toQColor());
    EXPECT_EQ(pixelAt(CGPoint(tile(0).minX() + 8, tile(0).maxY() - 8)), QColor(Qt::white));
    EXPECT_EQ(pixelAt(CGPoint(tile(3).minX() + 8, tile(3).maxY() - 8)), QColor(Qt::white));
    auto check = std::dynamic_pointer_cast<HonorCollectionViewCell>(
        picker->collectionView()->cellForItemAtIndexPath(IndexPath(0, 1)));
    ASSERT_TRUE(check);
    EXPECT_FALSE(check->checkButton()->isHidden());
    EXPECT_TRUE(driver.visibleTexts().contains(QStringLiteral("确定")));
    const CGRect confirm = frameOf(*picker->confirmButton());
    EXPECT_EQ(confirm.size, CGSize(40, 40));
    // The shot's width halved is the window width in points; halving again gives its middle.
    EXPECT_GT(confirm.minX(), shot.width() / 2 / 2) << "on the right of the bar";
}
