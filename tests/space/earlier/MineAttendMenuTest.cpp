// The participation menu with its counts, the filter button placed in the
// bar, the empty screen whose back button is never shown, and the question
// row's factory with the fixed identifier.
#include "space/earlier/MineAttendViewController_Back.h"

#include "api/records/UserModel.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "shell/stores/UserAccountTool.h"
#include "space/AnswerToMeViewController.h"
#include "space/MineAnswerViewController.h"
#include "space/MineQuestionViewController.h"
#include "space/SpaceRegistration.h"
#include "space/cells/QuestionsSimpleCell.h"
#include "space/earlier/LoveLittleFoxViewController.h"
#include "tests/shell/ListScreenTestSupport.h"
#include "tests/space/ShownTitle.h"
#include "tests/support/SettleNetwork.h"
#include "tests/support/TestOutput.h"
#include "tests/widgets/WidgetTestKit.h"
#include "widgets/Palette.h"

namespace {

// Request path of the participation counts.
const QString kAttendInfoPath = QStringLiteral("v161/unituser/myQuestionInfo.htm");

// Reply body with the three counts. The code defaults to success; the refusal case passes another
// code.
QByteArray attendInfoBody(qint64 last, qint64 questions, qint64 answers, const QString& code = "000000") {
    return QJsonDocument(QJsonObject{{"sysResp", QJsonObject{{"code", code}, {"msg", ""}}},
                                     {"lastCount", last},
                                     {"questionCount", questions},
                                     {"answerCount", answers}})
        .toJson(QJsonDocument::Compact);
}

// Whether any pixel of the view's area in the shot is near `colour`.
// Whether any pixel of the view's area lies within `tolerance` of `colour`:
// 0 for a colour shown, a wide one for a colour absent.
bool attendAreaHolds(const QImage& shot, const UIView& view, const QColor& colour, int tolerance) {
    const CGRect r = view.convertRectToView(view.bounds(), nullptr);
    // Point rects are scaled by the shot's device pixel ratio so the loops cover the view's own
    // pixels. The first channel-wise match within tolerance returns true.
    const qreal s = shot.devicePixelRatio();
    for (int y = int(r.minY() * s); y < int(r.maxY() * s); ++y)
        for (int x = int(r.minX() * s); x < int(r.maxX() * s); ++x) {
            const QColor p = shot.pixelColor(x, y);
            if (std::abs(p.red() - colour.red()) <= tolerance &&
                std::abs(p.green() - colour.green()) <= tolerance &&
                std::abs(p.blue() - colour.blue()) <= tolerance)
                return true;
        }
    return false;
}

// Fixture with "me1" signed in. The menu is pushed onto a base screen, and its counts are read
// from labels found by tag.
class MineAttendMenuTest : public ListScreenTest {
protected:
    void SetUp() override {
        ListScreenTest::SetUp();
        registerSpaceTypes();
        auto user = std::make_shared<UserModel>();
        user->userid = QStringLiteral("me1");
        UserAccountTool::saveUserAccount(user);
    }
    void TearDown() override {
        UserAccountTool::clearAccount();
        ListScreenTest::TearDown();
    }
    // Advances half a second on each side of the network wait so the table can redraw, and returns
    // the wait's result.
    bool settle() {
        driver.advance(0.5);
        const bool ok = settleNetwork(server);
        driver.advance(0.5);
        return ok;
    }
    // A base screen is shown first and the menu pushed on top, so the menu sits in a navigation
    // stack. The settle lets its count request be answered.
    std::shared_ptr<MineAttendViewController_Back> openMenu() {
        auto menu = std::dynamic_pointer_cast<MineAttendViewController_Back>(
            TypeRegistry::create<UIViewController>(QStringLiteral("MineAttendViewController_Back")));
        EXPECT_TRUE(menu);
        show(BaseViewController::create());
        nav->pushViewController(menu, false);
        settle();
        return menu;
    }
    // The count label of a row as shown.
    UILabel* countOf(MineAttendViewController_Back& menu, int section, int row) {
        auto cell = menu.tableView()->cellForRowAtIndexPath(IndexPath(section, row));
        return cell ? dynamic_cast<UILabel*>(
                          cell->contentView()->viewWithTag(MineAttendViewController_Back::kCountTag))
                    : nullptr;
    }
};

}  // namespace

