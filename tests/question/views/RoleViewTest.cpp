// The composer's role strip: geometry, items, selection, the count feedback
// and the long press, driven by touches on the virtual clock.
#include "question/views/RoleView.h"
#include "question/views/RoleViewDataSource.h"
#include "question/views/RoleViewDelegate.h"

#include "api/records/RoleModel.h"
#include "platform/kits/FakeImageSource.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/UILabel.h"
#include "tests/support/TestSandbox.h"
#include "tests/widgets/WidgetTestKit.h"
#include "widgets/HeaderButton.h"
#include "widgets/Palette.h"

namespace {

// Roles cycle through eight names and ids start at 100. Server roles get an HTTP picture URL and
// others a built-in name; for example, i 3 gives id 103 and headicon_3, and i 23 gives headicon_3
// again.
std::shared_ptr<RoleModel> roleStripRole(int i, quint64 sourceType = RoleModel::kLocal, qint64 uses = 3) {
    static const char* names[] = {"孙悟空", "猪八戒", "沙僧", "唐僧", "白龙马", "嫦娥", "哪吒", "二郎神"};
    auto r = std::make_shared<RoleModel>();
    r->id = QString::number(100 + i);
    r->setRolename(QString::fromUtf8(names[i % 8]));
    r->sourceType = sourceType;
    r->setPhotourl(sourceType == RoleModel::kServer ? QStringLiteral("http://img.test/role%1.png").arg(i)
                                                    : QStringLiteral("headicon_%1").arg(i % 20));
    r->canusecount = uses;
    return r;
}

// A data source that answers what it is given; unanswered settings stay unset.
class RoleStripSource : public RoleViewDataSource {
public:
    QList<std::shared_ptr<RoleModel>> rolesForRoleView(RoleView&) override { return roles; }
    DelegateAnswer<bool> showPlusButtonForRoleView(RoleView&) override { return plus; }
    DelegateAnswer<bool> showCanUseCountForRoleView(RoleView&) override { return counts; }
    DelegateAnswer<qint64> maxItemCountForRoleView(RoleView&) override { return limit; }

    QList<std::shared_ptr<RoleModel>> roles;
    std::optional<bool> plus;
    std::optional<bool> counts;
    std::optional<qint64> limit;
};

// Records each delegate call as a short string, in order. It also keeps the title shown at the
// moment a head is selected, so tests can check what the delegate saw.
class RoleStripLog : public RoleViewDelegate {
public:
    // Returning yes marks the method as implemented for the view.
    Implemented roleViewDidSelectedHeaderButton(RoleView& v, HeaderButton& b) override {
        calls << QStringLiteral("button %1").arg(b.index());
        titleAtCall = v.titleLabel()->text();
        return Implemented::yes;
    }
    Implemented roleViewDidSelectedItemAtIndex(RoleView&, qint64 index) override {
        calls << QStringLiteral("index %1").arg(index);
        return Implemented::yes;
    }
    Implemented roleViewLongPressedHeaderButton(RoleView&, HeaderButton& b) override {
        calls << QStringLiteral("long %1").arg(b.index());
        return Implemented::yes;
    }
    Implemented roleViewPluButtonClick(RoleView&) override {
        calls << QStringLiteral("plus");
        return Implemented::yes;
    }
    QStringList calls;
    QString titleAtCall;
};

}  // namespace

