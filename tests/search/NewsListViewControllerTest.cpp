/*
 * Exercises the news list screen against a loopback server that serves numbered news items in
 * pages. It checks paging, per-day section headers, the toasts, failed and refused loads, taps
 * that mark an item read and open its detail page, and pixels of the rendered list. NewsPageDouble
 * is registered under the detail screen's type name, so the list builds it on a tap and the tests
 * read back what it was handed. The fixture installs an ImageLoader over a FakeImageSource in
 * SetUp and removes it in TearDown, and showList waits for the first request to be answered before
 * a test looks at rows. One plain test drives handleWithNewsList directly, without any screen.
 */
#include "api/records/NewsGroupModel.h"
#include "api/records/NewsModel.h"
#include "api/requests/NewsDetailParam.h"
#include "platform/foundation/MainQueue.h"
#include "platform/kits/FakeImageSource.h"
#include "platform/kits/ImageLoader.h"
#include "platform/persistence/KeyValueCache.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UITableViewHeaderFooterView.h"
#include "platform/ui/ViewSnapshot.h"
#include "search/NewsListViewController.h"
#include "search/SearchRegistration.h"
#include "search/cells/NewsCell.h"
#include "shell/contracts/NewsDetailScreen.h"
#include "shell/stores/HomeCacheTool.h"
#include "tests/shell/ListScreenTestSupport.h"
#include "tests/support/BadReplies.h"
#include "tests/support/PagedReplies.h"
#include "tests/support/TestOutput.h"
#include "widgets/LoadFailedNotice.h"
#include "widgets/Palette.h"

namespace {

// Every request the list sends goes to this path; the tests count requests and await answers on
// it.
const QString kNewsPath = QStringLiteral("news/newsList.htm");

// The news page as the list sees it: what it was given.
class NewsPageDouble : public UIViewController, public NewsDetailScreen {
public:
    // Returns null while available() is false, which stands for a detail page that cannot be made;
    // otherwise it records the new page in last() before handing it back.
    static std::shared_ptr<NewsPageDouble> create() {
        if (!available()) return nullptr;
        auto page = std::shared_ptr<NewsPageDouble>(new NewsPageDouble());
        last() = page;
        return page;
    }
    // A function-local static, so the flag lives across tests; SetUp puts it back to true, so a
    // test that clears it affects only itself.
    static bool& available() {
        static bool value = true;
        return value;
    }
    // Weak, so recording the page does not keep it alive once the navigation stack drops it; tests
    // lock it to inspect the page that was pushed.
    static std::weak_ptr<NewsPageDouble>& last() {
        static std::weak_ptr<NewsPageDouble> page;
        return page;
    }
    void setParam(const std::shared_ptr<NewsDetailParam>& p) override { param = p; }
    void setWebLink(const QString& link) override { webLink = link; }
    void setNewsTitle(const QString& title) override { newsTitle = title; }

