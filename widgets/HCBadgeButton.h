#pragma once

#include "platform/ui/UIButton.h"

// A count bubble: hidden below 1, the number up to 99, "N" from 100 on.
class HCBadgeButton : public UIButton {
public:
    static std::shared_ptr<HCBadgeButton> create(const CGRect& frame = CGRect());

    const QString& badgeValue() const { return badgeValue_; }
    // Text that is no integer counts as 0 and hides the badge.
    void setBadgeValue(const QString& value);

protected:
    explicit HCBadgeButton(const CGRect& frame);

private:
    QString badgeValue_;
};
