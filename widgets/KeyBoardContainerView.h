#pragma once

#include "platform/foundation/DelegateAnswer.h"
#include "platform/ui/UIScrollView.h"

class CustomPageControl;
class KeyBoardContainerView;

class KeyBoardContainerViewDataSource {
public:
    virtual ~KeyBoardContainerViewDataSource() = default;
    virtual DelegateAnswer<qint64> numberOfInputViewCountForKeyBoardContainerView(KeyBoardContainerView&) {
        return std::nullopt;
    }
    // The page shown at `index`.
    virtual DelegateAnswer<std::shared_ptr<UIView>> inputViewAtIndex(KeyBoardContainerView&,
                                                                     qint64 /*index*/) {
        return std::nullopt;
    }
};

// Nothing is sent to it; screens set it for symmetry with the data source.
class KeyBoardContainerViewDelegate {
public:
    virtual ~KeyBoardContainerViewDelegate() = default;
};

// A paged panel shown in place of the keyboard: pages side by side in a
// paging area, with a strip of dots under it.
class KeyBoardContainerView : public UIView, public UIScrollViewDelegate {
public:
    // An empty panel with a zero frame.
    static std::shared_ptr<KeyBoardContainerView> keyboard();
    static std::shared_ptr<KeyBoardContainerView> create(const CGRect& frame = CGRect());

    std::shared_ptr<KeyBoardContainerViewDataSource> dataSource() const { return dataSource_.lock(); }
    // Builds every page from the new source.
    void setDataSource(std::weak_ptr<KeyBoardContainerViewDataSource> source);
    std::shared_ptr<KeyBoardContainerViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<KeyBoardContainerViewDelegate> delegate) {
        delegate_ = std::move(delegate);
    }

    UIScrollView* containerView() const { return containerView_.get(); }
    UIView* bottomView() const { return bottomView_.get(); }
    CustomPageControl* pageControl() const { return pageControl_.get(); }

    // Asks the source each time; 0 without one.
    qint64 numberOfInputViewCount() const;
    void reloadAllView();
    // Puts the source's page for `index` in its place. A different view than
    // before lies over the old one until the next full reload.
    void reloadViewAtIndex(qint64 index);
    // The source's page, or null.
    std::shared_ptr<UIView> viewAtIndex(qint64 index);
    // The view's position among the paging area's subviews, or NSNotFound.
    qint64 indexOfView(const UIView* view) const;

    Implemented scrollViewDidEndDecelerating(UIScrollView& scrollView) override;

protected:
    explicit KeyBoardContainerView(const CGRect& frame);

private:
    void placePage(const std::shared_ptr<UIView>& page, qint64 index);

    std::weak_ptr<KeyBoardContainerViewDataSource> dataSource_;
    std::weak_ptr<KeyBoardContainerViewDelegate> delegate_;
    std::shared_ptr<UIScrollView> containerView_;
    std::shared_ptr<UIView> bottomView_;
    std::shared_ptr<CustomPageControl> pageControl_;
};
