#pragma once

#include "platform/foundation/DelegateAnswer.h"
#include "platform/ui/UIScrollView.h"

#include <QtCore/QStringList>

class ADView;
class Timer;
class UIGestureRecognizer;
class UIPageControl;

// Optional: a source that answers nothing keeps what the banner had.
class ADViewDataSource {
public:
    virtual ~ADViewDataSource() = default;
    // Picture addresses, one page each.
    virtual DelegateAnswer<QStringList> itemsForADView(ADView&) { return std::nullopt; }
    virtual DelegateAnswer<bool> shoudAutoScroll(ADView&) { return std::nullopt; }
};

class ADViewDelegate {
public:
    virtual ~ADViewDelegate() = default;
    // A tap on the picture at `index`.
    virtual Implemented selectedItemIndex(ADView&, qint64 /*index*/) { return Implemented::no; }
};

// A paged picture banner with dots that moves on by itself every 2 s when its
// source asks for it. The timer runs in every run-loop mode (it keeps moving
// while another list is dragged), pauses while the banner itself is dragged,
// and holds the banner weakly: a released banner stops.
class ADView : public UIView, public UIScrollViewDelegate {
public:
    static std::shared_ptr<ADView> create(const CGRect& frame = CGRect());
    ~ADView() override;

    // Image views are tagged from here on: page i has tag firstTag + i.
    static constexpr int firstTag = 2000;
    static constexpr double advanceInterval = 2.0;

    std::shared_ptr<ADViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(std::weak_ptr<ADViewDataSource> source) { dataSource_ = std::move(source); }
    std::shared_ptr<ADViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<ADViewDelegate> delegate) { delegate_ = std::move(delegate); }

    // Rebuilds the pages from the source and starts moving on when asked.
    void reloadData();
    // Starts (again) the auto-advance; stops a running one first.
    void addTimer();
    void removeTimer();
    // One step: the page after the last is the first.
    void nextImage();
    void imageTap(UIGestureRecognizer& recognizer);

    const QStringList& items() const { return items_; }
    bool autoScroll() const { return autoScroll_; }
    // The running auto-advance timer, or null.
    std::shared_ptr<Timer> timer() const { return timer_; }
    UIScrollView* scrollView() const { return scrollView_.get(); }
    UIPageControl* pageControl() const { return pageControl_.get(); }

    Implemented scrollViewDidScroll(UIScrollView& scrollView) override;
    Implemented scrollViewWillBeginDragging(UIScrollView& scrollView) override;
    Implemented scrollViewDidEndDragging(UIScrollView& scrollView, bool decelerate) override;

protected:
    explicit ADView(const CGRect& frame);

private:
    std::weak_ptr<ADViewDataSource> dataSource_;
    std::weak_ptr<ADViewDelegate> delegate_;
    std::shared_ptr<UIScrollView> scrollView_;
    std::shared_ptr<UIPageControl> pageControl_;
    std::shared_ptr<Timer> timer_;
    QStringList items_;
    bool autoScroll_ = false;
};