    std::shared_ptr<NewsDetailParam> param;
    QString webLink;
    QString newsTitle;

protected:
    // Protected so that pages come only from create(), the one path that fills last().
    NewsPageDouble() = default;
};

// Days of 12 items each, so page 2 begins with page 1's last day.
QString dayOf(int n) {
    // Integer division steps the label every 12 items: n = 1..12 gives 13, 13..24 gives 12, 25..36
    // gives 11. So items 25 to 30 close page 1 and item 31 opens page 2 under the same label.
    return QStringLiteral("12月%1日").arg(13 - (n - 1) / 12);
}

// Builds one reply item for n; questionnum is n * 3, so item 1 shows a count of 3. A null day
// leaves show_time out of the item entirely, which is not the same as an empty string.
QJsonObject newsJson(int n, const QString& day) {
    QJsonObject item{{"id", QStringLiteral("n%1").arg(n)},
                     {"title", QStringLiteral("新闻 %1：动画新番定档，主演阵容公布").arg(n)},
                     {"image_one_url", QStringLiteral("http://img.test/a%1.png").arg(n)},
                     {"image_two_url", QStringLiteral("http://img.test/b%1.png").arg(n)},
                     {"url", QStringLiteral("http://news.test/%1.html").arg(n)},
                     {"questionnum", n * 3}};
    if (!day.isNull()) item.insert("show_time", day);
    return item;
}

// Model-only item for the grouping test, holding just the id and the day that the grouping reads.
std::shared_ptr<NewsModel> newsItem(const QString& id, const QString& day) {
    auto item = std::make_shared<NewsModel>();
    item->id = id;
    item->show_time = day;
    return item;
}

// The window is rendered at scale 2, so the point (x, y) maps to the pixel (2x, 2y); fractional
// points are truncated.
QColor newsPixel(const QImage& image, CGFloat x, CGFloat y) {
    return image.pixelColor(int(x * 2), int(y * 2));
}

class NewsListViewControllerTest : public ListScreenTest {
protected:
    // Registers the double under the detail screen's name, so a tap makes it, and resets
    // available() in case an earlier test cleared it.
    void SetUp() override {
        ListScreenTest::SetUp();
        registerSearchTypes();
        registerType<NewsPageDouble, UIViewController>("NewsDetailViewController", "UIViewController");
        NewsPageDouble::available() = true;
        ImageLoader::setShared(loader);
    }
    // Clears the shared loader before the base teardown, so no later test loads images through
    // this fixture's fake source.
    void TearDown() override {
        ImageLoader::setShared(nullptr);
        ListScreenTest::TearDown();
    }

    // Waits for one answered request so callers see page 1's rows; if the wait times out, the
    // EXPECT records a failure but the list is still returned.
    std::shared_ptr<NewsListViewController> showList() {
        auto list = show(NewsListViewController::create());
        EXPECT_TRUE(awaitAnswered(kNewsPath, 1));
        return list;
    }
    // The rows' ids and the day headers as "day|id" (a row without a header: "|id").
    static QStringList sections(NewsListViewController& list) {
        QStringList out;
        // Reads only each group's first item, which is enough because the grouping test shows
        // every group carries exactly one item.
        for (const auto& group : list.theNews()) out << group->show_time + "|" + group->data.first()->id;
        return out;
    }
    // Null when the table gives back no cell or a cell of another type, so callers assert before
    // using it.
    NewsCell* cellAt(NewsListViewController& list, qint64 section) {
        return dynamic_cast<NewsCell*>(list.tableView()->cellForRowAtIndexPath(IndexPath(section, 0)).get());
    }
    // Converts the row into window coordinates and taps 20 points below its top at mid-width, so
    // the touch lands inside the row and not on a header above it.
    void tapRow(NewsListViewController& list, qint64 section) {
        UITableView& table = *list.tableView();
        const CGRect r = table.convertRectToView(table.rectForRowAtIndexPath(IndexPath(section, 0)), nullptr);
        driver.tapPoint(CGPoint(r.minX() + r.width() / 2, r.minY() + 20));
    }

    // Serves numbered items labelled by dayOf; the tests below see 30 rows per page and no
    // requests after page 3.
    PagedReplies pages{server, kNewsPath, [](int n) { return newsJson(n, dayOf(n)); }, 30, 3};
    // Every picture the cells load comes through this fake, so a test controls the pixels with
    // setReply.
    std::shared_ptr<FakeImageSource> source = std::make_shared<FakeImageSource>();
    std::shared_ptr<ImageLoader> loader = ImageLoader::create(source);
};

}  // namespace

