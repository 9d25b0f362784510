/*
 * Draws a navigation bar and lays out its top item. A background view and a hairline shadow view
 * stay at the back, and rebuild adds the top item's left and right items, an optional back button
 * and a title view as subviews. Each look setting resolves from the bar's own value, then the
 * shared Appearance, then a default, and refreshLook pushes the result to the title label and the
 * two child views. layoutSubviews places left items from the left margin and right items from the
 * right margin, then centres the title in the room between them. setItems subscribes to the top
 * item's changes, so editing that item rebuilds the bar.
 */
#include "platform/ui/UINavigationBar.h"

#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationItem.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <cmath>

namespace {
UINavigationBar::Appearance& appearanceStore() {
    // One Appearance is shared by every bar; resetAppearance restores its defaults.
    static UINavigationBar::Appearance a;
    return a;
}

bool everyPixelOpaque(const QImage& q) {
    // An image without an alpha channel is opaque without scanning any pixels.
    if (!q.hasAlphaChannel()) return true;
    // Other formats are converted so that each pixel can be read as a QRgb; qAlpha reads the alpha
    // the same way in both ARGB32 forms.
    const QImage argb =
        q.format() == QImage::Format_ARGB32_Premultiplied || q.format() == QImage::Format_ARGB32
            ? q
            : q.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            // The scan stops at the first pixel below full alpha.
            if (qAlpha(line[x]) < 255) return false;
        }
    }
    return true;
}

// Layout and paint ask this of the same background again and again: the
// answer is kept per bitmap (its cache key changes whenever its pixels do).
bool fullyOpaque(const UIImage& image) {
    // A null image counts as not opaque, so a bar with no background image is translucent unless
    // told otherwise.
    if (image.isNull()) return false;
    struct Known {
        qint64 key = 0;
        bool opaque = false;
    };
    // A four-entry table shared by all bars and refilled oldest first; a fifth distinct image
    // evicts the first.
    static Known known[4];
    static int next = 0;
    const qint64 key = image.cgImage().cacheKey();
    for (const Known& k : known)
        if (k.key == key) return k.opaque;
    const bool opaque = everyPixelOpaque(image.cgImage());
    known[next] = Known{key, opaque};
    next = (next + 1) % 4;
    return opaque;
}

// Draws the bar's background (image, tint or the default) over its frame.
class BarBackground : public UIView {
public:
    static std::shared_ptr<BarBackground> create(UINavigationBar* bar) {
        auto v = std::shared_ptr<BarBackground>(new BarBackground());
        v->bar_ = bar;
        v->setUserInteractionEnabled(false);
        return v;
    }
    void drawRect(QPainter& painter) override {
        const CGRect b = bounds();
        // A background image fills the whole view, including any extension above the bar.
        const UIImage image = bar_->backgroundImage();
        if (!image.isNull()) {
            image.drawInRect(painter, b);
            return;
        }
        // An explicitly set null image means draw nothing, which differs from having no image set,
        // where the tint or default fill is drawn.
        if (bar_->hasExplicitEmptyBackground()) return;
        QColor c = bar_->barTintColor().isNil() ? QColor(248, 248, 248) : bar_->barTintColor().toQColor();
        // Translucency thins the fill: an opaque tint becomes 0.94 alpha.
        if (bar_->isTranslucent()) c.setAlphaF(c.alphaF() * 0.94);
        painter.fillRect(b.toQRectF(), c);
    }

private:
    BarBackground() = default;
    UINavigationBar* bar_ = nullptr;
};

class BarShadow : public UIView {
public:
    static std::shared_ptr<BarShadow> create(UINavigationBar* bar) {
        auto v = std::shared_ptr<BarShadow>(new BarShadow());
        v->bar_ = bar;
        v->setUserInteractionEnabled(false);
        return v;
    }
    void drawRect(QPainter& painter) override {
        // Any custom shadow image, even a null one, replaces the default hairline; a null one
        // draws nothing.
        if (bar_->hasCustomShadowImage()) {
            const UIImage image = bar_->shadowImage();
            if (!image.isNull())
                image.drawInRect(painter, CGRect(0, 0, bounds().width(), image.size().height));
            return;
        }
        // The default is a half-point line in black at alpha 77 of 255.
        painter.fillRect(QRectF(0, 0, bounds().width(), 0.5), QColor(0, 0, 0, 77));
    }

private:
    BarShadow() = default;
    UINavigationBar* bar_ = nullptr;
};

// Drawn at screen scale: at scale 2 the bitmap is 26 by 42 pixels, and passing the scale to
// UIImage makes it report 13 by 21 points.
UIImage chevronImage(const UIColor& color) {
    const CGFloat scale = UIGraphics::screenScale();
    QImage image(int(13 * scale), int(21 * scale), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    QPen pen(color.toQColor(), 3);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    QPainterPath path;
    path.moveTo(10.5, 2);
    path.lineTo(2, 10.5);
    path.lineTo(10.5, 19);
    p.drawPath(path);
    p.end();
    return UIImage(image, scale);
}
}  // namespace

