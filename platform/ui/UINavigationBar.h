#pragma once
#include "platform/foundation/Lifetime.h"
#include "platform/ui/NSTextAttributes.h"
#include "platform/ui/UIView.h"

#include <functional>
#include <optional>
#include <vector>

class UIButton;
class UILabel;
class UINavigationItem;

// The 44 pt bar of a navigation stack, placed under the status strip; its
// background reaches up behind the strip.
//
// Look: the bar's own value when set, else the app-wide appearance's, else
// the default. Background image: none set = the default translucent white; an
// empty image = nothing drawn. Shadow image: none set = a 0.5 pt grey line
// under the bar; an empty image = no line. Translucent unless set otherwise,
// or unless the background image in force is fully opaque.
//
// Content is the top item's: left items from x 16 (8 pt between items, a
// fixed space adds its width, so -16 reaches the edge), right items from
// W - 16 leftwards, the title or the title view centred between them. A
// pushed screen with no left items and no hidden back button gets the back
// button: a chevron and the previous item's back title ("返回" when none).
class UINavigationBar : public UIView {
public:
    static std::shared_ptr<UINavigationBar> create(const CGRect& frame = CGRect());
    static constexpr CGFloat barHeight = 44;
    static constexpr CGFloat edgeMargin = 16;
    static constexpr CGFloat itemSpacing = 8;

    struct Appearance {
        std::optional<UIImage> backgroundImage;
        std::optional<UIImage> shadowImage;
        std::optional<NSTextAttributes> titleTextAttributes;
        std::optional<bool> translucent;
        UIColor tintColor;
    };
    // Every bar's fallback look (set once at start-up; kit screens included).
    static Appearance& appearance();
    static void resetAppearance();

    // App-wide, off by default: when on, a touch on any bar's own background
    // is not taken by the bar and reaches the views behind it. Its buttons,
    // title and title view keep their touches.
    static void setPassesBackgroundTouches(bool passes);
    static bool passesBackgroundTouches();

    // ---- Look.
    void setBackgroundImage(const UIImage& image);  // for the default metrics
    UIImage backgroundImage() const;                // in force (null: none or the default)
    // An empty background image is in force: nothing is drawn.
    bool hasExplicitEmptyBackground() const;
    void setShadowImage(const UIImage& image);
    // True when a shadow image is in force (empty = no line).
    bool hasCustomShadowImage() const;
    UIImage shadowImage() const;
    bool isTranslucent() const;
    void setTranslucent(bool translucent);
    void setTitleTextAttributes(const NSTextAttributes& attributes);
    NSTextAttributes titleTextAttributes() const;  // in force, defaults filled in
    UIColor barTintColor() const { return barTint_; }
    void setBarTintColor(const UIColor& color);
    // Whether the default hairline is drawn.
    bool showsShadowLine() const;

    // ---- Items (the navigation controller keeps them in step with its stack).
    const std::vector<std::shared_ptr<UINavigationItem>>& items() const { return items_; }
    void setItems(std::vector<std::shared_ptr<UINavigationItem>> items, bool animated = false);
    std::shared_ptr<UINavigationItem> topItem() const;
    std::shared_ptr<UINavigationItem> backItem() const;
    // Runs when the back button is tapped.
    std::function<void()> onBack;

    // Shown parts, for tests and the driver.
    UIButton* backButton() const;  // null when none is shown
    UILabel* titleLabel() const { return titleLabel_.get(); }
    // How far above its frame the background reaches (the status strip).
    void setBackgroundExtension(CGFloat top);

    void layoutSubviews() override;
    std::shared_ptr<UIView> hitTest(CGPoint point, UIEvent* event) override;

protected:
    explicit UINavigationBar(const CGRect& frame);

private:
    void rebuild();
    void refreshLook();
    struct Entry {
        std::shared_ptr<UIView> view;  // null for a space
        CGFloat space = 0;
        CGFloat width = 0;
    };
    // Lays a group out from one edge; answers the inner edge reached.
    CGFloat placeGroup(const std::vector<Entry>& entries, bool fromLeft);

    std::optional<UIImage> backgroundImage_;
    std::optional<UIImage> shadowImage_;
    std::optional<NSTextAttributes> titleAttributes_;
    std::optional<bool> translucent_;
    UIColor barTint_;
    CGFloat extension_ = 20;
    std::vector<std::shared_ptr<UINavigationItem>> items_;
    std::shared_ptr<UIView> background_;
    std::shared_ptr<UIView> shadow_;
    std::shared_ptr<UILabel> titleLabel_;
    std::shared_ptr<UIButton> backButton_;
    std::vector<std::shared_ptr<UIView>> shown_;
    std::vector<Entry> left_;
    std::vector<Entry> right_;
    std::shared_ptr<UIView> titleView_;
    Lifetime itemLink_;
};