// Each case lists items in reply order. The groups come out one item each: the first item of a day
// carries its header, later items of that day follow with a null day, and items whose day is null
// or empty are dropped. In "B A B A", B's items 1 and 3 come first, then A's items 2 and 4.
TEST(NewsListGrouping, DaysInFirstAppearanceOrderWithOneHeaderEach) {
    const struct {
        const char* name;
        std::vector<std::pair<const char*, const char*>> items;  // id, day (null: absent)
        QStringList expected;
    } cases[] = {
        {"A B A", {{"1", "A"}, {"2", "B"}, {"3", "A"}}, {"A|1", "|3", "B|2"}},
        {"B A B A", {{"1", "B"}, {"2", "A"}, {"3", "B"}, {"4", "A"}}, {"B|1", "|3", "A|2", "|4"}},
        {"without a day", {{"1", nullptr}, {"2", "A"}, {"3", ""}, {"4", "A"}}, {"A|2", "|4"}},
        {"none", {}, {}},
    };
    for (const auto& c : cases) {
        QList<std::shared_ptr<NewsModel>> list;
        for (const auto& [id, day] : c.items)
            list << newsItem(QString::fromLatin1(id), day ? QString::fromLatin1(day) : QString());
        QStringList got;
        for (const auto& group : NewsListViewController::handleWithNewsList(list)) {
            ASSERT_EQ(group->data.size(), 1) << c.name;
            got << group->show_time + "|" + group->data.first()->id;
        }
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

TEST_F(NewsListViewControllerTest, PagesWithDayHeadersTotalsAndTheLastPage) {
    auto list = showList();
    UITableView& table = *list->tableView();
    // Page number and size go out in two spellings each, and the role size equals the page size.
    const auto form = server.requests(kNewsPath).first().form();
    for (const auto& [key, value] : std::vector<std::pair<QString, QString>>{{"str_num", "1"},
                                                                             {"strNum", "1"},
                                                                             {"str_size", "30"},
                                                                             {"strSize", "30"},
                                                                             {"str_roleSize", "30"}})
        EXPECT_EQ(form.value(key), value) << key.toStdString();
    ASSERT_EQ(table.numberOfSections(), 30);
    // Section 0 is item 1 with its header; section 1 is item 2 of the same day, so it has none;
    // section 24 is item 25, the first of the third day.
    EXPECT_EQ(list->theNews()[0]->show_time, dayOf(1));
    EXPECT_TRUE(list->theNews()[1]->show_time.isNull());
    EXPECT_EQ(list->theNews()[24]->show_time, dayOf(25));
    // Header and footer heights.
    EXPECT_EQ(*list->heightForHeaderInSection(table, 0), 40);
    EXPECT_EQ(*list->heightForHeaderInSection(table, 1), 0.01);
    EXPECT_EQ(*list->heightForFooterInSection(table, 1), 10);
    auto header =
        std::dynamic_pointer_cast<UITableViewHeaderFooterView>(*list->viewForHeaderInSection(table, 0));
    ASSERT_TRUE(header);
    auto* day =
        dynamic_cast<UILabel*>(header->contentView()->viewWithTag(NewsListViewController::kDayLabelTag));
    ASSERT_TRUE(day);
    EXPECT_EQ(day->text(), dayOf(1));
    // The day label fills the header below a 10-point band, 30 high and as wide as the screen, so
    // 10 + 30 makes up the 40-point header.
    EXPECT_EQ(day->frame(), CGRect(0, 10, UIScreen::mainScreen().bounds().size.width, 30));
    // The first day's header opens the list: no blank band above it.
    EXPECT_EQ(table.rectForHeaderInSection(0).minY(), 0);

    // The total shows once the header's end animation is over.
    EXPECT_TRUE(windowToasts().isEmpty());
    // The total appears only after 0.7 s; the further 2 s lets that toast go, so the later empty
    // checks prove no new toast appeared.
    driver.advance(0.7);
    EXPECT_EQ(windowToasts(), QStringList{QStringLiteral("总共30条")});
    driver.advance(2);

    // Page 2 goes on with page 1's last day: a second header there; no total.
    pullUp(table);
    ASSERT_TRUE(awaitAnswered(kNewsPath, 2));
    driver.advance(2);
    ASSERT_EQ(table.numberOfSections(), 60);
    // Checks the premise that page 1's last item and page 2's first share a day; section 30 still
    // gets its own 40-point header because grouping runs on each page alone.
    EXPECT_EQ(dayOf(30), dayOf(31));
    EXPECT_EQ(list->theNews()[30]->show_time, dayOf(31));
    EXPECT_EQ(*list->heightForHeaderInSection(table, 30), 40);
    EXPECT_TRUE(windowToasts().isEmpty());

    pullUp(table);
    ASSERT_TRUE(awaitAnswered(kNewsPath, 3));
    driver.advance(2);
    EXPECT_EQ(pages.askedPages(), (QStringList{"1", "2", "3"}));
    // On the last page: said so, nothing sent.
    pullUp(table);
    driver.advance(0.1);
    EXPECT_EQ(windowToasts(), QStringList{QStringLiteral("已到最后一页")});
    driver.advance(2);
    // Still three requests: the pull at the last page only showed the toast.
    EXPECT_EQ(server.requests(kNewsPath).size(), 3);

    // A pull-down starts over with a total again.
    pullDown(table);
    ASSERT_TRUE(awaitAnswered(kNewsPath, 4));
    EXPECT_EQ(table.numberOfSections(), 30);
    driver.advance(0.7);
    EXPECT_EQ(windowToasts(), QStringList{QStringLiteral("总共30条")});
}

// The home's pager loads this page while another column, or the column
// editor, is on screen: its total is not shown there. Once the list is on
// screen, a pull-down tells it again.
TEST_F(NewsListViewControllerTest, NoTotalOverOtherScreensWhileTheListIsNotShown) {
    // The view is hidden before the first reply lands, so the total that reply would bring is
    // never shown.
    auto list = show(NewsListViewController::create());
    list->view()->setHidden(true);
    ASSERT_TRUE(awaitAnswered(kNewsPath, 1));
    driver.advance(0.7);
    ASSERT_EQ(list->tableView()->numberOfSections(), 30);
    EXPECT_TRUE(windowToasts().isEmpty());
    driver.advance(2);

    list->view()->setHidden(false);
    pullDown(*list->tableView());
    ASSERT_TRUE(awaitAnswered(kNewsPath, 2));
    driver.advance(0.7);
    EXPECT_EQ(windowToasts(), QStringList{QStringLiteral("总共30条")});
}

TEST_F(NewsListViewControllerTest, FailuresAndRefusals) {
    auto list = showList();
    UITableView& table = *list->tableView();
    driver.advance(2);

    // A cut pull-up keeps the rows and is asked again.
    pages.queue(LoopbackServer::Reply::close());
    pullUp(table);
    ASSERT_TRUE(awaitAnswered(kNewsPath, 2));
    driver.advance(2);
    // The cut pull-up leaves the 30 rows and does not move the page on, so the retry asks for page
    // 2 again and then appends it.
    EXPECT_EQ(table.numberOfSections(), 30);
    pullUp(table);
    ASSERT_TRUE(awaitAnswered(kNewsPath, 3));
    driver.advance(2);
    EXPECT_EQ(pages.askedPages(), (QStringList{"1", "2", "2"}));
    EXPECT_EQ(table.numberOfSections(), 60);

    // A refused first page without data empties the list; then only the last-page toast.
    const QJsonObject refused{{"sysResp", QJsonObject{{"code", "100001"}, {"msg", "失败了"}}}};
    pages.queue(LoopbackServer::Reply::json(QJsonDocument(refused).toJson(QJsonDocument::Compact)));
    pullDown(table);
    ASSERT_TRUE(awaitAnswered(kNewsPath, 4));
    driver.advance(2);
    // The refusal both empties the rows and marks the last page, so the next pull-up only shows
    // the toast and the request count stays at 4.
    EXPECT_EQ(table.numberOfSections(), 0);
    EXPECT_TRUE(list->isLastPage());
    pullUp(table);
    driver.advance(0.1);
    EXPECT_EQ(windowToasts(), QStringList{QStringLiteral("已到最后一页")});
    driver.advance(2);
    EXPECT_EQ(server.requests(kNewsPath).size(), 4);
}

// A reply the list cannot read is a failed load, not one without data: the
// rows stay on a pull-down and a pull-up, the list says the load failed
// (no total), and the next pull-up asks the same page again.
TEST_F(NewsListViewControllerTest, RepliesItCannotReadKeepTheRowsAndSayTheLoadFailed) {
    auto list = showList();
    UITableView& table = *list->tableView();
    driver.advance(2);
    const QStringList before = sections(*list);
    ASSERT_EQ(before.size(), 30);
    // Every bad reply goes through the same round; clearRequests restarts the server's count, and
    // asked tracks how many answers to wait for since then.
    for (const BadReply& bad : badReplies()) {
        SCOPED_TRACE(bad.name);
        server.clearRequests();
        int asked = 0;
        pages.queue(bad.reply);
        pullDown(table);
        ASSERT_TRUE(awaitAnswered(kNewsPath, ++asked));
        driver.advance(0.5);
        EXPECT_EQ(sections(*list), before);
        EXPECT_EQ(windowToasts(), QStringList{LoadFailedNotice::text()});
        // The header has to stop refreshing even though nothing from the reply was applied.
        EXPECT_FALSE(UIScrollViewPullwick::header(table)->isRefreshing());
        driver.advance(3);

        server.clearRequests();
        asked = 0;
        pages.queue(bad.reply);
        pullUp(table);
        ASSERT_TRUE(awaitAnswered(kNewsPath, ++asked));
        driver.advance(0.5);
        EXPECT_EQ(sections(*list), before);
        EXPECT_EQ(windowToasts(), QStringList{LoadFailedNotice::text()});
        driver.advance(3);
        pullUp(table);
        ASSERT_TRUE(awaitAnswered(kNewsPath, ++asked));
        driver.advance(3);
        // Counted since the clear, the bad pull-up and the good retry both asked for page 2.
        EXPECT_EQ(pages.askedPages(), (QStringList{"2", "2"}));
        EXPECT_EQ(table.numberOfSections(), 60);
        // The pull-down reloads page 1, which the fixed generator makes equal to the rows captured
        // before the loop.
        pullDown(table);
        ASSERT_TRUE(awaitAnswered(kNewsPath, ++asked));
        driver.advance(3);
        ASSERT_EQ(sections(*list), before);
    }
}

TEST_F(NewsListViewControllerTest, ATapMarksTheItemReadAndOpensItsPage) {
    auto list = showList();
    driver.advance(2);
    // Title colours for an unread and a read item, as grey levels out of 255.
    const UIColor unread = UIColor::colorWithWhite(64 / 255.0);
    const UIColor read = UIColor::colorWithWhite(155 / 255.0);
    ASSERT_TRUE(cellAt(*list, 1));
    EXPECT_EQ(cellAt(*list, 1)->titleLabel()->textColor(), unread);

    // Section 1 is item n2; the tap marks it read at once and pushes the double with that item's
    // id, link and title, while the title turns grey only 0.3 s after the page is popped.
    tapRow(*list, 1);
    driver.settle();
    EXPECT_TRUE(HomeCacheTool::isReadWithId(QStringLiteral("n2")));
    auto page = NewsPageDouble::last().lock();
    ASSERT_TRUE(page);
    EXPECT_EQ(nav->topViewController(), page);
    EXPECT_EQ(page->title(), QStringLiteral("新闻详情"));
    ASSERT_TRUE(page->param);
    EXPECT_EQ(page->param->newsid, QStringLiteral("n2"));
    EXPECT_EQ(page->webLink, QStringLiteral("http://news.test/2.html"));
    EXPECT_EQ(page->newsTitle, QStringLiteral("新闻 2：动画新番定档，主演阵容公布"));
    nav->popViewControllerAnimated(false);
    driver.settle();
    // Grey at 0.3 s, and after a reload.
    EXPECT_EQ(cellAt(*list, 1)->titleLabel()->textColor(), unread);
    driver.advance(0.3);
    EXPECT_EQ(cellAt(*list, 1)->titleLabel()->textColor(), read);
    list->tableView()->reloadData();
    driver.settle();
    EXPECT_EQ(cellAt(*list, 1)->titleLabel()->textColor(), read);
    EXPECT_EQ(cellAt(*list, 2)->titleLabel()->textColor(), unread);

    // The rows change under the tap: the refill leaves the row's new item alone.
    tapRow(*list, 2);
    nav->popViewControllerAnimated(false);
    // Removing section 2 (item n3) moves n4 into that row before the delayed recolour runs, and n4
    // has to stay unread.
    auto moved = list->theNews().takeAt(2);
    list->tableView()->reloadData();
    driver.settle();
    driver.advance(0.3);
    NewsCell* now = cellAt(*list, 2);
    ASSERT_TRUE(now);
    EXPECT_EQ(now->newsModel()->id, QStringLiteral("n4"));
    EXPECT_EQ(now->titleLabel()->textColor(), unread);

    // A day after the last mark anywhere, every row reads as unread again.
    VirtualTime::advance(86400 + 1);
    list->tableView()->reloadData();
    driver.settle();
    EXPECT_EQ(cellAt(*list, 1)->titleLabel()->textColor(), unread);
}

TEST_F(NewsListViewControllerTest, TapsWithoutARegisteredPageOnlyMarkTheItem) {
    // With available() false the double's create returns null, so nothing is pushed, yet the
    // tapped item is still marked read.
    NewsPageDouble::available() = false;
    auto list = showList();
    driver.advance(2);
    tapRow(*list, 0);
    driver.advance(0.5);
    EXPECT_EQ(nav->topViewController(), list);
    EXPECT_TRUE(HomeCacheTool::isReadWithId(QStringLiteral("n1")));
}

// Every picture URL on page 1 answers with a solid blue PNG, and n2 is marked read before the list
// loads.
TEST_F(NewsListViewControllerTest, RendersDayHeadersReadTitlesCountsAndPictures) {
    auto red = UIImage(QImage(8, 8, QImage::Format_ARGB32));
    QImage blue(8, 8, QImage::Format_ARGB32);
    blue.fill(QColor(40, 90, 200));
    for (int n = 1; n <= 30; ++n) {
        source->setReply(QStringLiteral("http://img.test/a%1.png").arg(n), UIImage(blue).pngData());
        source->setReply(QStringLiteral("http://img.test/b%1.png").arg(n), UIImage(blue).pngData());
    }
    HomeCacheTool::setReadWithId(QStringLiteral("n2"));
    auto list = showList();
    driver.advance(2);
    UITableView& table = *list->tableView();
    // Rendered at scale 2 to match newsPixel's doubling, and saved so the image can be looked at.
    const QImage image = view_snapshot::render(*window, 2);
    saveTestImage(image, QStringLiteral("news-list.png"));

    // The first header: the table's grey over the white day strip.
    const CGRect head = table.convertRectToView(table.rectForHeaderInSection(0), nullptr);
    // 4 points into the header lies above the label's 10-point offset, so the table's background
    // shows; 25 points lies inside the label's white band.
    EXPECT_EQ(newsPixel(image, 5, head.minY() + 4), palette::pageBackground().toQColor());
    EXPECT_EQ(newsPixel(image, 5, head.minY() + 25), QColor(Qt::white));
    // Row 1: unread title, both pictures, the red count.
    const auto* first = cellAt(*list, 0);
    ASSERT_TRUE(first);
    const CGRect pic1 =
        first->firstImageView()->convertRectToView(first->firstImageView()->bounds(), nullptr);
    const CGRect pic2 =
        first->secondImageView()->convertRectToView(first->secondImageView()->bounds(), nullptr);
    EXPECT_EQ(newsPixel(image, pic1.minX() + pic1.width() / 2, pic1.minY() + pic1.height() / 2),
              QColor(40, 90, 200));
    EXPECT_EQ(newsPixel(image, pic2.minX() + pic2.width() / 2, pic2.minY() + pic2.height() / 2),
              QColor(40, 90, 200));
    EXPECT_GT(pic2.minX(), pic1.minX() + pic1.width());
    // The count is questionnum, 1 * 3 for the first item.
    EXPECT_EQ(first->countLabel()->text(), QStringLiteral("3"));
    EXPECT_EQ(first->countLabel()->textColor(), palette::accent());
    EXPECT_EQ(first->tipLabel()->text(), QStringLiteral("脑洞数"));
    // Rows about 159.5 high, following their own layout.
    const CGFloat h = table.rectForRowAtIndexPath(IndexPath(0, 0)).height();
    EXPECT_GT(h, 140);
    EXPECT_LT(h, 180);
    // Section 1 is n2, marked read before loading, so it comes up grey without any tap.
    EXPECT_EQ(cellAt(*list, 1)->titleLabel()->textColor(), UIColor::colorWithWhite(155 / 255.0));
    (void)red;
}
