// The praise list: paging, a refused pull, the row's texts, the number
// picker a row tap brings up and the role page its picture opens.
#include "space/earlier/MinePraiseViewController.h"

#include "api/records/PraiseInfoModel.h"
#include "api/records/UserModel.h"
#include "api/requests/PraiseListParam.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/kits/FakeImageSource.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIPickerView.h"
#include "platform/ui/UIResponder.h"
#include "platform/ui/ViewSnapshot.h"
#include "shell/contracts/VirtualRoleInfoScreen.h"
#include "shell/stores/HomeCacheTool.h"
#include "shell/stores/UserAccountTool.h"
#include "space/SpaceRegistration.h"
#include "space/cells/MinePraiseCell.h"
#include "tests/shell/ListScreenTestSupport.h"
#include "tests/space/ShownTitle.h"
#include "tests/support/PagedReplies.h"
#include "tests/support/SettleNetwork.h"
#include "tests/support/TestOutput.h"
#include "widgets/Palette.h"

namespace {

// Request path of the praise list.
const QString kPraisePath = QStringLiteral("v161/answer/userSimulati.htm");

class PraiseRolePage : public UIViewController, public VirtualRoleInfoScreen {
public:
    static std::shared_ptr<PraiseRolePage> create() {
        return std::shared_ptr<PraiseRolePage>(new PraiseRolePage());
    }
    void setVirtualRoleId(const QString& id) override { roleId = id; }
    void setVirtualRoleName(const QString& name) override { roleName = name; }
    QString roleId, roleName;
};

// Item 1 has a long name and 12 plays; item n otherwise has n plays, and every item has n * 10
// praises. Item 1 therefore shows "扮演 12 次" and "赞10", and item 2 has 2 plays.
QJsonObject praiseItem(int n) {
    return QJsonObject{
        {"roleId", QStringLiteral("r%1").arg(n)},
        {"name", n == 1 ? QStringLiteral("宇智波佐助·须佐能乎完全体") : QStringLiteral("角色%1").arg(n)},
        {"photoUrl", QStringLiteral("http://img.test/r%1.png").arg(n)},
        {"simulationCount", n == 1 ? 12 : n},
        {"praiseCount", n * 10}};
}

class MinePraiseViewControllerTest : public ListScreenTest {
protected:
    void SetUp() override {
        ListScreenTest::SetUp();
        registerSpaceTypes();
        registerType<PraiseRolePage, UIViewController>("VirtualRoleInfoViewController", "UIViewController");
        // Pictures come from the fake source, so the header shows its placeholder, as the row test
        // expects.
        ImageLoader::setShared(loader);
    }
    void TearDown() override {
        // Resets the keyboard the picker test leaves up, then unsets the shared loader and the
        // account.
        UIKeyboard::reset();
        ImageLoader::setShared(nullptr);
        UserAccountTool::clearAccount();
        ListScreenTest::TearDown();
    }

    // The user name is what the list shows as its title.
    void signIn() {
        auto user = std::make_shared<UserModel>();
        user->userid = QStringLiteral("me1");
        user->user_name = QStringLiteral("鸣人的粉丝");
        UserAccountTool::saveUserAccount(user);
    }
    std::shared_ptr<MinePraiseViewController> open() {
        auto list = std::dynamic_pointer_cast<MinePraiseViewController>(
            TypeRegistry::create<UIViewController>(QStringLiteral("MinePraiseViewController")));
        EXPECT_TRUE(list);
        show(list);
        settle(*list);
        return list;
    }
    // Waits for the network until neither pull control is refreshing, then finishes animations. It
    // returns the wait's result.
    bool settle(MinePraiseViewController& list) {
        const bool ok = settleNetworkUntil(server, [&] {
            UITableView& table = *list.tableView();
            auto header = UIScrollViewPullwick::header(table);
            auto footer = UIScrollViewPullwick::footer(table);
            return !(header && header->isRefreshing()) && !(footer && footer->isRefreshing());
        });
        driver.finishAnimations();
        return ok;
    }
    std::shared_ptr<MinePraiseCell> row(MinePraiseViewController& list, int index) {
        return std::dynamic_pointer_cast<MinePraiseCell>(
            list.tableView()->cellForRowAtIndexPath(IndexPath(0, index)));
    }
    // Only tip labels placed directly in the window count as toasts.
    QStringList toasts() const {
        QStringList texts;
        for (const auto& view : window->subviews())
            if (auto* tip = dynamic_cast<TipLabel*>(view.get())) texts << tip->text();
        return texts;
    }

