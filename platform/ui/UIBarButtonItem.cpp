/*
 * Builds bar items and the button that shows them. Each factory creates its item through a private
 * Key, so every item lives in a shared_ptr and sharedItem() works. view() lazily makes a UIButton
 * and wires its tap to performAction through a weak pointer. It also subscribes to the item's
 * changed signal, so refreshButton reapplies the enabled state, image, per-state titles and frame
 * after each change. Title attributes are layered from the item, then a process-wide appearance
 * store, then font and colour defaults.
 */
#include "platform/ui/UIBarButtonItem.h"

#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace {
// Appearance attributes keyed by the control state's value, shared by every item and emptied by
// resetAppearance.
struct Appearance {
    QHash<quint32, NSTextAttributes> attributes;
};

// The function-local static builds the store on first use.
Appearance& appearanceStore() {
    static Appearance a;
    return a;
}

// A bin drawn in the tint colour (22 x 22 pt at the screen's scale).
UIImage trashImage(const UIColor& color) {
    // The pixel size is 22 pt times the scale, e.g. 44 x 44 at scale 2. The painter is scaled so
    // that the drawing below stays in points.
    const CGFloat scale = UIGraphics::screenScale();
    QImage image(int(22 * scale), int(22 * scale), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    QPen pen(color.toQColor(), 1.5);
    p.setPen(pen);
    p.drawLine(QPointF(3, 5), QPointF(19, 5));
    p.drawRect(QRectF(8.5, 2.5, 5, 2.5));
    QPainterPath body;
    body.moveTo(5, 5);
    body.lineTo(6.5, 20);
    body.lineTo(15.5, 20);
    body.lineTo(17, 5);
    p.drawPath(body);
    p.drawLine(QPointF(9, 8), QPointF(9.4, 17));
    p.drawLine(QPointF(13, 8), QPointF(12.6, 17));
    p.end();
    return UIImage(image, scale);
}

// Copies from, merges into over that copy, and stores the result back in into.
void mergeMissing(NSTextAttributes& into, const NSTextAttributes& from) {
    NSTextAttributes merged = from;
    merged.merge(into);
    into = merged;
}
}  // namespace

// Public only so make_shared can call it. Key is private, so outside code must use the factories.
UIBarButtonItem::UIBarButtonItem(Key) {}

std::shared_ptr<UIBarButtonItem> UIBarButtonItem::createWithTitle(const QString& title,
                                                                  UIBarButtonItemStyle style) {
    auto item = std::make_shared<UIBarButtonItem>(Key{});
    item->setTitle(title);
    item->style_ = style;
    return item;
}

std::shared_ptr<UIBarButtonItem> UIBarButtonItem::createWithImage(const UIImage& image,
                                                                  UIBarButtonItemStyle style) {
    auto item = std::make_shared<UIBarButtonItem>(Key{});
    item->setImage(image);
    item->style_ = style;
    return item;
}

std::shared_ptr<UIBarButtonItem> UIBarButtonItem::createWithCustomView(std::shared_ptr<UIView> view) {
    auto item = std::make_shared<UIBarButtonItem>(Key{});
    item->customView_ = std::move(view);
    return item;
}

std::shared_ptr<UIBarButtonItem> UIBarButtonItem::createWithSystemItem(UIBarButtonSystemItem system) {
    auto item = std::make_shared<UIBarButtonItem>(Key{});
    item->system_ = true;
    item->systemItem_ = system;
    // Only Done gets a title and a style here. Trash gets its image in refreshButton, and spaces
    // have no view.
    if (system == UIBarButtonSystemItem::done) {
        item->style_ = UIBarButtonItemStyle::done;
        item->setTitle(QStringLiteral("完成"));
    }
    return item;
}

std::shared_ptr<UIBarButtonItem> UIBarButtonItem::fixedSpace(CGFloat width) {
    auto item = createWithSystemItem(UIBarButtonSystemItem::fixedSpace);
    // Kept as given, including negative values, which barSize reports unchanged.
    item->width_ = width;
    return item;
}

std::shared_ptr<UIBarButtonItem> UIBarButtonItem::flexibleSpace() {
    return createWithSystemItem(UIBarButtonSystemItem::flexibleSpace);
}

void UIBarButtonItem::setAction(std::weak_ptr<const void> target, Action action) {
    target_ = std::move(target);
    // The action runs only while the target is alive: with owned_ false, performAction checks
    // whether the target has expired.
    owned_ = false;
    action_ = std::move(action);
}

void UIBarButtonItem::setAction(Action action) {
    target_.reset();
    // With no target to watch, the action always runs. A strong capture of the item inside it
    // would keep the item alive.
    owned_ = true;
    action_ = std::move(action);
}

void UIBarButtonItem::performAction() {
    // Disabled items, items without an action and items whose weak target has died do nothing.
    if (!isEnabled() || !action_) return;
    if (!owned_ && target_.expired()) return;
    // The item and the target are held strongly for the call. The action is copied so that
    // replacing it from inside does not destroy the running function.
    auto self = sharedItem();
    auto keepTarget = target_.lock();
    auto action = action_;  // the action may replace itself
    action(*this);
}

void UIBarButtonItem::setStyle(UIBarButtonItemStyle style) {
    // These setters notify only on a real change, and each notification rebuilds the button
    // through refreshButton. setCustomView notifies every time.
    if (style == style_) return;
    style_ = style;
    notifyChanged();
}

void UIBarButtonItem::setWidth(CGFloat width) {
    if (width == width_) return;
    width_ = width;
    notifyChanged();
}