class RoleViewTest : public WidgetScreen {
protected:
    // Installs an image loader over the fake source so fetched URLs can be read back from images;
    // TearDown removes it again.
    void SetUp() override {
        WidgetScreen::SetUp();
        ImageLoader::setShared(ImageLoader::create(images));
    }
    void TearDown() override {
        ImageLoader::setShared(nullptr);
        WidgetScreen::TearDown();
    }
    std::shared_ptr<RoleView> strip(CGFloat y, CGFloat width, const std::shared_ptr<RoleStripSource>& source,
                                    const QString& title = QStringLiteral("选择您想扮演的角色")) {
        // The view is created 200 tall at the given y. The data source is set last, after the
        // delegate and window, and settle then runs the pending layout.
        auto view = RoleView::create(CGRect(0, y, width, 200));
        view->setTitle(title);
        view->setDelegate(log);
        window->addSubview(view);
        view->setDataSource(source);
        driver.settle();
        return view;
    }
    // Builds roles 0 to n-1 as local roles with 3 uses each. limit, plus and counts become the
    // data source's answers.
    std::shared_ptr<RoleStripSource> source(int roles, std::optional<qint64> limit, bool plus, bool counts) {
        auto s = std::make_shared<RoleStripSource>();
        for (int i = 0; i < roles; ++i) s->roles << roleStripRole(i);
        s->limit = limit;
        s->plus = plus;
        s->counts = counts;
        // Kept in the fixture so each source lives as long as the test.
        sources.push_back(s);
        return s;
    }

    TestSandbox sandbox;
    std::shared_ptr<FakeImageSource> images = std::make_shared<FakeImageSource>();
    std::shared_ptr<RoleStripLog> log = std::make_shared<RoleStripLog>();
    std::vector<std::shared_ptr<RoleStripSource>> sources;
};

