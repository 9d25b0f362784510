#pragma once

#include "platform/ui/UIButton.h"

// A small red badge. Screens use it as a 10 x 10 dot with corner radius 5;
// its text is the badge's colour too, so only the size shows the value.
class BadgeView : public UIButton {
public:
    static std::shared_ptr<BadgeView> create(const CGRect& frame = CGRect());

    QString badgeValue() const { return badgeValue_; }
    // Sets the title and widens the badge to fit it.
    void setBadgeValue(const QString& value);

    // The named picture, stretchable about its centre.
    static UIImage resizedImage(const QString& name);

protected:
    explicit BadgeView(const CGRect& frame);

private:
    QString badgeValue_;
};
