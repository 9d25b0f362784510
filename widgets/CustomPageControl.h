#pragma once

#include "platform/ui/UIImage.h"
#include "platform/ui/UIPageControl.h"

#include <vector>

// The platform's page dots (style 0), or dots that show pictures (style 1):
// one pair of pictures for every dot, or a pair per dot from two lists.
class CustomPageControl : public UIPageControl {
public:
    static std::shared_ptr<CustomPageControl> create(const CGRect& frame = CGRect());

    static constexpr quint64 plainStyle = 0;
    static constexpr quint64 imageStyle = 1;
    static constexpr CGFloat imageDotSize = 12;

    quint64 style() const { return style_; }
    void setStyle(quint64 style) { style_ = style; }

    // Style 1: the current dot's picture, and every other dot's.
    const UIImage& imagePageStateNormal() const { return normal_; }
    void setImagePageStateNormal(const UIImage& image);
    const UIImage& imagePageStateHighlighted() const { return highlighted_; }
    void setImagePageStateHighlighted(const UIImage& image);
    // Style 1, per dot: element i for dot i when current, and when not.
    const std::vector<UIImage>& imagePageStateNormals() const { return normals_; }
    void setImagePageStateNormals(std::vector<UIImage> images);
    const std::vector<UIImage>& imagePageStateHighlighteds() const { return highlighteds_; }
    void setImagePageStateHighlighteds(std::vector<UIImage> images);

    void setCurrentPage(int page) override;
    // Fills the dots' pictures; nothing in style 0.
    void updateDots();
    void endTrackingWithTouch(UITouch& touch, UIEvent* event) override;
    // A fixed fitting size, whatever the count.
    CGSize sizeForNumberOfPages(int pages) const;

protected:
    explicit CustomPageControl(const CGRect& frame);

private:
    quint64 style_ = plainStyle;
    UIImage normal_;
    UIImage highlighted_;
    std::vector<UIImage> normals_;
    std::vector<UIImage> highlighteds_;
};
