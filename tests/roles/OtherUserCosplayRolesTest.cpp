/*
 * Tests the card that lists another user's cosplay roles and is presented over a plain opener
 * screen. The fixture registers the role types, makes image views fetch through a fake image
 * source, and shows the opener first. present() then builds the card by its registered name and
 * hands it the user id, user info and dismiss handler through the OtherUserCardScreen contract. It
 * keeps the card's transition and presents the card from the navigation controller. settle() waits
 * until the presentation has finished and the table's pulls have closed, so each check sees a
 * resting screen.
 */
#include "api/client/SystemNetWorkTools.h"
#include "api/records/CosplayRoleModel.h"
#include "api/records/UserInfoModel.h"
#include "api/replies/GetOtherUserInfoResult.h"
#include "platform/kits/FakeImageSource.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/DraggableModalTransitionAnimator.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/ViewSnapshot.h"
#include "roles/OtherUserCosplayRolesViewController.h"
#include "roles/RolesRegistration.h"
#include "roles/cells/OtherUserCosPlayCell.h"
#include "roles/views/OtherCosplayRoleHeaderView.h"
#include "shell/contracts/OtherUserCardScreen.h"
#include "tests/roles/CosplayRolesTestSupport.h"
#include "tests/shell/ListScreenTestSupport.h"
#include "tests/support/TestOutput.h"
#include "widgets/Palette.h"
#include "widgets/TipLabel.h"

using namespace cosplay_test;

namespace {

// Request path of the role list; the PagedRoles helper answers on it and the tests filter the
// server's requests by it.
const QString kOtherRolesPath = QStringLiteral("v163/virtualrole/getRoleListByUser.htm");

// A plain screen standing in for another user's space.
class CosplayOpenerScreen : public BaseViewController {
public:
    // Built through shared_ptr because the constructor is protected, so every instance is
    // shared-owned as show() expects.
    static std::shared_ptr<CosplayOpenerScreen> create() {
        return std::shared_ptr<CosplayOpenerScreen>(new CosplayOpenerScreen());
    }
    void viewDidLoad() override {
        BaseViewController::viewDidLoad();
        // The solid blue lets the screenshot test tell the dimmed opener in the card's margin from
        // the opener's own colour.
        view()->setBackgroundColor(palette::linkBlue());
    }

protected:
    CosplayOpenerScreen() = default;
};

// Only the avatar address and the name are filled; an empty icon leaves the header with no
// address, so its placeholder shows.
std::shared_ptr<GetOtherUserInfoResult> cosplayOtherUser(const QString& icon) {
    auto info = std::make_shared<GetOtherUserInfoResult>();
    info->userInfo = std::make_shared<UserInfoModel>();
    info->userInfo->icon_url = icon;
    info->userInfo->user_name = QStringLiteral("小樱");
    return info;
}

class OtherUserCosplayRolesTest : public ListScreenTest {
protected:
    void SetUp() override {
        ListScreenTest::SetUp();
        registerRolesTypes();
        // Image views load from the fake source while this is installed; TearDown clears it so no
        // later suite inherits this loader.
        ImageLoader::setShared(loader);
        opener = show(CosplayOpenerScreen::create());
    }
    void TearDown() override {
        ImageLoader::setShared(nullptr);
        ListScreenTest::TearDown();
    }

    // As the space will: made by name, given the user, presented with the card transition.
    std::shared_ptr<OtherUserCosplayRolesViewController> present(const QString& icon = QString()) {
        // Made by name, so this only works once registerRolesTypes() in SetUp has registered the
        // class.
        auto made =
            TypeRegistry::create<UIViewController>(QStringLiteral("OtherUserCosplayRolesViewController"));
        auto screen = std::dynamic_pointer_cast<OtherUserCardScreen>(made);
        EXPECT_NE(screen, nullptr);
        screen->setOtherUserId(QStringLiteral("u42"));
        screen->setUserInfo(cosplayOtherUser(icon));
        // The counter lets the tap test check that the handler runs once and only after the card
        // has gone.
        screen->setDismissHandler([this] { ++dismissed; });
        auto card = std::dynamic_pointer_cast<OtherUserCosplayRolesViewController>(made);
        // Made before presenting and kept in the fixture so a test can read its duration, bounce
        // and scroll view.
        transition = OtherUserCardViewController::makeTransition(card);
        nav->present(card, true);
        return card;
    }
    bool settle(OtherUserCosplayRolesViewController& card) {
        // Returns false if the card is still presenting or a pull is still open when settleWhen
        // gives up.
        return settleWhen([&] { return !card.isBeingPresented() && pullsClosed(*card.tableView()); });
    }
    QStringList toasts() const {
        QStringList texts;
        // Toasts are TipLabel subviews of the window, so any other subview is skipped.
        for (const auto& view : window->subviews())
            if (auto* tip = dynamic_cast<TipLabel*>(view.get())) texts << tip->text();
        return texts;
    }