// Loading sends one count request with userId "me1", and the menu has one row in its first section
// and two in its second.
TEST_F(MineAttendMenuTest, AsksForTheSignedInUsersCountsOnLoad) {
    server.setReply(kAttendInfoPath, LoopbackServer::Reply::json(attendInfoBody(0, 0, 0)));
    auto menu = openMenu();
    const auto asked = server.requests(kAttendInfoPath);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].form().value(QStringLiteral("userId")), QStringLiteral("me1"));
    EXPECT_EQ(shownTitle(*menu), QStringLiteral("我的参与"));
    EXPECT_EQ(menu->tableView()->numberOfSections(), 2);
    EXPECT_EQ(menu->tableView()->numberOfRowsInSection(0), 1);
    EXPECT_EQ(menu->tableView()->numberOfRowsInSection(1), 2);
}

// A zero count shows nothing. Because each case refetches into the same cells, a count left over
// from an earlier case would show as wrong text.
TEST_F(MineAttendMenuTest, CountsShowOnlyWhenNotZeroAlsoInReusedRows) {
    server.setReply(kAttendInfoPath, LoopbackServer::Reply::json(attendInfoBody(0, 0, 0)));
    auto menu = openMenu();
    const QColor grey170(170, 170, 170);
    const struct {
        qint64 last, questions, answers;
        QString lastText, questionText, answerText;
    } cases[] = {
        {3, 75, 60, "新3回复", "75", "60"},
        // A row taking over another's cell shows none of that row's count.
        {0, 0, 0, "", "", ""},
        {0, 12, 0, "", "12", ""},
        {5, 0, 9, "新5回复", "", "9"},
        {0, 0, 0, "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lastText.toStdString() + "/" + c.questionText.toStdString());
        server.setReply(kAttendInfoPath,
                        LoopbackServer::Reply::json(attendInfoBody(c.last, c.questions, c.answers)));
        // Calling viewDidLoad again sends a new count request, which is how each case gets its
        // counts shown.
        menu->viewDidLoad();
        ASSERT_TRUE(settle());
        const struct {
            int section, row;
            QString text;
            QColor colour;
        } rows[] = {{0, 0, c.lastText, QColor(227, 88, 80)},
                    {1, 0, c.questionText, grey170},
                    {1, 1, c.answerText, grey170}};
        for (const auto& r : rows) {
            UILabel* count = countOf(*menu, r.section, r.row);
            ASSERT_NE(count, nullptr);
            EXPECT_EQ(count->text(), r.text) << r.section << "," << r.row;
            // Colour is checked only where text is shown.
            if (!r.text.isEmpty()) {
                EXPECT_EQ(count->textColor().toQColor(), r.colour);
            }
        }
    }
    // A refused reply keeps what was shown.
    server.setReply(kAttendInfoPath, LoopbackServer::Reply::json(attendInfoBody(7, 7, 7, "999999")));
    menu->viewDidLoad();
    ASSERT_TRUE(settle());
    EXPECT_EQ(countOf(*menu, 0, 0)->text(), QString());
}

// In the screenshot the fresh-reply count holds the exact red, and the grey counts hold the exact
// grey with no pixel within 29 of the red on any channel.
TEST_F(MineAttendMenuTest, RowsPushTheirListsWithTitles) {
    server.setReply(kAttendInfoPath, LoopbackServer::Reply::json(attendInfoBody(3, 75, 60)));
    auto menu = openMenu();
    const QImage shot = driver.screenshot();
    saveTestImage(shot, "mine_attend_menu.png");
    auto fresh = driver.findView(QStringLiteral("新3回复"));
    ASSERT_TRUE(fresh);
    EXPECT_TRUE(attendAreaHolds(shot, *fresh, QColor(227, 88, 80), 0));
    EXPECT_EQ(widget_pixels::accentNeighbours(shot, fresh->convertRectToView(fresh->bounds(), nullptr),
                                              shot.devicePixelRatio()),
              0);
    for (const QString& n : {QStringLiteral("75"), QStringLiteral("60")}) {
        auto count = driver.findView(n);
        ASSERT_TRUE(count);
        EXPECT_TRUE(attendAreaHolds(shot, *count, QColor(170, 170, 170), 0));
        EXPECT_FALSE(attendAreaHolds(shot, *count, QColor(227, 88, 80), 29));
    }
    auto arrow = menu->tableView()
                     ->cellForRowAtIndexPath(IndexPath(0, 0))
                     ->contentView()
                     ->viewWithTag(MineAttendViewController_Back::kArrowTag);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->frame().size, CGSize(20, 20));
    // The arrow is 20 by 20 and ends 5 points short of a 375-point width.
    EXPECT_EQ(arrow->frame().maxX(), 375 - 5);

    // Each row pushes its own controller type, titled with the row's text. The pop and settle
    // return to the menu before the next tap.
    const struct {
        QString row;
        std::function<bool(UIViewController*)> is;
    } rows[] = {
        {"回复我的",
         [](UIViewController* c) { return dynamic_cast<AnswerToMeViewController*>(c) != nullptr; }},
        {"我的提问",
         [](UIViewController* c) { return dynamic_cast<MineQuestionViewController*>(c) != nullptr; }},
        {"我的回复",
         [](UIViewController* c) { return dynamic_cast<MineAnswerViewController*>(c) != nullptr; }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row.toStdString());
        ASSERT_TRUE(driver.tap(r.row));
        driver.advance(1);
        auto top = nav->topViewController();
        EXPECT_TRUE(r.is(top.get()));
        EXPECT_EQ(shownTitle(*top), r.row);
        nav->popViewControllerAnimated(false);
        settle();
    }
}

