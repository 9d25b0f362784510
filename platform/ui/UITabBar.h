#pragma once
#include "platform/foundation/Lifetime.h"
#include "platform/ui/UIView.h"

#include <functional>
#include <vector>

class UITabBarItem;

// The 49 pt bar of a tab bar controller: one equal-width button per item,
// image above title. Images are drawn in the tint (selected) or the
// unselected tint unless marked alwaysOriginal; titles use the item's
// attributes for the state, else system 10 in the same colours.
// Translucent by default (the content extends under it).
class UITabBar : public UIView {
public:
    static std::shared_ptr<UITabBar> create(const CGRect& frame = CGRect());
    static constexpr CGFloat barHeight = 49;

    const std::vector<std::shared_ptr<UITabBarItem>>& items() const { return items_; }
    void setItems(std::vector<std::shared_ptr<UITabBarItem>> items);
    int selectedIndex() const { return selected_; }
    void setSelectedIndex(int index);
    std::shared_ptr<UITabBarItem> selectedItem() const;

    // Selected tint (the platform's blue unless set).
    UIColor selectedTintColor() const;
    void setSelectedTintColor(const UIColor& color);
    UIColor unselectedItemTintColor() const;
    void setUnselectedItemTintColor(const UIColor& color);
    UIColor barTintColor() const { return barTint_; }
    void setBarTintColor(const UIColor& color);
    bool isTranslucent() const { return translucent_; }
    void setTranslucent(bool translucent);

    // A tap on an item's button (the controller decides).
    std::function<void(int index)> onItemTapped;
    // The button of an item, for tests and the driver.
    UIView* buttonAt(int index) const;

    void layoutSubviews() override;
    void drawRect(QPainter& painter) override;

protected:
    explicit UITabBar(const CGRect& frame);

private:
    void rebuild();
    std::vector<std::shared_ptr<UITabBarItem>> items_;
    std::vector<std::shared_ptr<UIView>> buttons_;
    int selected_ = -1;
    UIColor selectedTint_;
    UIColor unselectedTint_;
    UIColor barTint_;
    bool translucent_ = true;
    Lifetime itemLinks_;
};