std::shared_ptr<UINavigationBar> UINavigationBar::create(const CGRect& frame) {
    auto bar = std::shared_ptr<UINavigationBar>(new UINavigationBar(frame));
    return bar;
}

UINavigationBar::UINavigationBar(const CGRect& frame) : UIView(frame) {
    // Both child views keep a raw pointer back to this bar and read its settings on each paint.
    background_ = BarBackground::create(this);
    shadow_ = BarShadow::create(this);
    addSubview(background_);
    addSubview(shadow_);
    titleLabel_ = UILabel::create();
    titleLabel_->setTextAlignment(NSTextAlignment::center);
    // refreshLook touches the title label and both child views, so it must come after all three
    // are built.
    refreshLook();
}

UINavigationBar::Appearance& UINavigationBar::appearance() {
    return appearanceStore();
}
void UINavigationBar::resetAppearance() {
    appearanceStore() = Appearance();
}

namespace {
// Process-wide like the appearance: setting it changes hit testing for every bar.
bool& barBackgroundPassThrough() {
    static bool passes = false;
    return passes;
}
}  // namespace

void UINavigationBar::setPassesBackgroundTouches(bool passes) {
    barBackgroundPassThrough() = passes;
}
bool UINavigationBar::passesBackgroundTouches() {
    return barBackgroundPassThrough();
}

std::shared_ptr<UIView> UINavigationBar::hitTest(CGPoint point, UIEvent* event) {
    auto hit = UIView::hitTest(point, event);
    // Only touches that land on the bar itself, not on an item, can pass through, and only when
    // the flag is set.
    if (hit.get() != this || !barBackgroundPassThrough()) return hit;
    // The title label takes no touches of its own, yet a touch on it is the
    // bar's, not the content's.
    if (titleView_ && titleView_->superview() == this && !titleView_->isHidden() &&
        titleView_->frame().contains(point))
        return hit;
    // Returning null means the bar takes no part in this touch.
    return nullptr;
}

void UINavigationBar::setBackgroundImage(const UIImage& image) {
    backgroundImage_ = image;
    refreshLook();
}

UIImage UINavigationBar::backgroundImage() const {
    // Own setting, then appearance, then a null image.
    if (backgroundImage_) return *backgroundImage_;
    if (appearance().backgroundImage) return *appearance().backgroundImage;
    return UIImage();
}

bool UINavigationBar::hasExplicitEmptyBackground() const {
    // The bar's own setting decides alone, even when it is a real image and the appearance has a
    // null one.
    if (backgroundImage_) return backgroundImage_->isNull();
    return appearance().backgroundImage && appearance().backgroundImage->isNull();
}

void UINavigationBar::setShadowImage(const UIImage& image) {
    shadowImage_ = image;
    refreshLook();
}

bool UINavigationBar::hasCustomShadowImage() const {
    return shadowImage_.has_value() || appearance().shadowImage.has_value();
}

UIImage UINavigationBar::shadowImage() const {
    if (shadowImage_) return *shadowImage_;
    if (appearance().shadowImage) return *appearance().shadowImage;
    return UIImage();
}

bool UINavigationBar::showsShadowLine() const {
    // The hairline shows unless a custom shadow image resolves to a null image.
    return !hasCustomShadowImage() || !shadowImage().isNull();
}

bool UINavigationBar::isTranslucent() const {
    if (translucent_) return *translucent_;
    if (appearance().translucent) return *appearance().translucent;
    // With nothing set, translucency follows the background: no image, or any pixel below full
    // alpha, makes the bar translucent.
    return !fullyOpaque(backgroundImage());
}

void UINavigationBar::setTranslucent(bool translucent) {
    // An unset value never matches, so the first call always stores its value, even one equal to
    // the computed default.
    if (translucent_ && *translucent_ == translucent) return;
    translucent_ = translucent;
    refreshLook();
    if (superview()) superview()->setNeedsLayout();  // the content moves under or below
}

void UINavigationBar::setTitleTextAttributes(const NSTextAttributes& attributes) {
    titleAttributes_ = attributes;
    refreshLook();
}

NSTextAttributes UINavigationBar::titleTextAttributes() const {
    // Defaults of bold 17 and black are merged with the appearance's attributes and then the bar's
    // own, in that order.
    NSTextAttributes a;
    a.font = UIFont::boldSystemFontOfSize(17);
    a.foregroundColor = UIColor::blackColor();
    if (appearance().titleTextAttributes) a.merge(*appearance().titleTextAttributes);
    if (titleAttributes_) a.merge(*titleAttributes_);
    return a;
}

