/*
 * Tests the nib-loaded role header with its star strip and slider, the sign-in panel, and the
 * footer of achievement buttons. It also checks the badge guide pictures and building the slider
 * through SliderScreen. The fixture makes a key window with a navigation root, so toasts have a
 * container. `header()` loads the header from its nib, sizes it to full width and adds it to that
 * window. Records come from `roleRecord`, which always attaches a more-info part with a total
 * score of 230. Footer taps that open a guide are observed through GuideDouble, registered as the
 * guide type, which appends each call to the shared `guideCalls` vector.
 */
#include "api/records/VirtualRoleInfoModel.h"
#include "api/records/VirtualRoleMoreInfo.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/foundation/VirtualTime.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/ViewSnapshot.h"
#include "roles/RolesRegistration.h"
#include "roles/views/SliderView.h"
#include "roles/views/VirtualRoleInfoFooterView.h"
#include "roles/views/VirtualRoleInfoHeaderView.h"
#include "roles/views/VirtualRoleSignInView.h"
#include "shell/contracts/HonourGuideScreen.h"
#include "shell/contracts/SliderScreen.h"
#include "tests/support/TestOutput.h"
#include "tests/support/TestSandbox.h"
#include "tests/widgets/WidgetTestKit.h"
#include "widgets/Palette.h"
#include "widgets/TipLabel.h"
#include "widgets/UIImageExtension.h"

#include <gtest/gtest.h>
#include <QtGui/QImage>

#include <optional>

namespace {

// A nullopt `signNum` leaves sign_num unassigned. The more-info part is always present, so the
// header's intimacy line has a score (230) to show.
std::shared_ptr<VirtualRoleInfoModel> roleRecord(std::optional<qint64> signNum, bool signState,
                                                 const QString& relation = {}) {
    auto info = std::make_shared<VirtualRoleInfoModel>();
    info->rolename = QStringLiteral("白夜");
    if (signNum) info->sign_num = Number(*signNum);
    info->sign_state = signState;
    info->sc = std::make_shared<VirtualRoleMoreInfo>();
    info->sc->relation = relation;
    info->sc->totalScore = 230;
    return info;
}

// Only the nib's last top-level object is used. The result is null when the nib yields nothing or
// that object is not a T; `header()` dereferences it without checking.
template <class T>
std::shared_ptr<T> loadNib(const QString& name) {
    const auto views = UINib::loadNibNamed(name);
    return views.empty() ? nullptr : std::dynamic_pointer_cast<T>(views.back());
}

// Texts of the toasts over the key window.
QStringList tipTexts() {
    QStringList texts;
    if (auto window = UIWindow::keyWindow())
        for (const auto& view : window->subviews())
            if (auto* tip = dynamic_cast<TipLabel*>(view.get())) texts << tip->text();
    return texts;
}

// Counts the selected buttons among the header's kStarCount star buttons.
int litStars(VirtualRoleInfoHeaderView& header) {
    int lit = 0;
    for (int i = 0; i < VirtualRoleInfoHeaderView::kStarCount; ++i)
        if (header.starButton(i)->isSelected()) ++lit;
    return lit;
}

// Compares the knob's normal background image with the named image by equality, not by pixels.
bool knobShows(VirtualRoleInfoHeaderView& header, const QString& picture) {
    return header.sliderView()->circleButton()->backgroundImageForState(UIControlState::normal) ==
           UIImageExtension::imageWithName(picture);
}

// Counts pixels near `colour` in a rectangle (points) of a 2x image.
int countNear(const QImage& image, const CGRect& rect, const QColor& colour, int tolerance = 39) {
    // The tolerance applies per channel and inclusively; 0 demands an exact match. Loops stop at
    // the image edge. Example: a 48 × 20 pt rectangle at scale 2 scans 96 × 40 = 3840 pixels.
    const qreal s = image.devicePixelRatio();
    int n = 0;
    for (int y = int(rect.minY() * s); y < int(rect.maxY() * s) && y < image.height(); ++y)
        for (int x = int(rect.minX() * s); x < int(rect.maxX() * s) && x < image.width(); ++x) {
            const QColor p = image.pixelColor(x, y);
            if (std::abs(p.red() - colour.red()) <= tolerance &&
                std::abs(p.green() - colour.green()) <= tolerance &&
                std::abs(p.blue() - colour.blue()) <= tolerance)
                ++n;
        }
    return n;
}

class RoleViewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        UIScreen::mainScreen().resetToDefault();
        registerRolesTypes();
        window = UIWindow::create();
        window->setBackgroundColor(UIColor::colorWithRed(0.3, 0.25, 0.45));
        // A root screen gives the toasts their container.
        window->setRootViewController(UINavigationController::create());
        window->makeKeyAndVisible();
    }
    void TearDown() override { window->setRootViewController(nullptr); }

    // The nib result is used without a null check; the header is laid out at kHeight and settled
    // before it is returned.
    std::shared_ptr<VirtualRoleInfoHeaderView> header() {
        auto view = loadNib<VirtualRoleInfoHeaderView>(QStringLiteral("VirtualRoleInfoHeaderView"));
        view->setFrame(
            CGRect(0, 0, UIScreen::mainScreen().bounds().width(), VirtualRoleInfoHeaderView::kHeight));
        window->addSubview(view);
        driver.settle();
        return view;
    }

    TestSandbox sandbox;
    VirtualTime time;
    std::shared_ptr<UIWindow> window;
    UIDriver driver;
};

}  // namespace

