#pragma once

#include "platform/ui/UIControl.h"
#include "platform/ui/UIImage.h"

class UIImageView;
class UILabel;

// A 40 x 40 picture above a centred title, with one picture for the normal
// state and one for the selected state.
class ImageButton : public UIControl {
public:
    static std::shared_ptr<ImageButton> create(const CGRect& frame = CGRect());

    static constexpr CGFloat imageSide = 40;
    static constexpr quint64 normalState = 0;
    static constexpr quint64 selectedState = 4;

    UIImageView* imageView() const { return imageView_.get(); }
    UILabel* titleLabel() const { return titleLabel_.get(); }

    // Stores the picture for state 0 or 4 and shows that state's picture
    // from the next layout on (other states store nothing).
    void setImage(const UIImage& image, quint64 state);
    const UIImage& normalImage() const { return normalImage_; }
    const UIImage& selectedImage() const { return selectedImage_; }
    // The state whose picture is shown: 0 or 4; other values change nothing.
    quint64 controlState() const { return controlState_; }
    void setControlState(quint64 state) { controlState_ = state; }

    void setSelected(bool selected) override;

    CGFloat imageViewCornerRadius() const { return imageViewCornerRadius_; }
    // Clips the picture to rounded corners.
    void setImageViewCornerRadius(CGFloat radius);

    // Free for the caller: a position and a record.
    qint64 index() const { return index_; }
    void setIndex(qint64 index) { index_ = index; }
    std::shared_ptr<void> object() const { return object_; }
    void setObject(std::shared_ptr<void> object) { object_ = std::move(object); }

    void layoutSubviews() override;

protected:
    explicit ImageButton(const CGRect& frame);

private:
    std::shared_ptr<UIImageView> imageView_;
    std::shared_ptr<UILabel> titleLabel_;
    UIImage normalImage_;
    UIImage selectedImage_;
    std::shared_ptr<void> object_;
    quint64 controlState_ = normalState;
    qint64 index_ = 0;
    CGFloat imageViewCornerRadius_ = 0;
};
