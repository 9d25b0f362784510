#pragma once

#include "platform/ui/UIImage.h"
#include "platform/ui/UIView.h"

#include <vector>

class Timer;

// Shows an image by the view's contentMode: scaleToFill (the default),
// scaleAspectFit, scaleAspectFill (clip with clipsToBounds), or placed
// unscaled (center, top, left...). While highlighted it shows the highlighted
// image when it has one. Takes no touches by default.
class UIImageView : public UIView {
public:
    static std::shared_ptr<UIImageView> create(const CGRect& frame = CGRect());
    // Sized to the image.
    static std::shared_ptr<UIImageView> createWithImage(const UIImage& image);

    const UIImage& image() const { return image_; }
    void setImage(const UIImage& image);
    const UIImage& highlightedImage() const { return highlightedImage_; }
    void setHighlightedImage(const UIImage& image);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);
    // The image shown now.
    const UIImage& currentImage() const;

    // ---- Frame animation: while animating, the frames are shown in turn,
    // each for duration / count (1/30 s each when the duration is 0), on the
    // clock and in every run-loop mode; repeat count 0 = forever.
    const std::vector<UIImage>& animationImages() const { return animationImages_; }
    void setAnimationImages(std::vector<UIImage> images);  // an empty list stops
    double animationDuration() const { return animationDuration_; }
    void setAnimationDuration(double seconds) { animationDuration_ = std::max(0.0, seconds); }
    int animationRepeatCount() const { return animationRepeatCount_; }
    void setAnimationRepeatCount(int count) { animationRepeatCount_ = std::max(0, count); }
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const;

    // Where the image lands in a rectangle for a content mode.
    static CGRect imageRect(CGSize imageSize, const CGRect& bounds, UIViewContentMode mode);

    void drawRect(QPainter& painter) override;
    CGSize sizeThatFits(CGSize size) const override;
    CGSize intrinsicContentSize() const override;

protected:
    explicit UIImageView(const CGRect& frame);

public:
    ~UIImageView() override;

protected:
private:
    UIImage image_;
    UIImage highlightedImage_;
    bool highlighted_ = false;
    double frameTime() const;
    std::vector<UIImage> animationImages_;
    double animationDuration_ = 0;
    int animationRepeatCount_ = 0;
    double animationStart_ = 0;
    std::shared_ptr<Timer> animationTimer_;
};
