#pragma once
#include "platform/foundation/Connection.h"
#include "platform/ui/CAAnimation.h"
#include "platform/ui/UIView.h"

#include <QtCore/QString>

#include <functional>
#include <memory>

class UIImageView;
class UILabel;
class UIScrollView;

// The four states of a refresh view. Normal is the initial one; willRefresh
// is a refresh asked for before the view was in a window, started when the
// view is first drawn.
enum class PullwickState : qint32 {
    pulling = 1,  // dragged far enough: releasing starts a refresh
    normal = 2,
    refreshing = 3,
    willRefresh = 4,
};

// A pull-to-refresh view laid into a scroll view (the header above the
// content, the footer below it). It follows the scroll view's offset through
// the platform's signals, moves through the states as the user drags and,
// while refreshing, widens the scroll view's inset by its own height so that
// it stays in sight. Made by the subclasses' factories.
//
// One spinner turns app-wide: starting one stops whichever was turning, and
// every change to the normal state stops it, whoever owns it.
class PullwickBaseView : public UIView, public CAAnimationDelegate {
public:
    static constexpr CGFloat kHeight = 64;
    static constexpr double kEndDelay = 0.3;         // endRefreshing to the normal state
    static constexpr double kShortAnimation = 0.25;  // arrow turns, inset grows
    static constexpr double kInsetReturn = 0.4;      // inset shrinks after a refresh
    static inline const QString kRotateAnimationKey = QStringLiteral("rotateAnimation");

    ~PullwickBaseView() override;

    // The scroll view it was added to (weak); null when none.
    std::shared_ptr<UIScrollView> scrollView() const { return scrollView_.lock(); }
    // The scroll view's inset as recorded outside refreshing.
    UIEdgeInsets scrollViewOriginalInset() const { return originalInset_; }

    // Built and added on first read; the view tree owns them.
    std::shared_ptr<UILabel> statusLabel();
    std::shared_ptr<UIImageView> arrowImage();
    std::shared_ptr<UIImageView> activityView();

    // ---- What runs when refreshing begins: the action with its target (held
    // weakly; skipped once the target is gone or when no action is set), then
    // the callback. Both run before the state is stored, so isRefreshing()
    // still reads false inside them.
    using Action = std::function<void(const std::shared_ptr<void>& target, PullwickBaseView& view)>;
    std::shared_ptr<void> beginRefreshingTaget() const { return taget_.lock(); }
    void setBeginRefreshingTaget(std::weak_ptr<void> target) { taget_ = std::move(target); }
    const Action& beginRefreshingAction() const { return action_; }
    void setBeginRefreshingAction(Action action) { action_ = std::move(action); }
    // Both at once, with a member function of the target.
    template <class T>
    void setBeginRefreshingTaget(const std::shared_ptr<T>& target, void (T::*method)(PullwickBaseView&)) {
        taget_ = target;
        action_ = method ? Action([method](const std::shared_ptr<void>& t, PullwickBaseView& v) {
            (static_cast<T*>(t.get())->*method)(v);
        })
                         : Action();
    }
    const std::function<void()>& beginRefreshingCallback() const { return beginCallback_; }
    void setBeginRefreshingCallback(std::function<void()> callback) { beginCallback_ = std::move(callback); }
    // Runs once the end-of-refresh animation has finished.
    const std::function<void()>& refreshingAnimationDoneCallback() const { return doneCallback_; }
    void setRefreshingAnimationDoneCallback(std::function<void()> callback) {
        doneCallback_ = std::move(callback);
    }

    // ---- State.
    bool isRefreshing() const { return state_ == PullwickState::refreshing; }
    // Refreshing and not yet told to end: the load it began is still on its
    // way (the end animation that follows endRefreshing() is not).
    bool isLoading() const { return isRefreshing() && !ending_; }
    PullwickState state() const { return state_; }
    virtual void setState(PullwickState state);

    // ---- Texts of the pulling, normal and refreshing states; a change shows
    // at once when the view is in the state that uses it.
    QString pullToRefreshText() const { return pullText_; }
    void setPullToRefreshText(const QString& text);
    QString releaseToRefreshText() const { return releaseText_; }
    void setReleaseToRefreshText(const QString& text);
    QString refreshingText() const { return refreshingText_; }
    void setRefreshingText(const QString& text);

    // In a window: refreshing at once. Otherwise the refresh starts when the
    // view is first drawn (a list being built loads when it first shows).
    void beginRefreshing();
    // Back to normal 0.3 s later on the main queue; the inset returns over
    // 0.4 s more, then the done callback runs. The deferred end is dropped
    // when a refresh has begun meanwhile (a pull-up started while a page
    // that just landed is being closed): that refresh's load is on its way,
    // and only its own end closes it. A dropped end runs no end animation,
    // so no done callback on its account.
    void endRefreshing();

    // ---- The app-wide spinner. Start stops the one turning and turns this
    // image view; stop stops whichever turns (the argument is not looked at).
    void startAnimatingWithImageView(const std::shared_ptr<UIImageView>& imageView);
    void stopAnimatingWithImageView(const UIImageView* imageView);
    Implemented animationDidStart(CAAnimation&) override { return Implemented::yes; }
    Implemented animationDidStop(CAAnimation& animation, bool finished) override;

    void layoutSubviews() override;
    void willMoveToSuperview(UIView* newSuperview) override;
    void drawRect(QPainter& painter) override;

protected:
    explicit PullwickBaseView(const CGRect& frame);

    // The initialiser's work, run by the factories once the view is shared
    // (so that state changes reach the subclass). Subclasses call it first.
    virtual void setUp();

    // Scroll view changes, already filtered by acceptsObservation(): the
    // scroll view's signals stand in for observeValueForKeyPath.
    virtual void contentOffsetDidChange() {}
    // Hidden, faded out (alpha 0.01 or less) or without interaction: deaf.
    bool acceptsObservation() const;

    // Shows the text of the current state (none for willRefresh).
    void settingLabelText();

    std::shared_ptr<PullwickBaseView> sharedRefreshView();

private:
    // Puts the turn back on the spinner unless one is on it already.
    static void animationLoopingWithImageView(UIImageView& imageView,
                                              const std::shared_ptr<CAAnimation>& animation);
    static std::shared_ptr<UIImageView> makePictureView(const QString& name, CGSize fallbackSize);
    void startPendingRefresh();

    std::weak_ptr<UIScrollView> scrollView_;
    UIEdgeInsets originalInset_;
    std::weak_ptr<UILabel> statusLabel_;
    std::weak_ptr<UIImageView> arrowImage_;
    std::weak_ptr<UIImageView> activityView_;
    std::weak_ptr<void> taget_;
    Action action_;
    std::function<void()> beginCallback_;
    std::function<void()> doneCallback_;
    PullwickState state_ = PullwickState(0);
    QString pullText_;
    QString releaseText_;
    QString refreshingText_;
    Connection offsetConnection_;
    Connection displayConnection_;
    bool beginning_ = false;
    bool ending_ = false;         // endRefreshing() asked, the state not yet normal
    quint64 refreshesBegun_ = 0;  // counts the entries to refreshing
};