// Three columns of 45-pt heads spread evenly. At width 320 the gap is (320 - 135) / 4 = 46.25,
// giving x 46.25, 137.5 and 228.75. With counts shown the rows start at 8 and 91; without counts,
// at 18 and 96.
TEST_F(RoleViewTest, GeometryOfTheGrid) {
    struct Case {
        bool counts;
        CGFloat rowY[2];
        CGFloat height;
    };
    for (const Case& c : {Case{true, {8, 91}, 75}, Case{false, {18, 96}, 60}}) {
        auto view = strip(64, 320, source(6, 6, false, c.counts));
        ASSERT_EQ(view->buttonList().size(), 6);
        const CGFloat columns[] = {46.25, 137.5, 228.75};
        for (int i = 0; i < 6; ++i) {
            const CGRect f = view->buttonList().at(i)->frame();
            EXPECT_DOUBLE_EQ(f.origin.x, columns[i % 3]) << i;
            EXPECT_DOUBLE_EQ(f.origin.y, c.rowY[i / 3]) << i;
            EXPECT_DOUBLE_EQ(f.size.width, 45);
        }
        // Grid content starts 20 pt down, below the 20-pt title.
        EXPECT_DOUBLE_EQ(view->headerContentView()->frame().minY(), 20);
        EXPECT_DOUBLE_EQ(view->titleLabel()->frame().size.height, 20);
        EXPECT_EQ(view->backgroundColor(), palette::roleStripGround());
        view->removeFromSuperview();
    }
    // Wider: the same three columns, larger gaps.
    auto wide = strip(64, 375, source(3, 3, false, false));
    // At 375 the gap is 60, giving x 60, 165 and 270.
    const CGFloat gap = (375 - 135) / 4.0;
    for (int i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ(wide->buttonList().at(i)->frame().origin.x, gap + (gap + 45) * i);
}

// Heads are the roles capped at the answered limit, plus one add button when asked. With no limit
// answered, no role head appears. For example, 8 roles with limit 5 and plus give 6 items, and 0
// roles with plus give 1.
TEST_F(RoleViewTest, ItemsFromTheDataSource) {
    struct Case {
        const char* label;
        int roles;
        std::optional<qint64> limit;
        bool plus;
        int items;
    };
    const Case cases[] = {
        {"8 roles, limit 5, plus", 8, 5, true, 6},
        {"none and no plus", 0, 5, false, 0},
        {"none with the plus", 0, 5, true, 1},
        {"no limit answered", 8, std::nullopt, true, 1},
        {"no limit and no plus", 8, std::nullopt, false, 0},
    };
    for (const Case& c : cases) {
        auto view = strip(64, 320, source(c.roles, c.limit, c.plus, true));
        ASSERT_EQ(view->buttonList().size(), c.items) << c.label;
        EXPECT_EQ(view->headerContentView()->subviews().size(), std::size_t(c.items)) << c.label;
        if (c.plus) {
            auto plus = view->buttonList().last();
            EXPECT_EQ(plus->titleForState(UIControlState::normal), QStringLiteral("自定义")) << c.label;
            // The plus carries no role object.
            EXPECT_FALSE(plus->object()) << c.label;
            // The plus takes the place after the last head.
            const int at = c.items - 1;
            // The column pitch of 91.25 is a 45-pt head plus a 46.25 gap, and rows step 83 with
            // counts shown. Item 5 sits in column 2, row 1: x 228.75, y 91.
            EXPECT_DOUBLE_EQ(plus->frame().origin.x, 46.25 + 91.25 * (at % 3)) << c.label;
            EXPECT_DOUBLE_EQ(plus->frame().origin.y, 8 + 83 * (at / 3)) << c.label;
        }
        view->removeFromSuperview();
    }
    // Heads carry their role, index, title and count.
    auto view = strip(64, 320, source(8, 5, true, true));
    for (int i = 0; i < 5; ++i) {
        auto b = view->buttonList().at(i);
        EXPECT_EQ(b->index(), i);
        // Comparing shared pointers shows each head holds the very role instance the view keeps.
        EXPECT_EQ(std::static_pointer_cast<RoleModel>(b->object()), view->roles().at(i));
        EXPECT_EQ(b->titleForState(UIControlState::selected), view->roles().at(i)->rolename());
        EXPECT_EQ(b->canUseCount(), 3);
        EXPECT_TRUE(b->showCanUseCount());
    }
    // roles() keeps all eight roles although only five heads are shown.
    EXPECT_EQ(view->roles().size(), 8);
}

// A tap tells the delegate the button first, then the index. Selection is exclusive within a strip
// and a repeated tap keeps it. The plus button calls only the plus handler, yet it takes the
// selection.
TEST_F(RoleViewTest, SelectionThroughTaps) {
    auto view = strip(64, 320, source(5, 5, true, false));
    auto b = view->buttonList();
    driver.tapView(*b.at(1));
    EXPECT_EQ(log->calls, (QStringList{"button 1", "index 1"}));
    EXPECT_TRUE(b.at(1)->isSelected());
    EXPECT_EQ(view->selectedButton(), b.at(1));
    // The selected title is drawn in the accent colour.
    EXPECT_EQ(b.at(1)->currentTitleColor(), palette::accent());

    driver.tapView(*b.at(4));
    EXPECT_FALSE(b.at(1)->isSelected());
    EXPECT_TRUE(b.at(4)->isSelected());
    // The same head again stays selected.
    driver.tapView(*b.at(4));
    EXPECT_TRUE(b.at(4)->isSelected());
    EXPECT_EQ(view->selectedButton(), b.at(4));
    // Without counts the title never changes.
    EXPECT_EQ(log->titleAtCall, QStringLiteral("选择您想扮演的角色"));
    EXPECT_EQ(view->titleLabel()->text(), QStringLiteral("选择您想扮演的角色"));

    log->calls.clear();
    driver.tapView(*b.last());
    EXPECT_EQ(log->calls, QStringList{"plus"});
    EXPECT_TRUE(b.last()->isSelected());
    EXPECT_FALSE(b.at(4)->isSelected());

    // Two strips kept exclusive by the owner.
    auto common = strip(300, 320, source(6, 6, false, false), QStringLiteral("选择您的常用角色(长按可编辑)"));
    // The strips do not clear each other: the owner resets the first before the second is used,
    // and afterwards no head of the first is selected.
    view->resetSelectedButtonAppearance();
    EXPECT_FALSE(view->selectedButton());
    EXPECT_FALSE(b.last()->isSelected());
    driver.tapView(*common->buttonList().at(0));
    EXPECT_TRUE(common->buttonList().at(0)->isSelected());
    EXPECT_TRUE(std::none_of(b.begin(), b.end(), [](const auto& x) { return x->isSelected(); }));
}

// While a head with counts shown is held, the title shows how many more times the role can be
// played. Releasing far away restores the title and its colour, selects nothing and calls no
// delegate.
TEST_F(RoleViewTest, CountFeedbackWhileHeld) {
    auto s = source(6, 6, false, true);
    s->roles[2]->canusecount = 1;
    auto view = strip(64, 320, s);
    auto head = view->buttonList().at(2);
    const UIColor before = view->titleLabel()->textColor();
    QString whileHeld;
    // Captures the title during drag events, while the head is held.
    head->addAction([&](UIControl&) { whileHeld = view->titleLabel()->text(); },
                    UIControlEvent::touchDragInside | UIControlEvent::touchDragOutside);
    const CGPoint c = driver.centerOf(*head);
    // Held, then slid off more than 70 pt and released there.
    driver.drag({{c, 0}, {CGPoint(c.x, c.y + 2), 0.3}, {CGPoint(c.x + 150, c.y + 150), 0.6}});
    EXPECT_EQ(whileHeld, QStringLiteral("还可扮演沙僧1次"));
    EXPECT_EQ(view->titleLabel()->text(), QStringLiteral("选择您想扮演的角色"));
    EXPECT_EQ(view->titleLabel()->textColor(), before);
    EXPECT_FALSE(head->isSelected());
    EXPECT_TRUE(log->calls.isEmpty());
    // preStateTip holds the title to restore, here the original one.
    EXPECT_EQ(view->preStateTip(), QStringLiteral("选择您想扮演的角色"));

    // A tap shows the feedback to the delegate, then puts the title back.
    driver.tapView(*head);
    // The delegate saw the feedback title during the tap, and the title is restored afterwards.
    EXPECT_EQ(log->titleAtCall, QStringLiteral("还可扮演沙僧1次"));
    EXPECT_EQ(view->titleLabel()->text(), QStringLiteral("选择您想扮演的角色"));
    EXPECT_TRUE(head->isSelected());

    // The feedback text while held, drawn.
    QImage held;
    head->addAction([&](UIControl&) { held = driver.screenshot(); }, UIControlEvent::touchDragInside);
    auto other = view->buttonList().at(0);
    other->addAction([&](UIControl&) { held = driver.screenshot(); }, UIControlEvent::touchDragInside);
    const CGPoint o = driver.centerOf(*other);
    // Drags head 0 with the same timing; its drag-inside action takes the screenshot while the
    // feedback is drawn.
    driver.drag({{o, 0}, {CGPoint(o.x, o.y + 2), 0.3}, {CGPoint(o.x + 150, o.y + 150), 0.6}});
    ASSERT_FALSE(held.isNull());
    saveTestImage(held, "role_strip_feedback.png");
    const CGRect title = view->titleLabel()->convertRectToView(view->titleLabel()->bounds(), nullptr);
    // More than 20 pixels within 40 of the accent inside the title rect show the feedback text
    // drawn in it.
    EXPECT_GT(widget_pixels::count(held, title, palette::accent(), 40), 20);
    EXPECT_EQ(widget_pixels::accentNeighbours(held, title), 0);
    // The accent, not its close neighbours of the palette.
    EXPECT_EQ(widget_pixels::count(held, title, palette::selectionRed(), 6) +
                  widget_pixels::count(held, title, palette::badgeRed(), 6),
              0);
}

// Released inside at 0.9 s, a press acts as a tap. Held to 1.2 s, it reports only the long press,
// leaves the head unselected and keeps the original title.
TEST_F(RoleViewTest, LongPressReportsAtOneSecondAndRestoresTheTitle) {
    auto view = strip(64, 320, source(6, 6, false, true));
    auto head = view->buttonList().at(0);
    // Released inside before 1 s: a plain tap.
    driver.longPressPoint(driver.centerOf(*head), 0.9);
    EXPECT_EQ(log->calls, (QStringList{"button 0", "index 0"}));
    EXPECT_TRUE(head->isSelected());
    log->calls.clear();
    // Cleared so the long press starts from an unselected head.
    view->resetSelectedButtonAppearance();
    driver.longPressPoint(driver.centerOf(*head), 1.2);
    EXPECT_EQ(log->calls, QStringList{"long 0"});
    EXPECT_EQ(view->titleLabel()->text(), QStringLiteral("选择您想扮演的角色"));
    EXPECT_FALSE(head->isSelected());
}

// Local and add-slot roles use built-in images by name, so only the server role's URL is fetched.
// A role with source type 7 gets no image.
TEST_F(RoleViewTest, BuiltInPicturesLoadNothing) {
    auto s = std::make_shared<RoleStripSource>();
    s->roles = {roleStripRole(3, RoleModel::kLocal), roleStripRole(4, RoleModel::kAddSlot),
                roleStripRole(5, RoleModel::kServer), roleStripRole(6, 7)};
    // The add slot's photourl is set to the built-in plus image name.
    s->roles[1]->setPhotourl(QStringLiteral("plus"));
    s->limit = 6;
    s->counts = false;
    auto view = strip(64, 320, s);
    auto b = view->buttonList();
    EXPECT_EQ(b.at(0)->imageForState(UIControlState::normal),
              UIImage::imageNamed(QStringLiteral("headicon_3")));
    EXPECT_EQ(b.at(1)->imageForState(UIControlState::selected), UIImage::imageNamed(QStringLiteral("plus")));
    EXPECT_TRUE(b.at(3)->imageForState(UIControlState::normal).isNull());
    // Exactly one fetch: the server role's URL.
    EXPECT_EQ(images->fetchedUrls(), QStringList{QStringLiteral("http://img.test/role5.png")});
    // reloadItemAtIndex puts a changed role's title and picture back.
    view->roles().at(0)->setRolename(QStringLiteral("新名字"));
    // Rereads index 0 into its existing button, so b still holds the same button afterwards.
    view->reloadItemAtIndex(0);
    EXPECT_EQ(b.at(0)->titleForState(UIControlState::normal), QStringLiteral("新名字"));
    view->reloadItemAtIndex(42);  // out of range: nothing
}

// Two strips laid out as in the composer: recommended roles with counts and plus above, common
// roles without counts below. The first head is tapped so its selected title renders.
TEST_F(RoleViewTest, RendersTheTwoComposerStrips) {
    auto recommended = source(8, 5, true, true);
    recommended->roles[1]->canusecount = 1;
    auto top = strip(64, 375, recommended);
    auto common = strip(280, 375, source(6, 6, false, false), QStringLiteral("选择您的常用角色(长按可编辑)"));
    driver.tapView(*top->buttonList().at(0));
    const QImage image = shoot("role_strips.png");
    // The selected head's title in the accent, the count of 1 in the accent.
    const auto sel = top->buttonList().at(0);
    const CGRect selRect = sel->convertRectToView(sel->bounds(), nullptr);
    EXPECT_GT(widget_pixels::count(image, selRect, palette::accent(), 40), 10);
    EXPECT_EQ(widget_pixels::accentNeighbours(image, selRect), 0);
    // The accent, not its close neighbours of the palette.
    EXPECT_EQ(widget_pixels::count(image, selRect, palette::selectionRed(), 6) +
                  widget_pixels::count(image, selRect, palette::badgeRed(), 6),
              0);
    // Role 1's count was set to 1, and the count label is checked for accent pixels.
    auto one = top->buttonList().at(1);
    const CGRect count =
        one->canUseCountLabel()->convertRectToView(one->canUseCountLabel()->bounds(), nullptr);
    EXPECT_GT(widget_pixels::count(image, count, palette::accent(), 40), 5);
    EXPECT_EQ(widget_pixels::accentNeighbours(image, count), 0);
    // Grey 244 around the heads.
    EXPECT_GT(widget_pixels::count(image, CGRect(0, 300, 20, 150), palette::roleStripGround(), 0), 5000);
    // The plus button is found by its title.
    EXPECT_TRUE(driver.findView(QStringLiteral("自定义")));
}
