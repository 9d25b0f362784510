// The honors screen: the grid over every page, composed first, the summary
// strip, the card from a tile, the editor from a long press, the guides.
#include "api/client/SystemNetWorkTools.h"
#include "api/records/HonorModel.h"
#include "api/records/UserModel.h"
#include "honor/HonorEditViewController.h"
#include "honor/HonorRegistration.h"
#include "honor/HonorViewController.h"
#include "honor/cells/HonorCollectionViewCell.h"
#include "honor/views/HonorStarView.h"
#include "honor/views/HonorView.h"
#include "honor/views/OncePapaView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Random.h"
#include "platform/kits/FakeImageSource.h"
#include "platform/kits/FakeShareKit.h"
#include "platform/kits/ImageLoader.h"
#include "platform/persistence/Settings.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "shell/bases/BaseNavigationController.h"
#include "shell/contracts/NotificationNames.h"
#include "shell/stores/UserAccountTool.h"
#include "tests/shell/ListScreenTestSupport.h"
#include "tests/support/BadReplies.h"
#include "tests/support/PagedReplies.h"
#include "tests/support/SettleNetwork.h"
#include "tests/support/TestOutput.h"
#include "widgets/FDAlertView.h"
#include "widgets/LoadFailedNotice.h"
#include "widgets/Palette.h"
#include "widgets/TipLabel.h"

#include <cmath>

