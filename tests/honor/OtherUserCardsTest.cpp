// Another user's honors and intimacy, each a card over that user's space.
#include "api/client/SystemNetWorkTools.h"
#include "api/records/HonorModel.h"
#include "api/records/IntimacyModel.h"
#include "api/records/UserInfoModel.h"
#include "api/replies/GetOtherUserInfoResult.h"
#include "honor/HonorRegistration.h"
#include "honor/OtherUserHonorViewController.h"
#include "honor/OtherUserIntimacyViewController.h"
#include "honor/cells/OtherUserHonorCell.h"
#include "honor/cells/OtherUserIntimacyCell.h"
#include "honor/views/OtherHonorHeaderView.h"
#include "honor/views/OtherUserIntimacyHeaderView.h"
#include "platform/kits/FakeImageSource.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/CADisplayLink.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/DraggableModalTransitionAnimator.h"
#include "platform/ui/UIImageView.h"
#include "shell/contracts/OtherUserCardScreen.h"
#include "tests/shell/ListScreenTestSupport.h"
#include "tests/support/PagedReplies.h"
#include "tests/support/TestOutput.h"
#include "widgets/Palette.h"
#include "widgets/TipLabel.h"
#include "widgets/UIImageExtension.h"

namespace {

// The two card screens ask for their data at these paths; PagedReplies answers them in pages.
const QString kOtherHonorsPath = QStringLiteral("v155/answer/otherAnswerImitation.htm");
const QString kOtherIntimacyPath = QStringLiteral("v154/score/otherList.htm");

// A plain screen standing in for another user's space.
class OtherCardSpaceStandIn : public BaseViewController {
public:
    static std::shared_ptr<OtherCardSpaceStandIn> create() {
        return std::shared_ptr<OtherCardSpaceStandIn>(new OtherCardSpaceStandIn());
    }
    // The blue background lets the screenshot tests tell this screen, dimmed behind a card, from
    // the card's white and grey.
    void viewDidLoad() override {
        BaseViewController::viewDidLoad();
        view()->setBackgroundColor(palette::linkBlue());
    }

protected:
    // A protected constructor blocks std::make_shared, so create() builds the object through new
    // and wraps it in a shared_ptr.
    OtherCardSpaceStandIn() = default;
};

// The flags depend on n: even items are acquired and multiples of 3 have the monkey, so item 1 has
// neither and item 6 has both.
QJsonObject otherHonorItem(int n) {
    return QJsonObject{{"role_id", QStringLiteral("r%1").arg(n)},
                       {"user_name", QStringLiteral("角色%1").arg(n)},
                       {"photourl", QString()},
                       {"honor_acquire", n % 2 == 0},
                       {"hasMonkey", n % 3 == 0}};
}

// Odd items get a relation and level_1; items 1, 5, 9 and so on (n % 4 == 1) also get level_2;
// only item 1 has the red name.
QJsonObject otherIntimacyItem(int n) {
    return QJsonObject{{"roleId", QStringLiteral("r%1").arg(n)},
                       {"roleName", QStringLiteral("亲密%1").arg(n)},
                       {"relation", n % 2 ? QStringLiteral("挚友") : QString()},
                       {"level_1", n % 2 == 1},
                       {"level_2", n % 4 == 1},
                       {"level_4", n == 1}};
}

// Gives all six star fields the same state, so one string decides the whole row; acquired and
// monkey are set separately.
std::shared_ptr<HonorModel> otherCardStars(const QString& state, bool acquired = false, bool monkey = false) {
    auto honor = std::make_shared<HonorModel>();
    honor->user_name = QStringLiteral("星野小葵");
    honor->honor_reply_one = honor->honor_attention = honor->honor_share = honor->honor_praise =
        honor->honor_question = honor->honor_reply_two = state;
    honor->honor_acquire = acquired;
    honor->hasMonkey = monkey;
    return honor;
}

// Pairs a card's registered name with its path and item builder, so a test can loop over both
// cards.
struct OtherCardKind {
    const char* name;
    QString path;
    PagedReplies::Item item;
};

class OtherUserCardsTest : public ListScreenTest {
protected:
    void SetUp() override {
        ListScreenTest::SetUp();
        registerHonorTypes();
        ImageLoader::setShared(loader);
        // The opener is shown first, so each card is presented over it and the margins show it
        // dimmed.
        opener = show(OtherCardSpaceStandIn::create());
    }
    void TearDown() override {
        ImageLoader::setShared(nullptr);
        ListScreenTest::TearDown();
    }

