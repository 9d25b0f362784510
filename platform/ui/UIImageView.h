#pragma once

#include "platform/ui/UIImage.h"
#include "platform/ui/UIView.h"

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

    // Where the image lands in a rectangle for a content mode.
    static CGRect imageRect(CGSize imageSize, const CGRect& bounds, UIViewContentMode mode);

    void drawRect(QPainter& painter) override;
    CGSize sizeThatFits(CGSize size) const override;
    CGSize intrinsicContentSize() const override;

protected:
    explicit UIImageView(const CGRect& frame);

private:
    UIImage image_;
    UIImage highlightedImage_;
    bool highlighted_ = false;
};
