// Question review: the hint, the paging trigger, votes, passing cards by
// dragging, the card scales and the looks.
#include "api/client/SystemNetWorkTools.h"
#include "ask/AuditViewController.h"

#include "api/records/AuditModel.h"
#include "api/records/RoleTypeModel.h"
#include "api/records/UserModel.h"
#include "api/requests/AuditListParam.h"
#include "ask/AskRegistration.h"
#include "ask/cells/AuditCollectionViewCell.h"
#include "ask/cells/AuditCollectionViewCellFlowLayout.h"
#include "ask/views/AuditTipView.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/kits/FakeImageSource.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/ViewSnapshot.h"
#include "shell/bases/BaseNavigationController.h"
#include "shell/stores/HomeCacheTool.h"
#include "shell/stores/UserAccountTool.h"
#include "tests/shell/ListScreenTestSupport.h"
#include "tests/support/BadReplies.h"
#include "tests/support/SettleNetwork.h"
#include "tests/support/TestOutput.h"
#include "widgets/TipLabel.h"
#include "widgets/UIViewExtension.h"

#include <map>

namespace {

// Paths the loopback server answers for the review list and for each vote.
const QString kAuditListPath = QStringLiteral("audit/list.htm");
const QString kAuditVotePath = QStringLiteral("audit/audit.htm");

// Pages of cards ("a<page>_<n>"); a page not listed has none.
class AuditPages {
public:
    AuditPages(LoopbackServer& server) {
        // The handler captures the shared state by value, so it keeps the state alive and sees
        // later setCards changes. The mutex guards it against the server's own thread.
        server.setHandler(kAuditListPath, [state = state_](const LoopbackServer::Request& request) {
            std::lock_guard<std::mutex> lock(state->mutex);
            // The requested page comes from the "str_num" form field. std::map::operator[] yields
            // 0 for a page never set, so unlisted pages return an empty list.
            const int page = request.form().value(QStringLiteral("str_num")).toInt();
            QJsonArray list;
            for (int n = 1; n <= state->cards[page]; ++n)
                list.append(QJsonObject{{"id", QStringLiteral("a%1_%2").arg(page).arg(n)},
                                        {"photo", QString()},
                                        {"title", QStringLiteral("角色%1").arg(n)},
                                        {"question", QStringLiteral("第%1张卡：今天你想做什么？").arg(n)}});
            // Code "000000" marks a successful reply.
            const QJsonObject body{{"sysResp", QJsonObject{{"code", "000000"}, {"msg", ""}}}, {"list", list}};
            return LoopbackServer::Reply::json(QJsonDocument(body).toJson(QJsonDocument::Compact));
        });
        // Every vote gets the same success reply; tests inspect the recorded requests instead.
        server.setReply(kAuditVotePath,
                        LoopbackServer::Reply::json(R"({"sysResp":{"code":"000000","msg":""}})"));
    }
    void setCards(int page, int count) {
        // Same mutex as the handler, since setCards runs on the test thread while replies are
        // built elsewhere.
        std::lock_guard<std::mutex> lock(state_->mutex);
        state_->cards[page] = count;
    }

private:
    struct State {
        std::mutex mutex;
        std::map<int, int> cards;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

class AuditViewControllerTest : public ListScreenTest {
protected:
    // registerAskTypes lets TypeRegistry make "AuditViewController" by name. The saved user id
    // "u9" is what votes must carry.
    void SetUp() override {
        ListScreenTest::SetUp();
        registerAskTypes();
        ImageLoader::setShared(loader);
        auto user = std::make_shared<UserModel>();
        user->userid = QStringLiteral("u9");
        UserAccountTool::saveUserAccount(user);
    }
    // Account and image loader are cleared before the base teardown, mirroring SetUp in reverse.
    void TearDown() override {
        UserAccountTool::clearAccount();
        ImageLoader::setShared(nullptr);
        ListScreenTest::TearDown();
        // The screen-base fixture reset the bar's look; the app's screens of
        // later tests take it as applied once per process.
        BaseNavigationController::setNavigationBarTheme();
        BaseNavigationController::setBarButtonItemTheme();
    }

