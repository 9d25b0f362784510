#pragma once
#include "shell/bases/BaseTableViewController.h"

#include <QtCore/QString>

#include <memory>

class UIImageView;
// The view pager lives in a library above this one: only its name is known here.
class ViewPagerController;

// A list shown as a page of a view pager. Its last rows stay clear of the tab
// bar, and while the user drags it, it tells listeners which way it moves
// (kScrollViewDistanceChange), so that a host can slide its header away.
class ContentViewController : public BaseTableViewController {
public:
    static std::shared_ptr<ContentViewController> create();
    ~ContentViewController() override;
    // Makes this base known to the type registry (with the list base).
    static void registerTypes();

    // Key of the posted object (a map, not the user info): 1 when the
    // content offset grew, 2 when it went back.
    static constexpr quint64 kDistanceTowardsEnd = 1;
    static constexpr quint64 kDistanceTowardsTop = 2;
    // A drag must move further than this before it is reported.
    static constexpr CGFloat kDistanceThreshold = 10;

    // ---- Properties.
    // The pager hosting the page; set by the pager when it makes the page.
    std::shared_ptr<ViewPagerController> viewPager() const { return viewPager_.lock(); }
    void setViewPager(std::weak_ptr<ViewPagerController> pager) { viewPager_ = std::move(pager); }
    // The vertical offset where the current drag began.
    CGFloat orengionY() const { return orengionY_; }
    void setOrengionY(CGFloat y) { orengionY_ = y; }
    // Free for subclasses.
    std::shared_ptr<UIImageView> backgroundView() const { return backgroundView_; }
    void setBackgroundView(std::shared_ptr<UIImageView> view) { backgroundView_ = std::move(view); }
    bool animation() const { return animation_; }
    void setAnimation(bool animation) { animation_ = animation; }
    // A drag by the user is under way.
    bool dragged() const { return dragged_; }
    void setDragged(bool dragged) { dragged_ = dragged; }

    // The list base's work, then a bottom content inset of the tab bar's height.
    void viewDidLoad() override;

    Implemented scrollViewWillBeginDragging(UIScrollView& scrollView) override;
    // Posts the direction on every scroll event of a drag that has gone
    // further than the threshold; deceleration posts nothing.
    Implemented scrollViewDidScroll(UIScrollView& scrollView) override;
    Implemented scrollViewDidEndDragging(UIScrollView& scrollView, bool decelerate) override;

protected:
    ContentViewController();

private:
    std::weak_ptr<ViewPagerController> viewPager_;
    CGFloat orengionY_ = 0;
    std::shared_ptr<UIImageView> backgroundView_;
    bool animation_ = false;
    bool dragged_ = false;
};
