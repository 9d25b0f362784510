/*
 * Fetches news in pages, regroups each reply into one-item sections and serves them to a grouped
 * table. Pull refresh replaces the list and push refresh appends to it, unless the last page has
 * been reached; both go through getNewsWithParam. Its success callback passes the sections to
 * list_paging::takePage, reloads the table and ends both refresh controls. The table callbacks all
 * read theNews(), taking each section's single item through itemAt. A tap marks the item read,
 * fills and pushes a detail screen made by name, then refills the tapped row's cell a moment
 * later.
 */
#include "search/NewsListViewController.h"

#include "api/client/APITools.h"
#include "api/records/NewsGroupModel.h"
#include "api/records/NewsModel.h"
#include "api/replies/NewsListResult.h"
#include "api/replies/PageResult.h"
#include "api/requests/NewsDetailParam.h"
#include "api/requests/PageParam.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewHeaderFooterView.h"
#include "platform/ui/UIWindow.h"
#include "search/cells/NewsCell.h"
#include "shell/bases/ListPaging.h"
#include "shell/contracts/NamedScreen.h"
#include "shell/contracts/NewsDetailScreen.h"
#include "shell/stores/HomeCacheTool.h"
#include "widgets/Palette.h"
#include "widgets/TipLabel.h"
#include "widgets/UIScrollViewPullwick.h"
#include "widgets/UIViewExtension.h"

#include <QtCore/QHash>

namespace {
// Passed to list_paging::stopAtLastPage, which shows it when a pull-up goes past the last page.
const QString kLastPageText = QStringLiteral("已到最后一页");
}  // namespace

std::shared_ptr<NewsListViewController> NewsListViewController::create() {
    return std::shared_ptr<NewsListViewController>(new NewsListViewController());
}

NewsListViewController::NewsListViewController() = default;
NewsListViewController::~NewsListViewController() = default;

QString NewsListViewController::cellIdentifier() {
    return NewsCell::nibName();
}
QString NewsListViewController::headerIdentifier() {
    return QStringLiteral("UITableViewHeaderFooterView");
}
QString NewsListViewController::detailTitle() {
    return QStringLiteral("新闻详情");
}

// The optional stays empty until first asked for, so const code such as itemAt checks theNews_
// directly rather than creating it.
QList<std::shared_ptr<NewsGroupModel>>& NewsListViewController::theNews() {
    if (!theNews_) theNews_.emplace();
    return *theNews_;
}

// Made once; pullRefresh and pushRefresh only change its page number before each request.
std::shared_ptr<PageParam> NewsListViewController::param() {
    if (!param_) param_ = PageParam::param();
    return param_;
}

// Example: items A (day1), B (day2), C (day1) give days [day1, day2] and sections {day1: A},
// {null: C}, {day2: B}. C joins its day's run even though B came between them.
QList<std::shared_ptr<NewsGroupModel>> NewsListViewController::handleWithNewsList(
    const QList<std::shared_ptr<NewsModel>>& list) {
    // Days in the order of their first item, so a reply reads as it was sent.
    QStringList days;
    QHash<QString, QList<std::shared_ptr<NewsModel>>> byDay;
    for (const auto& item : list) {
        // Null items and items with no day are dropped, so a day's text is never empty.
        if (!item || item->show_time.isEmpty()) continue;
        auto it = byDay.find(item->show_time);
        if (it == byDay.end()) {
            days << item->show_time;
            it = byDay.insert(item->show_time, {});
        }
        it->append(item);
    }
    QList<std::shared_ptr<NewsGroupModel>> sections;
    for (const QString& day : days) {
        // Only a day's first section gets the text; the others keep a null QString, which
        // heightForHeaderInSection and viewForHeaderInSection test with isNull to give them no
        // header.
        bool first = true;
        for (const auto& item : byDay.value(day)) {
            auto group = std::make_shared<NewsGroupModel>();
            if (first) group->show_time = day;
            first = false;
            group->data << item;
            sections << group;
        }
    }
    return sections;
}

