#pragma once
#include "platform/ui/UIButton.h"

class BadgeView;

// A group button of the Mine tab's strip: a picture sitting on its title,
// both centred, and a small red dot near the picture's top right.
class MineGroupButton : public UIButton {
public:
    static std::shared_ptr<MineGroupButton> initWithFrame(const CGRect& frame = CGRect());
    ~MineGroupButton() override;

    QString badgeValue() const { return badgeValue_; }
    // Null or empty hides the dot.
    void setBadgeValue(const QString& value);
    std::shared_ptr<BadgeView> badgeView() const { return badgeView_; }

    CGRect imageRectForContentRect(const CGRect& contentRect) const override;
    CGRect titleRectForContentRect(const CGRect& contentRect) const override;
    void layoutSubviews() override;

protected:
    explicit MineGroupButton(const CGRect& frame);

private:
    QString badgeValue_;
    std::shared_ptr<BadgeView> badgeView_;
};
