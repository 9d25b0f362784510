/*
 * Builds and paints a tab bar. setItems stores the items, and rebuild replaces every button with
 * one private TabButton per item. Each button is wired to onItemTapped on touch-up-inside and
 * redrawn when its item's changed signal fires. layoutSubviews splits the width equally. Each
 * button draws itself by reading its item, the selection and the tint colours back through a raw
 * pointer to the bar. The bar's own drawRect paints the background and a top hairline.
 */
#include "platform/ui/UITabBar.h"

#include "platform/ui/TextLayout.h"
#include "platform/ui/UIControl.h"
#include "platform/ui/UITabBarItem.h"

#include <QtGui/QPainter>

#include <cmath>

namespace {
// Recolours an image to one flat colour while keeping its shape. SourceIn keeps each pixel's
// existing alpha and takes the colour from the fill, so transparent areas stay transparent.
QImage tinted(const UIImage& image, const UIColor& color) {
    QImage q = image.displayImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&q);
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(q.rect(), color.toQColor());
    p.end();
    return q;
}

// One tab's button: image centred above the title.
class TabButton : public UIControl {
public:
    // A button keeps only the bar pointer and its index, so it looks its item up again at each
    // draw and never holds the item itself.
    static std::shared_ptr<TabButton> create(UITabBar* bar, int index) {
        auto b = std::shared_ptr<TabButton>(new TabButton());
        b->bar_ = bar;
        b->index_ = index;
        return b;
    }
    // The driver sees the item's title, or an empty string when the index no longer has an item.
    QString driverText() const override {
        auto item = itemOf();
        return item ? item->title() : QString();
    }
    void drawRect(QPainter& painter) override {
        auto item = itemOf();
        if (!item) return;
        // The selection is read at draw time, which is why the bar's selection and tint setters
        // only invalidate the buttons.
        const bool selected = bar_->selectedIndex() == index_;
        const UIColor color = selected ? bar_->selectedTintColor() : bar_->unselectedItemTintColor();
        const CGRect b = bounds();
        const UIImage image = selected ? item->selectedImage() : item->image();
        if (!image.isNull()) {
            const CGSize s = image.size();
            // The image is centred horizontally and centred in the top 32 points, then moved one
            // point lower. For example, a 25-point image in a 100-wide button lands at x =
            // round(37.5) = 38 and y = round(3.5) + 1 = 5.
            const CGRect r(std::round((b.width() - s.width) / 2), std::round((32 - s.height) / 2) + 1,
                           s.width, s.height);
            if (image.renderingMode() == UIImageRenderingMode::alwaysOriginal) {
                image.drawInRect(painter, r);
            } else {
                // An image not marked alwaysOriginal is redrawn in the state's colour, keeping its
                // original scale.
                UIImage(tinted(image, color), image.scale()).drawInRect(painter, r);
            }
        }
        if (!item->title().isEmpty()) {
            NSTextAttributes a;
            a.font = UIFont::systemFontOfSize(10);
            a.foregroundColor = color;
            // Attributes are layered: default font and colour first, then the normal-state
            // attributes, then the selected-state ones when the tab is selected.
            a.merge(item->titleTextAttributesForState(UIControlState::normal));
            if (selected) a.merge(item->titleTextAttributesForState(UIControlState::selected));
            // When the tab is selected and the selected-state attributes give no colour, the tint
            // is put back. This overrides any colour that came from the normal-state attributes.
            if (selected && !item->titleTextAttributesForState(UIControlState::selected).foregroundColor) {
                a.foregroundColor = color;
            }
            TextLayout::Params params;
            params.size = CGSize(b.width(), 0);
            params.numberOfLines = 1;
            params.lineBreakMode = NSLineBreakMode::byTruncatingTail;
            params.alignment = NSTextAlignment::center;
            // The title is drawn on a single line, truncated at the tail and centred across the
            // full button width.
            TextLayout layout(NSAttributedString(item->title(), a), params);
            const CGFloat h = layout.usedSize().height;
            // The title's bottom sits 2 points above the button's bottom, using the height of the
            // laid-out line.
            layout.draw(painter, CGPoint(0, b.height() - h - 2));
        }
    }

private:
    TabButton() : UIControl(CGRect()) {}
    std::shared_ptr<UITabBarItem> itemOf() const {
        const auto& items = bar_->items();
        // An index past the end, as after setItems with fewer items, yields null, and the button
        // then draws nothing.
        return index_ < int(items.size()) ? items[index_] : nullptr;
    }
    UITabBar* bar_ = nullptr;
    int index_ = 0;
};
}  // namespace

