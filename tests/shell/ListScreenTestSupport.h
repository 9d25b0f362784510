#pragma once
// A list screen on the table base as every real list uses it, a paged news
// fixture for the loopback server, and pulls made with the UI driver.

#include "api/client/APITools.h"
#include "api/client/SystemNetWorkTools.h"
#include "api/records/NewsModel.h"
#include "api/replies/NewsListResult.h"
#include "api/replies/PageResult.h"
#include "api/requests/PageParam.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UITouch.h"
#include "shell/bases/BaseTableViewController.h"
#include "tests/shell/ScreenBaseTestSupport.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/SettleNetwork.h"
#include "tests/support/WaitUntil.h"
#include "widgets/PullwickFooterView.h"
#include "widgets/PullwickHeaderView.h"
#include "widgets/TipLabel.h"
#include "widgets/UIScrollViewPullwick.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <deque>
#include <functional>
#include <mutex>

// Follows the paging contract: page 1 replaces, later pages append, a
// pull-up on the last page is refused with a (logged) toast, a failure goes
// back a page. Offline it serves `localRows` and ends at once.
class TestNewsList : public BaseTableViewController {
public:
    static std::shared_ptr<TestNewsList> create(bool header = true, bool footer = true) {
        auto list = std::shared_ptr<TestNewsList>(new TestNewsList());
        list->header_ = header;
        list->footer_ = footer;
        return list;
    }

    void viewDidLoad() override {
        BaseTableViewController::viewDidLoad();
        setHeaderPullRefresh(header_, footer_);
    }

    void pullRefresh(qint64 page) override {
        log << QStringLiteral("pull %1").arg(page);
        load(page, true);
    }
    void pushRefresh(qint64 page) override {
        log << QStringLiteral("push %1").arg(page);
        if (isLastPage()) {
            log << QStringLiteral("toast 已到最后一页");
            endRefresh();
            return;
        }
        load(page, false);
    }

    DelegateAnswer<qint64> numberOfSectionsInTableView(UITableView&) override { return 1; }
    qint64 numberOfRowsInSection(UITableView&, qint64) override { return rows.size(); }
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table,
                                                           const IndexPath& path) override {
        auto cell = table.dequeueReusableCell(QStringLiteral("News"));
        if (!cell) cell = UITableViewCell::create(UITableViewCellStyle::defaultStyle, QStringLiteral("News"));
        cell->textLabel()->setText(rows.value(path.row()));
        return cell;
    }

    bool online = true;
    QStringList localRows;
    QStringList rows;
    QStringList log;
    int replies = 0;  // answers seen, good or bad
    // A failed load says so while the list has nothing to show, as the
    // app's lists do (list_paging::loadFailed).
    bool saysLoadFailed = false;

protected:
    TestNewsList() = default;

private:
    void load(qint64 page, bool replace) {
        if (!online) {
            rows = localRows;
            tableView()->reloadData();
            endRefresh();
            return;
        }
        auto param = PageParam::param();
        param->setStr_num(page);
        std::weak_ptr<TestNewsList> weak = std::static_pointer_cast<TestNewsList>(sharedTableBase());
        APITools::newsListWithParam(
            param,
            [weak, page, replace](const std::shared_ptr<NewsListResult>& result) {
                auto self = weak.lock();
                if (!self) return;
                ++self->replies;
                if (!result->success() || !result->page) {
                    self->failed(page);
                    return;
                }
                if (replace) self->rows.clear();
                for (const auto& item : result->data) self->rows << item->title;
                self->calculateIsLastPageCurrentCount(self->rows.size(), result->page->size,
                                                      result->page->count);
                self->tableView()->reloadData();
                self->endRefresh();
            },
            [weak, page](const Error&) {
                auto self = weak.lock();
                if (!self) return;
                ++self->replies;
                self->failed(page);
            });
    }
    void failed(qint64 page) {
        log << QStringLiteral("failed %1").arg(page);
        pageLoadFailed();
        endRefresh();
        if (saysLoadFailed) showLoadFailedIfEmpty();
    }

    bool header_ = true;
    bool footer_ = true;
};

// "news/newsList.htm" in pages of 30 rows ("新闻 1" ...), 3 pages in all. A
// reply queued with failNext answers the next request instead.
class PagedNewsServer {
public:
    static constexpr const char* kPath = "news/newsList.htm";
    static constexpr int kPageSize = 30;
    static constexpr int kPages = 3;

    explicit PagedNewsServer(LoopbackServer& server) : server_(server) {
        // Shared with the server's thread, which may outlive this object a moment.
        server_.setHandler(QString::fromLatin1(kPath),
                           [queue = queue_](const LoopbackServer::Request& request) {
                               {
                                   std::lock_guard<std::mutex> lock(queue->mutex);
                                   if (!queue->replies.empty()) {
                                       LoopbackServer::Reply reply = queue->replies.front();
                                       queue->replies.pop_front();
                                       return reply;
                                   }
                               }
                               return LoopbackServer::Reply::json(
                                   pageBody(request.form().value(QStringLiteral("str_num")).toLongLong()));
                           });
    }

    void failNext(const LoopbackServer::Reply& reply) {
        std::lock_guard<std::mutex> lock(queue_->mutex);
        queue_->replies.push_back(reply);
    }

    // The page numbers asked so far, in order.
    QStringList askedPages() const {
        QStringList pages;
        for (const auto& r : server_.requests(QString::fromLatin1(kPath)))
            pages << r.form().value(QStringLiteral("str_num"));
        return pages;
    }

