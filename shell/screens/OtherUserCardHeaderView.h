#pragma once
#include "platform/ui/UIView.h"

// The header of another user's card list: whatever a layout pass gives it,
// it keeps itself 100 pt high, so the table's header is always that tall.
class OtherUserCardHeaderView : public UIView {
public:
    static constexpr CGFloat kHeight = 100;
    void layoutSubviews() override;

protected:
    explicit OtherUserCardHeaderView(const CGRect& frame = CGRect());
};