// Streaks 1 to 3 light that many stars on the "sigin_memeda" knob. Streaks 4 to 6 switch to
// "sigin_papapa", keep all three stars lit, and restart the tip's count from one, so 5 gives the
// second-day text. At 7 the tip is empty, and zero, negative or missing streaks show no stars.
// Unsigned records show the slide prompt instead of a count.
TEST_F(RoleViewsTest, HeaderShowsTheStreakByDayAndSignState) {
    auto view = header();
    struct Case {
        std::optional<qint64> n;
        bool signedIn;
        const char* knob;
        int stars;
        QString tip;
    };
    const Case cases[] = {
        {-1, true, "sigin_memeda", 0, {}},
        {0, true, "sigin_memeda", 0, {}},
        {std::nullopt, true, "sigin_memeda", 0, {}},
        {1, true, "sigin_memeda", 1, QStringLiteral("已经连续一天么么哒")},
        {2, true, "sigin_memeda", 2, QStringLiteral("已经连续两天么么哒")},
        {3, true, "sigin_memeda", 3, QStringLiteral("已经连续三天么么哒")},
        {4, true, "sigin_papapa", 3, QStringLiteral("已经连续一天啪啪啪")},
        {5, true, "sigin_papapa", 3, QStringLiteral("已经连续两天啪啪啪")},
        {6, true, "sigin_papapa", 3, QStringLiteral("已经连续三天啪啪啪")},
        {7, true, "sigin_papapa", 3, {}},
        {2, false, "sigin_memeda", 2, QStringLiteral(">>滑动签到>>")},
        {5, false, "sigin_papapa", 3, QStringLiteral(">>滑动签到>>")},
    };
    for (const Case& c : cases) {
        // A missing streak is printed as 999 in the trace.
        SCOPED_TRACE(testing::Message() << "n " << (c.n ? *c.n : 999) << " signed " << c.signedIn);
        // A fresh header each time would hide kept state; one header shows
        // that a shorter streak unlights stars.
        view->setVirtualRoleInfo(roleRecord(c.n, c.signedIn));
        EXPECT_TRUE(knobShows(*view, QString::fromLatin1(c.knob)));
        EXPECT_EQ(litStars(*view), c.stars);
        EXPECT_EQ(view->tipLabel()->text(), c.tip);
    }
}

