#pragma once
#include "platform/ui/UIControl.h"

// A row of page dots centred in the control. The dots are plain subviews
// (7 x 7, 16 pt apart centre to centre) that callers may resize and fill
// with images: layout keeps each dot's size and only centres the row. A tap
// left of the current dot steps back a page, right of it forward, and sends
// value-changed.
class UIPageControl : public UIControl {
public:
    static std::shared_ptr<UIPageControl> create(const CGRect& frame = CGRect());

    int numberOfPages() const { return pages_; }
    void setNumberOfPages(int pages);
    int currentPage() const { return current_; }
    virtual void setCurrentPage(int page);  // clamped; sends nothing
    bool hidesForSinglePage() const { return hidesForSinglePage_; }
    void setHidesForSinglePage(bool hides);

    UIColor pageIndicatorTintColor() const { return dotColor_; }
    void setPageIndicatorTintColor(const UIColor& color);
    UIColor currentPageIndicatorTintColor() const { return currentColor_; }
    void setCurrentPageIndicatorTintColor(const UIColor& color);

    static constexpr CGFloat dotSize = 7;
    static constexpr CGFloat dotPitch = 16;
    // The smallest size that shows that many dots.
    CGSize sizeForNumberOfPages(int pages) const;

    void layoutSubviews() override;
    void endTrackingWithTouch(UITouch& touch, UIEvent* event) override;

protected:
    explicit UIPageControl(const CGRect& frame);

private:
    void colourDots();

    int pages_ = 0;
    int current_ = 0;
    bool hidesForSinglePage_ = false;
    UIColor dotColor_ = UIColor::colorWithWhite(1, 0.35);
    UIColor currentColor_ = UIColor::whiteColor();
    std::vector<std::shared_ptr<UIView>> dots_;
};
