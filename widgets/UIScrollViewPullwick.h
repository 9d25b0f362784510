#pragma once
#include "platform/foundation/Signal.h"

#include <QtCore/QString>

#include <functional>
#include <memory>

class PullwickBaseView;
class PullwickFooterView;
class PullwickHeaderView;
class UIScrollView;

// Pull-to-refresh on a scroll view: a header above the content and a footer
// below it. The scroll view remembers them without owning them (its subviews
// keep them alive). The add operations make the view on first use and then
// only replace the callback or target; every other operation acts on the
// view that exists and does nothing without one (a text set before the view
// exists is not kept).
class UIScrollViewPullwick {
public:
    using Callback = std::function<void()>;
    using Action = std::function<void(const std::shared_ptr<void>& target, PullwickBaseView& view)>;

    static void addHeaderWithCallback(UIScrollView& scrollView, Callback callback);
    // The target is held weakly; the action runs only while it lives.
    static void addHeaderWithTarget(UIScrollView& scrollView, std::weak_ptr<void> target, Action action);
    static void addFooterWithCallback(UIScrollView& scrollView, Callback callback);
    static void addFooterWithTarget(UIScrollView& scrollView, std::weak_ptr<void> target, Action action);

    static void removeHeader(UIScrollView& scrollView);
    static void removeFooter(UIScrollView& scrollView);

    static void headerBeginRefreshing(UIScrollView& scrollView);
    static void footerBeginRefreshing(UIScrollView& scrollView);
    // Ends; `done` runs after the end animation (0.7 s on). The plain forms
    // clear a done callback given earlier. An end lands 0.3 s on only when
    // no refresh of that view has begun meanwhile (PullwickBaseView::endRefreshing).
    static void headerEndRefreshingWithDoneCallback(UIScrollView& scrollView, Callback done);
    static void footerEndRefreshingWithDoneCallback(UIScrollView& scrollView, Callback done);
    static void headerEndRefreshing(UIScrollView& scrollView);
    static void footerEndRefreshing(UIScrollView& scrollView);

    static bool isHeaderHidden(const UIScrollView& scrollView);
    static void setHeaderHidden(UIScrollView& scrollView, bool hidden);
    static bool isFooterHidden(const UIScrollView& scrollView);
    static void setFooterHidden(UIScrollView& scrollView, bool hidden);

    // Null strings without the view.
    static QString headerPullToRefreshText(const UIScrollView& scrollView);
    static void setHeaderPullToRefreshText(UIScrollView& scrollView, const QString& text);
    static QString headerReleaseToRefreshText(const UIScrollView& scrollView);
    static void setHeaderReleaseToRefreshText(UIScrollView& scrollView, const QString& text);
    static QString headerRefreshingText(const UIScrollView& scrollView);
    static void setHeaderRefreshingText(UIScrollView& scrollView, const QString& text);
    static QString footerPullToRefreshText(const UIScrollView& scrollView);
    static void setFooterPullToRefreshText(UIScrollView& scrollView, const QString& text);
    static QString footerReleaseToRefreshText(const UIScrollView& scrollView);
    static void setFooterReleaseToRefreshText(UIScrollView& scrollView, const QString& text);
    static QString footerRefreshingText(const UIScrollView& scrollView);
    static void setFooterRefreshingText(UIScrollView& scrollView, const QString& text);

    // The views, or null.
    static std::shared_ptr<PullwickHeaderView> header(const UIScrollView& scrollView);
    static std::shared_ptr<PullwickFooterView> footer(const UIScrollView& scrollView);
    // Fire when the scroll view's header (footer) is set or forgotten.
    static Signal<>& headerChanged(UIScrollView& scrollView);
    static Signal<>& footerChanged(UIScrollView& scrollView);

    static inline const QString kHeaderKey = QStringLiteral("PullwickHeaderViewKey");
    static inline const QString kFooterKey = QStringLiteral("PullwickFooterViewKey");
};