void NewsListViewController::viewDidLoad() {
    ContentViewController::viewDidLoad();
    UITableView& table = *tableView();
    // Header and cell kinds are registered here, before the table can dequeue either of them.
    table.registerHeaderFooterClass<UITableViewHeaderFooterView>(headerIdentifier());
    NewsCell::registerNib();
    table.registerCellNib(NewsCell::nibName(), cellIdentifier());
    // A grouped table without a header view opens with a blank band; the
    // first day's own header gives the list its top gap.
    table.setTableHeaderView(UIView::create(CGRect(0, 0, table.bounds().width(), 0)));
    setHeaderPullRefresh(true, true);
}

void NewsListViewController::pullRefresh(qint64 page) {
    // RefreshType::replace makes takePage swap out the whole list rather than add to it.
    param()->setStr_num(page);
    getNewsWithParam(param(), RefreshType::replace);
}

void NewsListViewController::pushRefresh(qint64 page) {
    param()->setStr_num(page);
    // When stopAtLastPage returns true no request is sent and the list stays as it is.
    if (list_paging::stopAtLastPage(*this, kLastPageText)) return;
    getNewsWithParam(param(), RefreshType::append);
}

void NewsListViewController::getNewsWithParam(const std::shared_ptr<PageParam>& request,
                                              RefreshType refreshType) {
    // Both replies are wrapped by weakGuard with self(), and only these callbacks touch the list.
    APITools::newsListWithParam(
        request,
        weakGuard(self(),
                  [this, refreshType](const std::shared_ptr<NewsListResult>& result) {
                      // An unreadable reply ends here, leaving theNews() and the refresh controls
                      // to list_paging.
                      if (list_paging::failedUnreadable(*this, *result)) return;
                      // Whatever a readable reply says, its items are shown.
                      list_paging::takePage(*this, theNews(), refreshType == RefreshType::replace,
                                            handleWithNewsList(result->data), result->page);
                      UITableView& table = *tableView();
                      // Fires only after a header refresh: page-1 loads, never a pull-up;
                      // and only over the list itself, not over another column or
                      // the column editor while the pager loads this page aside.
                      std::weak_ptr<NewsListViewController> total = self();
                      // The callback holds only a weak pointer, so a pending header end does not
                      // keep the page alive. The total counts sections, which equals items because
                      // each section holds one: two full pages give 60, fewer if some items had no
                      // day.
                      UIScrollViewPullwick::headerEndRefreshingWithDoneCallback(table, [total] {
                          if (auto shown = total.lock(); shown && shown->isViewLoaded() &&
                                                         UIViewExtension::isOnScreen(*shown->tableView()))
                              TipLabel::showToastWithMessage(
                                  QStringLiteral("总共%1条").arg(shown->theNews().size()), 1.0f,
                                  TipLabel::locationBottom);
                      });
                      // The rows are reloaded before the footer ends, so the count and the table
                      // agree when refreshing stops.
                      table.reloadData();
                      // The footer only: a plain header end would drop the total above.
                      UIScrollViewPullwick::footerEndRefreshing(table);
                  }),
        weakGuard(self(), [this](const Error&) { list_paging::transportFailed(*this); }));
}

// Gives null for a section out of range, a null group or an empty group, so every caller must
// allow for a missing item.
std::shared_ptr<NewsModel> NewsListViewController::itemAt(qint64 section) const {
    if (!theNews_ || section < 0 || section >= theNews_->size()) return nullptr;
    const auto& group = (*theNews_)[section];
    return group && !group->data.isEmpty() ? group->data.first() : nullptr;
}

DelegateAnswer<qint64> NewsListViewController::numberOfSectionsInTableView(UITableView&) {
    return qint64(theNews().size());
}

qint64 NewsListViewController::numberOfRowsInSection(UITableView&, qint64 section) {
    // The same bounds and null checks as itemAt, so a stale section index yields no rows instead
    // of an out-of-range access.
    if (section < 0 || section >= theNews().size() || !theNews()[section]) return 0;
    return theNews()[section]->data.size();
}

DelegateAnswer<CGFloat> NewsListViewController::heightForHeaderInSection(UITableView&, qint64 section) {
    if (section < 0 || section >= theNews().size() || !theNews()[section]) return kNoHeaderHeight;
    // The first section of a day gets a 40-point header. Later ones get 0.01 rather than 0.
    return theNews()[section]->show_time.isNull() ? kNoHeaderHeight : kDayHeaderHeight;
}

DelegateAnswer<CGFloat> NewsListViewController::heightForFooterInSection(UITableView&, qint64) {
    return kFooterHeight;
}

