#pragma once
#include "platform/kits/UIWebViewDelegate.h"
#include "platform/ui/SharedSelf.h"
#include "shell/bases/BaseTableViewController.h"
#include "shell/contracts/NewsDetailScreen.h"

#include <QtCore/QList>

#include <memory>
#include <optional>

class NewsCorrelationRoleViewController;
class NewsDetailParam;
class NewsDetailResult;
class NewsRoleModel;
class QuestionModel;
class UICollectionView;
class UIScrollView;
class UIWebView;

// One news item: its web page, the questions put about it under the page
// (one scroll for both), and a strip of related roles along the bottom. A
// role slides up the questions put to it; the trailing plus entry slides up
// the roles to ask a new question to.
class NewsDetailViewController : public BaseTableViewController,
                                 public NewsDetailScreen,
                                 public UIWebViewDelegate,
                                 public SharedSelf<NewsDetailViewController> {
public:
    static std::shared_ptr<NewsDetailViewController> create();
    ~NewsDetailViewController() override;

    static QString heightScript();  // "document.body.offsetHeight"
    static constexpr CGFloat kStripHeight = 70;
    static constexpr CGFloat kSepHeight = 5;
    static constexpr CGFloat kListGap = 5;
    static constexpr double kListShare = 0.4;  // of the screen height
    static constexpr CGFloat kRoleSheetHeight = 260;
    static constexpr CGFloat kGridSheetHeight = 200;
    static constexpr double kShowDuration = 0.35;
    static constexpr double kDismissDuration = 0.3;
    static constexpr double kStripScrollDelay = 0.3;

    // ---- What openers set (NewsDetailScreen).
    std::shared_ptr<NewsDetailParam> param();
    void setParam(const std::shared_ptr<NewsDetailParam>& param) override { param_ = param; }
    QString webLink() const { return webLink_; }
    void setWebLink(const QString& webLink) override { webLink_ = webLink; }
    QString newsTitle() const { return newsTitle_; }
    void setNewsTitle(const QString& newsTitle) override { newsTitle_ = newsTitle; }

    // ---- State.
    std::shared_ptr<UIScrollView> scrollContentView() const { return scrollContentView_; }
    std::shared_ptr<UIWebView> newsWebView() const { return newsWebView_; }
    std::shared_ptr<UIView> sepView() const { return sepView_; }
    std::shared_ptr<UICollectionView> collectionView() const { return collectionView_; }
    QList<std::shared_ptr<QuestionModel>>& questions();
    QList<std::shared_ptr<NewsRoleModel>>& roles();
    std::shared_ptr<NewsDetailResult> result() const { return result_; }
    // Made on first use, a child of this screen.
    std::shared_ptr<NewsCorrelationRoleViewController> newsCorrelationRoleViewController();
    std::shared_ptr<UIViewController> currentViewController() const { return currentViewController_; }
    bool animating() const { return animating_; }
    // The page's measured height once it has loaded; the screen's height less
    // the strip's room before.
    CGFloat webViewHeight() const { return webViewHeight_; }

    void loadView() override;
    void viewDidLoad() override;
    void layoutSubViews();
    void viewDidLayoutSubviews() override;

    Implemented webViewDidStartLoad(UIWebView& webView) override;
    Implemented webViewDidFinishLoad(UIWebView& webView) override;
    Implemented didFailLoadWithError(UIWebView& webView, const Error& error) override;
    // Stretches the page to its height and shows the questions under it.
    void htmlDidFinishLoad();
    void getNewsDetail();
    void clearWebViewBackgroundWithColor();

    DelegateAnswer<qint64> numberOfSectionsInTableView(UITableView& table) override;
    qint64 numberOfRowsInSection(UITableView& table, qint64 section) override;
    DelegateAnswer<CGFloat> heightForHeaderInSection(UITableView& table, qint64 section) override;
    DelegateAnswer<CGFloat> heightForFooterInSection(UITableView& table, qint64 section) override;
    DelegateAnswer<std::shared_ptr<UIView>> viewForHeaderInSection(UITableView& table,
                                                                   qint64 section) override;
    DelegateAnswer<CGFloat> heightForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table,
                                                           const IndexPath& indexPath) override;
    Implemented didSelectRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;

    // ---- The role strip (its data source and delegate forward here).
    qint64 numberOfStripItems() const { return roles_ ? roles_->size() : 0; }
    void stripItemTapped(const IndexPath& indexPath);

protected:
    NewsDetailViewController();

private:
    class StripSource;
    void placeContent();
    QList<std::shared_ptr<NewsRoleModel>> gridEntries() const;
    void showSheet(const std::shared_ptr<UIView>& content, CGFloat height,
                   const std::shared_ptr<NewsRoleModel>& entry);

    std::shared_ptr<NewsDetailParam> param_;
    QString webLink_;
    QString newsTitle_;
    std::shared_ptr<UIScrollView> scrollContentView_;
    std::shared_ptr<UIWebView> newsWebView_;
    std::shared_ptr<UIView> sepView_;
    std::shared_ptr<UICollectionView> collectionView_;
    std::shared_ptr<StripSource> stripSource_;
    std::optional<QList<std::shared_ptr<QuestionModel>>> questions_;
    std::optional<QList<std::shared_ptr<NewsRoleModel>>> roles_;
    std::shared_ptr<NewsDetailResult> result_;
    std::shared_ptr<NewsCorrelationRoleViewController> newsCorrelationRoleViewController_;
    std::shared_ptr<UIViewController> currentViewController_;
    bool animating_ = false;
    CGFloat webViewHeight_ = 0;
};