TEST_F(RoleViewsTest, HeaderDefaultsRelationAndButtons) {
    auto view = header();
    // A null record must still give defaults: the follow title, an intimacy of 0, the slide
    // prompt, an empty name and the placeholder picture.
    view->setVirtualRoleInfo(nullptr);
    EXPECT_EQ(view->attentionButton()->titleForState(UIControlState::normal), QStringLiteral("+关注"));
    EXPECT_EQ(view->intimatyLabel()->text(), QStringLiteral("亲密值 0"));
    EXPECT_EQ(view->tipLabel()->text(), QStringLiteral(">>滑动签到>>"));
    EXPECT_EQ(view->roleLabel()->text(), QString());
    EXPECT_FALSE(view->roleImageView()->image().isNull());  // the placeholder

    auto followed = roleRecord(2, true, QStringLiteral("青梅竹马"));
    followed->state = true;
    view->setVirtualRoleInfo(followed);
    EXPECT_EQ(view->attentionButton()->titleForState(UIControlState::normal), QStringLiteral("取消关注"));
    EXPECT_EQ(view->intimatyLabel()->text(), QStringLiteral("亲密值 230"));
    EXPECT_EQ(view->roleLabel()->text(), QStringLiteral("白夜"));
    ASSERT_TRUE(view->relationLabel()->attributedText().has_value());
    // The relation is checked only by its fixed prefix and bracketed suffix, since the text
    // between them is not fixed by this test.
    EXPECT_TRUE(view->relationLabel()->attributedText()->string().startsWith(QStringLiteral("我是Ta ")));
    EXPECT_TRUE(view->relationLabel()->attributedText()->string().endsWith(QStringLiteral(" [青梅竹马]")));
    // A record without a relation (another account) shows none.
    view->setVirtualRoleInfo(roleRecord(1, true));
    EXPECT_EQ(view->relationLabel()->text(), QString());
    EXPECT_EQ(litStars(*view), 1);

    // Buttons without handlers do nothing; with them, the follow button
    // asks for the opposite of the record's state.
    driver.tapView(*view->backButton());
    driver.tapView(*view->attentionButton());
    driver.tapView(*view->intimatyTipButton());
    QStringList ran;
    view->backHandler = [&] { ran << "back"; };
    view->attentionHandler = [&](bool attention) { ran << (attention ? "follow" : "unfollow"); };
    view->intimatyTipHandler = [&] { ran << "tip"; };
    driver.tapView(*view->backButton());
    driver.tapView(*view->attentionButton());
    view->setVirtualRoleInfo(followed);
    driver.tapView(*view->attentionButton());
    driver.tapView(*view->intimatyTipButton());
    EXPECT_EQ(ran, QStringList({"back", "follow", "unfollow", "tip"}));
    // A direct state text overrides whatever title the record chose.
    view->setAttentionStateText(QStringLiteral("加载中..."));
    EXPECT_EQ(view->attentionButton()->titleForState(UIControlState::normal), QStringLiteral("加载中..."));
}

// A release before the middle runs the knob back to 0 and reports 0, and a release past the middle
// runs it to the end and reports 1. A release exactly at half leaves it in place with no report.
// Reports arrive only once the run ends, about a quarter second after release.
TEST_F(RoleViewsTest, SliderReleasesRunTheKnobAndReportAfterTheRun) {
    auto view = header();
    view->setVirtualRoleInfo(roleRecord(1, false));
    driver.advance(0.3);
    SliderView& slider = *view->sliderView();
    UIButton& knob = *slider.circleButton();
    const CGFloat width = slider.bounds().width();
    const CGFloat knobWidth = knob.bounds().width();
    const CGPoint origin = slider.convertPointToView(CGPoint(0, 0), nullptr);
    const CGFloat midY = origin.y + slider.bounds().height() / 2;
    std::vector<int> reports;
    view->slideCompleteHandler = [&](bool completed) { reports.push_back(completed ? 1 : 0); };
    int changes = 0;
    slider.addAction([&](UIControl&) { ++changes; }, UIControlEvent::valueChanged);

    // A touch on the track, off the knob, moves nothing.
    driver.drag({{CGPoint(origin.x + width * 0.7, midY), 0}, {CGPoint(origin.x + width * 0.9, midY), 0.1}});
    driver.advance(0.5);
    EXPECT_EQ(knob.frame().minX(), 0);
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(changes, 0);

    struct Case {
        double fraction;
        CGFloat end;  // the knob's x once run
        int report;   // -1: none
    };
    // At 0.5 the expected end is where the knob was released, so it does not move. Example for
    // 0.6: the finger ends at 0.6·W, so the knob's left edge is 0.6·W − k/2, and it runs to W − k.
    const Case cases[] = {{0.4, 0, 0}, {0.6, width - knobWidth, 1}, {0.5, width * 0.5 - knobWidth / 2, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fraction);
        slider.setValue(0);
        driver.advance(0.3);
        reports.clear();
        changes = 0;
        // Starting at the knob's centre keeps the knob's left edge at half a knob width behind the
        // finger throughout the drag.
        const CGFloat start = origin.x + knobWidth / 2;
        const CGFloat releaseX = width * c.fraction;
        driver.drag({{CGPoint(start, midY), 0},
                     {CGPoint(origin.x + releaseX / 2, midY), 0.05},
                     {CGPoint(origin.x + releaseX, midY), 0.1}});
        // Only the two moves send valueChanged; the initial touch does not.
        EXPECT_EQ(changes, 2);  // one per move
        const CGFloat released = releaseX - knobWidth / 2;
        if (c.report >= 0) {
            driver.advance(0.125);
            // The presentation layer gives the in-flight position, so at 0.125 s the knob is near
            // the midpoint between release and end, within 6 pt.
            const CGFloat half = knob.layer()->presentation().frame().minX();
            EXPECT_NEAR(half, (released + c.end) / 2, 6);
            EXPECT_TRUE(reports.empty());
            driver.advance(0.13);
        } else {
            driver.advance(0.5);
        }
        EXPECT_NEAR(knob.frame().minX(), c.end, 0.5);
        EXPECT_EQ(reports, c.report < 0 ? std::vector<int>{} : std::vector<int>{c.report});
    }

    // Dragged past the end the knob follows the finger, then runs back.
    slider.setValue(0);
    driver.advance(0.3);
    reports.clear();
    // The last two points share a position beyond the track's end, so the finger rests there
    // before release.
    driver.drag({{CGPoint(origin.x + knobWidth / 2, midY), 0},
                 {CGPoint(origin.x + width + 40, midY), 0.1},
                 {CGPoint(origin.x + width + 40, midY), 0.15}});
    driver.advance(0.3);
    EXPECT_NEAR(knob.frame().minX(), width - knobWidth, 0.5);
    EXPECT_EQ(reports, std::vector<int>{1});
    // A given record always runs the knob back.
    view->setVirtualRoleInfo(roleRecord(1, true));
    driver.advance(0.3);
    EXPECT_EQ(knob.frame().minX(), 0);
    // Taps on the stars or the tip reach the control, not the subviews.
    EXPECT_EQ(window
                  ->hitTest(view->sliderViewImageContainerView()->convertPointToView(CGPoint(5, 5), nullptr),
                            nullptr)
                  .get(),
              &slider);
}

