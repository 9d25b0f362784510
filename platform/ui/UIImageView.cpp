/*
 * Draws the animation frame picked by elapsed time while a repeating timer runs. Otherwise it
 * draws the highlighted image when highlighted and non-null, and the plain image in all other
 * cases. The timer only triggers redraws and ends finite animations. currentImage works out the
 * frame from the clock, and drawRect places it with imageRect for the content mode.
 */
#include "platform/ui/UIImageView.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/Timer.h"

#include <algorithm>
#include <cmath>

#include <QtGui/QPainter>

#include <algorithm>

std::shared_ptr<UIImageView> UIImageView::create(const CGRect& frame) {
    return std::shared_ptr<UIImageView>(new UIImageView(frame));
}

std::shared_ptr<UIImageView> UIImageView::createWithImage(const UIImage& image) {
    auto view = create(CGRect(CGPoint(), image.size()));
    view->setImage(image);
    return view;
}

UIImageView::UIImageView(const CGRect& frame) : UIView(frame) {
    setUserInteractionEnabled(false);
    setContentMode(UIViewContentMode::scaleToFill);
}

void UIImageView::setImage(const UIImage& image) {
    if (image == image_) return;
    image_ = image;
    // Intrinsic size follows only this image, so only this setter invalidates it.
    invalidateIntrinsicContentSize();
    setNeedsDisplay();
}

void UIImageView::setHighlightedImage(const UIImage& image) {
    if (image == highlightedImage_) return;
    highlightedImage_ = image;
    setNeedsDisplay();
}

void UIImageView::setHighlighted(bool highlighted) {
    if (highlighted == highlighted_) return;
    highlighted_ = highlighted;
    setNeedsDisplay();
}

UIImageView::~UIImageView() {
    // The timer callback captures this view as a raw pointer, so the timer is invalidated before
    // the view goes away.
    if (animationTimer_) animationTimer_->invalidate();
}

double UIImageView::frameTime() const {
    const double n = double(animationImages_.size());
    // Example: four frames over 1 s show 0.25 s each.
    return animationDuration_ > 0 ? animationDuration_ / n : 1.0 / 30;
}

void UIImageView::setAnimationImages(std::vector<UIImage> images) {
    animationImages_ = std::move(images);
    if (animationImages_.empty()) stopAnimating();
    setNeedsDisplay();
}

void UIImageView::startAnimating() {
    // Returning while animating keeps a second call from restarting at frame zero.
    if (animationImages_.empty() || isAnimating()) return;
    animationStart_ = Clock::now();
    const std::weak_ptr<const void> owner = weak_from_this();
    animationTimer_ =
        Timer::scheduled(frameTime(),
                         [this](Timer& timer) {
                             setNeedsDisplay();
                             const double cycle = frameTime() * double(animationImages_.size());
                             // Finite repeats end once elapsed time reaches cycle × count, less a
                             // small slack for rounding. Four 0.25 s frames repeated twice stop at
                             // the first tick at or after 2 s.
                             if (animationRepeatCount_ > 0 &&
                                 Clock::now() - animationStart_ >= cycle * animationRepeatCount_ - 1e-9) {
                                 timer.invalidate();
                                 animationTimer_.reset();
                             }
                         },
                         {.repeats = true, .mode = RunLoopMode::Common, .owner = owner});
    // Redraws at once so the first frame shows without waiting a whole frame time.
    setNeedsDisplay();
}

void UIImageView::stopAnimating() {
    if (animationTimer_) animationTimer_->invalidate();
    animationTimer_.reset();
    setNeedsDisplay();
}

bool UIImageView::isAnimating() const {
    return animationTimer_ && animationTimer_->isValid();
}

const UIImage& UIImageView::currentImage() const {
    if (isAnimating() && !animationImages_.empty()) {
        const double n = double(animationImages_.size());
        // Frames come from the clock, not from counting ticks, so late ticks never drift. At 0.6 s
        // and 0.25 s per frame this gives floor(2.4) = 2, and at 1.1 s, 4 mod 4 wraps to frame 0.
        const double index = std::floor((Clock::now() - animationStart_) / frameTime() + 1e-9);
        return animationImages_[std::size_t(std::fmod(index, n))];
    }
    return highlighted_ && !highlightedImage_.isNull() ? highlightedImage_ : image_;
}

// The fill modes return the bounds. The aspect modes scale by the smaller (fit) or larger (fill)
// axis ratio and centre the result. Example: a 100×50 image in 200×200 bounds has ratios 2 and 4;
// fit gives 200×100 at y 50, fill gives 400×200 at x -100.
CGRect UIImageView::imageRect(CGSize s, const CGRect& b, UIViewContentMode mode) {
    const CGFloat bw = b.size.width, bh = b.size.height;
    switch (mode) {
        case UIViewContentMode::scaleToFill:
        case UIViewContentMode::redraw:
            return b;
        case UIViewContentMode::scaleAspectFit:
        case UIViewContentMode::scaleAspectFill: {
            if (s.width <= 0 || s.height <= 0) return b;
            const CGFloat kx = bw / s.width, ky = bh / s.height;
            const CGFloat k = mode == UIViewContentMode::scaleAspectFit ? std::min(kx, ky) : std::max(kx, ky);
            const CGFloat w = s.width * k, h = s.height * k;
            return {b.origin.x + (bw - w) / 2, b.origin.y + (bh - h) / 2, w, h};
        }
        default:
            break;
    }
    // Other modes keep the image size, start centred, then pin one or both edges. Center and
    // unlisted modes stay centred, so a 50-wide image in 200-wide bounds sits at x 75.
    CGFloat x = b.origin.x + (bw - s.width) / 2;
    CGFloat y = b.origin.y + (bh - s.height) / 2;
    switch (mode) {
        case UIViewContentMode::top:
            y = b.origin.y;
            break;
        case UIViewContentMode::bottom:
            y = b.origin.y + bh - s.height;
            break;
        case UIViewContentMode::left:
            x = b.origin.x;
            break;
        case UIViewContentMode::right:
            x = b.origin.x + bw - s.width;
            break;
        case UIViewContentMode::topLeft:
            x = b.origin.x;
            y = b.origin.y;
            break;
        case UIViewContentMode::topRight:
            x = b.origin.x + bw - s.width;
            y = b.origin.y;
            break;
        case UIViewContentMode::bottomLeft:
            x = b.origin.x;
            y = b.origin.y + bh - s.height;
            break;
        case UIViewContentMode::bottomRight:
            x = b.origin.x + bw - s.width;
            y = b.origin.y + bh - s.height;
            break;
        default:
            break;
    }
    return {x, y, s.width, s.height};
}

void UIImageView::drawRect(QPainter& painter) {
    const UIImage& image = currentImage();
    if (image.isNull()) return;
    const CGRect b = bounds();
    // A resizable image fills the view whatever the mode, as caps are meant to.
    const CGRect target = image.isResizable() ? b : imageRect(image.size(), b, contentMode());
    image.drawInRect(painter, target);
}

CGSize UIImageView::sizeThatFits(CGSize size) const {
    Q_UNUSED(size);
    // Ignores the offered size and reports the size of the image shown now, which may be an
    // animation frame or the highlighted image.
    return currentImage().size();
}

CGSize UIImageView::intrinsicContentSize() const {
    if (image_.isNull()) return CGSize(noIntrinsicMetric, noIntrinsicMetric);
    return image_.size();
}
