#pragma once
#include "platform/ui/SharedSelf.h"
#include "shell/bases/ContentViewController.h"
#include "shell/contracts/RefreshType.h"

#include <QtCore/QList>

#include <memory>
#include <optional>

class NewsGroupModel;
class NewsModel;
class PageParam;

// The home pager's news page: items of "news/newsList.htm" in pages of 30,
// one row per section, the first row of each day under a header with the
// day's text. A tap marks the item read and opens its page.
class NewsListViewController : public ContentViewController, public SharedSelf<NewsListViewController> {
public:
    static std::shared_ptr<NewsListViewController> create();
    ~NewsListViewController() override;

    static QString cellIdentifier();    // "NewsCell"
    static QString headerIdentifier();  // "UITableViewHeaderFooterView"
    static QString detailTitle();       // "新闻详情"
    static constexpr qint64 kDayLabelTag = 10000;
    static constexpr CGFloat kDayHeaderHeight = 40;
    static constexpr CGFloat kNoHeaderHeight = 0.01;
    static constexpr CGFloat kFooterHeight = 10;
    static constexpr CGFloat kEstimatedRowHeight = 159.5;
    // The tapped row takes its read colour this long after the tap.
    static constexpr double kRefillDelay = 0.3;

    // The sections, one item each; empty on first use.
    QList<std::shared_ptr<NewsGroupModel>>& theNews();
    // The list's one request; only its page number changes.
    std::shared_ptr<PageParam> param();

    // One reply's items as sections: items without a day dropped, days in
    // the order they first appear, the reply's order within a day, the day's
    // text on its first section only.
    static QList<std::shared_ptr<NewsGroupModel>> handleWithNewsList(
        const QList<std::shared_ptr<NewsModel>>& list);

    UITableViewStyle tableViewStyle() const override { return UITableViewStyle::grouped; }
    void viewDidLoad() override;
    void pullRefresh(qint64 page) override;
    void pushRefresh(qint64 page) override;
    void getNewsWithParam(const std::shared_ptr<PageParam>& param, RefreshType refreshType);

    DelegateAnswer<qint64> numberOfSectionsInTableView(UITableView& table) override;
    qint64 numberOfRowsInSection(UITableView& table, qint64 section) override;
    DelegateAnswer<CGFloat> heightForHeaderInSection(UITableView& table, qint64 section) override;
    DelegateAnswer<CGFloat> heightForFooterInSection(UITableView& table, qint64 section) override;
    DelegateAnswer<std::shared_ptr<UIView>> viewForHeaderInSection(UITableView& table,
                                                                   qint64 section) override;
    DelegateAnswer<CGFloat> estimatedHeightForRowAtIndexPath(UITableView& table,
                                                             const IndexPath& indexPath) override;
    DelegateAnswer<CGFloat> heightForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table,
                                                           const IndexPath& indexPath) override;
    Implemented didSelectRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;

    // Touches on the page do nothing of their own.
    void touchesBegan(const UITouches& touches, UIEvent* event) override;

protected:
    NewsListViewController();

private:
    std::shared_ptr<NewsModel> itemAt(qint64 section) const;
    void refillRow(const IndexPath& indexPath, const std::shared_ptr<NewsModel>& item);

    std::optional<QList<std::shared_ptr<NewsGroupModel>>> theNews_;
    std::shared_ptr<PageParam> param_;
};