    static std::vector<OtherCardKind> kinds() {
        return {{"OtherUserHonorViewController", kOtherHonorsPath, otherHonorItem},
                {"OtherUserIntimacyViewController", kOtherIntimacyPath, otherIntimacyItem}};
    }

    // As the space will: made by name, given the user, presented with the card transition.
    std::shared_ptr<OtherUserCardViewController> present(const QString& name) {
        auto made = TypeRegistry::create<UIViewController>(name);
        auto screen = std::dynamic_pointer_cast<OtherUserCardScreen>(made);
        EXPECT_NE(screen, nullptr);
        if (!screen) return nullptr;
        screen->setOtherUserId(QStringLiteral("u42"));
        auto info = std::make_shared<GetOtherUserInfoResult>();
        info->userInfo = std::make_shared<UserInfoModel>();
        info->userInfo->user_name = QStringLiteral("小樱");
        screen->setUserInfo(info);
        screen->setDismissHandler([this] { ++dismissed; });
        auto card = std::dynamic_pointer_cast<OtherUserCardViewController>(made);
        transition = OtherUserCardViewController::makeTransition(card);
        nav->present(card, true);
        return card;
    }
    // Waits for both the presentation animation and any list request to finish.
    bool settle(OtherUserCardViewController& card) {
        return settleWhen([&] { return !card.isBeingPresented() && pullsClosed(*card.tableView()); });
    }
    // Dismisses only if this card is still the presented one, because a margin tap may already
    // have closed it; advance lets the dismissal finish.
    void close(OtherUserCardViewController& card) {
        if (nav->presentedViewController().get() == &card) nav->dismiss(false);
        driver.advance(1);
    }
    // Toasts are TipLabel views placed straight on the window; their texts are collected in
    // subview order.
    QStringList toasts() const {
        QStringList texts;
        for (const auto& view : window->subviews())
            if (auto* tip = dynamic_cast<TipLabel*>(view.get())) texts << tip->text();
        return texts;
    }

    std::shared_ptr<FakeImageSource> source = std::make_shared<FakeImageSource>();
    std::shared_ptr<ImageLoader> loader = ImageLoader::create(source);
    std::shared_ptr<OtherCardSpaceStandIn> opener;
    std::shared_ptr<DraggableModalTransitionAnimator> transition;
    int dismissed = 0;
};

}  // namespace

