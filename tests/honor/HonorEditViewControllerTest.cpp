/*
 * Tests HonorEditViewController, the grid for marking and deleting honors, against a loopback
 * server. SetUp installs a shared image loader, stores a signed-in user and serves the list path
 * with honorEditPage for the requested str_num; each test opens the editor with four local records
 * and a paging state. The shared records are the ones the editor holds, so marks made on screen
 * show up in the fixture's honors. settle() waits for the server requests and for the grid's pull
 * refresh to end, then lets the UI catch up before the checks.
 */
#include "api/client/SystemNetWorkTools.h"
#include "api/records/HonorModel.h"
#include "api/records/UserModel.h"
#include "honor/HonorEditViewController.h"
#include "honor/HonorRegistration.h"
#include "honor/cells/HonorCollectionViewCell.h"
#include "platform/foundation/Lifetime.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/kits/FakeImageSource.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/ViewSnapshot.h"
#include "shell/contracts/NotificationNames.h"
#include "shell/stores/HomeCacheTool.h"
#include "shell/stores/UserAccountTool.h"
#include "tests/shell/ListScreenTestSupport.h"
#include "tests/support/SettleNetwork.h"
#include "tests/support/TestOutput.h"
#include "widgets/Palette.h"
#include "widgets/TipLabel.h"