    PagedRoles roles{server, kOtherRolesPath};
    // The source is declared before the loader, so it is initialised first and the loader's
    // initialiser can use it.
    std::shared_ptr<FakeImageSource> source = std::make_shared<FakeImageSource>();
    std::shared_ptr<ImageLoader> loader = ImageLoader::create(source);
    std::shared_ptr<CosplayOpenerScreen> opener;
    std::shared_ptr<DraggableModalTransitionAnimator> transition;
    int dismissed = 0;
};

}  // namespace

// The presentation runs for 0.7 s and bounces; the card scrolls its table view, and dragging is
// off.
TEST_F(OtherUserCosplayRolesTest, SlidesInWithABounceOverPointSevenSeconds) {
    auto card = present();
    EXPECT_EQ(transition->duration(), 0.7);
    EXPECT_TRUE(transition->bounces());
    EXPECT_FALSE(transition->isDragable());
    EXPECT_EQ(transition->contentScrollView(), card->scrollView());
    EXPECT_EQ(card->scrollView(), std::static_pointer_cast<UIScrollView>(card->tableView()));
    // Start values that the first sample always replaces.
    CGFloat lowest = 1e9;
    CGFloat highest = -1e9;
    // 42 frames of 1/60 s make the 0.7 s duration; the lowest and highest y seen show both the
    // rise from below and the overshoot.
    for (int i = 0; i < 42; ++i) {
        driver.advance(1.0 / 60);
        const CGFloat y = card->view()->layer()->presentation().frame().origin.y;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
    }
    EXPECT_GT(highest, 100);  // came from below
    EXPECT_LT(lowest, -1);    // overshot
    // The extra 0.1 s lets the bounce finish, so the view rests at y 0.
    driver.advance(0.1);
    EXPECT_FALSE(card->isBeingPresented());
    EXPECT_DOUBLE_EQ(card->view()->frame().minY(), 0);
    // The opener stays fully visible behind.
    EXPECT_DOUBLE_EQ(opener->view()->alpha(), 1.0);
}

TEST_F(OtherUserCosplayRolesTest, AUserWithoutRolesShowsTheHeaderAndToastsOnPullUp) {
    // With these page settings the first reply carries no rows, so the table stays empty under the
    // header.
    roles.setPages(20, 0);
    auto card = present();
    ASSERT_TRUE(settle(*card));
    // The first request names the user id given in present().
    EXPECT_EQ(server.requests(kOtherRolesPath).first().form().value("userId"), QStringLiteral("u42"));
    EXPECT_EQ(card->tableView()->numberOfSections(), 1);
    EXPECT_EQ(card->tableView()->numberOfRowsInSection(0), 0);
    auto header = card->otherCosplayRoleHeaderView();
    EXPECT_EQ(card->tableView()->tableHeaderView(), header);
    EXPECT_DOUBLE_EQ(header->frame().height(), 100);
    EXPECT_TRUE(driver.findView(QStringLiteral("小樱")));
    EXPECT_TRUE(driver.findView(QStringLiteral("の")));
    // No avatar address: the placeholder shows.
    EXPECT_FALSE(header->roleHeaderImageView()->image().isNull());

    // Cleared so that only what the pull-up sends is counted: on the last page it sends nothing
    // and shows the toast.
    server.clearRequests();
    pullUp(*card->tableView());
    ASSERT_TRUE(settle(*card));
    EXPECT_TRUE(server.requests(kOtherRolesPath).isEmpty());
    EXPECT_TRUE(toasts().contains(QStringLiteral("已经到了最后一页")));
}

TEST_F(OtherUserCosplayRolesTest, PagesAndKeepsRowsOnFailures) {
    // The first page brings 5 rows; a second page of 5 more is available later.
    roles.setPages(5, 3);
    auto card = present();
    ASSERT_TRUE(settle(*card));
    ASSERT_EQ(card->tableView()->numberOfRowsInSection(0), 5);
    // A refusal body and a closed connection are each tried on a pull-down refresh; neither may
    // clear the 5 rows already shown.
    for (const auto& failure : {LoopbackServer::Reply::json(rolesBody({}, 5, 3, QStringLiteral("100001"))),
                                LoopbackServer::Reply::close()}) {
        roles.queue(failure);
        pullDown(*card->tableView());
        ASSERT_TRUE(settle(*card));
        EXPECT_EQ(card->tableView()->numberOfRowsInSection(0), 5);
    }
    // The first pull-up meets a closed connection; the second asks page 2 again and succeeds, so
    // askedPages shows "2" twice and the rows become 10.
    server.clearRequests();
    roles.queue(LoopbackServer::Reply::close());
    pullUp(*card->tableView());
    ASSERT_TRUE(settle(*card));
    pullUp(*card->tableView());
    ASSERT_TRUE(settle(*card));
    EXPECT_EQ(roles.askedPages(), (QStringList{"2", "2"}));
    EXPECT_EQ(card->tableView()->numberOfRowsInSection(0), 10);
}