// A zero count shows no badge, caption or number. Counts 1 to 3 use the star badge with the count
// itself; 4 to 6 use the other badge, restart the number at 1 and show a lock picture, which is
// hidden at 6. At 7 the number is empty. The sign-again text is checked only where a case gives
// one.
TEST_F(RoleViewsTest, SignInPanelShowsTheStreakAndTodaysState) {
    struct Case {
        qint64 n;
        const char* badge;
        QString caption;
        QString number;
        bool lockPicture;
        bool lockHidden;
        QString again;
    };
    const Case cases[] = {
        {0, nullptr, {}, {}, false, false, QStringLiteral("今天已经么么哒")},
        {1, "honour_large-star", QStringLiteral("连续么么哒天数"), QStringLiteral("1"), false, false, {}},
        {3, "honour_large-star", QStringLiteral("连续么么哒天数"), QStringLiteral("3"), false, false,
         QStringLiteral("今天已经么么哒")},
        {4, "honour_large_monkey", QStringLiteral("连续啪啪啪天数"), QStringLiteral("1"), true, false,
         QStringLiteral("今天已经啪啪啪")},
        {5, "honour_large_monkey", QStringLiteral("连续啪啪啪天数"), QStringLiteral("2"), true, false, {}},
        {6, "honour_large_monkey", QStringLiteral("连续啪啪啪天数"), QStringLiteral("3"), true, true, {}},
        {7, "honour_large_monkey", QStringLiteral("连续啪啪啪天数"), QString(), true, false,
         QStringLiteral("今天已经啪啪啪")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        auto panel = VirtualRoleSignInView::virtualRoleSignInView();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->layer()->cornerRadius(), 10);
        EXPECT_TRUE(panel->signStateLabel()->isHidden());
        panel->setVirtualInfo(roleRecord(c.n, true));
        EXPECT_EQ(panel->roleHeaderImageView()->image(),
                  c.badge ? UIImageExtension::imageWithName(QString::fromLatin1(c.badge)) : UIImage());
        EXPECT_EQ(panel->signNumberTextLabel()->text(), c.caption);
        EXPECT_EQ(panel->signNumberLabel()->text(), c.number);
        EXPECT_EQ(!panel->lockImageView()->image().isNull(), c.lockPicture);
        EXPECT_EQ(panel->lockImageView()->isHidden(), c.lockHidden);
        if (!c.again.isEmpty()) {
            panel->setSignInAgainState(true);
            EXPECT_FALSE(panel->signStateLabel()->isHidden());
            EXPECT_EQ(panel->signStateLabel()->text(), c.again);
            panel->setSignInAgainState(false);
            EXPECT_TRUE(panel->signStateLabel()->isHidden());
        }
        int done = 0;
        // The first click runs before any handler is set and must do nothing, so `done` counts
        // only the second click.
        panel->bottomClick();
        panel->completeHandler = [&] { ++done; };
        panel->bottomClick();
        EXPECT_EQ(done, 1);
    }
}