void UIBarButtonItem::setCustomView(std::shared_ptr<UIView> view) {
    customView_ = std::move(view);
    notifyChanged();
}

void UIBarButtonItem::setTintColor(const UIColor& color) {
    if (color == tint_) return;
    tint_ = color;
    notifyChanged();
}

UIColor UIBarButtonItem::defaultTintColor() {
    return UIColor::systemBlueColor();
}

void UIBarButtonItem::setAppearanceTitleTextAttributes(const NSTextAttributes& attributes,
                                                       UIControlState state) {
    // Replaces earlier attributes for the same state. An existing button picks them up only on its
    // next refresh.
    appearanceStore().attributes.insert(quint32(state), attributes);
}

NSTextAttributes UIBarButtonItem::appearanceTitleTextAttributes(UIControlState state) {
    return appearanceStore().attributes.value(quint32(state));
}

void UIBarButtonItem::resetAppearance() {
    appearanceStore().attributes.clear();
}

// Merges, in order, the item's attributes for the state, the item's normal ones, the appearance's
// for the state and the appearance's normal ones. Any font or colour still unset after that gets a
// default.
NSTextAttributes UIBarButtonItem::effectiveTitleTextAttributes(UIControlState state) const {
    NSTextAttributes a = titleTextAttributesForState(state);
    if (state != UIControlState::normal) mergeMissing(a, titleTextAttributesForState(UIControlState::normal));
    mergeMissing(a, appearanceTitleTextAttributes(state));
    if (state != UIControlState::normal)
        mergeMissing(a, appearanceTitleTextAttributes(UIControlState::normal));
    if (!a.font) {
        // The default font is 17 pt, bold only for the Done style.
        a.font = style_ == UIBarButtonItemStyle::done ? UIFont::boldSystemFontOfSize(17)
                                                      : UIFont::systemFontOfSize(17);
    }
    if (!a.foregroundColor) {
        // A nil tint falls back to the default blue. Disabled ignores the tint and uses half-alpha
        // mid grey; highlighted uses the tint at alpha 0.3.
        const UIColor tint = tint_.isNil() ? defaultTintColor() : tint_;
        switch (state) {
            case UIControlState::disabled:
                a.foregroundColor = UIColor::colorWithWhite(0.5, 0.5);
                break;
            case UIControlState::highlighted:
                a.foregroundColor = tint.colorWithAlphaComponent(0.3);
                break;
            default:
                a.foregroundColor = tint;
                break;
        }
    }
    return a;
}

std::shared_ptr<UIView> UIBarButtonItem::view() {
    // A custom view is returned as it is and never wrapped. Spaces have no view.
    if (customView_) return customView_;
    if (isSpace()) return nullptr;
    if (!button_) {
        button_ = UIButton::create();
        // Captured weakly so the button, which the item owns, does not keep the item alive through
        // its own action.
        std::weak_ptr<UIBarButtonItem> weak = sharedItem();
        button_->addAction(
            [weak](UIControl&) {
                if (auto item = weak.lock()) item->performAction();
            },
            UIControlEvent::touchUpInside);
        // The subscription is tied to the item's lifetime_ member, and refreshButton runs after
        // each notifyChanged.
        changed.connect(lifetime_, [this] { refreshButton(); });
        refreshButton();
    }
    return button_;
}

void UIBarButtonItem::refreshButton() {
    // Does nothing until view() has made the button.
    if (!button_) return;
    button_->setEnabled(isEnabled());
    const UIColor tint = tint_.isNil() ? defaultTintColor() : tint_;
    UIImage img = image();
    // The trash bin is redrawn in the current tint on each refresh and replaces any image set on
    // the item.
    if (system_ && systemItem_ == UIBarButtonSystemItem::trash) img = trashImage(tint);
    button_->setImage(img, UIControlState::normal);
    for (UIControlState state :
         {UIControlState::normal, UIControlState::highlighted, UIControlState::disabled}) {
        const NSTextAttributes a = effectiveTitleTextAttributes(state);
        // Every state is rewritten each time, so an emptied title also clears the attributed
        // titles set before.
        if (title().isEmpty()) {
            button_->setAttributedTitle(std::nullopt, state);
        } else {
            button_->setAttributedTitle(NSAttributedString(title(), a), state);
        }
        if (a.foregroundColor) button_->setTitleColor(*a.foregroundColor, state);
    }
    if (!title().isEmpty()) button_->setTitle(title(), UIControlState::normal);
    const CGSize s = button_->intrinsicContentSize();
    // A positive width_ wins. Otherwise the button's natural width is used, at least 30 when there
    // is an image: a natural width of 24 becomes 30. The height is always 44 and the origin is
    // kept.
    const CGFloat w = width_ > 0 ? width_ : std::max<CGFloat>(s.width, img.isNull() ? 0 : 30);
    button_->setFrame(CGRect(button_->frame().origin, CGSize(w, 44)));
}

CGSize UIBarButtonItem::barSize() {
    // A fixed space reports its width, which may be negative. A flexible space reports 0, leaving
    // the sharing of spare room to the bar.
    if (isFixedSpace()) return CGSize(width_, 0);
    if (isFlexibleSpace()) return CGSize(0, 0);
    auto v = view();
    // An empty size when there is no view.
    if (!v) return CGSize();
    CGSize s = v->frame().size;
    // A custom view keeps its frame size unless a positive width_ overrides the width.
    if (width_ > 0) s.width = width_;
    return s;
}