namespace {

// Every load the tests count is a request to this path, so settle() and the request-count checks
// below all go by it.
const QString kHonorScreenListPath = QStringLiteral("v145/answer/answerImitation.htm");

// Builds one grid record in the reply's own field names: composed goes into honor_acquire and
// stars into starCount. praise_num is fixed at 3 unless a test overwrites it, as the share test
// does with 7.
QJsonObject honorScreenItem(const QString& id, bool composed, int stars) {
    return QJsonObject{{"role_id", id},
                       {"user_name", QStringLiteral("角色") + id},
                       {"honor_acquire", composed},
                       {"starCount", stars},
                       {"praise_num", 3}};
}

// Takes the common paged body from pagedReplyBody and adds the "honor" object that the summary
// strip reads. In the sort test, composed 2 and total 6 give an expected summary that names 6
// (honorCount) before 2 (composeCount). By default it is a success code with zero counts.
QByteArray honorScreenPage(const QJsonArray& data, qint64 size, qint64 pages, qint64 composed = 0,
                           qint64 total = 0, const QString& code = "000000") {
    QJsonObject body = QJsonDocument::fromJson(pagedReplyBody(data, size, pages, code)).object();
    // Overwrites any "honor" key the shared body might carry, so the counts come only from this
    // helper's arguments.
    body["honor"] = QJsonObject{{"composeCount", composed}, {"honorCount", total}};
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

// Screen-level fixture built on the list-screen base, which supplies the window, the loopback
// server, the driver and nav.
class HonorViewControllerTest : public ListScreenTest {
protected:
    // The base goes first. registerHonorTypes must run before open(), which creates the screen by
    // its registered name. The saved account's userid u7 is what the follow and sign-in tests
    // expect in their request forms.
    void SetUp() override {
        ListScreenTest::SetUp();
        registerHonorTypes();
        ImageLoader::setShared(loader);
        auto me = std::make_shared<UserModel>();
        me->userid = QStringLiteral("u7");
        UserAccountTool::saveUserAccount(me);
        // A fresh navigation controller as the window's root, onto which open() pushes each honors
        // screen.
        auto themed = BaseNavigationController::create(UIViewController::create());
        themed->navigationBar()->setTranslucent(false);
        window->setRootViewController(themed);
        nav = themed;
    }
    // Undoes SetUp's shared state (image loader, account) before the base tears the window down.
    void TearDown() override {
        ImageLoader::setShared(nullptr);
        UserAccountTool::clearAccount();
        ListScreenTest::TearDown();
    }
    // Creates the screen through the registry instead of constructing it directly, so the
    // registration is exercised too. It uses EXPECT rather than ASSERT because gtest's ASSERT
    // cannot return from a function that returns a value. The screen is pushed without animation,
    // and the call returns once its first list load has settled.
    std::shared_ptr<HonorViewController> open() {
        auto screen = TypeRegistry::create<UIViewController>(QStringLiteral("HonorViewController"));
        auto honors = std::dynamic_pointer_cast<HonorViewController>(screen);
        EXPECT_TRUE(honors);
        nav->pushViewController(honors, false);
        EXPECT_TRUE(settle(*honors, 1));
        return honors;
    }
    // Runs the network until neither the header nor the footer is refreshing and the server has
    // seen at least `count` list requests in total since its last clearRequests. It then turns the
    // event loop and the clock so that end-of-refresh work and reloads finish. The result reports
    // only whether the wait succeeded.
    bool settle(HonorViewController& honors, int count) {
        const bool ok = settleNetworkUntil(server, [&] {
            auto header = UIScrollViewPullwick::header(*honors.collectionView());
            auto footer = UIScrollViewPullwick::footer(*honors.collectionView());
            // A grid without a header or footer counts as not refreshing on that side.
            if ((header && header->isRefreshing()) || (footer && footer->isRefreshing())) return false;
            // `count` is a lower bound. Once it is already met, the wait ends as soon as the pulls
            // are idle. ThirtyOfThirtyIsTheLastPage relies on this: settle(1) after its pull-up
            // returns at once, and the request count is then checked to still be 1.
            return server.requests(kHonorScreenListPath).size() >= count;
        });
        // Three passes, so events queued by handlers of earlier events also run before time moves.
        for (int i = 0; i < 3; ++i) processPendingEvents();
        driver.advance(1);
        return ok;
    }
    // Scrolls to the very bottom and lets the scroll settle before the upward drag, so the drag
    // pulls the footer rather than just scrolling.
    void gridPullUp(UIScrollView& grid) {
        grid.setContentOffset(grid.maxContentOffset());
        driver.settle();
        dragVertically(550, -300);
    }
    // The mirror of gridPullUp: from the very top, a downward drag pulls the header.
    void gridPullDown(UIScrollView& grid) {
        grid.setContentOffset(grid.minContentOffset());
        driver.settle();
        dragVertically(250, 300);
    }
    // Role ids in array order, so that order checks compare plain strings.
    static QStringList ids(const QList<std::shared_ptr<HonorModel>>& honors) {
        QStringList out;
        for (const auto& honor : honors) out << honor->role_id;
        return out;
    }

    // The fake image source behind the shared loader. SetUp installs the loader and TearDown
    // removes it.
    std::shared_ptr<FakeImageSource> source = std::make_shared<FakeImageSource>();
    std::shared_ptr<ImageLoader> loader = ImageLoader::create(source);
};

}  // namespace

// Sorting is composed first, then by stars from most to fewest, and equal keys keep reply order.
// Page 1 alone gives b(4), a(2), c(2). Adding page 2 gives f(5), d(1) as the composed ones, then
// b(4), e(3), a(2), c(2).
TEST_F(HonorViewControllerTest, SortsEveryPageComposedFirstThenByStars) {
    // Page 1: nothing composed; page 2 brings two composed ones, which move up.
    const QJsonArray page1{honorScreenItem("a", false, 2), honorScreenItem("b", false, 4),
                           honorScreenItem("c", false, 2)};
    const QJsonArray page2{honorScreenItem("d", true, 1), honorScreenItem("e", false, 3),
                           honorScreenItem("f", true, 5)};
    // One handler serves both pages and chooses by the str_num form field. Each reply says 3 per
    // page, 2 pages, 2 composed and 6 in all.
    server.setHandler(kHonorScreenListPath, [=](const LoopbackServer::Request& request) {
        // Any str_num other than "2", page 1's included, gets page 1.
        const bool second = request.form().value("str_num") == "2";
        return LoopbackServer::Reply::json(honorScreenPage(second ? page2 : page1, 3, 2, 2, 6));
    });
    auto honors = open();
    EXPECT_TRUE(driver.visibleTexts().contains(QStringLiteral("徽章")));
    EXPECT_EQ(ids(honors->honorArray()), (QStringList{"b", "a", "c"})) << "ties keep the reply's order";
    EXPECT_EQ(honors->tipLabel()->text(), QStringLiteral("   已合成6枚，待合成2枚 O(∩_∩)O~"));
    gridPullUp(*honors->collectionView());
    ASSERT_TRUE(settle(*honors, 2));
    // Page 2's records are merged into the whole list and re-sorted, not appended after page 1's.
    EXPECT_EQ(ids(honors->honorArray()), (QStringList{"f", "d", "b", "e", "a", "c"}));
    // The composed list is not re-sorted: d comes before f, as in the reply, although f has more
    // stars.
    EXPECT_EQ(ids(honors->acquireHonorArray()), (QStringList{"d", "f"})) << "reply order";
    EXPECT_TRUE(honors->isLastPage());

    // A notification after the end reloads page 1 alone.
    NotificationCenter::defaultCenter().post(kUpdateHonorDataNotification);
    ASSERT_TRUE(settle(*honors, 3));
    EXPECT_EQ(server.requests(kHonorScreenListPath).last().form().value("str_num"), QStringLiteral("1"));
    EXPECT_EQ(ids(honors->honorArray()), (QStringList{"b", "a", "c"}));
    EXPECT_TRUE(honors->acquireHonorArray().isEmpty());

    // A refused pull-down empties the grid and keeps the summary.
    server.setReply(kHonorScreenListPath,
                    LoopbackServer::Reply::json(honorScreenPage({}, 3, 2, 0, 0, QStringLiteral("100001"))));
    gridPullDown(*honors->collectionView());
    ASSERT_TRUE(settle(*honors, 4));
    EXPECT_TRUE(honors->honorArray().isEmpty());
    // The collection view itself reloaded, not just the array behind it.
    EXPECT_EQ(honors->collectionView()->numberOfItemsInSection(0), 0);
    EXPECT_EQ(honors->tipLabel()->text(), QStringLiteral("   已合成6枚，待合成2枚 O(∩_∩)O~"));
}

// A reply the grid cannot read is a failed load, not a refusal that empties
// it: the honors and the summary stay on a pull-down and a pull-up, the grid
// says the load failed, and the next pull-up asks the same page again.
TEST_F(HonorViewControllerTest, RepliesItCannotReadKeepTheHonorsAndSayTheLoadFailed) {
    // Item n is composed when n is odd and has n % 6 stars; there are 30 items per page and 2
    // pages, so a pull-up takes the grid to 60.
    PagedReplies pages(
        server, kHonorScreenListPath, [](int n) { return honorScreenItem(QString::number(n), n % 2, n % 6); },
        30, 2);
    auto honors = open();
    ASSERT_EQ(honors->honorArray().size(), 30);
    const QString summary = honors->tipLabel()->text();
    // The running total of list requests the server should have seen; open() made the first.
    int asked = 1;
    // Each bad reply is queued ahead of the normal pages for the next request only, as the later
    // pull-up that gets a real page 2 shows.
    for (const BadReply& bad : badReplies()) {
        SCOPED_TRACE(bad.name);
        pages.queue(bad.reply);
        gridPullDown(*honors->collectionView());
        ASSERT_TRUE(settle(*honors, ++asked));
        EXPECT_EQ(honors->honorArray().size(), 30);
        EXPECT_EQ(honors->collectionView()->numberOfItemsInSection(0), 30);
        EXPECT_EQ(honors->tipLabel()->text(), summary);
        EXPECT_TRUE(windowToasts().contains(LoadFailedNotice::text()));
        // Lets the toast run out, so the next toast check cannot pass on this one.
        driver.advance(3);

        pages.queue(bad.reply);
        gridPullUp(*honors->collectionView());
        ASSERT_TRUE(settle(*honors, ++asked));
        EXPECT_EQ(honors->honorArray().size(), 30);
        EXPECT_TRUE(windowToasts().contains(LoadFailedNotice::text()));
        driver.advance(3);
        // The failed pull-up must not have moved the paging on, so the retry asks page 2 again.
        gridPullUp(*honors->collectionView());
        ASSERT_TRUE(settle(*honors, ++asked));
        EXPECT_EQ(server.requests(kHonorScreenListPath).last().form().value("str_num"), QStringLiteral("2"));
        EXPECT_EQ(honors->honorArray().size(), 60);
        // Back to one page, so every bad reply starts from the same 30 records. ASSERT because the
        // next round depends on it.
        gridPullDown(*honors->collectionView());
        ASSERT_TRUE(settle(*honors, ++asked));
        ASSERT_EQ(honors->honorArray().size(), 30);
    }
}

// A grid that never loaded says the load failed, for no reply at all as for
// an error page, for as long as it has nothing to show; the honors reloaded
// on a notice, as by a pull-down or a pull-up, take the line away, and the
// first tile stands at the top.
TEST_F(HonorViewControllerTest, AGridThatNeverLoadedSaysItsLoadFailedUntilItLoads) {
    // The three ways a grid that never loaded can be asked again.
    enum class Load { notice, pullDown, pullUp };
    // Each case pairs a failure for the first load with one way of reloading. A closed connection
    // and an error page with status 502 both count as failures.
    const struct {
        const char* name;
        LoopbackServer::Reply failure;
        Load load;
    } cases[] = {
        {"no reply, a pull-down", LoopbackServer::Reply::close(), Load::pullDown},
        {"an error page, a notice",
         LoopbackServer::Reply::text(QByteArrayLiteral("<html>服务器维护中</html>"), 502), Load::notice},
        {"no reply, a pull-up", LoopbackServer::Reply::close(), Load::pullUp},
    };
    // Numbers the screenshots; it moves on only at the second save, so a case's two images share a
    // number.
    int shot = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing requests makes the counts 1 and 2 in settle() belong to this case alone. Each
        // case opens a new screen and pops it at the end.
        server.clearRequests();
        server.setReply(kHonorScreenListPath, c.failure);
        auto honors = open();
        EXPECT_TRUE(honors->honorArray().isEmpty());
        // After page 1 fails, the next page falls back to 0, the last page that loaded.
        EXPECT_EQ(honors->nextPage(), 0) << "stepped back to the last page loaded";
        driver.advance(3);  // any toast runs out; the line stays
        EXPECT_TRUE(driver.visibleTexts().contains(LoadFailedNotice::text()));
        saveTestImage(driver.screenshot(), QStringLiteral("honors-never-loaded-%1.png").arg(shot));

        // Two records in one page of up to 30, with 1 composed and 2 in all. a is composed, so it
        // must come first.
        server.setReply(kHonorScreenListPath,
                        LoopbackServer::Reply::json(honorScreenPage(
                            {honorScreenItem("a", true, 3), honorScreenItem("b", false, 2)}, 30, 1, 1, 2)));
        switch (c.load) {
            case Load::notice:
                NotificationCenter::defaultCenter().post(kUpdateHonorDataNotification);
                break;
            case Load::pullDown:
                gridPullDown(*honors->collectionView());
                break;
            case Load::pullUp:
                gridPullUp(*honors->collectionView());
                break;
        }
        ASSERT_TRUE(settle(*honors, 2));
        // Even the pull-up asks page 1, because nothing has loaded yet.
        EXPECT_EQ(server.requests(kHonorScreenListPath).last().form().value("str_num"), QStringLiteral("1"));
        EXPECT_EQ(ids(honors->honorArray()), (QStringList{"a", "b"}));
        EXPECT_FALSE(driver.visibleTexts().contains(LoadFailedNotice::text()));
        auto first = honors->collectionView()->cellForItemAtIndexPath(IndexPath::forItem(0, 0));
        ASSERT_TRUE(first);
        EXPECT_TRUE(driver.isVisible(*first));
        // minY is in the collection view's coordinates, so 0 means nothing sits above the first
        // tile.
        EXPECT_EQ(first->frame().minY(), 0) << "the first tile at the top";
        saveTestImage(driver.screenshot(), QStringLiteral("honors-loaded-after-failure-%1.png").arg(shot++));
        // Leaves only the root on the stack, so the next case's open() pushes onto a clean stack.
        nav->popToRootViewControllerAnimated(false);
        driver.settle();
    }
}