    // Three items per page over two pages, so six rows mark the last page.
    PagedReplies praises{server, kPraisePath, praiseItem, 3, 2};
    // Declared before `loader`, which is built from it; members are initialised in declaration
    // order.
    std::shared_ptr<FakeImageSource> source = std::make_shared<FakeImageSource>();
    std::shared_ptr<ImageLoader> loader = ImageLoader::create(source);
};

}  // namespace

// The first request carries userId "me1" and str_num "1", and rows are 80 points high.
TEST_F(MinePraiseViewControllerTest, LoadsOnOpeningPagesToTheLastAndKeepsRowsOnARefusal) {
    signIn();
    auto list = open();
    EXPECT_EQ(shownTitle(*list), QStringLiteral("鸣人的粉丝"));
    ASSERT_EQ(server.requests(kPraisePath).size(), 1);
    const auto form = server.requests(kPraisePath).first().form();
    EXPECT_EQ(form.value("userId"), QStringLiteral("me1"));
    EXPECT_EQ(form.value("str_num"), QStringLiteral("1"));
    ASSERT_EQ(list->praiseItems().size(), 3);
    EXPECT_DOUBLE_EQ(list->tableView()->rectForRowAtIndexPath(IndexPath(0, 0)).height(), 80);
    saveTestImage(driver.screenshot(), QStringLiteral("mine-praise-list.png"));

    pullUp(*list->tableView());
    ASSERT_TRUE(settle(*list));
    EXPECT_EQ(praises.askedPages(), (QStringList{"1", "2"}));
    EXPECT_EQ(list->praiseItems().size(), 6);
    EXPECT_TRUE(list->isLastPage());

    // At the last page a pull-up sends nothing and only shows the toast.
    pullUp(*list->tableView());
    ASSERT_TRUE(settle(*list));
    EXPECT_EQ(praises.askedPages(), (QStringList{"1", "2"}));
    EXPECT_TRUE(toasts().contains(QStringLiteral("已到最后一页")));

    // A refused pull keeps what is shown; the request is the same record.
    praises.queue(LoopbackServer::Reply::json(pagedReplyBody({}, 3, 2, QStringLiteral("100001"))));
    // The refusal is for page 1, yet all six rows stay, unlike the question list, which empties.
    pullDown(*list->tableView());
    ASSERT_TRUE(settle(*list));
    EXPECT_EQ(praises.askedPages(), (QStringList{"1", "2", "1"}));
    EXPECT_EQ(list->praiseItems().size(), 6);
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 6);
}

// With the authentication state saved and no account, no title is set and userId is sent empty.
TEST_F(MinePraiseViewControllerTest, LoggedOutSetsNoTitleAndAsksWithoutAUser) {
    HomeCacheTool::SaveOpenAuthenticState(true);
    auto list = open();
    EXPECT_TRUE(shownTitle(*list).isEmpty());
    ASSERT_EQ(server.requests(kPraisePath).size(), 1);
    EXPECT_TRUE(server.requests(kPraisePath).first().form().value("userId").isEmpty());
}

