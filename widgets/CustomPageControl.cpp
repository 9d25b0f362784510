/*
 * Extends a page control with images for its dots. Each image setter and each page change calls
 * updateDots, which, in the image style only, clears each dot's colour and fills an image view
 * kept as the dot's first subview. A pair of single images takes precedence over the per-dot
 * lists, and neither is used until both halves of its pair are set.
 */
#include "widgets/CustomPageControl.h"

#include "platform/ui/UIImageView.h"
#include "widgets/Palette.h"

std::shared_ptr<CustomPageControl> CustomPageControl::create(const CGRect& frame) {
    return std::shared_ptr<CustomPageControl>(new CustomPageControl(frame));
}

CustomPageControl::CustomPageControl(const CGRect& frame) : UIPageControl(frame) {}

void CustomPageControl::setImagePageStateNormal(const UIImage& image) {
    normal_ = image;
    updateDots();
}

void CustomPageControl::setImagePageStateHighlighted(const UIImage& image) {
    highlighted_ = image;
    updateDots();
}

void CustomPageControl::setImagePageStateNormals(std::vector<UIImage> images) {
    normals_ = std::move(images);
    updateDots();
}

void CustomPageControl::setImagePageStateHighlighteds(std::vector<UIImage> images) {
    highlighteds_ = std::move(images);
    updateDots();
}

void CustomPageControl::setCurrentPage(int page) {
    UIPageControl::setCurrentPage(page);
    // In the image style, every dot is resized to imageDotSize with its origin kept; the image
    // view follows through its autoresizing mask.
    if (style_ == imageStyle) {
        for (const auto& dot : subviews()) {
            const CGPoint origin = dot->frame().origin;
            dot->setFrame(CGRect(origin.x, origin.y, imageDotSize, imageDotSize));
        }
    }
    updateDots();
}

void CustomPageControl::updateDots() {
    if (style_ != imageStyle) return;
    // A pair counts only when both of its images are set; the single pair is tried first.
    const bool singles = !normal_.isNull() && !highlighted_.isNull();
    const bool lists = !normals_.empty() && !highlighteds_.empty();
    const auto dots = subviews();
    for (std::size_t i = 0; i < dots.size(); ++i) {
        UIView& dot = *dots[i];
        dot.setBackgroundColor(palette::clear());
        std::shared_ptr<UIImageView> picture;
        // A dot whose first subview is not an image view gets a new one put in front of that
        // subview.
        if (!dot.subviews().empty()) picture = std::dynamic_pointer_cast<UIImageView>(dot.subviews().front());
        if (!picture) {
            picture = UIImageView::create(dot.bounds());
            // Follows the dot when it is resized later.
            picture->setAutoresizingMask(UIViewAutoresizing::flexibleWidth |
                                         UIViewAutoresizing::flexibleHeight);
            // Index 0 puts the picture behind anything else the dot holds.
            dot.insertSubview(picture, 0);
        }
        // Dot index and page are compared as ints, so a page outside the range matches no dot.
        const bool current = int(i) == currentPage();
        if (singles) {
            picture->setImage(current ? normal_ : highlighted_);
        } else if (lists) {
            // A list shorter than the dots leaves the dots past its end as they were.
            const auto& list = current ? normals_ : highlighteds_;
            if (i < list.size()) picture->setImage(list[i]);
        }
    }
}

void CustomPageControl::endTrackingWithTouch(UITouch& touch, UIEvent* event) {
    UIPageControl::endTrackingWithTouch(touch, event);
    // A touch can change the page without going through setCurrentPage, so the dots are refreshed
    // here too.
    updateDots();
}

CGSize CustomPageControl::sizeForNumberOfPages(int) const {
    // The size is fixed whatever the page count.
    return CGSize(15, 15);
}
