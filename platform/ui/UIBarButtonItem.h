#pragma once
#include "platform/ui/UIBarItem.h"

#include <functional>
#include <vector>

class UIButton;
class UIView;

enum class UIBarButtonItemStyle { plain, done };
enum class UIBarButtonSystemItem { done, trash, fixedSpace, flexibleSpace };

// An entry of a navigation bar or tool bar: a title, an image, a custom view
// (kept at its own size) or a space. Fixed spaces take their width (negative
// widths pull the next item toward the bar's edge); flexible spaces share the
// room left in a tool bar and take none in a navigation bar.
//
// Titles and images are shown by a button the item makes on first use
// (view()); its title look per state comes from the item's own attributes,
// then the app-wide appearance, then the default (system 17, bold for Done,
// in the tint colour; grey when disabled).
class UIBarButtonItem : public UIBarItem {
public:
    using Action = std::function<void(UIBarButtonItem&)>;

    static std::shared_ptr<UIBarButtonItem> createWithTitle(
        const QString& title, UIBarButtonItemStyle style = UIBarButtonItemStyle::plain);
    static std::shared_ptr<UIBarButtonItem> createWithImage(
        const UIImage& image, UIBarButtonItemStyle style = UIBarButtonItemStyle::plain);
    static std::shared_ptr<UIBarButtonItem> createWithCustomView(std::shared_ptr<UIView> view);
    // Done shows "完成" in bold; trash a bin drawn in the tint colour.
    static std::shared_ptr<UIBarButtonItem> createWithSystemItem(UIBarButtonSystemItem item);
    static std::shared_ptr<UIBarButtonItem> fixedSpace(CGFloat width);
    static std::shared_ptr<UIBarButtonItem> flexibleSpace();

    std::shared_ptr<UIBarButtonItem> sharedItem() {
        return std::static_pointer_cast<UIBarButtonItem>(shared_from_this());
    }

    // ---- Action. Runs on a tap of the item's view (not for custom views,
    // which handle their own touches). The target is held weakly.
    void setAction(std::weak_ptr<const void> target, Action action);
    template <class T>
    void setTarget(const std::shared_ptr<T>& target, void (T::*method)());
    void setAction(Action action);  // owned by the item (capture weakly)
    bool hasAction() const { return bool(action_); }
    // Sends the action as a tap would (only while enabled).
    void performAction();

    UIBarButtonItemStyle style() const { return style_; }
    void setStyle(UIBarButtonItemStyle style);
    bool isSystemItem() const { return system_; }
    UIBarButtonSystemItem systemItem() const { return systemItem_; }
    bool isFixedSpace() const { return system_ && systemItem_ == UIBarButtonSystemItem::fixedSpace; }
    bool isFlexibleSpace() const { return system_ && systemItem_ == UIBarButtonSystemItem::flexibleSpace; }
    bool isSpace() const { return isFixedSpace() || isFlexibleSpace(); }

    // A fixed space's width; for other items a width above 0 replaces the
    // view's natural width.
    CGFloat width() const { return width_; }
    void setWidth(CGFloat width);

    std::shared_ptr<UIView> customView() const { return customView_; }
    void setCustomView(std::shared_ptr<UIView> view);

    UIColor tintColor() const { return tint_; }  // nil: the bar's
    void setTintColor(const UIColor& color);

    // The view a bar shows: the custom view, or the item's button; null for
    // spaces. Made once and then kept up to date.
    std::shared_ptr<UIView> view();
    // The size the item takes in a bar.
    CGSize barSize();

    // ---- App-wide look of every bar button item (set once at start-up).
    static void setAppearanceTitleTextAttributes(const NSTextAttributes& attributes, UIControlState state);
    static NSTextAttributes appearanceTitleTextAttributes(UIControlState state);
    static void resetAppearance();

    // The attributes in force for a state: the item's, then the appearance's,
    // then the defaults, member by member.
    NSTextAttributes effectiveTitleTextAttributes(UIControlState state) const;

    // The default bar tint (the platform's blue).
    static UIColor defaultTintColor();

private:
    struct Key {};

public:
    explicit UIBarButtonItem(Key);

private:
    void refreshButton();

    UIBarButtonItemStyle style_ = UIBarButtonItemStyle::plain;
    bool system_ = false;
    UIBarButtonSystemItem systemItem_ = UIBarButtonSystemItem::done;
    CGFloat width_ = 0;
    std::shared_ptr<UIView> customView_;
    std::shared_ptr<UIButton> button_;
    UIColor tint_;
    std::weak_ptr<const void> target_;
    bool owned_ = false;
    Action action_;
    Lifetime lifetime_;
};

template <class T>
void UIBarButtonItem::setTarget(const std::shared_ptr<T>& target, void (T::*method)()) {
    std::weak_ptr<T> weak = target;
    setAction(std::weak_ptr<const void>(target), [weak, method](UIBarButtonItem&) {
        if (auto t = weak.lock()) (t.get()->*method)();
    });
}