TEST_F(OtherUserCosplayRolesTest, RowReadsCountAndUnit) {
    // The factory takes a fresh table view; the cell must come back without selection highlighting
    // and with its class name as reuse identifier.
    auto cell = OtherUserCosPlayCell::CellWithTableView(*UITableView::create());
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->selectionStyle(), UITableViewCellSelectionStyle::none);
    EXPECT_EQ(cell->reuseIdentifier(), QStringLiteral("OtherUserCosPlayCell"));
    auto model = std::make_shared<CosplayRoleModel>();
    model->rolename = QStringLiteral("宇智波佐助");
    // A zero count must still print "0" before the unit label.
    model->answerCount = 0;
    cell->setCosplayRoleModel(model);
    cell->setFrame(CGRect(0, 0, 335, OtherUserCosPlayCell::kRowHeight));
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->countLabel()->text(), QStringLiteral("0"));
    EXPECT_EQ(cell->unitLabel()->text(), QStringLiteral("次"));
    // The bottom line is inset 15 pt on each side of the 335 pt cell: 335 - 2 × 15 = 305.
    EXPECT_EQ(cell->bottomLineView()->frame(), CGRect(15, 64.5, 305, 0.5));
    EXPECT_LT(cell->countLabel()->frame().maxX(), cell->unitLabel()->frame().minX());
    // The model has no icon, so a non-null image shows that a placeholder is set.
    EXPECT_FALSE(cell->roleHeaderImageView()->image().isNull());
}

TEST_F(OtherUserCosplayRolesTest, TapInsideKeepsTheCardTheMarginDismissesIt) {
    roles.setPages(3, 1);
    // An icon address is given this time, so the header loads its avatar through the fake source.
    auto card = present(QStringLiteral("http://img.test/sakura.png"));
    ASSERT_TRUE(settle(*card));
    const CGRect box = card->containerView()->frame();
    // The card box sits 20 pt from each side of the 375 pt window (20 + 335 + 20), 80 pt from the
    // top and 40 pt from the bottom: 667 - 80 - 40 = 547 pt high.
    EXPECT_EQ(box, CGRect(20, 80, 335, 667 - 80 - 40));
    EXPECT_DOUBLE_EQ(card->tableView()->layer()->cornerRadius(), 10);
    EXPECT_DOUBLE_EQ(card->tableView()->layer()->borderWidth(), 1);

    ASSERT_TRUE(driver.saveScreenshot(testOutputPath("other_user_cosplay_card.png")));
    const QImage shot = driver.screenshot();
    // Screenshot pixels are points times the device pixel ratio, so every point coordinate below
    // is scaled by s.
    const qreal s = shot.devicePixelRatio();
    // The margin shows the opener dimmed; the card's header is white.
    const QColor margin = shot.pixelColor(int(10 * s), int(300 * s));
    const QColor blue = palette::linkBlue().toQColor();
    EXPECT_LT(margin.blue(), blue.blue());
    EXPECT_GT(margin.blue(), 40);
    EXPECT_EQ(shot.pixelColor(int(330 * s), int(95 * s)), QColor(Qt::white));
    // The red disc behind "の".
    auto disc = card->otherCosplayRoleHeaderView()->andImageView();
    // Most of its square is the accent (the white glyph and the corners aside).
    const CGRect discBox = disc->convertRectToView(disc->bounds(), nullptr);
    // Counts the pixels inside the disc's window rectangle that are exactly the accent colour;
    // over a third must be, leaving room for the glyph and the corners.
    int red = 0, all = 0;
    for (int y = int(discBox.minY() * s); y < int(discBox.maxY() * s); ++y)
        for (int x = int(discBox.minX() * s); x < int(discBox.maxX() * s); ++x, ++all)
            red += shot.pixelColor(x, y) == palette::accent().toQColor() ? 1 : 0;
    EXPECT_GT(red, all / 3) << red << " of " << all;

    // (187, 120) lies inside the card box (x 20 to 355, y from 80), so this tap must neither
    // dismiss the card nor call the handler.
    driver.tapPoint(CGPoint(187, 120));
    driver.advance(1);
    EXPECT_EQ(nav->presentedViewController(), card);
    EXPECT_EQ(dismissed, 0);

    // x 10 lies left of the box's 20 pt edge, in the margin, so this tap starts the dismissal.
    driver.tapPoint(CGPoint(10, 300));
    EXPECT_EQ(dismissed, 0);  // not before it has gone
    driver.advance(1);
    EXPECT_EQ(nav->presentedViewController(), nullptr);
    EXPECT_EQ(dismissed, 1);
}