namespace {

// The list path is answered in SetUp and again in the paging test; the delete reply is set per
// case.
const QString kHonorEditListPath = QStringLiteral("v145/answer/answerImitation.htm");
const QString kHonorEditDeletePath = QStringLiteral("v144/honor/delHonor.htm");

// Every record gets 7 praises; acquired defaults to false.
std::shared_ptr<HonorModel> honorEditRecord(const QString& roleId, const QString& name,
                                            bool acquired = false) {
    auto honor = std::make_shared<HonorModel>();
    honor->role_id = roleId;
    honor->user_name = name;
    honor->praise_num = 7;
    honor->honor_acquire = acquired;
    return honor;
}

// The server's honors, page n: "服务器n-i" with role ids "s<n>-<i>", unacquired first
// so that a sort would show.
QByteArray honorEditPage(qint64 page, qint64 size = 2, qint64 pages = 3,
                         const QString& code = QStringLiteral("000000")) {
    // Records are only filled for the success code "000000"; any other code yields an empty data
    // array, which the refusal case uses. The last item of each page is the acquired one.
    QJsonArray data;
    if (code == "000000")
        for (int i = 1; i <= size; ++i)
            data.append(QJsonObject{{"role_id", QStringLiteral("s%1-%2").arg(page).arg(i)},
                                    {"user_name", QStringLiteral("服务器%1-%2").arg(page).arg(i)},
                                    {"praise_num", 3},
                                    {"honor_acquire", i == size}});
    // page.count carries the page count, 3 by default, so page 3 is the last one the paging test
    // reaches.
    const QJsonObject body{{"sysResp", QJsonObject{{"code", code}, {"msg", ""}}},
                           {"page", QJsonObject{{"num", page}, {"size", size}, {"count", pages}}},
                           {"data", data}};
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

// Toasts are TipLabels added straight to the window; only direct subviews are searched.
QStringList honorEditToasts(const UIWindow& window) {
    QStringList texts;
    for (const auto& view : window.subviews())
        if (auto* tip = dynamic_cast<TipLabel*>(view.get())) texts << tip->text();
    return texts;
}

class HonorEditViewControllerTest : public ListScreenTest {
protected:
    void SetUp() override {
        ListScreenTest::SetUp();
        registerHonorTypes();
        ImageLoader::setShared(loader);
        // The stored user's id and key are what the delete test expects in the request form: "u7"
        // and "key7".
        HomeCacheTool::SaveOpenAuthenticState(true);
        auto me = std::make_shared<UserModel>();
        me->userid = QStringLiteral("u7");
        me->platformType = QStringLiteral("qq");
        me->qq_key = QStringLiteral("key7");
        UserAccountTool::saveUserAccount(me);
        server.setHandler(kHonorEditListPath, [](const LoopbackServer::Request& request) {
            return LoopbackServer::Reply::json(honorEditPage(request.form().value("str_num").toLongLong()));
        });
        // The third record has an empty role id; marked, it is left out of the delete ids.
        honors = {honorEditRecord("r1", "星野小葵", true), honorEditRecord("r2", "铁拳阿烈"),
                  honorEditRecord("", "白猫老师"), honorEditRecord("r4", "风间澈")};
    }
    void TearDown() override {
        // The shared loader is cleared so later tests do not keep this fixture's loader.
        ImageLoader::setShared(nullptr);
        ListScreenTest::TearDown();
    }

    // Records and paging are handed over before show(), then 0.5 s passes before the test touches
    // the screen.
    std::shared_ptr<HonorEditViewController> open(qint64 nextPage = 1, bool lastPage = false) {
        auto editor = HonorEditViewController::create();
        editor->setHonorArray(honors);
        editor->setPaging(nextPage, lastPage);
        show(editor);
        driver.advance(0.5);
        return editor;
    }
    // Until `count` requests of `path` were answered and the grid stopped refreshing.
    bool settle(const QString& path, int count) {
        // While the top editor's grid header or footer is still refreshing the wait goes on, even
        // once enough requests have arrived.
        auto editor = std::dynamic_pointer_cast<HonorEditViewController>(nav->topViewController());
        const bool ok = settleNetworkUntil(server, [&] {
            if (editor) {
                auto header = UIScrollViewPullwick::header(*editor->collectionView());
                auto footer = UIScrollViewPullwick::footer(*editor->collectionView());
                if ((header && header->isRefreshing()) || (footer && footer->isRefreshing())) return false;
            }
            return server.requests(path).size() >= count;
        });
        // Three event passes and a simulated second let replies reach the grid before the caller
        // checks it; the returned flag says whether the wait succeeded.
        for (int i = 0; i < 3; ++i) processPendingEvents();
        driver.advance(1);
        return ok;
    }
    // As the list fixture pulls a table, on the grid.
    void gridPullDown(UIScrollView& grid) {
        // Starts at the top and drags 300 points down from y 150 to trigger the pull-down refresh.
        grid.setContentOffset(grid.minContentOffset());
        driver.settle();
        dragVertically(150, 300);
    }
    void gridPullUp(UIScrollView& grid) {
        // Starts at the bottom and drags 300 points up from y 550 to trigger the pull-up load.
        grid.setContentOffset(grid.maxContentOffset());
        driver.settle();
        dragVertically(550, -300);
    }
    void tapTile(HonorEditViewController& editor, int item) {
        auto cell = editor.collectionView()->cellForItemAtIndexPath(IndexPath(0, item));
        // A failed assertion here returns only from this helper, not from the test.
        ASSERT_TRUE(cell);
        driver.tapView(*cell);
    }
    static QStringList names(HonorEditViewController& editor) {
        QStringList out;
        for (const auto& honor : editor.honorArray()) out << honor->user_name;
        return out;
    }
    static int marked(HonorEditViewController& editor) {
        int n = 0;
        for (const auto& honor : editor.honorArray()) n += honor->selected ? 1 : 0;
        return n;
    }

    // These pointers are the ones given to the editor, so the test reads marks straight from them.
    QList<std::shared_ptr<HonorModel>> honors;
    std::shared_ptr<FakeImageSource> source = std::make_shared<FakeImageSource>();
    std::shared_ptr<ImageLoader> loader = ImageLoader::create(source);
};

}  // namespace

TEST_F(HonorEditViewControllerTest, OpensWithTheGivenTilesAndMarksThem) {
    auto editor = open();
    // Opening with given records sends no request.
    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_TRUE(driver.visibleTexts().contains(QStringLiteral("编辑荣誉")));
    ASSERT_EQ(editor->collectionView()->numberOfItemsInSection(0), 4);
    EXPECT_EQ(editor->numberLabel()->text(), QStringLiteral("0"));
    EXPECT_TRUE(editor->editButton()->isHidden());

    // The tiles: no share button, a picture that ignores taps, lines but never a left one.
    for (int item = 0; item < 4; ++item) {
        SCOPED_TRACE(item);
        auto cell = std::dynamic_pointer_cast<HonorCollectionViewCell>(
            editor->collectionView()->cellForItemAtIndexPath(IndexPath(0, item)));
        ASSERT_TRUE(cell);
        EXPECT_TRUE(cell->shareButton()->isHidden());
        EXPECT_FALSE(cell->headerImageView()->isUserInteractionEnabled());
        // Only items 0 and 1 draw a top line; none draws a left one.
        EXPECT_EQ(cell->drawTop(), item < 2);
        EXPECT_FALSE(cell->drawLeft());
        EXPECT_TRUE(cell->drawBottom() && cell->drawRight());
    }

    tapTile(*editor, 1);
    tapTile(*editor, 2);
    EXPECT_EQ(editor->numberLabel()->text(), QStringLiteral("2"));
    EXPECT_FALSE(editor->editButton()->isHidden());
    EXPECT_EQ(editor->editButton()->currentTitle(), QStringLiteral("取消"));
    EXPECT_TRUE(honors[1]->selected && honors[2]->selected) << "marks live on the shared records";
    driver.settle();
    ASSERT_TRUE(driver.saveScreenshot(testOutputPath("honor_edit_two_marked.png")));
    const QImage shot = driver.screenshot();
    // The marked tile is grey, the unmarked one white; the delete bar is red.
    auto tileRect = [&](int item) {
        auto cell = editor->collectionView()->cellForItemAtIndexPath(IndexPath(0, item));
        return cell->convertRectToView(cell->bounds(), nullptr);
    };
    // The screenshot is taken at scale 2, so points double to pixels.
    auto pixelAt = [&](const CGPoint& p) { return shot.pixelColor(int(p.x * 2), int(p.y * 2)); };
    // The marked tile shows the card-border grey at a spot near its bottom-left corner, where the
    // unmarked one stays white.
    EXPECT_EQ(pixelAt(CGPoint(tileRect(1).minX() + 8, tileRect(1).maxY() - 8)),
              palette::cardBorder().toQColor());
    EXPECT_EQ(pixelAt(CGPoint(tileRect(0).minX() + 8, tileRect(0).maxY() - 8)), QColor(Qt::white));
    const CGRect bar = editor->deleteButton()->convertRectToView(editor->deleteButton()->bounds(), nullptr);
    EXPECT_EQ(pixelAt(CGPoint(bar.minX() + 10, bar.midY())), palette::accent().toQColor());

    // A second tap unmarks; "取消" clears every mark.
    tapTile(*editor, 1);
    EXPECT_EQ(editor->numberLabel()->text(), QStringLiteral("1"));
    // Marking tile 3 leaves two marks for the cancel button to clear.
    tapTile(*editor, 3);
    driver.tapView(*editor->editButton());
    EXPECT_EQ(marked(*editor), 0);
    EXPECT_EQ(editor->numberLabel()->text(), QStringLiteral("0"));
    EXPECT_TRUE(editor->editButton()->isHidden());
    // Marking and cancelling never talk to the server.
    EXPECT_EQ(server.requestCount(), 0);
}

// Marks 1, 2 and 3 pick r2, an empty id and r4, and the empty id is left out, giving "r2,r4". With
// nothing marked the request still carries an empty ids field. A refusal or a cut connection sends
// no notification, does not reload and keeps the marks.
TEST_F(HonorEditViewControllerTest, DeleteSendsTheMarkedIdsAndReloadsOnSuccess) {
    const struct {
        const char* name;
        QList<int> marks;
        LoopbackServer::Reply reply;
        QString ids;
        bool reloads;
    } cases[] = {
        {"two marked, one without an id",
         {1, 2, 3},
         LoopbackServer::Reply::json(R"({"sysResp":{"code":"000000"}})"),
         QStringLiteral("r2,r4"),
         true},
        {"nothing marked",
         {},
         LoopbackServer::Reply::json(R"({"sysResp":{"code":"000000"}})"),
         QString(""),
         true},
        {"refused",
         {0},
         LoopbackServer::Reply::json(R"({"sysResp":{"code":"100001","msg":"no"}})"),
         QStringLiteral("r1"),
         false},
        {"cut connection", {0}, LoopbackServer::Reply::close(), QStringLiteral("r1"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The records outlive each case, so old marks are cleared first.
        for (const auto& honor : honors) honor->selected = false;
        server.setReply(kHonorEditDeletePath, c.reply);
        server.clearRequests();
        int updates = 0;
        Lifetime observer;
        // A successful delete must post the update notification exactly once, with neither object
        // nor user info.
        NotificationCenter::defaultCenter().addObserver(observer, kUpdateHonorDataNotification,
                                                        [&](const Notification& note) {
                                                            EXPECT_FALSE(note.hasObject());
                                                            EXPECT_TRUE(note.userInfo.isEmpty());
                                                            ++updates;
                                                        });
        // Opened at page 2, yet a reload after deleting asks for page 1.
        auto editor = open(2, false);
        for (int item : c.marks) tapTile(*editor, item);
        driver.tapView(*editor->deleteButton());
        ASSERT_TRUE(settle(kHonorEditDeletePath, 1));
        if (c.reloads) {
            ASSERT_TRUE(settle(kHonorEditListPath, 1));
        }

        const auto deletes = server.requests(kHonorEditDeletePath);
        ASSERT_EQ(deletes.size(), 1);
        EXPECT_EQ(deletes[0].form().value("ids"), c.ids);
        EXPECT_TRUE(deletes[0].form().contains("ids"));
        EXPECT_EQ(deletes[0].form().value("userId"), QStringLiteral("u7"));
        EXPECT_EQ(deletes[0].form().value("userKey"), QStringLiteral("key7"));
        EXPECT_EQ(updates, c.reloads ? 1 : 0);
        const auto loads = server.requests(kHonorEditListPath);
        if (c.reloads) {
            ASSERT_EQ(loads.size(), 1);
            EXPECT_EQ(loads[0].form().value("str_num"), QStringLiteral("1"));
            // The server's first page in its own order, nothing marked.
            EXPECT_EQ(names(*editor), (QStringList{"服务器1-1", "服务器1-2"}));
            EXPECT_EQ(marked(*editor), 0);
            EXPECT_EQ(editor->numberLabel()->text(), QStringLiteral("0"));
            EXPECT_EQ(editor->nextPage(), 1);
        } else {
            EXPECT_TRUE(loads.isEmpty());
            EXPECT_EQ(editor->honorArray().size(), 4);
            EXPECT_EQ(marked(*editor), c.marks.size());
        }
        // Emptying the navigation stack ends the screen before the next case opens a new one.
        nav->setViewControllers({}, false);
        driver.advance(1);
    }
}

// setPaging's first value is the page already shown, and a pull-up asks for the one after it:
// opened at 2, it asks for 3 and appends two records, 4 + 2 = 6, which is also the last page.
TEST_F(HonorEditViewControllerTest, PagingCarriesOnFromTheHonorsScreen) {
    // Opened at page 2 of 3: the first pull-up asks page 3 and appends it.
    {
        auto editor = open(2, false);
        gridPullUp(*editor->collectionView());
        ASSERT_TRUE(settle(kHonorEditListPath, 1));
        const auto loads = server.requests(kHonorEditListPath);
        ASSERT_EQ(loads.size(), 1);
        EXPECT_EQ(loads[0].form().value("str_num"), QStringLiteral("3"));
        EXPECT_EQ(editor->honorArray().size(), 6);
        EXPECT_TRUE(editor->isLastPage());
        nav->setViewControllers({}, false);
    }
    // A failed page falls back, so the same page is asked again.
    server.clearRequests();
    {
        auto editor = open(1, false);
        // With a cut connection the page is not appended and the paging stays put, so the next
        // pull-up asks for page 2 again.
        server.setReply(kHonorEditListPath, LoopbackServer::Reply::close());
        gridPullUp(*editor->collectionView());
        ASSERT_TRUE(settle(kHonorEditListPath, 1));
        EXPECT_EQ(editor->honorArray().size(), 4);
        server.setHandler(kHonorEditListPath, [](const LoopbackServer::Request& request) {
            return LoopbackServer::Reply::json(honorEditPage(request.form().value("str_num").toLongLong()));
        });
        gridPullUp(*editor->collectionView());
        ASSERT_TRUE(settle(kHonorEditListPath, 2));
        QStringList asked;
        for (const auto& r : server.requests(kHonorEditListPath)) asked << r.form().value("str_num");
        EXPECT_EQ(asked, (QStringList{"2", "2"}));
        EXPECT_EQ(editor->honorArray().size(), 6);
        nav->setViewControllers({}, false);
    }
    // Opened on the last page: the toast, no request.
    server.clearRequests();
    {
        // Marked as the last page, a pull-up only shows the "已到最后一页" toast and sends nothing.
        auto editor = open(3, true);
        gridPullUp(*editor->collectionView());
        ASSERT_TRUE(settle(kHonorEditListPath, 0));
        EXPECT_TRUE(server.requests(kHonorEditListPath).isEmpty());
        EXPECT_TRUE(honorEditToasts(*window).contains(QStringLiteral("已到最后一页")));
        EXPECT_EQ(editor->honorArray().size(), 4);
        nav->setViewControllers({}, false);
        // Two seconds pass before the next block.
        driver.advance(2);
    }
    // A transport failure on pull-down keeps the grid; a refusal empties it.
    {
        auto editor = open();
        server.clearRequests();
        // A cut connection on pull-down leaves the four records, while a refusal code clears the
        // grid.
        server.setReply(kHonorEditListPath, LoopbackServer::Reply::close());
        gridPullDown(*editor->collectionView());
        ASSERT_TRUE(settle(kHonorEditListPath, 1));
        EXPECT_EQ(editor->honorArray().size(), 4);
        server.setReply(kHonorEditListPath, LoopbackServer::Reply::json(honorEditPage(1, 2, 3, "100001")));
        gridPullDown(*editor->collectionView());
        ASSERT_TRUE(settle(kHonorEditListPath, 2));
        EXPECT_TRUE(editor->honorArray().isEmpty());
        EXPECT_EQ(editor->collectionView()->numberOfItemsInSection(0), 0);
    }
}