TEST_F(OtherUserCardsTest, BothCardsPageFromTheirOwnOperation) {
    for (const auto& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        server.clearRequests();
        // Five items per page and no pages, so the first reply is empty.
        PagedReplies pages(server, kind.path, kind.item, 5, 0);

        // Nothing at all: the header only; a pull-up toasts and asks nothing.
        auto card = present(QString::fromLatin1(kind.name));
        ASSERT_TRUE(card);
        EXPECT_EQ(transition->duration(), 0.7);
        EXPECT_TRUE(transition->bounces());
        EXPECT_FALSE(transition->isDragable());
        EXPECT_EQ(transition->contentScrollView(), card->scrollView());
        ASSERT_TRUE(settle(*card));
        const auto first = server.requests(kind.path);
        ASSERT_EQ(first.size(), 1);
        EXPECT_EQ(first[0].form().value("otherUserId"), QStringLiteral("u42"));
        EXPECT_EQ(first[0].form().value("str_num"), QStringLiteral("1"));
        EXPECT_EQ(card->tableView()->numberOfRowsInSection(0), 0);
        ASSERT_TRUE(card->tableView()->tableHeaderView());
        EXPECT_DOUBLE_EQ(card->tableView()->tableHeaderView()->frame().height(), 100);
        EXPECT_TRUE(driver.findView(QStringLiteral("小樱")));
        // The "の" label appears only on the honor card's header.
        EXPECT_EQ(bool(driver.findView(QStringLiteral("の"))), kind.path == kOtherHonorsPath);
        pullUp(*card->tableView());
        ASSERT_TRUE(settle(*card));
        // An empty list is already on its last page, so the pull-up sends no request and only
        // toasts.
        EXPECT_EQ(server.requests(kind.path).size(), 1);
        EXPECT_TRUE(toasts().contains(QStringLiteral("已经到了最后一页")));
        close(*card);
        // Lets the toast and the dismissal clear before the card is shown again.
        driver.advance(3);

        // Two pages, then the toast; failures keep the rows, and a failed page is asked again.
        pages.setPages(5, 2);
        server.clearRequests();
        card = present(QString::fromLatin1(kind.name));
        ASSERT_TRUE(settle(*card));
        EXPECT_EQ(card->tableView()->numberOfRowsInSection(0), 5);
        // A refused reply and a closed connection, each used by one pull-down refresh; the five
        // rows already shown must stay.
        for (const auto& failure : {LoopbackServer::Reply::json(pagedReplyBody({}, 5, 2, "100001")),
                                    LoopbackServer::Reply::close()}) {
            pages.queue(failure);
            pullDown(*card->tableView());
            ASSERT_TRUE(settle(*card));
            EXPECT_EQ(card->tableView()->numberOfRowsInSection(0), 5);
        }
        // The first pull-up's request for page 2 is cut, and the second pull-up asks for page 2
        // again.
        pages.queue(LoopbackServer::Reply::close());
        pullUp(*card->tableView());
        ASSERT_TRUE(settle(*card));
        pullUp(*card->tableView());
        ASSERT_TRUE(settle(*card));
        EXPECT_EQ(card->tableView()->numberOfRowsInSection(0), 10);
        // Page 1 three times (the first load and the two failed refreshes), then page 2 twice (the
        // cut and the success).
        EXPECT_EQ(pages.askedPages(), (QStringList{"1", "1", "1", "2", "2"}));
        // Lets earlier toasts expire so the check below sees the new last-page toast.
        driver.advance(3);
        pullUp(*card->tableView());
        ASSERT_TRUE(settle(*card));
        EXPECT_EQ(pages.askedPages().size(), 5);
        EXPECT_TRUE(toasts().contains(QStringLiteral("已经到了最后一页")));
        // Rows are 65 high and do nothing when tapped.
        EXPECT_DOUBLE_EQ(card->tableView()->rectForRowAtIndexPath(IndexPath(0, 0)).height(), 65);
        close(*card);
    }
}