    // As the home tab's review button opens it: made by name and pushed.
    std::shared_ptr<AuditViewController> open() {
        // Made through the registry, so the test also proves the name is registered and builds
        // this class.
        auto made = TypeRegistry::create<UIViewController>(QStringLiteral("AuditViewController"));
        auto screen = std::dynamic_pointer_cast<AuditViewController>(made);
        EXPECT_TRUE(screen);
        show(screen);
        return screen;
    }
    void swipe(CGPoint from, CGPoint to) {
        driver.swipe(from, to);
        // Waits past the hint's slide-out so the next check sees the settled state.
        driver.advance(AuditViewController::kTipSlideSeconds + 0.1);
    }
    // Swipes the hint away and waits for the first page to be shown.
    void swipeAway(AuditViewController& screen) {
        // A right-to-left stroke is the only one that dismisses the hint.
        swipe(CGPoint(320, 400), CGPoint(60, 400));
        // Done only once the list was requested, every reply handled, nothing in flight and the
        // HUD gone, i.e. the first page is shown.
        waitFor([&] {
            return !server.requests(kAuditListPath).isEmpty() && server.allHandled() &&
                   SystemNetWorkTools::requestsInFlight() == 0 && !screen.hud();
        });
    }
    // A fresh screen over a first page of `cards` cards, its hint swiped away.
    std::shared_ptr<AuditViewController> openOnCards(int cards) {
        // Clears earlier requests so counts on the new screen start from zero.
        server.clearRequests();
        pages.setCards(1, cards);
        auto screen = open();
        if (screen) swipeAway(*screen);
        return screen;
    }
    // Runs the loop and the clock until `done`, then lets the screen draw.
    void waitFor(const std::function<bool()>& done) {
        // Fails the test if the condition is never reached; settle then runs layout and drawing.
        EXPECT_TRUE(settleNetworkUntil(server, [&] { return done(); }));
        driver.settle();
    }
    // Until the server has seen `count` votes in all.
    void waitForVotes(int count) {
        waitFor([&] {
            return server.requests(kAuditVotePath).size() >= count && server.allHandled() &&
                   SystemNetWorkTools::requestsInFlight() == 0;
        });
    }
    QStringList votes() const {
        QStringList list;
        for (const auto& r : server.requests(kAuditVotePath))
            list << r.form().value("questionId") + QLatin1Char('=') + r.form().value("view");
        return list;
    }
    QStringList shownIds(AuditViewController& screen) const {
        QStringList ids;
        for (const auto& item : screen.auditlist()) ids << item->id;
        return ids;
    }
    std::shared_ptr<AuditCollectionViewCell> card(AuditViewController& screen, qint64 item) {
        // Null when the card's cell is not currently built.
        return std::dynamic_pointer_cast<AuditCollectionViewCell>(
            screen.collectionView()->cellForItemAtIndexPath(IndexPath(0, item)));
    }
    QStringList toasts() const {
        QStringList texts;
        // Toasts are TipLabels added straight to the window, not to the screen.
        for (const auto& view : window->subviews())
            if (auto* tip = dynamic_cast<TipLabel*>(view.get())) texts << tip->text();
        return texts;
    }

    // Built after the base's server, so the list and vote handlers exist before any test opens a
    // screen.
    AuditPages pages{server};
    std::shared_ptr<FakeImageSource> source = std::make_shared<FakeImageSource>();
    std::shared_ptr<ImageLoader> loader = ImageLoader::create(source);
};

}  // namespace

TEST_F(AuditViewControllerTest, NothingIsAskedUntilTheHintIsSwipedLeft) {
    auto red = std::make_shared<RoleTypeModel>();
    red->setId(QStringLiteral("7"));
    auto blue = std::make_shared<RoleTypeModel>();
    blue->setId(QStringLiteral("9"));
    // Two saved categories whose ids the first request must send, joined as "7,9".
    HomeCacheTool::saveEssenceCategoryList({red, blue});
    pages.setCards(1, 3);
    auto screen = open();
    auto tip = screen->tipView();
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->superview(), UIViewExtension::layoutContainerView().get());
    // The hint covers the whole 375 by 667 screen from the shared layout container.
    EXPECT_EQ(tip->frame(), CGRect(0, 0, 375, 667));
    EXPECT_TRUE(tip->animationView()->isAnimating());
    EXPECT_EQ(tip->animationView()->animationImages().size(), 6u);
    EXPECT_DOUBLE_EQ(tip->animationView()->animationDuration(), 0.7);

