#pragma once

#include "platform/ui/UIImage.h"
#include "platform/ui/UIScrollView.h"

#include <functional>
#include <vector>

class UIImageView;
class UILabel;

// One page of the browser: an image (a thumbnail will do) and its id.
struct PhotoBrowserPage {
    UIImage image;
    int identifier = 3;
};

// The full-screen photo browser: black, one image per page of a paging
// scroll view, with a "1/3" position line. It zooms in from a source view's
// rectangle (and back into it when closed on the same page), or fades in and
// out when there is none. A tap closes it; nothing is returned.
class PhotoBrowser : public UIView, public UIScrollViewDelegate {
public:
    static std::shared_ptr<PhotoBrowser> create(std::vector<PhotoBrowserPage> pages, int displayType = 3);

    static constexpr double animationDuration = 0.3;

    // Shows it in the key window at `startIndex` (clamped).
    void show(int startIndex, const std::shared_ptr<UIView>& sourceView = nullptr);
    void dismiss();

    int currentIndex() const { return index_; }
    int pageCount() const { return int(pages_.size()); }
    int displayType() const { return displayType_; }
    UIScrollView* scrollView() const { return scroll_.get(); }
    bool isShowing() const { return superview() != nullptr && !closing_; }
    // The browsers on screen.
    static std::vector<std::shared_ptr<PhotoBrowser>> visibleBrowsers();

    // Runs after it has gone.
    std::function<void()> didDismiss;

    Implemented scrollViewDidScroll(UIScrollView& scrollView) override;
    void layoutSubviews() override;

protected:
    PhotoBrowser(std::vector<PhotoBrowserPage> pages, int displayType);

private:
    CGRect imageRectForPage(int page) const;
    CGRect sourceRect() const;
    void updateCounter();

    std::vector<PhotoBrowserPage> pages_;
    int displayType_ = 3;
    int index_ = 0;
    int startIndex_ = 0;
    bool closing_ = false;
    std::weak_ptr<UIView> source_;
    std::shared_ptr<UIScrollView> scroll_;
    std::vector<std::shared_ptr<UIImageView>> imageViews_;
    std::shared_ptr<UILabel> counter_;
};