// Calling initNavgationBar puts a -10 fixed space and then a 100 by 40 holder into the right bar
// items. The option button sits at the holder's right edge, centred vertically, with a rounded
// white-bordered title, and a layout pass of the list leaves it there.
TEST_F(MineAttendMenuTest, TheFilterButtonCanSitInTheBar) {
    auto list = MineQuestionViewController::create();
    show(BaseViewController::create());
    nav->pushViewController(list, false);
    settle();
    list->initNavgationBar();
    const auto& items = list->navigationItem()->rightBarButtonItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_TRUE(items[0]->isFixedSpace());
    EXPECT_EQ(items[0]->width(), -10);
    auto holder = items[1]->customView();
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->frame().size, CGSize(100, 40));
    auto button = list->optionButton();
    ASSERT_EQ(button->superview(), holder.get());
    holder->layoutIfNeeded();
    EXPECT_EQ(button->frame().maxX(), 100);
    EXPECT_EQ(button->frame().height(), 40);
    EXPECT_EQ(button->frame().midY(), 20);
    EXPECT_EQ(button->titleLabel()->layer()->cornerRadius(), 5);
    EXPECT_EQ(button->titleLabel()->layer()->borderWidth(), 1);
    EXPECT_EQ(button->titleLabel()->layer()->borderColor(), UIColor::whiteColor());
    EXPECT_TRUE(button->titleLabel()->clipsToBounds());
    // A layout pass of the list leaves the bar's button where it is.
    list->view()->setNeedsLayout();
    list->view()->layoutIfNeeded();
    EXPECT_EQ(button->superview(), holder.get());
    EXPECT_EQ(button->frame().maxX(), 100);
}

// The back button is built with an image but added to no view, and the screen's view has no
// subviews.
TEST_F(MineAttendMenuTest, TheEmptyScreenMakesItsBackButtonAndNeverShowsIt) {
    auto screen = std::dynamic_pointer_cast<LoveLittleFoxViewController>(
        TypeRegistry::create<UIViewController>(QStringLiteral("LoveLittleFoxViewController")));
    ASSERT_TRUE(screen);
    show(BaseViewController::create());
    nav->pushViewController(screen, false);
    settle();
    auto back = screen->backButton();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->frame().size, CGSize(40, 36));
    EXPECT_FALSE(back->imageForState(UIControlState::normal).isNull());
    EXPECT_EQ(back->superview(), nullptr);
    EXPECT_TRUE(screen->view()->subviews().empty());
    int backs = 0;
    // The block is set after the button exists, and the action still reaches it, so the block is
    // read at tap time.
    screen->setBackBlcok([&] { ++backs; });
    back->sendActionsForControlEvents(UIControlEvent::touchUpInside);
    EXPECT_EQ(backs, 1);
}

// The factory works on a bare table: the cell gets "QuestionsSimpleCellID" and no selection style.
TEST_F(MineAttendMenuTest, TheQuestionRowFactoryUsesItsFixedIdentifier) {
    auto table = UITableView::create(CGRect(0, 0, 375, 600));
    auto row = QuestionsSimpleCell::cellWithTableView(*table);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->reuseIdentifier(), QStringLiteral("QuestionsSimpleCellID"));
    EXPECT_EQ(row->selectionStyle(), UITableViewCellSelectionStyle::none);
}