    // Mid-animation look of the hint over the screen.
    driver.advance(0.3);
    // Rendered at scale 2 after 0.3 s, part way through the animation.
    ASSERT_FALSE(saveTestImage(view_snapshot::render(*window, 2), "audit/hint.png").isEmpty());

    // Right, up and down strokes all leave the hint in place and ask nothing.
    for (const auto& stroke :
         {std::pair{CGPoint(60, 400), CGPoint(320, 400)}, std::pair{CGPoint(200, 550), CGPoint(200, 200)},
          std::pair{CGPoint(200, 200), CGPoint(200, 550)}}) {
        swipe(stroke.first, stroke.second);
        EXPECT_TRUE(screen->tipView());
    }
    EXPECT_TRUE(server.requests(kAuditListPath).isEmpty());

    swipeAway(*screen);
    EXPECT_TRUE(driver.findView(QStringLiteral("审核")));
    EXPECT_FALSE(screen->tipView());
    EXPECT_FALSE(tip->superview());
    ASSERT_EQ(server.requests(kAuditListPath).size(), 1);
    const auto form = server.requests(kAuditListPath).first().form();
    // The first request sends the saved category ids and page 1.
    EXPECT_EQ(form.value("categoryIds"), QStringLiteral("7,9"));
    EXPECT_EQ(form.value("str_num"), QStringLiteral("1"));
    EXPECT_EQ(shownIds(*screen), (QStringList{"a1_1", "a1_2", "a1_3"}));
    EXPECT_FALSE(screen->hud() && !screen->hud()->isHidden());