    static QByteArray pageBody(qint64 page) {
        QJsonArray data;
        if (page >= 1 && page <= kPages) {
            for (int i = 1; i <= kPageSize; ++i) {
                const qint64 n = (page - 1) * kPageSize + i;
                data.append(QJsonObject{{"id", QStringLiteral("n%1").arg(n)},
                                        {"title", QStringLiteral("新闻 %1").arg(n)}});
            }
        }
        const QJsonObject body{
            {"sysResp", QJsonObject{{"code", "000000"}, {"msg", ""}}},
            {"page", QJsonObject{{"num", page}, {"size", kPageSize}, {"count", kPages}}},
            {"data", data},
        };
        return QJsonDocument(body).toJson(QJsonDocument::Compact);
    }

private:
    struct Queue {
        std::mutex mutex;
        std::deque<LoopbackServer::Reply> replies;
    };
    LoopbackServer& server_;
    std::shared_ptr<Queue> queue_ = std::make_shared<Queue>();
};

// A screen base fixture whose lists pull through the driver.
class ListScreenTest : public ScreenBaseTest {
protected:
    void SetUp() override {
        ScreenBaseTest::SetUp();
        BaseTableViewController::registerTypes();
        // An opaque bar, as the app's screens have it: the list starts below it.
        nav->navigationBar()->setTranslucent(false);
        Settings::set(QStringLiteral("api.baseUrl"), server.baseUrl());
    }

    // Settles; true when the list has seen `count` answers in all.
    bool waitForReplies(const TestNewsList& list, int count) {
        const bool ok = settleNetwork(server) && list.replies >= count;
        driver.settle();
        return ok;
    }

    // Scrolled to the top, then a slow pull down, held still before the finger lifts.
    void pullDown(UITableView& table) {
        table.setContentOffset(table.minContentOffset());
        driver.settle();
        dragVertically(150, 300);
    }
    // Scrolled to the end, then a slow pull up. Rows measured as they come
    // into view move the end: scrolled again until it stays put.
    void pullUp(UITableView& table) {
        for (int i = 0; i < 10; ++i) {
            const CGFloat end = table.maxContentOffset().y;
            table.setContentOffset(table.maxContentOffset());
            driver.settle();
            if (table.maxContentOffset().y == end) break;
        }
        dragVertically(550, -300);
    }
    void dragVertically(CGFloat fromY, CGFloat distance) {
        std::vector<UIDriver::TimedPoint> path;
        const int steps = 20;
        for (int i = 0; i <= steps; ++i)
            path.push_back({CGPoint(200, fromY + distance * i / steps), 0.05 * i});
        path.push_back({CGPoint(200, fromY + distance), 0.05 * steps + 0.2});
        driver.drag(path);
        driver.advance(1.0 / 60);
    }

    // Finger down and moved by `distance`, kept down (lift() ends it).
    void press(CGFloat fromY, CGFloat distance, int steps = 10) {
        window->sendTouch(touchId_, UITouchPhase::began, CGPoint(200, fromY), VirtualTime::now());
        for (int i = 1; i <= steps; ++i) {
            VirtualTime::advance(0.016);
            window->sendTouch(touchId_, UITouchPhase::moved, CGPoint(200, fromY + distance * i / steps),
                              VirtualTime::now());
        }
        fingerY_ = fromY + distance;
        driver.settle();
    }
    void lift() {
        VirtualTime::advance(0.2);
        window->sendTouch(touchId_, UITouchPhase::ended, CGPoint(200, fingerY_), VirtualTime::now());
        ++touchId_;
        driver.advance(2);
    }

    static QStringList footerTexts(UITableView& table) {
        return {UIScrollViewPullwick::footerPullToRefreshText(table),
                UIScrollViewPullwick::footerReleaseToRefreshText(table),
                UIScrollViewPullwick::footerRefreshingText(table)};
    }
    static QStringList normalFooterTexts() {
        return {QStringLiteral("上拉加载更多数据了"), QStringLiteral("松开马上加载更多数据了"),
                QStringLiteral("数据刷新中,请稍等")};
    }
    static QStringList noMoreFooterTexts() {
        const QString t = QStringLiteral("没有更多数据了");
        return {t, t, t};
    }

    // Until every reply is in and `atRest` holds. The clock stands still while
    // a reply is on its way, so a loaded machine moves it no further than a
    // quick one (a toast the reply shows is still up after), and moves a
    // frame at a time otherwise, `limit` seconds at most. Then the
    // animations under way run out (a pull header's inset going back).
    bool settleWhen(const std::function<bool()>& atRest, double limit = 10) {
        const bool ok = settleNetworkUntil(server, atRest, limit);
        driver.finishAnimations();
        return ok;
    }
    // Neither pull control of the list is refreshing.
    static bool pullsClosed(UIScrollView& list) {
        auto header = UIScrollViewPullwick::header(list);
        auto footer = UIScrollViewPullwick::footer(list);
        return !(header && header->isRefreshing()) && !(footer && footer->isRefreshing());
    }

    // Runs the virtual clock until `count` requests to `path` were answered
    // and the client has taken every reply in.
    bool awaitAnswered(const QString& path, int count) {
        const bool ok = settleNetworkUntil(server, [&] { return server.requests(path).size() >= count; });
        driver.advance(0.05);
        return ok;
    }
    // The texts of the toasts on the window now.
    QStringList windowToasts() const {
        QStringList texts;
        for (const auto& view : window->subviews())
            if (auto* tip = dynamic_cast<TipLabel*>(view.get())) texts << tip->text();
        return texts;
    }

    LoopbackServer server;
    PagedNewsServer news{server};

private:
    int touchId_ = 500;
    CGFloat fingerY_ = 0;
};
