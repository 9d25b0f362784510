#pragma once
#include "platform/ui/UIView.h"

#include <memory>

class UIImageView;
class UILabel;

// One role's head in a question row's strip: a round picture over the role's
// name. Callers set the picture and the name.
class RoleIconView : public UIView {
public:
    static std::shared_ptr<RoleIconView> create(const CGRect& frame = CGRect());
    ~RoleIconView() override;

    static constexpr CGFloat kIconSide = 34;
    static constexpr CGFloat kTextHeight = 10;

    UIImageView* iconImageView() const { return iconImageView_.get(); }
    std::shared_ptr<UIImageView> sharedIconImageView() const { return iconImageView_; }
    UILabel* textLabel() const { return textLabel_.get(); }

    // The picture centred at the top, clipped to a circle at its current
    // size; the name along the bottom.
    void layoutSubviews() override;

protected:
    explicit RoleIconView(const CGRect& frame);

private:
    std::shared_ptr<UIImageView> iconImageView_;
    std::shared_ptr<UILabel> textLabel_;
};