namespace {
// GuideDouble instances come from the type registry rather than from the test, so their calls are
// reached only through this shared vector, which each tap case clears.
struct GuideCall {
    QString image, tip;
    UIColor tipColour, background;
};
std::vector<GuideCall> guideCalls;

// The double only records its arguments; it shows nothing.
class GuideDouble : public UIView, public HonourGuideScreen {
public:
    static std::shared_ptr<GuideDouble> create() { return std::shared_ptr<GuideDouble>(new GuideDouble()); }
    void alertGuideViewWithImageName(const QString& imageName, const QString& tipText,
                                     const UIColor& tipTextColor, const UIColor& backgroundColor) override {
        guideCalls.push_back({imageName, tipText, tipTextColor, backgroundColor});
    }

protected:
    // The constructor is protected, so instances come from create() or from registration.
    GuideDouble() : UIView(CGRect()) {}
};
}  // namespace

TEST_F(RoleViewsTest, FooterImagesAndTheirExplanations) {
    // Each registration is guarded, so running this test again in the same process does not
    // register the types twice.
    if (!TypeRegistry::contains(QStringLiteral("UIView"))) registerType<UIView, UIView>("UIView", "UIView");
    if (!TypeRegistry::contains(HonourGuideScreen::typeName()))
        registerType<GuideDouble, UIView>("HonourGuideView", "UIView");
    auto footer = loadNib<VirtualRoleInfoFooterView>(QStringLiteral("VirtualRoleInfoFooterView"));
    ASSERT_NE(footer, nullptr);
    footer->setFrame(
        CGRect(0, 200, UIScreen::mainScreen().bounds().width(), VirtualRoleInfoFooterView::kHeight));
    window->addSubview(footer);
    driver.settle();

    // The honor button's picture uses kHonorImageSide and the other two buttons use
    // kLevelImageSide; the images are compared through their backing images.
    auto shows = [&](UIButton* button, const char* picture) {
        const CGFloat side = button == footer->honorButton() ? VirtualRoleInfoFooterView::kHonorImageSide
                                                             : VirtualRoleInfoFooterView::kLevelImageSide;
        return button->imageForState(UIControlState::normal).cgImage() ==
               VirtualRoleInfoFooterView::achievementImage(QString::fromLatin1(picture), side).cgImage();
    };
    struct Flags {
        bool acquire, monkey, l2, l3, l4;
    };
    struct ImageCase {
        Flags f;
        const char *honor, *level, *redName;
    };
    // The honor picture is grey until acquired and switches to the monkey picture whenever
    // hasMonkey is set, acquired or not. Level 3 alone selects the higher level picture, and only
    // level 4 selects the red-name picture.
    const ImageCase images[] = {
        {{false, false, false, false, false},
         "honour_large-star_gray",
         "daiyan_chuji_unselected",
         "honor_redName_unselected"},
        {{true, false, true, false, false},
         "honour_large-star",
         "daiyan_chuji_selected",
         "honor_redName_unselected"},
        {{true, true, true, true, true},
         "honour_large_monkey",
         "daiyan_gaoji_selected",
         "honor_redName_selected"},
        {{false, true, false, true, false},
         "honour_large_monkey",
         "daiyan_gaoji_selected",
         "honor_redName_unselected"},
        // After everything, nothing: the starting pictures again.
        {{false, false, false, false, false},
         "honour_large-star_gray",
         "daiyan_chuji_unselected",
         "honor_redName_unselected"},
    };
    auto record = [](const Flags& f) {
        auto info = roleRecord(0, false);
        info->honor_acquire = f.acquire;
        info->hasMonkey = f.monkey;
        info->sc->level_2 = f.l2;
        info->sc->level_3 = f.l3;
        info->sc->level_4 = f.l4;
        return info;
    };
    for (const ImageCase& c : images) {
        footer->setVirtualRoleInfo(record(c.f));
        EXPECT_TRUE(shows(footer->honorButton(), c.honor)) << c.honor;
        EXPECT_TRUE(shows(footer->levelButton(), c.level)) << c.level;
        EXPECT_TRUE(shows(footer->redNameButton(), c.redName)) << c.redName;
    }

    struct TapCase {
        Flags f;
        int button;               // 0 honor, 1 level, 2 red name
        std::vector<int> guides;  // honour types
        QString toast;
        QString message;
    };
    // The honor button opens guide 0 when nothing is held, guide 1 once acquired, and shows a
    // toast whenever the monkey is held, plus guide 0 if not acquired. The level button's message
    // names 200 until level 2, then 400 until level 3 as well, then gives a toast. The red-name
    // button names 1000 until level 4.
    const TapCase taps[] = {
        {{false, false, false, false, false}, 0, {0}, {}, {}},
        {{true, false, false, false, false}, 0, {1}, {}, {}},
        {{true, true, false, false, false}, 0, {}, QStringLiteral("徽章已领取"), {}},
        {{false, true, false, false, false}, 0, {0}, QStringLiteral("徽章已领取"), {}},
        {{false, false, false, false, false}, 1, {}, {}, QStringLiteral("亲密值到200可领取")},
        {{false, false, false, true, false}, 1, {}, {}, QStringLiteral("亲密值到200可领取")},
        {{false, false, true, false, false}, 1, {}, {}, QStringLiteral("亲密值到400可领取")},
        {{false, false, true, true, false}, 1, {}, QStringLiteral("徽章已领取"), {}},
        {{false, false, false, false, false}, 2, {}, {}, QStringLiteral("亲密值到1000可领取")},
        {{false, false, false, false, true}, 2, {}, QStringLiteral("成就已领取"), {}},
    };
    for (const TapCase& c : taps) {
        SCOPED_TRACE(testing::Message() << "button " << c.button << " toast " << c.toast.toStdString()
                                        << " message " << c.message.toStdString());
        guideCalls.clear();
        footer->setVirtualRoleInfo(record(c.f));
        UIButton* buttons[] = {footer->honorButton(), footer->levelButton(), footer->redNameButton()};
        driver.tapView(*buttons[c.button]);
        ASSERT_EQ(guideCalls.size(), c.guides.size());
        for (size_t i = 0; i < c.guides.size(); ++i) {
            const GuideCall& g = guideCalls[i];
            // Guide 0 is black text on white with one picture; guide 1 is white on black with the
            // other. Both tips include the role name.
            if (c.guides[i] == 0) {
                EXPECT_EQ(g.image, QStringLiteral("honour_about"));
                EXPECT_EQ(g.tip, QStringLiteral("获得【白夜】徽章指南"));
                EXPECT_EQ(g.tipColour, UIColor::blackColor());
                EXPECT_EQ(g.background, UIColor::whiteColor());
            } else {
                EXPECT_EQ(g.image, QStringLiteral("honour_about02"));
                EXPECT_EQ(g.tip, QStringLiteral("获得【白夜】特殊徽章指南"));
                EXPECT_EQ(g.tipColour, UIColor::whiteColor());
                EXPECT_EQ(g.background, UIColor::blackColor());
            }
        }
        if (!c.toast.isEmpty()) {
            EXPECT_TRUE(tipTexts().contains(c.toast));
        }
        if (!c.message.isEmpty()) {
            // A message appears as its own view next to a title view, in the bottom 160 pt of the
            // screen.
            auto label = driver.findView(c.message);
            ASSERT_TRUE(label);
            EXPECT_TRUE(driver.findView(QStringLiteral("成就")));
            // The bar sits at the bottom of the screen.
            const CGFloat y = label->convertPointToView(CGPoint(0, 0), nullptr).y;
            EXPECT_GT(y, UIScreen::mainScreen().bounds().height() - 160);
            if (c.button == 2) saveTestImage(driver.screenshot(), QStringLiteral("role-footer-message.png"));
        }
        // After 3.5 s of virtual time, whichever text the case produced has left the screen.
        driver.advance(3.5);
        EXPECT_FALSE(tipTexts().contains(c.toast.isEmpty() ? c.message : c.toast));
        EXPECT_FALSE(driver.findView(c.message.isEmpty() ? c.toast : c.message));
    }

    // The rows run their handlers only when set.
    driver.tapView(*footer->descriptionButton());
    driver.tapView(*footer->questionButton());
    QStringList ran;
    footer->descriptionHandler = [&] { ran << "description"; };
    footer->questionHandler = [&] { ran << "questions"; };
    driver.tapView(*footer->descriptionButton());
    driver.tapView(*footer->questionButton());
    EXPECT_EQ(ran, QStringList({"description", "questions"}));
}