// One full page of 30 with a total of one page is already the end. The pull-up must not make a
// second request.
TEST_F(HonorViewControllerTest, ThirtyOfThirtyIsTheLastPage) {
    PagedReplies pages(
        server, kHonorScreenListPath, [](int n) { return honorScreenItem(QString::number(n), n % 2, n % 6); },
        30, 1);
    auto honors = open();
    EXPECT_EQ(honors->honorArray().size(), 30);
    EXPECT_TRUE(honors->isLastPage());
    gridPullUp(*honors->collectionView());
    ASSERT_TRUE(settle(*honors, 1));
    EXPECT_EQ(server.requests(kHonorScreenListPath).size(), 1);
}

// Four items per page out of two pages, so only page 1 loads and paging stays open. Only item 1 is
// composed.
TEST_F(HonorViewControllerTest, TilesOpenTheCardAndALongPressTheEditor) {
    PagedReplies pages(
        server, kHonorScreenListPath, [](int n) { return honorScreenItem(QString::number(n), n == 1, n); }, 4,
        2);
    auto honors = open();
    ASSERT_EQ(honors->honorArray().size(), 4);
    // Lines: the first row carries a top line; nobody a left one.
    for (int item = 0; item < 4; ++item) {
        auto cell = std::dynamic_pointer_cast<HonorCollectionViewCell>(
            honors->collectionView()->cellForItemAtIndexPath(IndexPath(0, item)));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->drawTop(), item < 2);
        EXPECT_FALSE(cell->drawLeft());
        EXPECT_TRUE(cell->drawBottom() && cell->drawRight());
    }
    ASSERT_TRUE(driver.saveScreenshot(testOutputPath("honor_screen.png")));
    const QImage shot = driver.screenshot();
    const qreal s = shot.devicePixelRatio();
    const CGRect strip = honors->tipLabel()->convertRectToView(honors->tipLabel()->bounds(), nullptr);
    // Samples the strip 4 points in from its right edge, at half height, scaled by the device
    // pixel ratio to land on the right screenshot pixel; the expected colour is a light grey.
    EXPECT_EQ(shot.pixelColor(int((strip.maxX() - 4) * s), int(strip.midY() * s)), QColor(245, 245, 245));
    // All three buttons are 40 by 40 points and sit 20 points above the view's bottom. The second
    // starts at x 80.
    for (UIButton* button : {honors->honourButton(), honors->monkeyHonourButton(), honors->papaButton()}) {
        const CGRect box = button->convertRectToView(button->bounds(), nullptr);
        EXPECT_EQ(box.size, CGSize(40, 40));
        EXPECT_DOUBLE_EQ(honors->view()->bounds().height() - button->frame().maxY(), 20);
    }
    EXPECT_DOUBLE_EQ(honors->monkeyHonourButton()->frame().minX(), 80);

    // A tap shows the real card; after it closes, another tile opens its own.
    for (int item : {0, 2}) {
        auto cell = honors->collectionView()->cellForItemAtIndexPath(IndexPath(0, item));
        ASSERT_TRUE(cell);
        driver.tapView(*cell);
        driver.advance(1.5);
        auto card = std::dynamic_pointer_cast<HonorView>(honors->honorView());
        ASSERT_TRUE(card);
        // The card holds the very record from honorArray (the same pointer), not a copy.
        EXPECT_EQ(card->honorModel(), honors->honorArray()[item]);
        EXPECT_TRUE(card->superview());
        if (item == 0) {
            ASSERT_TRUE(driver.saveScreenshot(testOutputPath("honor_screen_card.png")));
        }
        card->hide();
        driver.advance(1);
        // After hide() the screen's card pointer is null, so the next tap cannot reuse a closed
        // card.
        EXPECT_FALSE(honors->honorView()) << "the screen forgets a closed card";
    }

    // A long press on a tile opens the editor with the same records, where the
    // paging stands: on the tile's words, its picture (a tap of its own) and its
    // share button.
    auto cell = std::dynamic_pointer_cast<HonorCollectionViewCell>(
        honors->collectionView()->cellForItemAtIndexPath(IndexPath(0, 1)));
    ASSERT_TRUE(cell);
    const CGRect tile = cell->convertRectToView(cell->bounds(), nullptr);
    const CGRect picture =
        cell->headerImageView()->convertRectToView(cell->headerImageView()->bounds(), nullptr);
    const CGPoint points[] = {
        CGPoint(tile.midX(), tile.maxY() - 8),        // the words
        CGPoint(picture.midX(), picture.midY()),      // the picture
        CGPoint(tile.maxX() - 20, tile.maxY() - 20),  // the share button
    };
    for (const CGPoint point : points) {
        SCOPED_TRACE(point.y);
        // First point only: a 0.3 s press is checked to be too short. It leaves the honors screen
        // on top and acts as a tap that opens the card, which is closed before the real long
        // press.
        if (point == points[0]) {
            driver.longPressPoint(point, 0.3);
            driver.advance(1);
            EXPECT_EQ(nav->topViewController(), honors) << "too short";
            // That was a tap: it opened the tile's card.
            auto card = std::dynamic_pointer_cast<HonorView>(honors->honorView());
            ASSERT_TRUE(card);
            card->hide();
            driver.advance(1);
        }
        // A 0.8 s press is long enough to push the editor.
        driver.longPressPoint(point, 0.8);
        driver.advance(1);
        auto editor = std::dynamic_pointer_cast<HonorEditViewController>(nav->topViewController());
        ASSERT_TRUE(editor);
        EXPECT_FALSE(honors->honorView()) << "a long press is no tap";
        ASSERT_EQ(editor->honorArray().size(), 4);
        // Element by element the editor holds the same record pointers, in the same order.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(editor->honorArray()[i], honors->honorArray()[i]);
        EXPECT_EQ(editor->nextPage(), honors->nextPage());
        // Only page 1 of 2 has loaded, so the editor's next page is 1, as the screen's is.
        EXPECT_EQ(editor->nextPage(), 1);
        EXPECT_EQ(editor->isLastPage(), honors->isLastPage());
        // Back to the honors screen for the next touch point.
        nav->popViewControllerAnimated(false);
        driver.advance(1);
    }
}