// The account is replaced after opening, and both later requests carry "me2", so the user is read
// again for each request.
TEST_F(MinePraiseViewControllerTest, TheNextRequestFollowsANewLogin) {
    signIn();
    auto list = open();
    auto other = std::make_shared<UserModel>();
    other->userid = QStringLiteral("me2");
    UserAccountTool::saveUserAccount(other);

    pullDown(*list->tableView());
    ASSERT_TRUE(settle(*list));
    pullUp(*list->tableView());
    ASSERT_TRUE(settle(*list));
    QStringList users;
    for (const auto& request : server.requests(kPraisePath)) users << request.form().value("userId");
    EXPECT_EQ(users, (QStringList{"me1", "me2", "me2"}));
}

TEST_F(MinePraiseViewControllerTest, RowShowsCountsAndItsPictureOpensTheRolePage) {
    signIn();
    auto list = open();
    auto cell = row(*list, 0);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->roleNameLabel()->text(), QStringLiteral("宇智波佐助·须佐能乎完全体"));
    EXPECT_EQ(cell->detailLabel()->text(), QStringLiteral("扮演 12 次"));
    // In "扮演 12 次", index 2 is the space, indexes 3 and 4 are the digits of 12 in the accent, and
    // index 5 is the trailing space.
    const auto& detail = *cell->detailLabel()->attributedText();
    EXPECT_EQ(detail.attributesAtIndex(2).foregroundColor, palette::text());
    EXPECT_EQ(detail.attributesAtIndex(3).foregroundColor, palette::accent());
    EXPECT_EQ(detail.attributesAtIndex(4).foregroundColor, palette::accent());
    EXPECT_EQ(detail.attributesAtIndex(5).foregroundColor, palette::text());
    EXPECT_EQ(cell->priaseButton()->titleForState(UIControlState::normal), QStringLiteral("赞10"));
    // A long name stays clear of the praise button.
    EXPECT_LE(cell->roleNameLabel()->frame().maxX(), cell->priaseButton()->frame().minX());
    EXPECT_FALSE(cell->headerImageView()->image().isNull());  // the placeholder while loading

    driver.tapView(*cell->headerImageView());
    driver.finishAnimations();
    auto page = std::dynamic_pointer_cast<PraiseRolePage>(nav->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->roleId, QStringLiteral("r1"));
    EXPECT_EQ(page->roleName, QStringLiteral("宇智波佐助·须佐能乎完全体"));
}

// Tapping row 1's name makes the cell first responder with a one-column, five-row picker and a
// "完成" button. Picking a row changes neither the item's count of 2 nor the label, and "完成"
// dismisses the picker.
TEST_F(MinePraiseViewControllerTest, ARowTapBringsUpTheNumberPickerThatDoneDismisses) {
    signIn();
    auto list = open();
    auto cell = row(*list, 1);
    ASSERT_TRUE(cell);
    driver.tapView(*cell->roleNameLabel());
    driver.finishAnimations();
    ASSERT_EQ(UIResponder::currentFirstResponder(), cell);
    EXPECT_TRUE(UIKeyboard::isVisible());
    auto picker = std::dynamic_pointer_cast<UIPickerView>(cell->inputView());
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->numberOfComponents(), 1);
    EXPECT_EQ(picker->numberOfRowsInComponent(0), 5);
    EXPECT_TRUE(driver.findView(QStringLiteral("完成")));
    saveTestImage(driver.screenshot(), QStringLiteral("mine-praise-picker.png"));

    ASSERT_TRUE(driver.selectPickerRow(*picker, 3));
    EXPECT_EQ(list->praiseItems()[1]->simulationCount, 2);  // choosing changes nothing
    EXPECT_EQ(cell->detailLabel()->text(), QStringLiteral("扮演 2 次"));

    // "完成" resigns the cell and hides the keyboard.
    ASSERT_TRUE(driver.tap(QStringLiteral("完成")));
    driver.finishAnimations();
    EXPECT_NE(UIResponder::currentFirstResponder(), cell);
    EXPECT_FALSE(UIKeyboard::isVisible());
}