std::shared_ptr<UITabBar> UITabBar::create(const CGRect& frame) {
    return std::shared_ptr<UITabBar>(new UITabBar(frame));
}

UITabBar::UITabBar(const CGRect& frame) : UIView(frame) {}

void UITabBar::setItems(std::vector<std::shared_ptr<UITabBarItem>> items) {
    items_ = std::move(items);
    // The selection survives only while it indexes an item. An index too large falls back to 0, or
    // to -1 when the list is empty. A selection of -1 stays -1 even when items arrive.
    if (selected_ >= int(items_.size())) selected_ = items_.empty() ? -1 : 0;
    rebuild();
}

std::shared_ptr<UITabBarItem> UITabBar::selectedItem() const {
    return selected_ >= 0 && selected_ < int(items_.size()) ? items_[selected_] : nullptr;
}

void UITabBar::setSelectedIndex(int index) {
    // Every button is invalidated because each one compares its own index with the selection when
    // it draws.
    if (index == selected_) return;
    selected_ = index;
    for (const auto& b : buttons_) b->setNeedsDisplay();
}

UIColor UITabBar::selectedTintColor() const {
    // The order is the explicit selected tint, then the inherited tintColor, then the system blue.
    if (!selectedTint_.isNil()) return selectedTint_;
    const UIColor inherited = tintColor();
    return inherited.isNil() ? UIColor::systemBlueColor() : inherited;
}

void UITabBar::setSelectedTintColor(const UIColor& color) {
    selectedTint_ = color;
    for (const auto& b : buttons_) b->setNeedsDisplay();
}

UIColor UITabBar::unselectedItemTintColor() const {
    return unselectedTint_.isNil() ? UIColor::colorWithWhite(0.57) : unselectedTint_;
}

void UITabBar::setUnselectedItemTintColor(const UIColor& color) {
    unselectedTint_ = color;
    for (const auto& b : buttons_) b->setNeedsDisplay();
}

void UITabBar::setBarTintColor(const UIColor& color) {
    barTint_ = color;
    setNeedsDisplay();
}

void UITabBar::setTranslucent(bool translucent) {
    if (translucent == translucent_) return;
    translucent_ = translucent;
    setNeedsDisplay();
    // frameForChild in the tab bar controller reads translucency, so the superview is asked to lay
    // out again.
    if (superview()) superview()->setNeedsLayout();
}

UIView* UITabBar::buttonAt(int index) const {
    return index >= 0 && index < int(buttons_.size()) ? buttons_[index].get() : nullptr;
}

void UITabBar::rebuild() {
    // The old buttons are detached, and resetting itemLinks_ disconnects the previous items'
    // changed handlers before new ones connect.
    for (const auto& b : buttons_) b->removeFromSuperview();
    buttons_.clear();
    itemLinks_.reset();
    for (int i = 0; i < int(items_.size()); ++i) {
        auto button = TabButton::create(this, i);
        button->addAction(
            [this, i](UIControl&) {
                if (onItemTapped) {
                    auto hook = onItemTapped;
                    hook(i);
                }
            },
            UIControlEvent::touchUpInside);
        addSubview(button);
        buttons_.push_back(button);
        // The item's signal holds the button only weakly, so a button dropped by a later rebuild
        // is not kept alive by its item.
        std::weak_ptr<UIView> weak = button;
        items_[i]->changed.connect(itemLinks_, [weak] {
            if (auto b = weak.lock()) b->setNeedsDisplay();
        });
    }
    setNeedsLayout();
}

void UITabBar::layoutSubviews() {
    const CGRect b = bounds();
    const int n = int(buttons_.size());
    if (n == 0) return;
    // All buttons get equal widths. For example, 320 points with 4 items gives 80 each, at x = 0,
    // 80, 160 and 240. The height is always barHeight, whatever the bar's bounds.
    const CGFloat w = b.width() / n;
    for (int i = 0; i < n; ++i) buttons_[i]->setFrame(CGRect(i * w, 0, w, barHeight));
}

void UITabBar::drawRect(QPainter& painter) {
    const CGRect b = bounds();
    QColor c = barTint_.isNil() ? QColor(248, 248, 248) : barTint_.toQColor();
    // Translucency keeps 94% of the colour's alpha.
    if (translucent_) c.setAlphaF(c.alphaF() * 0.94);
    painter.fillRect(b.toQRectF(), c);
    // The 0.5-point line sits just above the bounds, at y = -0.5.
    painter.fillRect(QRectF(0, -0.5, b.width(), 0.5), QColor(0, 0, 0, 77));
}