TEST_F(OtherUserCardsTest, TheDimmedMarginClosesTheCardAndTheTableDoesNot) {
    // Both cards get six items on a single page, so either can be shown in the cases below.
    PagedReplies honors(server, kOtherHonorsPath, otherHonorItem, 6, 1);
    PagedReplies intimacy(server, kOtherIntimacyPath, otherIntimacyItem, 6, 1);
    const struct {
        const char* name;
        const char* shot;
        CGPoint outside;
    } cases[] = {
        {"OtherUserHonorViewController", "other_user_honor_card.png", CGPoint(187, 40)},         // above
        {"OtherUserIntimacyViewController", "other_user_intimacy_card.png", CGPoint(187, 650)},  // below
        {"OtherUserHonorViewController", nullptr, CGPoint(8, 300)},                              // beside
    };
    // Case 1 taps above the card, case 2 below it, case 3 beside it; only the first two save a
    // screenshot.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.outside.y);
        dismissed = 0;
        auto card = present(QString::fromLatin1(c.name));
        ASSERT_TRUE(settle(*card));
        const CGRect box = card->containerView()->frame();
        // The card sits 20 from each side and 80 from the top with 40 left at the bottom: 20 + 335
        // + 20 = 375 wide, and 667 - 80 - 40 = 547 high.
        EXPECT_EQ(box, CGRect(20, 80, 335, 667 - 80 - 40));
        EXPECT_DOUBLE_EQ(card->tableView()->layer()->cornerRadius(), 10);
        EXPECT_DOUBLE_EQ(card->tableView()->layer()->borderWidth(), 1);
        if (c.shot) {
            driver.advance(1);
            ASSERT_TRUE(driver.saveScreenshot(testOutputPath(QString::fromLatin1(c.shot))));
            const QImage shot = driver.screenshot();
            // The device pixel ratio turns point coordinates into screenshot pixels.
            const qreal s = shot.devicePixelRatio();
            // The margins show the space dimmed; the card's header is white.
            for (const CGPoint p : {CGPoint(10, 300), CGPoint(187, 60), CGPoint(187, 650)}) {
                const QColor margin = shot.pixelColor(int(p.x * s), int(p.y * s));
                // Dimmed means less blue than the opener's own blue, yet more than 40, so it is
                // not black.
                EXPECT_LT(margin.blue(), palette::linkBlue().toQColor().blue());
                EXPECT_GT(margin.blue(), 40);
            }
            EXPECT_EQ(shot.pixelColor(int(340 * s), int(90 * s)), QColor(Qt::white));
            // A row's bottom line, grey 220 (blended where the half point falls between pixels), 15 in.
            auto cell = card->tableView()->cellForRowAtIndexPath(IndexPath(0, 0));
            ASSERT_TRUE(cell);
            UIView* lineView = nullptr;
            if (auto honorRow = std::dynamic_pointer_cast<OtherUserHonorCell>(cell))
                lineView = honorRow->bottomLineView();
            if (auto intimacyRow = std::dynamic_pointer_cast<OtherUserIntimacyCell>(cell))
                lineView = intimacyRow->bottomLineView();
            ASSERT_TRUE(lineView);
            const CGRect row = cell->convertRectToView(cell->bounds(), nullptr);
            const CGRect drawn = lineView->convertRectToView(lineView->bounds(), nullptr);
            EXPECT_DOUBLE_EQ(drawn.minX() - row.minX(), 15);
            EXPECT_DOUBLE_EQ(row.maxX() - drawn.maxX(), 15);
            bool line = false;
            // Scans 4 points above and below the line's frame for a neutral grey between 210 and
            // 235, because the half-point line blends with its neighbours where it falls between
            // pixels.
            for (int y = int((drawn.minY() - 4) * s); y <= int((drawn.maxY() + 4) * s) && !line; ++y) {
                const QColor c = shot.pixelColor(int((drawn.minX() + 20) * s), y);
                line = c.red() == c.green() && c.green() == c.blue() && c.red() >= 210 && c.red() <= 235;
            }
            EXPECT_TRUE(line) << drawn.minY();
        }
        // The centre of the screen lies inside the card, so this tap must not close it.
        driver.tapPoint(CGPoint(187, 300));
        driver.advance(1);
        EXPECT_EQ(nav->presentedViewController(), card) << "a tap inside keeps the card";
        driver.tapPoint(c.outside);
        // The handler runs only once the dismissal has finished, not at the tap.
        EXPECT_EQ(dismissed, 0) << "not before it has gone";
        driver.advance(1);
        EXPECT_EQ(nav->presentedViewController(), nullptr);
        EXPECT_EQ(dismissed, 1);
    }
}