DelegateAnswer<std::shared_ptr<UIView>> NewsListViewController::viewForHeaderInSection(UITableView& table,
                                                                                       qint64 section) {
    if (section < 0 || section >= theNews().size() || !theNews()[section]) return std::nullopt;
    const QString day = theNews()[section]->show_time;
    if (day.isNull()) return std::nullopt;
    // Headers are reused, so the day label is looked up by kDayLabelTag and only made when
    // missing. This keeps one label per header, placed at y 10 with a height of 30 inside the
    // 40-point header.
    auto header = table.dequeueReusableHeaderFooterView(headerIdentifier());
    if (!header) return std::nullopt;
    auto* label = dynamic_cast<UILabel*>(header->contentView()->viewWithTag(kDayLabelTag));
    if (!label) {
        const CGFloat width = UIScreen::mainScreen().bounds().size.width;
        auto made = UILabel::create();
        made->setFrame(CGRect(0, 10, width, 30));
        made->setTag(kDayLabelTag);
        made->setBackgroundColor(palette::background());
        made->setTextAlignment(NSTextAlignment::center);
        made->setTextColor(palette::dayTitle());
        header->contentView()->addSubview(made);
        label = made.get();
    }
    label->setText(day);
    return std::static_pointer_cast<UIView>(header);
}

DelegateAnswer<CGFloat> NewsListViewController::estimatedHeightForRowAtIndexPath(UITableView&,
                                                                                 const IndexPath&) {
    return kEstimatedRowHeight;
}

DelegateAnswer<CGFloat> NewsListViewController::heightForRowAtIndexPath(UITableView& table,
                                                                        const IndexPath& indexPath) {
    auto item = itemAt(indexPath.section());
    // The measuring cell is set up with the same item as cellForRowAtIndexPath uses, so the
    // measured height matches the shown row.
    return table.heightForCellWithIdentifier(cellIdentifier(), indexPath, [item](UITableViewCell& cell) {
        if (auto* row = dynamic_cast<NewsCell*>(&cell)) row->setNewsModel(item);
    });
}

std::shared_ptr<UITableViewCell> NewsListViewController::cellForRowAtIndexPath(UITableView& table,
                                                                               const IndexPath& indexPath) {
    auto cell = table.dequeueReusableCellAs<NewsCell>(cellIdentifier());
    if (!cell) {
        // Without the resource the row is made in code, awake all the same.
        cell = NewsCell::create();
        cell->awakeFromNib();
    }
    cell->setNewsModel(itemAt(indexPath.section()));
    return cell;
}

Implemented NewsListViewController::didSelectRowAtIndexPath(UITableView&, const IndexPath& indexPath) {
    auto item = itemAt(indexPath.section());
    if (!item) return Implemented::yes;
    // Either part may come back null. The title is set whenever the screen exists, and the item is
    // marked read even when no detail page can be opened.
    auto [screen, detail] = NamedScreen<NewsDetailScreen>::make();
    if (screen) screen->setTitle(detailTitle());
    HomeCacheTool::setReadWithId(item->id);
    if (detail) {
        detail->setParam(NewsDetailParam::paramWithNewsId(item->id));
        detail->setWebLink(item->url);
        detail->setNewsTitle(item->title);
        // Without a navigation controller the detail screen is filled but not shown.
        if (UINavigationController* nav = navigationController()) nav->pushViewController(screen, true);
    } else {
        qCWarning(logUi) << "The news page is not registered";
    }
    // Runs kRefillDelay seconds after the tap, holding the tapped row's index and item.
    MainQueue::after(kRefillDelay,
                     weakGuard(self(), [this, indexPath, item] { refillRow(indexPath, item); }));
    return Implemented::yes;
}

void NewsListViewController::refillRow(const IndexPath& indexPath, const std::shared_ptr<NewsModel>& item) {
    // The cell now at the row, and only while it still shows the tapped item:
    // a reload or a scroll may have given the row's old cell another item.
    auto cell = std::dynamic_pointer_cast<NewsCell>(tableView()->cellForRowAtIndexPath(indexPath));
    // Setting the same item again redraws the cell after the item has been marked read.
    if (cell && cell->newsModel() == item) cell->setNewsModel(item);
}

// An empty override, so touches on the page trigger nothing here.
void NewsListViewController::touchesBegan(const UITouches&, UIEvent*) {}
