#pragma once

#include "platform/ui/UIButton.h"

// A round picture with a caption under it and, once a count is set, a small
// bordered count under the caption. The button fits its own height to what it
// shows on every layout, whatever height the caller gave.
class HeaderButton : public UIButton {
public:
    static std::shared_ptr<HeaderButton> create(const CGRect& frame = CGRect());

    // Shows the count under the caption: grey above 1, the accent at 1 or less.
    qint64 canUseCount() const { return canUseCount_; }
    void setCanUseCount(qint64 count);
    bool showCanUseCount() const { return showCanUseCount_; }
    void setShowCanUseCount(bool show);
    UILabel* canUseCountLabel() const { return countLabel_.get(); }
    // Puts another label in the count's place (the old one leaves the
    // button); it shows with the count and the next setCanUseCount fills it.
    // A null label is ignored: the button always has one.
    void setCanUseCountLabel(std::shared_ptr<UILabel> label);

    // The caller's own position and record behind the button.
    qint64 index() const { return index_; }
    void setIndex(qint64 index) { index_ = index; }
    std::shared_ptr<void> object() const { return object_; }
    void setObject(std::shared_ptr<void> object) { object_ = std::move(object); }

    CGFloat imageViewCornerRadius() const { return imageViewCornerRadius_; }
    void setImageViewCornerRadius(CGFloat radius);

    CGRect imageRectForContentRect(const CGRect& contentRect) const override;
    CGRect titleRectForContentRect(const CGRect& contentRect) const override;
    void layoutSubviews() override;

protected:
    explicit HeaderButton(const CGRect& frame);

private:
    std::shared_ptr<UILabel> countLabel_;
    std::shared_ptr<void> object_;
    qint64 index_ = 0;
    qint64 canUseCount_ = 0;
    CGFloat imageViewCornerRadius_ = 0;
    bool showCanUseCount_ = false;
};