// The card opened from a tile follows the tile's role by its id. A follow
// the server takes marks the record followed and the grid redraws the tile
// with the follow piece on its badge; a refused one changes nothing.
TEST_F(HonorViewControllerTest, TheCardsFollowMarksTheRoleFollowedAndRedrawsItsTile) {
    const QString followPath = QStringLiteral("virtualrole/attentionVirtualRole.htm");
    PagedReplies pages(
        server, kHonorScreenListPath,
        [](int n) {
            // Ids r1 to r3, none composed, with n stars, so they sort r3, r2, r1. honor_attention
            // is sent as the string "false".
            QJsonObject item = honorScreenItem(QStringLiteral("r%1").arg(n), false, n);
            item["honor_attention"] = QStringLiteral("false");
            return item;
        },
        3, 1);
    auto honors = open();
    ASSERT_EQ(ids(honors->honorArray()), (QStringList{"r3", "r2", "r1"}));
    // The pixels of a tile's badge as the window shows them.
    const auto badgeOnScreen = [&](int item) {
        auto tile = std::dynamic_pointer_cast<HonorCollectionViewCell>(
            honors->collectionView()->cellForItemAtIndexPath(IndexPath(0, item)));
        if (!tile) return QImage();
        UIImageView& badge = *tile->honorImageView();
        const QImage shot = driver.screenshot();
        const qreal scale = shot.devicePixelRatio();
        const CGRect box = badge.convertRectToView(badge.bounds(), nullptr);
        return shot.copy(QRect(int(box.minX() * scale), int(box.minY() * scale), int(box.width() * scale),
                               int(box.height() * scale)));
    };
    // The refused follow uses item 0 (r3) and the accepted one item 1 (r2), so the second case
    // starts on a record the first did not touch.
    const struct {
        const char* name;
        int item;
        const char* role;  // the tile's role id
        QByteArray reply;
        bool followed;
    } cases[] = {
        {"refused", 0, "r3", R"({"sysResp":{"code":"100001","msg":"关注失败"}})", false},
        {"taken", 1, "r2", R"({"sysResp":{"code":"000000"},"popup":false})", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.setReply(followPath, LoopbackServer::Reply::json(c.reply));
        // Cleared per case, so that both the single follow request and the empty list-request
        // check belong to this case.
        server.clearRequests();
        const auto record = honors->honorArray()[c.item];
        ASSERT_EQ(record->role_id, QString::fromLatin1(c.role));
        ASSERT_EQ(record->attentionState(), 0u);
        const QImage badgeBefore = badgeOnScreen(c.item);
        ASSERT_FALSE(badgeBefore.isNull());

        auto cell = honors->collectionView()->cellForItemAtIndexPath(IndexPath(0, c.item));
        ASSERT_TRUE(cell);
        driver.tapView(*cell);
        driver.advance(1.5);
        auto card = std::dynamic_pointer_cast<HonorView>(honors->honorView());
        ASSERT_TRUE(card);
        ASSERT_EQ(card->honorModel(), record);
        ASSERT_TRUE(driver.isVisible(*card->attentionButton()));
        driver.tapView(*card->attentionButton());
        // Waits for exactly one follow request. A second would mean the tap sent two.
        ASSERT_TRUE(settleNetworkUntil(server, [&] { return server.requests(followPath).size() == 1; }));
        for (int i = 0; i < 3; ++i) processPendingEvents();
        driver.advance(0.5);

        const auto form = server.requests(followPath).first().form();
        EXPECT_EQ(form.value("virtualroleid"), QString::fromLatin1(c.role)) << "the role's id, not its name";
        // Both records start unfollowed, so both requests ask to follow ("true"), whatever the
        // server then answers.
        EXPECT_EQ(form.value("state"), QStringLiteral("true"));
        EXPECT_EQ(form.value("userid"), QStringLiteral("u7"));
        // Only an accepted follow updates the record's string and its attentionState, from 0 to 1.
        EXPECT_EQ(record->honor_attention, c.followed ? QStringLiteral("true") : QStringLiteral("false"));
        EXPECT_EQ(record->attentionState(), c.followed ? 1u : 0u);
        // The grid redraws from the changed record without asking the list again.
        EXPECT_TRUE(server.requests(kHonorScreenListPath).isEmpty()) << "no list reload from the server";
        card->hide();
        driver.advance(1);
        EXPECT_FALSE(honors->honorView());
        // The grid reloaded: the tile's badge on screen carries the follow piece now.
        EXPECT_EQ(badgeOnScreen(c.item) != badgeBefore, c.followed);
        if (c.followed) {
            ASSERT_TRUE(driver.saveScreenshot(testOutputPath("honor_screen_followed.png")));
        }
    }
}

TEST_F(HonorViewControllerTest, SharesAnHonorToOnePlatformAndLightsTheShareStar) {
    auto kit = std::make_shared<FakeShareKit>();
    ShareKit::setShared(kit);
    // The base that each expected link and the first case's posted text are built from, with a
    // different fromCode per platform.
    Settings::set(QStringLiteral("share.siteUrl"), QStringLiteral("https://site.test/"));
    const QString honorPath = QStringLiteral("honor/shareHonor.htm");
    PagedReplies pages(
        server, kHonorScreenListPath,
        [](int n) {
            QJsonObject item = honorScreenItem(QString::number(n), false, n);
            item["praise_num"] = 7;
            item["user_name"] = QStringLiteral("星野小葵");
            item["photourl"] = QStringLiteral("http://pictures/1.png");
            return item;
        },
        2, 1);
    // Only this reply carries popup true and a record (r9), and it is what makes the card show.
    const QByteArray popup = R"({"sysResp":{"code":"000000"},"popup":true,
        "data":{"role_id":"r9","user_name":"星野小葵","honor_share":"true","honor_acquire":false}})";
    const QByteArray plain = R"({"sysResp":{"code":"000000"},"popup":false})";
    const QString text = QStringLiteral("已有7个人认可我像“ 星野小葵 ”啦");
    // code is the result the fake kit reports. A null link means the post carries no link URL, an
    // empty honorReply means no honor request is expected, and a null toast means no toast at all.
    const struct {
        QString platform;
        int code;
        QString posted;
        const char* link;  // null: none
        QString title;
        QByteArray honorReply;  // empty: no request
        const char* toast;
    } cases[] = {
        {"sina", 200, text + "  https://site.test/?fromCode=3", nullptr, {}, plain, "分享成功"},
        {"qq", 200, text, "https://site.test/?fromCode=4", "【来源问趣岛】", plain, "分享成功"},
        {"qzone", 200, text, "https://site.test/?fromCode=5", "【来源问趣岛】", plain, "分享成功"},
        {"wxsession", 200, text, "https://site.test/?fromCode=1", "【来源问趣岛】", plain, "分享成功"},
        {"wxtimeline", 200, text, "https://site.test/?fromCode=2", text + "【来源问趣岛】", popup,
         "分享成功"},
        {"qq", 5052, text, "https://site.test/?fromCode=4", "【来源问趣岛】", {}, nullptr},
        {"qq", 500, text, "https://site.test/?fromCode=4", "【来源问趣岛】", {}, "分享失败"},
    };
    auto honors = open();
    ASSERT_EQ(honors->honorArray().size(), 2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.platform.toStdString() + " " + std::to_string(c.code));
        // The fake kit is reset for each case, so the single-post check and the post data belong
        // to this case.
        kit->posts.clear();
        kit->data = ShareData();
        kit->nextCode = c.code;
        // Cases that expect no honor request leave the previous reply in place; the request count
        // below shows it goes unused.
        if (!c.honorReply.isEmpty()) server.setReply(honorPath, LoopbackServer::Reply::json(c.honorReply));
        // Requests are not cleared in this test, so both counts are taken as differences from
        // here.
        const int listsBefore = int(server.requests(kHonorScreenListPath).size());
        const int honorsBefore = int(server.requests(honorPath).size());
        // The tile's share button picks the honor; the sheet would ask the platform.
        auto cell = std::dynamic_pointer_cast<HonorCollectionViewCell>(
            honors->collectionView()->cellForItemAtIndexPath(IndexPath(0, 1)));
        ASSERT_TRUE(cell);
        // Calling shareClick directly stands in for the tile's share button and records the share
        // target.
        cell->shareClick();
        EXPECT_EQ(honors->selectedShareHonor(), honors->honorArray()[1]);
        honors->shareHonorToPlatformType(c.platform);
        QStringList toasts;
        int turns = 0;
        // Watched a frame at a time, the clock still while a reply is on its way.
        ASSERT_TRUE(settleNetworkUntil(server, [&] {
            for (const auto& view : window->subviews())
                if (auto* tip = dynamic_cast<TipLabel*>(view.get()))
                    if (!toasts.contains(tip->text())) toasts << tip->text();
            return ++turns > 40;
        }));
        driver.advance(2);
        ASSERT_EQ(kit->posts.size(), 1);
        const SharePost& post = kit->posts[0].post;
        EXPECT_EQ(post.text, c.posted);
        EXPECT_EQ(post.link.url, c.link ? QString::fromUtf8(c.link) : QString());
        EXPECT_EQ(post.link.title, c.title);
        EXPECT_EQ(post.resource.resourceType, ShareUrlResource::imageType);
        EXPECT_EQ(post.resource.url, QStringLiteral("http://pictures/1.png"));
        // Only the platforms whose names start with "wx" are checked for message type 3.
        if (c.platform.startsWith(QLatin1String("wx"))) {
            EXPECT_EQ(post.messageType, 3);
        }
        // Exactly one toast, or none, over the whole case.
        EXPECT_EQ(toasts, c.toast ? QStringList{QString::fromUtf8(c.toast)} : QStringList{});
        const auto asked = server.requests(honorPath);
        EXPECT_EQ(int(asked.size()) - honorsBefore, c.honorReply.isEmpty() ? 0 : 1);
        if (!c.honorReply.isEmpty()) {
            // The honor request names the role by its user_name, not its id.
            EXPECT_EQ(asked.last().form().value("virtualrole"), QStringLiteral("星野小葵"));
        }
        const bool card = c.honorReply == popup;
        // A popup: the list reloads from the notice, and the card shows with the share star lit.
        EXPECT_EQ(int(server.requests(kHonorScreenListPath).size()) - listsBefore, card ? 1 : 0);
        auto shown = std::dynamic_pointer_cast<HonorView>(honors->honorView());
        EXPECT_EQ(bool(shown), card);
        if (shown) {
            EXPECT_EQ(shown->honorModel()->role_id, QStringLiteral("r9"));
            EXPECT_TRUE(shown->star(2)->isLit());
            shown->hide();
            driver.advance(1);
            EXPECT_FALSE(honors->honorView()) << "the closed card is forgotten";
        }
    }
    // Removes the fake kit so that later tests do not post through it.
    ShareKit::setShared(nullptr);
}