TEST_F(RoleViewsTest, RendersHeaderPanelAndFooter) {
    const CGFloat w = UIScreen::mainScreen().bounds().width();
    auto view = header();
    auto day2 = roleRecord(2, false);
    view->setVirtualRoleInfo(day2);
    driver.advance(0.3);
    // The header is rendered on its own at scale 2, so the rectangles below are in header
    // coordinates.
    QImage shot = view_snapshot::render(*view, 2);
    saveTestImage(shot, QStringLiteral("role-header-day2-unsigned.png"));
    const CGRect track = view->sliderView()->frame();
    const CGRect strip = view->sliderViewImageContainerView()->convertRectToView(
        view->sliderViewImageContainerView()->bounds(), view.get());
    // Two gold stars lit, the third pale; the pink knob at the start.
    EXPECT_GT(
        countNear(shot, CGRect(strip.minX(), strip.minY(), 48, 20), palette::honorStarLit().toQColor(), 0),
        100);
    // The third star's 20 pt square must hold almost no gold.
    EXPECT_LT(countNear(shot, CGRect(strip.minX() + 56, strip.minY(), 20, 20), QColor(250, 190, 40)), 10);
    // A signed-out day shows a pink knob at the track's start.
    EXPECT_GT(countNear(shot, CGRect(track.minX(), track.minY(), 60, 60), QColor(250, 120, 150)), 500);

    auto day4 = roleRecord(4, true, QStringLiteral("青梅竹马"));
    day4->state = true;
    view->setVirtualRoleInfo(day4);
    driver.advance(0.3);
    shot = view_snapshot::render(*view, 2);
    saveTestImage(shot, QStringLiteral("role-header-day4-signed.png"));
    EXPECT_GT(
        countNear(shot, CGRect(strip.minX(), strip.minY(), 76, 20), palette::honorStarLit().toQColor(), 0),
        150);
    EXPECT_GT(countNear(shot, CGRect(track.minX(), track.minY(), 60, 60), palette::accent().toQColor(), 0),
              500);
    // The inline "の" in light blue on the relation line.
    const CGRect relation = view->relationLabel()->frame();
    // The relation line must hold a few pixels exactly in the mention colour.
    EXPECT_GT(countNear(shot, relation, palette::mention().toQColor(), 0), 3);

    // The knob mid-drag.
    const CGPoint origin = view->sliderView()->convertPointToView(CGPoint(0, 0), nullptr);
    const CGFloat midY = origin.y + 30;
    view->slideCompleteHandler = nullptr;
    driver.drag({{CGPoint(origin.x + 30, midY), 0}, {CGPoint(origin.x + 150, midY), 0.1}});
    driver.advance(0.3);
    // The knob's centre is set by hand after the drag, so the saved picture shows it at (150, 30)
    // wherever the run left it.
    view->sliderView()->circleButton()->setCenter(CGPoint(150, 30));
    saveTestImage(view_snapshot::render(*view, 2), QStringLiteral("role-header-knob-mid-drag.png"));

    for (qint64 n : {4, 6}) {
        auto panel = VirtualRoleSignInView::virtualRoleSignInView();
        panel->setVirtualInfo(roleRecord(n, true));
        // Only day 6 shows the sign-again state.
        panel->setSignInAgainState(n == 6);
        shot = view_snapshot::render(*panel, 2);
        saveTestImage(shot, QStringLiteral("role-signin-panel-day%1.png").arg(n));
        const CGRect number = panel->signNumberLabel()->frame();
        EXPECT_GT(countNear(shot, number, palette::accent().toQColor(), 0), 100);
        EXPECT_EQ(widget_pixels::accentNeighbours(shot, number), 0);
    }

    auto footer = loadNib<VirtualRoleInfoFooterView>(QStringLiteral("VirtualRoleInfoFooterView"));
    footer->setFrame(CGRect(0, 0, w, VirtualRoleInfoFooterView::kHeight));
    // The footer is drawn over a coloured backdrop view so its white names render against a
    // background.
    auto backdrop = UIView::create(footer->frame());
    backdrop->setBackgroundColor(UIColor::colorWithRed(0.35, 0.3, 0.5));
    backdrop->addSubview(footer);
    footer->setVirtualRoleInfo(nullptr);
    shot = view_snapshot::render(*backdrop, 2);
    saveTestImage(shot, QStringLiteral("role-footer-nothing.png"));
    EXPECT_LT(countNear(shot, footer->honorButton()->frame(), QColor(250, 190, 40)), 20);
    // Each round button is named in white just under it.
    const UIButton* round[] = {footer->honorButton(), footer->levelButton(), footer->redNameButton()};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const CGRect b = round[i]->frame();
        // The area checked runs from 2 pt below the button, 10 pt wider on each side and 24 pt
        // tall, and it needs more than 30 near-white pixels.
        const CGRect under(b.minX() - 10, b.maxY() + 2, b.width() + 20, 24);
        EXPECT_GT(countNear(shot, under, QColor(255, 255, 255), 39), 30) << "a name under the button";
    }
    EXPECT_EQ(VirtualRoleInfoFooterView::achievementTitle(0), QStringLiteral("角色徽章"));
    EXPECT_EQ(VirtualRoleInfoFooterView::achievementTitle(2), QStringLiteral("红名认证"));
    auto all = roleRecord(0, false);
    all->honor_acquire = true;
    // The chained assignment sets all three levels to true.
    all->sc->level_2 = all->sc->level_3 = all->sc->level_4 = true;
    footer->setVirtualRoleInfo(all);
    shot = view_snapshot::render(*backdrop, 2);
    saveTestImage(shot, QStringLiteral("role-footer-everything.png"));
    EXPECT_GT(countNear(shot, footer->honorButton()->frame(), palette::honorStarLit().toQColor(), 0), 200);
}