    // The filter stays as it was when the screen first asked.
    HomeCacheTool::saveEssenceCategoryList({});
    EXPECT_EQ(screen->auditListParam()->categoryIds, QStringLiteral("7,9"));
}

TEST_F(AuditViewControllerTest, AFurtherPageIsAskedAtTheTriggerCardUntilAPageBringsNothing) {
    const struct {
        int cards;
        int trigger;  // -1: never
    } cases[] = {{10, 5}, {3, 1}, {1, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cards);
        server.clearRequests();
        pages.setCards(1, c.cards);
        pages.setCards(2, 0);
        auto screen = open();
        swipeAway(*screen);
        ASSERT_EQ(server.requests(kAuditListPath).size(), 1);
        auto strip = screen->collectionView();
        const CGFloat width = strip->frame().width();
        int askedAt = -1;
        for (int item = 0; item < c.cards; ++item) {
            // Shows each card in turn by setting the offset to whole multiples of the card width.
            strip->setContentOffset(CGPoint(item * width, 0));
            driver.settle();
            // The page number moves on the moment the next page is asked for.
            if (askedAt < 0 && screen->auditListParam()->str_num() > 1) askedAt = item;
        }
        EXPECT_EQ(askedAt, c.trigger);
        // Waits until the empty second page is back and has marked the list as ended.
        if (c.trigger >= 0)
            waitFor([&] {
                return server.requests(kAuditListPath).size() >= 2 && server.allHandled() &&
                       SystemNetWorkTools::requestsInFlight() == 0 && screen->isLastPage();
            });
        // The empty second page ends the paging: the trigger card asks no more.
        for (int item = c.cards - 1; item >= 0; --item) {
            strip->setContentOffset(CGPoint(item * width, 0));
            driver.settle();
        }
        waitFor([&] { return server.allHandled() && SystemNetWorkTools::requestsInFlight() == 0; });
        // One request without a trigger, two with one: never a third.
        EXPECT_EQ(server.requests(kAuditListPath).size(), c.trigger < 0 ? 1 : 2);
        if (c.trigger >= 0) {
            EXPECT_EQ(server.requests(kAuditListPath).last().form().value("str_num"), QStringLiteral("2"));
            EXPECT_TRUE(screen->isLastPage());
        }
        // The empty page adds no cards.
        EXPECT_EQ(screen->auditlist().size(), c.cards);
    }
}

TEST_F(AuditViewControllerTest, ACardTakesOneVote) {
    pages.setCards(1, 3);
    auto screen = open();
    swipeAway(*screen);
    auto first = card(*screen, 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->titleLabel()->text(), QStringLiteral("角色1"));
    EXPECT_FALSE(first->headerImageView()->image().isNull());
    // Resting frame of the "boring" stamp, for checking where the vote animation leaves it.
    const CGRect resting = first->boringImageView()->frame();

    driver.tapView(*first->boringButton());
    EXPECT_TRUE(first->boringButton()->isSelected());
    EXPECT_EQ(first->selectedButton().get(), first->boringButton());
    // Pulse (0.4 s), then the stamp flies right and up (0.25 s).
    driver.advance(0.66);
    EXPECT_FALSE(first->boringImageView()->isHidden());
    EXPECT_TRUE(first->brainImageView()->isHidden());
    // The stamp ends 30 points right and 30 points up of where it rested.
    EXPECT_EQ(first->boringImageView()->frame(), resting.offsetBy(30, -30));
    EXPECT_EQ(first->auditItem()->auditType, 1u);
    const QImage image = view_snapshot::render(*window, 2);
    ASSERT_FALSE(saveTestImage(image, "audit/voted-card.png").isEmpty());
    waitForVotes(1);
    // A "boring" vote sends view=-1 with the signed-in user's id.
    EXPECT_EQ(votes(), (QStringList{"a1_1=-1"}));
    EXPECT_EQ(server.requests(kAuditVotePath).first().form().value("userid"), QStringLiteral("u9"));

    // The strip moves on to the next card by itself.
    driver.advance(1);
    // One card width on: the strip has moved to the second card.
    EXPECT_DOUBLE_EQ(screen->collectionView()->contentOffset().x, screen->collectionView()->frame().width());

    // A second vote on the same card does nothing.
    first->brainClick(*first->brainButton());
    driver.advance(1);
    waitFor([&] { return server.allHandled() && SystemNetWorkTools::requestsInFlight() == 0; });
    EXPECT_EQ(votes(), (QStringList{"a1_1=-1"}));
    EXPECT_FALSE(first->brainButton()->isSelected());
}

// Repeated taps while the strip moves on to the next card, on the vote just
// made, on the other button or on the question: one vote goes, the next card
// comes to rest filling the strip, and its buttons answer the first tap.
TEST_F(AuditViewControllerTest, TapsWhileTheNextCardComesInLeaveItCentredAndAnswering) {
    // Where each tap lands: the "boring" button, the "brain" button or the question text.
    enum Spot { boring, brain, question };
    const struct {
        const char* label;
        Spot first;
        Spot then;
        double apart;  // seconds from one tap to the next
    } cases[] = {
        {"无聊 four times", boring, boring, 0.3},
        {"无聊 four times, the last late in the move", boring, boring, 0.34},
        {"无聊, then 脑洞 three times", boring, brain, 0.3},
        {"脑洞, then 无聊 three times", brain, boring, 0.34},
        {"无聊, then the question three times", boring, question, 0.3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto screen = openOnCards(4);
        ASSERT_TRUE(screen);
        auto strip = screen->collectionView();
        const CGFloat w = strip->frame().width();
        auto first = card(*screen, 0);
        ASSERT_TRUE(first);
        // Centre in window coordinates, since a null target view converts to the window.
        auto centre = [](UIView& v) {
            const CGRect r = v.convertRectToView(v.bounds(), nullptr);
            return CGPoint(r.midX(), r.midY());
        };
        // Where a card at rest has them, in the window.
        const CGPoint spots[] = {centre(*first->boringButton()), centre(*first->brainButton()),
                                 centre(*first->questionLabel())};
        const CGRect resting = first->convertRectToView(first->bounds(), nullptr);

        driver.tapPoint(spots[c.first]);
        for (int i = 0; i < 3; ++i) {
            // Taps take tapDuration themselves, so waiting the rest keeps tap starts exactly
            // `apart` seconds apart.
            driver.advance(c.apart - UIDriver::tapDuration);
            driver.tapPoint(spots[c.then]);
        }
        driver.advance(1);
        waitFor([&] { return server.allHandled() && SystemNetWorkTools::requestsInFlight() == 0; });
        // Only the first tap votes: "boring" sends -1, "brain" sends 1.
        EXPECT_EQ(votes(), QStringList{c.first == boring ? "a1_1=-1" : "a1_1=1"});
        EXPECT_EQ(strip->contentOffset().x, w);
        auto next = card(*screen, 1);
        ASSERT_TRUE(next);
        const CGRect shown = next->convertRectToView(next->bounds(), nullptr);
        // The next card must end exactly where the first card rested, not scaled or shifted by
        // taps during the move.
        EXPECT_EQ(shown.minX(), resting.minX());
        EXPECT_EQ(shown.minY(), resting.minY());
        EXPECT_EQ(shown.size.width, resting.size.width);
        EXPECT_EQ(shown.size.height, resting.size.height);
        EXPECT_FALSE(next->boringButton()->isSelected() || next->brainButton()->isSelected());
        saveTestImage(view_snapshot::render(*window, 2),
                      QStringLiteral("audit/after-taps-%1.png").arg(int(&c - cases)));

        // The card in place takes its vote where the buttons always are.
        driver.tapPoint(spots[brain]);
        EXPECT_TRUE(next->brainButton()->isSelected());
        driver.advance(1.5);
        waitForVotes(2);
        EXPECT_EQ(votes().value(1), QStringLiteral("a1_2=1"));
        EXPECT_EQ(strip->contentOffset().x, 2 * w);
        // Empties the stack so this screen goes before the next case opens a fresh one.
        nav->setViewControllers({}, false);
        driver.advance(1);
    }
}

TEST_F(AuditViewControllerTest, DraggingPastCardsPassesTheUnvotedOnes) {
    pages.setCards(1, 4);
    auto screen = open();
    swipeAway(*screen);
    auto strip = screen->collectionView();
    // A long drag from the first card to the third.
    std::vector<UIDriver::TimedPoint> path;
    // 21 points from x 360 to -400 over 0.6 s, a long fast drag past two cards.
    for (int i = 0; i <= 20; ++i) path.push_back({CGPoint(360 - 38.0 * i, 400), 0.03 * i});
    driver.drag(path);
    driver.advance(1);
    waitForVotes(2);
    // Cards passed without a vote are sent as view=0.
    EXPECT_EQ(votes(), (QStringList{"a1_1=0", "a1_2=0"}));
    // Passed cards leave the list and the strip goes back to offset 0.
    EXPECT_EQ(shownIds(*screen), (QStringList{"a1_3", "a1_4"}));
    EXPECT_DOUBLE_EQ(strip->contentOffset().x, 0);

    // A voted card dragged past goes without a second vote.
    driver.tapView(*card(*screen, 0)->brainButton());
    driver.advance(2);
    waitForVotes(3);
    EXPECT_EQ(votes(), (QStringList{"a1_1=0", "a1_2=0", "a1_3=1"}));
    path.clear();
    // A 100-point drag over 0.3 s passes the voted card.
    for (int i = 0; i <= 10; ++i) path.push_back({CGPoint(300 - 10.0 * i, 400), 0.03 * i});
    driver.drag(path);
    driver.advance(1);
    waitFor([&] { return server.allHandled() && SystemNetWorkTools::requestsInFlight() == 0; });
    EXPECT_EQ(votes(), (QStringList{"a1_1=0", "a1_2=0", "a1_3=1"}));
    // The voted card is removed without a second vote.
    EXPECT_EQ(shownIds(*screen), (QStringList{"a1_4"}));
    EXPECT_DOUBLE_EQ(strip->contentOffset().x, 0);
}

// A drag from the sixth card comes to rest on a card, and exactly the cards
// left of it are passed: a drag too short to turn the card keeps it first,
// and the card before it does not come back.
TEST_F(AuditViewControllerTest, ADragPassesExactlyTheCardsLeftOfWhereItRests) {
    const struct {
        CGFloat length;
        const char* first;
        int passes;
    } drags[] = {
        {60, "a1_6", 5}, {133.7, "a1_6", 5}, {148.44, "a1_6", 5}, {163.18, "a1_6", 5}, {250, "a1_7", 6}};
    for (const auto& d : drags) {
        SCOPED_TRACE(d.length);
        auto screen = openOnCards(8);
        ASSERT_TRUE(screen);
        auto strip = screen->collectionView();
        // Starts at the sixth card (index 5), so five cards lie to its left.
        strip->setContentOffset(CGPoint(5 * strip->frame().width(), 0));
        driver.settle();
        std::vector<UIDriver::TimedPoint> path;
        // Eight points over 0.14 s, each step covering a seventh of the drag length.
        for (int i = 0; i <= 7; ++i) path.push_back({CGPoint(300 - d.length * i / 7, 400), 0.02 * i});
        driver.drag(path);
        driver.advance(1);
        waitFor([&] { return server.allHandled() && SystemNetWorkTools::requestsInFlight() == 0; });
        EXPECT_EQ(shownIds(*screen).value(0), QString::fromLatin1(d.first));
        EXPECT_EQ(votes().size(), d.passes);
        // After the passed cards go, the resting card is first and the offset is 0.
        EXPECT_EQ(strip->contentOffset().x, 0);
        nav->setViewControllers({}, false);
        driver.advance(1);
    }
}

TEST_F(AuditViewControllerTest, AnEmptyFirstPageSaysSo) {
    // An empty first page shows the "nothing to review" toast, ends the list and leaves the strip
    // empty.
    pages.setCards(1, 0);
    auto screen = open();
    swipeAway(*screen);
    EXPECT_TRUE(toasts().contains(QStringLiteral("当前没有待审核内容")));
    EXPECT_TRUE(screen->isLastPage());
    EXPECT_EQ(screen->collectionView()->numberOfItemsInSection(0), 0);
}

// A first page the client cannot read is no empty page: nothing claims there
// is nothing to review, the list is not at its end, and the wait ends.
TEST_F(AuditViewControllerTest, AFirstPageItCannotReadIsNoEmptyPage) {
    // For each unreadable reply: no empty-list toast, list not ended, HUD hidden.
    for (const BadReply& bad : badReplies()) {
        SCOPED_TRACE(bad.name);
        server.setReply(kAuditListPath, bad.reply);
        server.clearRequests();
        auto screen = open();
        swipeAway(*screen);
        EXPECT_FALSE(toasts().contains(QStringLiteral("当前没有待审核内容")));
        EXPECT_FALSE(screen->isLastPage());
        EXPECT_FALSE(screen->hud() && !screen->hud()->isHidden());
        nav->setViewControllers({}, false);
        // Lets the closed screen's timers and toasts run out before the next case.
        driver.advance(3);
    }
}

TEST(AuditCollectionViewCellFlowLayout, CardsShrinkAwayFromTheMiddleButStayVisible) {
    const struct {
        CGFloat distance;
        CGFloat scale;
    } cases[] = {{0, 1}, {150, 1}, {-150, 1}, {200, 0.8}, {300, 0.4}, {-300, 0.4}, {400, 0.1}, {500, 0.1}};
    for (const auto& c : cases)
        EXPECT_NEAR(AuditCollectionViewCellFlowLayout::scaleForDistance(c.distance), c.scale, 1e-9)
            << c.distance;
}

TEST_F(AuditViewControllerTest, TheStripSnapsToTheNearestCardAndScalesTheOthers) {
    pages.setCards(1, 4);
    auto screen = open();
    swipeAway(*screen);
    auto strip = screen->collectionView();
    auto layout = std::dynamic_pointer_cast<AuditCollectionViewCellFlowLayout>(strip->collectionViewLayout());
    ASSERT_TRUE(layout);
    const CGFloat w = strip->frame().width();
    // Each card is exactly the strip's size.
    EXPECT_EQ(layout->itemSize(), strip->frame().size);
    const struct {
        CGFloat proposed;
        CGFloat rest;
    } snaps[] = {{0, 0},
                 {100, 0},
                 {w / 2 + 1, w},
                 {w + 150, w},
                 {2 * w - 20, 2 * w},
                 {w - 50.3, w},
                 {2 * w + 86.9, 2 * w}};
    // Exactly on the card: the strip counts the cards left of it by the offset.
    for (const auto& s : snaps)
        EXPECT_EQ(layout->targetContentOffsetForProposedContentOffset(CGPoint(s.proposed, 0), CGPoint()).x,
                  s.rest)
            << s.proposed;

    // Halfway between two cards, each card overlapping the view is scaled for w/2 from the middle
    // and the rest stay at 1.
    strip->setContentOffset(CGPoint(w / 2, 0));
    for (const auto& attributes :
         layout->layoutAttributesForElementsInRect(CGRect(0, 0, 4 * w, strip->frame().height()))) {
        const CGFloat expected = attributes.frame.intersects(CGRect(CGPoint(w / 2, 0), strip->frame().size))
                                     ? AuditCollectionViewCellFlowLayout::scaleForDistance(w / 2)
                                     : 1.0;
        // transform.a is the horizontal scale of the card's affine transform.
        EXPECT_NEAR(attributes.transform.a, expected, 1e-9) << attributes.indexPath.item();
    }
}
