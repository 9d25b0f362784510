#pragma once
#include "platform/ui/UIView.h"

class UIBarButtonItem;

// A bar of items, most often a keyboard's accessory (a fixed space and
// Done). Items sit in a row from a 12 pt margin, 8 pt apart; spaces take
// their width (flexible ones share what is left) and add no gap.
class UIToolbar : public UIView {
public:
    static std::shared_ptr<UIToolbar> create(const CGRect& frame = CGRect());

    const std::vector<std::shared_ptr<UIBarButtonItem>>& items() const { return items_; }
    void setItems(std::vector<std::shared_ptr<UIBarButtonItem>> items, bool animated = false);

    static constexpr CGFloat margin = 12;
    static constexpr CGFloat spacing = 8;

    void layoutSubviews() override;
    void drawRect(QPainter& painter) override;

protected:
    explicit UIToolbar(const CGRect& frame);

private:
    std::vector<std::shared_ptr<UIBarButtonItem>> items_;
    std::vector<std::shared_ptr<UIView>> views_;
};