void UINavigationBar::setBarTintColor(const UIColor& color) {
    barTint_ = color;
    refreshLook();
}

void UINavigationBar::setBackgroundExtension(CGFloat top) {
    // The background grows upward by this much (y of -extension) while items stay in place.
    if (top == extension_) return;
    extension_ = top;
    setNeedsLayout();
}

std::shared_ptr<UINavigationItem> UINavigationBar::topItem() const {
    return items_.empty() ? nullptr : items_.back();
}

std::shared_ptr<UINavigationItem> UINavigationBar::backItem() const {
    // The item under the top one, which titles the back button.
    return items_.size() < 2 ? nullptr : items_[items_.size() - 2];
}

UIButton* UINavigationBar::backButton() const {
    // Null whenever the button is not in the bar, for example when the top item has its own left
    // items.
    return backButton_ && backButton_->superview() == this ? backButton_.get() : nullptr;
}

void UINavigationBar::setItems(std::vector<std::shared_ptr<UINavigationItem>> items, bool) {
    items_ = std::move(items);
    // The old subscription is dropped, so only the current top item triggers rebuilds; the
    // animated flag is not used.
    itemLink_.reset();
    if (auto top = topItem()) top->changed.connect(itemLink_, [this] { rebuild(); });
    rebuild();
}

void UINavigationBar::refreshLook() {
    const NSTextAttributes a = titleTextAttributes();
    if (a.font) titleLabel_->setFont(*a.font);
    if (a.foregroundColor) titleLabel_->setTextColor(*a.foregroundColor);
    if (a.shadow) {
        titleLabel_->setShadowColor(a.shadow->shadowColor);
        titleLabel_->setShadowOffset(a.shadow->shadowOffset);
    } else {
        titleLabel_->setShadowColor(UIColor());
    }
    background_->setNeedsDisplay();
    shadow_->setNeedsDisplay();
    shadow_->setHidden(!showsShadowLine());
    setNeedsLayout();
}

void UINavigationBar::rebuild() {
    // Only views still in this bar are removed, so a view since moved elsewhere is left where it
    // is.
    for (const auto& v : shown_) {
        if (v->superview() == this) v->removeFromSuperview();
    }
    shown_.clear();
    left_.clear();
    right_.clear();
    titleView_.reset();
    auto top = topItem();
    if (!top) {
        setNeedsLayout();
        return;
    }
    // Flexible spaces and items without a view produce nothing; fixed spaces become gap entries
    // that have no view.
    auto entriesOf = [](const UINavigationItem::Items& items) {
        std::vector<Entry> out;
        for (const auto& item : items) {
            if (!item) continue;
            Entry e;
            if (item->isFixedSpace()) {
                e.space = item->width();
            } else if (!item->isFlexibleSpace()) {
                e.view = item->view();
                e.width = item->barSize().width;
            }
            if (e.view || item->isFixedSpace()) out.push_back(e);
        }
        return out;
    };
    left_ = entriesOf(top->leftBarButtonItems());
    // A back button appears only when the top item has no left items, a previous item exists and
    // the back button is not hidden.
    if (top->leftBarButtonItems().empty() && items_.size() > 1 && !top->hidesBackButton()) {
        auto prev = backItem();
        QString text = prev->backBarButtonItem() ? prev->backBarButtonItem()->title() : prev->title();
        // An empty title, or one over six characters (an eight-letter title, say), is replaced by
        // a fixed short title.
        if (text.isEmpty() || text.size() > 6) text = QStringLiteral("返回");
        // Created once and reused; the action reads onBack at tap time, so replacing the hook
        // needs no new button.
        if (!backButton_) {
            backButton_ = UIButton::create();
            backButton_->addAction(
                [this](UIControl&) {
                    if (onBack) {
                        // Copied so the hook can replace onBack while it runs.
                        auto hook = onBack;
                        hook();
                    }
                },
                UIControlEvent::touchUpInside);
        }
        const UIColor tint =
            appearance().tintColor.isNil() ? UIBarButtonItem::defaultTintColor() : appearance().tintColor;
        // The title uses the bar buttons' shared normal-state attributes, falling back to size 17
        // and the tint colour; the chevron takes the same colour.
        NSTextAttributes attrs = UIBarButtonItem::appearanceTitleTextAttributes(UIControlState::normal);
        if (!attrs.font) attrs.font = UIFont::systemFontOfSize(17);
        if (!attrs.foregroundColor) attrs.foregroundColor = tint;
        backButton_->setImage(chevronImage(*attrs.foregroundColor), UIControlState::normal);
        backButton_->setAttributedTitle(NSAttributedString(text, attrs), UIControlState::normal);
        backButton_->setTitle(text, UIControlState::normal);
        // The title moves 6 points right, matching the 6 added to the button's width.
        backButton_->setTitleEdgeInsets(UIEdgeInsets(0, 6, 0, -6));
        const CGSize s = backButton_->intrinsicContentSize();
        backButton_->setFrame(CGRect(0, 0, s.width + 6, barHeight));
        Entry e;
        e.space = -8;  // the chevron sits close to the edge
        left_.push_back(e);
        Entry b;
        b.view = backButton_;
        b.width = s.width + 6;
        left_.push_back(b);
    }
    right_ = entriesOf(top->rightBarButtonItems());
    // Left then right item views are added, and shown_ records each so the next rebuild can remove
    // it.
    for (const auto* group : {&left_, &right_}) {
        for (const auto& e : *group) {
            if (!e.view) continue;
            addSubview(e.view);
            shown_.push_back(e.view);
        }
    }
    if (top->titleView()) {
        titleView_ = top->titleView();
    } else {
        titleLabel_->setText(top->title());
        titleView_ = titleLabel_;
    }
    // The title view is added after the items, so it sits above them.
    addSubview(titleView_);
    shown_.push_back(titleView_);
    setNeedsLayout();
}