namespace {
// Depth-first search of the view tree; it returns the last OncePapaView met in that order, or
// null. The raw pointer lasts only as long as the view stays in the tree.
OncePapaView* shownPapa(UIView& root) {
    OncePapaView* found = nullptr;
    std::function<void(UIView&)> walk = [&](UIView& v) {
        if (auto* papa = dynamic_cast<OncePapaView*>(&v)) found = papa;
        for (const auto& sub : v.subviews()) walk(*sub);
    };
    walk(root);
    return found;
}
}  // namespace

TEST_F(HonorViewControllerTest, OneClickSignInAtEveryComposedRole) {
    const QString signPath = QStringLiteral("v145/honor/signByOneClick.htm");
    // None composed: the invitation at once, no request.
    {
        PagedReplies pages(
            server, kHonorScreenListPath, [](int n) { return honorScreenItem(QString::number(n), false, n); },
            3, 1);
        auto honors = open();
        // With nothing composed, the button shows the invitation at once and sends no sign-in
        // request.
        driver.tapView(*honors->papaButton());
        driver.advance(0.5);
        OncePapaView* papa = shownPapa(*window);
        ASSERT_TRUE(papa);
        EXPECT_EQ(papa->papaNumber(), 0);
        EXPECT_TRUE(papa->bottomTipLabel()->isHidden());
        EXPECT_EQ(papa->titleTwoLabel()->text(), QStringLiteral("明星聚众啪啪啪 ”"));
        EXPECT_FALSE(papa->roleHeaderImageView()->image().isNull()) << "the placeholder";
        ASSERT_TRUE(driver.saveScreenshot(testOutputPath("once_papa_invitation.png")));
        EXPECT_TRUE(server.requests(signPath).isEmpty());
        driver.tapView(*papa->bottomButton());
        driver.advance(1);
        EXPECT_FALSE(shownPapa(*window));
        nav->popToRootViewControllerAnimated(false);
        driver.advance(1);
    }
    // Composed ones in reply order; the picture by the seed; the toast a second later.
    const struct {
        const char* name;
        LoopbackServer::Reply reply;
        bool shown;
    } cases[] = {
        {"signed in",
         LoopbackServer::Reply::json(R"({"sysResp":{"code":"000000"},"count":3,"scoreCount":15})"), true},
        {"refused", LoopbackServer::Reply::json(R"({"sysResp":{"code":"100001","msg":"no"}})"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        PagedReplies pages(
            server, kHonorScreenListPath,
            [](int n) {
                // Every item but n == 2 is composed, and stars run 6 - n. The composed ids are
                // therefore 1, 3 and 4, sent as "1,3,4" in reply order.
                QJsonObject item = honorScreenItem(QString::number(n), n != 2, 6 - n);
                item["photourl"] = QStringLiteral("http://pictures/%1.png").arg(n);
                return item;
            },
            4, 1);
        server.setReply(signPath, c.reply);
        auto honors = open();
        // Seeding after open() keeps draws made during loading out of the count. A second
        // generator with the same seed yields the same first draw, which picks the picture:
        // composed.at(draw % 3).
        Random::shared().seed(7);
        Random predict(7);
        const quint32 draw = predict.next32();
        const QStringList composed{"1", "3", "4"};
        driver.tapView(*honors->papaButton());
        ASSERT_TRUE(settleNetworkUntil(server, [&] { return server.requests(signPath).size() == 1; }));
        for (int i = 0; i < 3; ++i) processPendingEvents();
        const auto sent = server.requests(signPath);
        ASSERT_EQ(sent.size(), 1);
        EXPECT_EQ(sent[0].form().value("vid"), QStringLiteral("1,3,4"));
        EXPECT_EQ(sent[0].form().value("userId"), QStringLiteral("u7"));
        // The notice shakes as it comes: twice between -5 and +5 degrees.
        double lowest = 0, highest = 0;
        for (int i = 0; i < 30; ++i) {
            if (OncePapaView* shown = shownPapa(*window)) {
                const CGAffineTransform t = shown->layer()->presentation().transform;
                lowest = std::min(lowest, std::atan2(t.b, t.a));
                highest = std::max(highest, std::atan2(t.b, t.a));
            }
            VirtualTime::advance(0.01);
        }
        driver.advance(0.3);
        OncePapaView* papa = shownPapa(*window);
        EXPECT_EQ(bool(papa), c.shown);
        // The refused case ends here: no notice appeared.
        if (!papa) continue;
        const double degree = M_PI / 180;
        EXPECT_LT(lowest, -3 * degree);
        EXPECT_GT(highest, 3 * degree);
        EXPECT_GE(lowest, -5.5 * degree);
        EXPECT_LE(highest, 5.5 * degree);
        EXPECT_TRUE(papa->layer()->presentation().transform.isIdentity()) << "still afterwards";
        EXPECT_EQ(papa->roleIconUrl(),
                  QStringLiteral("http://pictures/%1.png").arg(composed.at(int(draw % 3))));
        // The count comes from the reply's "count" (3), and the toast below carries its
        // "scoreCount" (15).
        EXPECT_EQ(papa->papaNumber(), 3);
        EXPECT_FALSE(papa->bottomTipLabel()->isHidden());
        EXPECT_EQ(papa->bottomTipLabel()->text(), QStringLiteral("已和 3 明星聚众啪啪啪"));
        ASSERT_TRUE(driver.saveScreenshot(testOutputPath("once_papa_joke.png")));
        auto toasts = [&] {
            QStringList texts;
            for (const auto& view : window->subviews())
                if (auto* tip = dynamic_cast<TipLabel*>(view.get())) texts << tip->text();
            return texts;
        };
        // About 0.6 s after the tap (0.3 s of samples plus 0.3 s) the toast is not up yet. Another
        // 0.5 s takes it past one second, and by then it must be.
        EXPECT_FALSE(toasts().contains(QStringLiteral("获得15亲密度"))) << "not before a second";
        driver.advance(0.5);
        EXPECT_TRUE(toasts().contains(QStringLiteral("获得15亲密度")));
        driver.tapView(*papa->bottomButton());
        driver.advance(1);
        nav->popToRootViewControllerAnimated(false);
        driver.advance(1);
    }
}

// With a number of 1 or more, the two title lines are one pair chosen by the seeded draw. With 0
// or below the view shows the invitation and hides the bottom tip.
TEST_F(HonorViewControllerTest, OncePapaViewJokesBySeedAndInvitesBelowOne) {
    const QStringList firsts{QStringLiteral(" “哇！大人"), QStringLiteral(" “今天真是"),
                             QStringLiteral(" “菊花已残"), QStringLiteral(" “大爷明天,")};
    const QStringList seconds{QStringLiteral(" 好有魅力啊！！” "), QStringLiteral(" 激情无限！！” "),
                              QStringLiteral(" 明日再战！！” "), QStringLiteral(" 再来玩啊啊！！” ")};
    for (quint64 seed : {1u, 2u, 3u, 4u, 5u}) {
        Random::shared().seed(seed);
        Random predict(seed);
        // The low two bits of the first draw index the four text pairs, so pick is 0 to 3.
        const int pick = int(predict.next32() & 3u);
        auto papa = OncePapaView::oncePapaView();
        papa->setPapaNumber(2);
        EXPECT_EQ(papa->titleOneLabel()->text(), firsts.at(pick));
        EXPECT_EQ(papa->titleTwoLabel()->text(), seconds.at(pick));
        EXPECT_EQ(papa->bottomTipLabel()->text(), QStringLiteral("已和 2 明星聚众啪啪啪"));
    }
    // Both 0 and a negative number count as below one.
    for (qint64 number : {0, -1}) {
        auto papa = OncePapaView::oncePapaView();
        papa->setPapaNumber(number);
        EXPECT_TRUE(papa->titleOneLabel()->text().startsWith(QStringLiteral("“ 你可以邀请有")));
        EXPECT_TRUE(papa->titleOneLabel()->text().endsWith(QStringLiteral("的")));
        EXPECT_TRUE(papa->bottomTipLabel()->isHidden());
    }
}