TEST_F(OtherUserCardsTest, TheWhiteBorderOutlinesTheCardOverTheListsGrey) {
    for (const auto& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        PagedReplies pages(server, kind.path, kind.item, 2, 1);
        auto card = present(QString::fromLatin1(kind.name));
        ASSERT_TRUE(card);
        ASSERT_TRUE(settle(*card));
        ASSERT_EQ(card->tableView()->numberOfRowsInSection(0), 2);
        driver.advance(1);
        const QImage shot = driver.screenshot();
        saveTestImage(shot, QStringLiteral("other_user_card_border_%1.png").arg(kind.name));
        const qreal s = shot.devicePixelRatio();
        const auto px = [&](qreal x, qreal y) { return shot.pixelColor(int(x * s), int(y * s)); };
        const QColor white = palette::background().toQColor();
        const QColor grey = palette::pageBackground().toQColor();
        // Below the rows, away from the rounded corners: the 1 pt border is
        // white between the dimmed space outside and the list's grey inside.
        const CGRect box = card->containerView()->frame();
        // 30 points above the card's bottom, below the two rows and clear of the 10-point rounded
        // corners.
        const CGFloat under = box.maxY() - 30;
        // Sampling half a point to each side of an edge lands inside the 1-point border on one
        // side and on the neighbouring pixel on the other: for the left edge, outside is minX -
        // 0.5, the border minX + 0.5 and the list minX + 1.5.
        const CGFloat half = 0.5;
        const struct {
            const char* edge;
            CGPoint outside, border, inside;
        } edges[] = {
            {"left", CGPoint(box.minX() - half, under), CGPoint(box.minX() + half, under),
             CGPoint(box.minX() + 1 + half, under)},
            {"right", CGPoint(box.maxX() + half, under), CGPoint(box.maxX() - half, under),
             CGPoint(box.maxX() - 1 - half, under)},
            {"bottom", CGPoint(box.midX(), box.maxY() + half), CGPoint(box.midX(), box.maxY() - half),
             CGPoint(box.midX(), box.maxY() - 1 - half)},
        };
        for (const auto& e : edges) {
            SCOPED_TRACE(e.edge);
            EXPECT_EQ(px(e.border.x, e.border.y), white);
            EXPECT_EQ(px(e.inside.x, e.inside.y), grey);
            // Outside must be neither white nor the list's grey; it is the dimmed screen behind.
            EXPECT_NE(px(e.outside.x, e.outside.y), white);
            EXPECT_NE(px(e.outside.x, e.outside.y), grey);
        }
        // The header and the rows stay white on the grey.
        EXPECT_EQ(px(box.maxX() - 15, box.minY() + 10), white);
        // The second row's rect, converted to window coordinates so it can be sampled in the
        // screenshot.
        const CGRect row = card->tableView()->convertRectToView(
            card->tableView()->rectForRowAtIndexPath(IndexPath(0, 1)), nullptr);
        EXPECT_EQ(px(row.maxX() - 10, row.midY()), white);
        close(*card);
    }
}

TEST_F(OtherUserCardsTest, HonorRowsShowTheBadgeTheSpinAndTheMonkey) {
    const struct {
        const char* name;
        std::shared_ptr<HonorModel> honor;
        const char* picture;  // null: built from the stars
        bool spins;
        bool monkey;
    } cases[] = {
        {"composed", otherCardStars("true", true), "honour_large-star", false, false},
        {"five earned, not composed", otherCardStars("true"), nullptr, true, true},
        {"claimable only", otherCardStars("twinkle", false, true), "honour_default", false, true},
    };
    // The struct is const but the HonorModel it points to is not, so this turns on the monkey for
    // the second case, which otherCardStars left off.
    cases[1].honor->hasMonkey = true;
    auto table = UITableView::create(CGRect(0, 0, 335, 400));
    window->addSubview(table);
    // One row reused for every record: nothing of the record before stays.
    auto cell = OtherUserHonorCell::CellWithTableView(*table);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->selectionStyle(), UITableViewCellSelectionStyle::none);
    EXPECT_EQ(cell->reuseIdentifier(), QStringLiteral("OtherUserHonorCell"));
    table->addSubview(cell);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cell->setHonor(c.honor);
        EXPECT_EQ(cell->roleNameLabel()->text(), QStringLiteral("星野小葵"));
        if (c.picture) {
            EXPECT_EQ(cell->ordinaryHonorImageView()->image().cgImage(),
                      UIImageExtension::imageWithName(QString::fromLatin1(c.picture)).cgImage());
        }
        // The display link exists only while the badge spins, which here means the five-earned
        // case.
        EXPECT_EQ(cell->link() != nullptr, c.spins);
        EXPECT_EQ(cell->seniorHonorImageView()->image().isNull(), !c.monkey);
    }
    // A spinning row stops when it leaves the window.
    cell->setHonor(cases[1].honor);
    // A weak_ptr watches the link without keeping it alive, so expiry can be seen.
    std::weak_ptr<CADisplayLink> link = cell->link();
    ASSERT_FALSE(link.expired());
    driver.advance(0.3);
    // After 0.3 seconds the spin has turned the badge away from the identity transform.
    EXPECT_FALSE(cell->ordinaryHonorImageView()->transform().isIdentity());
    // Leaving the window drops the link and puts the badge back to the identity transform.
    cell->removeFromSuperview();
    EXPECT_EQ(cell->link(), nullptr);
    EXPECT_TRUE(link.expired() || !link.lock()->isValid());
    EXPECT_TRUE(cell->ordinaryHonorImageView()->transform().isIdentity());
    // And when the row is gone.
    table->addSubview(cell);
    cell->setHonor(cases[1].honor);
    link = cell->link();
    cell->removeFromSuperview();
    // Once the last shared owner of the cell is gone, the link must be expired or invalid.
    cell.reset();
    EXPECT_TRUE(link.expired() || !link.lock()->isValid());
    table->removeFromSuperview();
}