// Walks inward from the margin and returns the inner edge. Space entries shift the edge and
// suppress the next gap; itemSpacing goes only between views. Example from the left: views 40 and
// 30 wide are placed at margin and margin + 40 + spacing, and the result is margin + 70 + spacing.
CGFloat UINavigationBar::placeGroup(const std::vector<Entry>& entries, bool fromLeft) {
    const CGFloat w = bounds().width();
    CGFloat edge = fromLeft ? edgeMargin : w - edgeMargin;
    bool gap = false;
    for (const auto& e : entries) {
        if (!e.view) {
            edge += fromLeft ? e.space : -e.space;
            gap = false;
            continue;
        }
        if (gap) edge += fromLeft ? itemSpacing : -itemSpacing;
        // The view's current height, capped to the bar, is centred vertically.
        const CGFloat h = std::min(e.view->frame().height(), barHeight);
        const CGFloat x = fromLeft ? edge : edge - e.width;
        e.view->setFrame(CGRect(x, std::round((barHeight - h) / 2), e.width, h));
        edge += fromLeft ? e.width : -e.width;
        gap = true;
    }
    return edge;
}

void UINavigationBar::layoutSubviews() {
    const CGFloat w = bounds().width();
    // The background reaches up by the extension and down to the bar's bottom.
    background_->setFrame(CGRect(0, -extension_, w, barHeight + extension_));
    shadow_->setFrame(CGRect(0, barHeight, w, 0.5));
    // Sent back in this order, the background ends up lowest, with the shadow just above it and
    // the items and title above both.
    sendSubviewToBack(shadow_.get());
    sendSubviewToBack(background_.get());
    // An empty group leaves its edge at the bar's side, with no margin.
    const CGFloat leftEdge = left_.empty() ? 0 : placeGroup(left_, true);
    const CGFloat rightEdge = right_.empty() ? w : placeGroup(right_, false);
    if (!titleView_) return;
    CGSize size = titleView_->frame().size;
    if (titleView_ == titleLabel_) {
        // The bar's own label is measured at the full bar width and its height is capped to the
        // bar.
        size = titleLabel_->sizeThatFits(CGSize(w, barHeight));
        size.height = std::min(size.height, barHeight);
    }
    // The room between the inner edges, less spacing on each side, is never negative.
    const CGFloat room = std::max<CGFloat>(0, rightEdge - leftEdge - 2 * itemSpacing);
    if (titleView_ == titleLabel_) {
        size.width = std::min(size.width, room);
    } else if (auto* label = dynamic_cast<UILabel*>(titleView_.get())) {
        // A label given as the title view widens to its text, within the room
        // between the items, as the bar's own title does: a narrow frame
        // would cut a title that has room to spare.
        const CGFloat text = std::ceil(label->sizeThatFits(CGSize(w, barHeight)).width);
        size.width = std::max(size.width, std::min(text, room));
    }
    // Example: w 375 and a title 100 wide give x = 137.5; if the left edge is 150 and the spacing
    // is 8, x moves to 158.
    CGFloat x = (w - size.width) / 2;
    // Centred on the bar when it fits, else pushed clear of the items.
    if (x < leftEdge + itemSpacing) x = leftEdge + itemSpacing;
    if (x + size.width > rightEdge - itemSpacing)
        x = std::max(leftEdge + itemSpacing, rightEdge - itemSpacing - size.width);
    // Only the position is rounded to whole points; the width and height stay as measured.
    titleView_->setFrame(
        CGRect(std::round(x), std::round((barHeight - size.height) / 2), size.width, size.height));
}