// The two badge guides' pictures spell out their three steps: each step's
// first line is text (thin strokes on the paper), not a solid grey bar.
TEST(BadgeGuidePictureTest, EachStepIsWrittenOut) {
    // Step rows lie at 40%, 55% and 70% of the height. Each band spans from 3% to 0.5% of the
    // width above its row and covers columns from 30% to 80% of the width. Ink is any pixel unlike
    // the corner at (2, 2). Example: at width 600 a band covers 15 rows of 300 columns, so ink
    // must be between 225 and 2250 pixels.
    for (const char* name : {"honour_about", "honour_about02"}) {
        const QImage picture = UIImage::imageNamed(QString::fromLatin1(name)).cgImage();
        ASSERT_FALSE(picture.isNull()) << name;
        const int w = picture.width(), h = picture.height();
        const QColor paper = picture.pixelColor(2, 2);
        for (int step = 0; step < 3; ++step) {
            const int top = int(h * (0.4 + step * 0.15));
            int ink = 0, all = 0;
            for (int y = top - int(w * 0.03); y < top - int(w * 0.005); ++y)
                for (int x = int(w * 0.3); x < int(w * 0.8); ++x, ++all)
                    if (picture.pixelColor(x, y) != paper) ++ink;
            SCOPED_TRACE(std::string(name) + " step " + std::to_string(step + 1));
            EXPECT_GT(ink, all / 20) << "something is written";
            EXPECT_LT(ink, all / 2) << "strokes of text, not a filled bar";
        }
    }
}

TEST(SliderByNameTest, TheShellMakesTheRegisteredSliderAndSetsItsValue) {
    registerRolesTypes();
    // The shell builds the slider from the registered type; a value set through the SliderScreen
    // interface must show up as the SliderView's own value.
    auto view = SliderScreen::sliderView();
    auto slider = std::dynamic_pointer_cast<SliderView>(view);
    ASSERT_TRUE(slider);
    EXPECT_EQ(slider->frame().size, CGSize(UIScreen::mainScreen().bounds().width(), 60));
    EXPECT_EQ(slider->circleButton()->frame().size, CGSize(60, 60));
    dynamic_cast<SliderScreen&>(*view).setValue(0.5);
    EXPECT_DOUBLE_EQ(slider->value(), 0.5);
}