TEST_F(OtherUserCardsTest, ASpinningRowStopsWhenTheCardCloses) {
    // Every item has all six stars true and is not acquired, like the spinning case above, so row
    // 0 spins.
    PagedReplies honors(
        server, kOtherHonorsPath,
        [](int n) {
            QJsonObject item = otherHonorItem(n);
            item["honor_acquire"] = false;
            for (const char* key : {"honor_reply_one", "honor_attention", "honor_share", "honor_praise",
                                    "honor_question", "honor_reply_two"})
                item[key] = "true";
            return item;
        },
        3, 1);
    auto card = present(QStringLiteral("OtherUserHonorViewController"));
    ASSERT_TRUE(settle(*card));
    auto cell = std::dynamic_pointer_cast<OtherUserHonorCell>(
        card->tableView()->cellForRowAtIndexPath(IndexPath(0, 0)));
    ASSERT_TRUE(cell);
    std::weak_ptr<CADisplayLink> link = cell->link();
    ASSERT_FALSE(link.expired());
    // (8, 300) lies in the left margin, so this tap closes the card.
    driver.tapPoint(CGPoint(8, 300));
    driver.advance(1);
    ASSERT_EQ(dismissed, 1);
    EXPECT_TRUE(link.expired() || !link.lock()->isValid());
}

TEST_F(OtherUserCardsTest, IntimacyRowsShowTheRelationAndTheHighestReward) {
    auto intimacy = [](bool l1, bool l2, bool l3, bool l4, const QString& relation, const QString& name) {
        auto row = std::make_shared<IntimacyModel>();
        row->level_1 = l1;
        row->level_2 = l2;
        row->level_3 = l3;
        row->level_4 = l4;
        row->relation = relation;
        row->roleName = name;
        return row;
    };
    // Only the highest reward is shown: red name over senior over junior. The heart shows only
    // when the row has a relation.
    const struct {
        const char* name;
        std::shared_ptr<IntimacyModel> row;
        const char* level;  // null: none
        bool heart;
    } cases[] = {
        {"everything: only the red name", intimacy(true, true, true, true, "挚友", "亲密甲"),
         "honor_redName_selected", true},
        {"senior", intimacy(false, true, true, false, QString(), "亲密乙"), "daiyan_gaoji_selected", false},
        {"junior", intimacy(true, true, false, false, "师徒", "亲密丙"), "daiyan_chuji_selected", true},
        {"nothing, reused from a claimed row", intimacy(false, false, false, false, QString(), "亲密丁"),
         nullptr, false},
    };
    auto table = UITableView::create(CGRect(0, 0, 335, 400));
    auto cell = OtherUserIntimacyCell::CellWithTableView(*table);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->selectionStyle(), UITableViewCellSelectionStyle::none);
    EXPECT_EQ(cell->reuseIdentifier(), QStringLiteral("OtherUserIntimacyCell"));
    // The frame is set by hand because this cell is not placed in a table; layoutIfNeeded below
    // lays it out.
    cell->setFrame(CGRect(0, 0, 335, OtherUserIntimacyCell::kRowHeight));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cell->setIntimacy(c.row);
        cell->layoutIfNeeded();
        EXPECT_EQ(cell->roleNameLabel()->text(), c.row->roleName);
        EXPECT_EQ(cell->andImageView()->isHidden(), !c.heart);
        EXPECT_EQ(cell->relationLabel()->text(), c.row->relation);
        if (c.level)
            EXPECT_EQ(cell->levelImageView()->image().cgImage(),
                      UIImageExtension::imageWithName(QString::fromLatin1(c.level)).cgImage());
        else
            EXPECT_TRUE(cell->levelImageView()->image().isNull());
        // The line sits 15 in from each side of the 335-wide cell: 335 - 2 × 15 = 305 wide, 0.5
        // high at y 64.5.
        EXPECT_EQ(cell->bottomLineView()->frame(), CGRect(15, 64.5, 305, 0.5));
    }
}
