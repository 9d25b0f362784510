/*
 * Lays out and draws one table row: a content view holding lazily made title, detail and image
 * views, an optional accessory at the right, a selection fill and background slotted beneath the
 * content, and a hairline separator painted along the bottom. A right-side swipe is layered on
 * top: a pan or showSwipe/hideSwipe changes swipeOffset_, and layoutSubviews, drawRect and hitTest
 * all read that one value, so every frame, the separator and the clipped button host move
 * together. Delegate callbacks report state changes, and the enclosing table is found by walking
 * up the superview chain.
 */
#include "platform/ui/UITableViewCell.h"

#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanGestureRecognizer.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <algorithm>
#include <cmath>

namespace {
// Used as the side padding of the built-in views, the gap right of the accessory and the default
// left separator inset.
constexpr CGFloat kMargin = 15;
constexpr CGFloat kAccessoryWidth = 20;

// One device pixel in points, e.g. scale 2 gives 0.5 and scale 3 gives about 0.333; a scale below
// 1 is treated as 1, so the line is never thicker than a point.
CGFloat hairline() {
    return 1.0 / std::max<CGFloat>(1, UIScreen::mainScreen().scale());
}

// The grey background of a highlighted row when the cell sets none.
class SelectedFill : public UIView {
public:
    static std::shared_ptr<UIView> create() { return std::shared_ptr<UIView>(new SelectedFill()); }

private:
    SelectedFill() { setBackgroundColor(UIColor::colorWithWhite(0.85)); }
};

// Draws the built-in accessory marks (the chevron or the check).
class AccessoryMark : public UIView {
public:
    static std::shared_ptr<AccessoryMark> create(UITableViewCellAccessoryType type) {
        return std::shared_ptr<AccessoryMark>(new AccessoryMark(type));
    }
    // Both marks are drawn as one 2-point stroke around the bounds' centre; for the 20x20 frame
    // (cx=10, cy=10) the chevron runs (7,4) to (13,10) to (7,16), a right-pointing angle.
    void drawRect(QPainter& p) override {
        const CGRect b = bounds();
        QPen pen(
            type_ == UITableViewCellAccessoryType::checkmark ? QColor(0, 122, 255) : QColor(199, 199, 204),
            2);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        p.setPen(pen);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal cx = b.size.width / 2, cy = b.size.height / 2;
        QPainterPath path;
        if (type_ == UITableViewCellAccessoryType::checkmark) {
            path.moveTo(cx - 6, cy);
            path.lineTo(cx - 2, cy + 4);
            path.lineTo(cx + 6, cy - 5);
        } else {
            path.moveTo(cx - 3, cy - 6);
            path.lineTo(cx + 3, cy);
            path.lineTo(cx - 3, cy + 6);
        }
        p.drawPath(path);
    }

private:
    // The fixed 20x20 frame is what layoutSubviews reads to place the mark; interaction is off so
    // taps on the mark fall through to the cell.
    explicit AccessoryMark(UITableViewCellAccessoryType type)
        : UIView(CGRect(0, 0, kAccessoryWidth, 20)), type_(type) {
        setBackgroundColor(UIColor::clearColor());
        setUserInteractionEnabled(false);
    }
    UITableViewCellAccessoryType type_;
};
}  // namespace

std::shared_ptr<UITableViewCell> UITableViewCell::create(UITableViewCellStyle style,
                                                         const QString& reuseIdentifier) {
    return std::shared_ptr<UITableViewCell>(new UITableViewCell(style, reuseIdentifier));
}

// The content view starts at the initial 320x44 bounds; layoutSubviews resizes it to the real row.
UITableViewCell::UITableViewCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : UIView(CGRect(0, 0, 320, 44)), style_(style), reuseIdentifier_(reuseIdentifier) {
    setBackgroundColor(UIColor::whiteColor());
    contentView_ = UIView::create(bounds());
    contentView_->setBackgroundColor(UIColor::clearColor());
    addSubview(contentView_);
}

UITableViewCell::~UITableViewCell() = default;

// The offset resets without animation so a reused row comes back closed at once; the state change
// notifies the delegate only if the state was not already none.
void UITableViewCell::prepareForReuse() {
    // Content stays as it was: the data source overwrites what it shows.
    setHighlighted(false);
    if (swipeOffset_ != 0) setSwipeOffset(0, false);
    setSwipeStateTo(UITableViewCellSwipeState::none);
}

UILabel* UITableViewCell::textLabel() {
    ensureBuiltins();
    return textLabel_.get();
}

UILabel* UITableViewCell::detailTextLabel() {
    ensureBuiltins();
    return detailTextLabel_.get();
}

UIImageView* UITableViewCell::imageView() {
    ensureBuiltins();
    return imageView_.get();
}

// All built-ins are made in one go, guarded by textLabel_, in subview order image, title, detail.
// value1 gets a 17-point grey right-aligned detail, subtitle a 12-point black one, and the default
// style none, so detailTextLabel() returns null there.
void UITableViewCell::ensureBuiltins() {
    if (textLabel_) return;
    imageView_ = UIImageView::create();
    contentView_->addSubview(imageView_);
    textLabel_ = UILabel::create();
    textLabel_->setFont(UIFont::systemFontOfSize(17));
    textLabel_->setTextColor(UIColor::blackColor());
    contentView_->addSubview(textLabel_);
    if (style_ != UITableViewCellStyle::defaultStyle) {
        detailTextLabel_ = UILabel::create();
        const bool right = style_ == UITableViewCellStyle::value1;
        detailTextLabel_->setFont(UIFont::systemFontOfSize(right ? 17 : 12));
        detailTextLabel_->setTextColor(right ? UIColor::colorWithWhite(0.56) : UIColor::blackColor());
        if (right) detailTextLabel_->setTextAlignment(NSTextAlignment::right);
        contentView_->addSubview(detailTextLabel_);
    }
    setNeedsLayout();
}

// Setting null while an accessory type is set lets the next layout create a built-in mark in its
// place.
void UITableViewCell::setAccessoryView(const std::shared_ptr<UIView>& view) {
    if (accessoryView_ == view) return;
    if (accessoryView_) accessoryView_->removeFromSuperview();
    accessoryView_ = view;
    if (view) addSubview(view);
    setNeedsLayout();
}

// The mark itself is built in layoutSubviews, and only while no accessory view is held.
void UITableViewCell::setAccessoryType(UITableViewCellAccessoryType type) {
    if (accessoryType_ == type) return;
    accessoryType_ = type;
    setNeedsLayout();
}

void UITableViewCell::setSelectionStyle(UITableViewCellSelectionStyle style) {
    selectionStyle_ = style;
    updateSelectionLook();
}

void UITableViewCell::setBackgroundView(const std::shared_ptr<UIView>& view) {
    if (backgroundView_ == view) return;
    if (backgroundView_) backgroundView_->removeFromSuperview();
    backgroundView_ = view;
    // Index 0 puts the background behind every other subview, including the selection fill and the
    // content view.
    if (view) insertSubview(view, 0);
    setNeedsLayout();
}

void UITableViewCell::setSelectedBackgroundView(const std::shared_ptr<UIView>& view) {
    if (selectedBackgroundView_ == view) return;
    if (selectedBackgroundView_) selectedBackgroundView_->removeFromSuperview();
    selectedBackgroundView_ = view;
    updateSelectionLook();
}

// The animated flag is ignored; only an actual change re-runs the selection look.
void UITableViewCell::setSelected(bool selected, bool) {
    if (selected_ == selected) return;
    selected_ = selected;
    updateSelectionLook();
}

void UITableViewCell::setHighlighted(bool highlighted, bool) {
    if (highlighted_ == highlighted) return;
    highlighted_ = highlighted;
    updateSelectionLook();
}

// The fill is the custom selected background or, failing that, a lazily made grey one. Whichever
// of the two is not the fill is taken out first, so after a custom view is set the default one
// leaves. The fill goes just below the content view so content draws over it, and the labels'
// highlighted state follows the same show flag.
void UITableViewCell::updateSelectionLook() {
    const bool show = (selected_ || highlighted_) && selectionStyle_ != UITableViewCellSelectionStyle::none;
    std::shared_ptr<UIView> fill = selectedBackgroundView_;
    if (!fill) {
        if (!defaultSelectedBackground_) defaultSelectedBackground_ = SelectedFill::create();
        fill = defaultSelectedBackground_;
    }
    for (const auto& v : {selectedBackgroundView_, defaultSelectedBackground_}) {
        if (v && v != fill && v->superview() == this) v->removeFromSuperview();
    }
    if (show) {
        if (fill->superview() != this) insertSubviewBelow(fill, contentView_.get());
        fill->setFrame(bounds());
    } else if (fill->superview() == this) {
        fill->removeFromSuperview();
    }
    if (textLabel_) textLabel_->setHighlighted(show);
    if (detailTextLabel_) detailTextLabel_->setHighlighted(show);
    setNeedsDisplay();
}

// Precedence: the cell's own inset, then the table's, then a 15-point left inset.
UIEdgeInsets UITableViewCell::separatorInset() const {
    if (separatorInset_) return *separatorInset_;
    if (UITableView* t = tableView()) return t->separatorInset();
    return UIEdgeInsets(0, kMargin, 0, 0);
}

void UITableViewCell::setSeparatorInset(const UIEdgeInsets& insets) {
    separatorInset_ = insets;
    setNeedsLayout();
    setNeedsDisplay();
}

void UITableViewCell::setLayoutMargins(const UIEdgeInsets& margins) {
    layoutMargins_ = margins;
    setNeedsLayout();
    setNeedsDisplay();
}

// Empty when the cell is outside a table or the table hides separators. Example: width 320, inset
// left 0, margin left 15 gives left 15 and width 305, placed one hairline above the bottom edge.
CGRect UITableViewCell::separatorRect() const {
    UITableView* t = tableView();
    if (!t || t->separatorStyle() == UITableViewCellSeparatorStyle::none) return CGRect();
    const CGRect b = bounds();
    const UIEdgeInsets inset = separatorInset();
    const CGFloat left = std::max(inset.left, layoutMargins_.left);
    const CGFloat width = b.size.width - left - inset.right;
    if (width <= 0) return CGRect();
    const CGFloat h = hairline();
    return CGRect(left, b.size.height - h, width, h);
}

UITableView* UITableViewCell::tableView() const {
    // The table may not be the direct parent, so every ancestor is checked.
    for (UIView* v = superview(); v; v = v->superview()) {
        if (auto* t = dynamic_cast<UITableView*>(v)) return t;
    }
    return nullptr;
}

// ---- Layout

void UITableViewCell::layoutSubviews() {
    UIView::layoutSubviews();  // constraints a screen puts on the cell itself
    const CGRect b = bounds();
    const CGFloat w = b.size.width;
    const CGRect sep = separatorRect();
    // The separator's height is kept out of the content, e.g. 44 points at scale 2 leaves 43.5.
    const CGFloat contentHeight = std::max<CGFloat>(0, b.size.height - (sep.isEmpty() ? 0 : sep.size.height));
    if (backgroundView_) backgroundView_->setFrame(b);
    for (const auto& v : {selectedBackgroundView_, defaultSelectedBackground_}) {
        if (v && v->superview() == this) v->setFrame(b);
    }

    // Accessory on the right, the content view up to it.
    std::shared_ptr<UIView> accessory = accessoryView_;
    if (!accessory && accessoryType_ != UITableViewCellAccessoryType::none) {
        // A built-in mark, kept as the accessory until another is set.
        accessory = AccessoryMark::create(accessoryType_);
        accessoryView_ = accessory;
        addSubview(accessory);
    }
    CGFloat contentWidth = w;
    if (accessory) {
        const CGSize as = accessory->frame().size;
        // E.g. width 320 and a 20-wide mark give x = 285, so the content view ends at 285; the
        // accessory also slides left by the swipe offset.
        const CGFloat x = w - kMargin - as.width;
        accessory->setFrame(
            CGRect(x - swipeOffset_, std::round((contentHeight - as.height) / 2), as.width, as.height));
        contentWidth = std::max<CGFloat>(0, x);
    }
    if (contentView_->usesConstraints()) {
        // Placed by the constraints a screen put on it (a card inset from the
        // row's sides); swiping still moves it.
        CGRect f = contentView_->frame();
        f.origin.x -= swipeOffset_;
        contentView_->setFrame(f);
    } else {
        // A negative x by the swipe offset is what slides the content left to uncover the buttons.
        contentView_->setFrame(CGRect(-swipeOffset_, 0, contentWidth, contentHeight));
    }
    layoutSwipeButtons();

    // The built-ins are placed only if ensureBuiltins ran. An image taller than the row is scaled
    // to its height keeping the aspect: 40x80 in a 40-high row becomes 20x40 and the title starts
    // at 15+20+15 = 50.
    if (textLabel_) {
        const CGFloat ch = contentHeight;
        CGFloat x = kMargin;
        const UIImage& img = imageView_->image();
        if (!img.isNull()) {
            CGSize is = img.size();
            if (is.height > ch) is = CGSize(is.width * ch / is.height, ch);
            imageView_->setFrame(CGRect(kMargin, std::round((ch - is.height) / 2), is.width, is.height));
            x = kMargin + is.width + kMargin;
        } else {
            imageView_->setFrame(CGRect());
        }
        // value1 gives the title its fitting width and the detail the rest after an 8-point gap;
        // subtitle stacks both and centres the pair vertically, with an empty detail given zero
        // height so the title alone is centred.
        const CGFloat right = contentWidth - kMargin;
        const CGFloat room = std::max<CGFloat>(0, right - x);
        if (style_ == UITableViewCellStyle::value1 && detailTextLabel_) {
            const CGSize ts = textLabel_->sizeThatFits(CGSize(room, ch));
            const CGFloat tw = std::min(ts.width, room);
            textLabel_->setFrame(CGRect(x, 0, tw, ch));
            const CGFloat dx = x + tw + 8;
            detailTextLabel_->setFrame(CGRect(dx, 0, std::max<CGFloat>(0, right - dx), ch));
        } else if (style_ == UITableViewCellStyle::subtitle && detailTextLabel_) {
            const CGFloat th = textLabel_->sizeThatFits(CGSize(room, 0)).height;
            const CGFloat dh = detailTextLabel_->text().isEmpty()
                                   ? 0
                                   : detailTextLabel_->sizeThatFits(CGSize(room, 0)).height;
            const CGFloat top = std::round((ch - th - dh) / 2);
            textLabel_->setFrame(CGRect(x, top, room, th));
            detailTextLabel_->setFrame(CGRect(x, top + th, room, dh));
        } else {
            textLabel_->setFrame(CGRect(x, 0, room, ch));
        }
    }
}

void UITableViewCell::drawRect(QPainter& painter) {
    const CGRect sep = separatorRect();
    if (sep.isEmpty()) return;
    UITableView* t = tableView();
    const UIColor c = t ? t->separatorColor() : UIColor::colorWithWhite(0.8);
    // A separator runs under the content; swiping moves it with the row.
    painter.fillRect(QRectF(sep.origin.x - swipeOffset_, sep.origin.y, sep.size.width, sep.size.height),
                     c.toQColor());
}

CGSize UITableViewCell::fittingSizeAtWidth(CGFloat width) const {
    // The row is as tall as its content plus the separator line.
    const CGSize c = contentView_->fittingSizeAtWidth(width);
    const CGRect sep = separatorRect();
    return CGSize(width, c.height + (sep.isEmpty() ? 0 : sep.size.height));
}

// ---- Swipe buttons

CGFloat UITableViewCell::buttonsWidth() const {
    // Hidden buttons are skipped; this sum is both the fully open offset and the clamp for
    // dragging.
    CGFloat w = 0;
    for (const auto& b : rightButtons_) {
        if (!b->isHidden()) w += b->frame().size.width;
    }
    return w;
}

void UITableViewCell::setRightSwipeButtons(std::vector<std::shared_ptr<UIButton>> buttons) {
    // Old buttons leave the host and drop their targets before the new list replaces them; an
    // empty list closes the row and ends swiping.
    if (swipeButtonsHost_) {
        for (const auto& b : rightButtons_) b->removeFromSuperview();
    }
    for (const auto& b : rightButtons_) b->removeTarget(this);
    rightButtons_ = std::move(buttons);
    if (rightButtons_.empty()) {
        if (swipeOffset_ != 0) setSwipeOffset(0, false);
        setSwipeStateTo(UITableViewCellSwipeState::none);
        return;
    }
    // The host is created once and kept below the clipping-free content view with clipsToBounds
    // on, so buttons show only in the strip the content has uncovered.
    if (!swipeButtonsHost_) {
        swipeButtonsHost_ = UIView::create();
        swipeButtonsHost_->setBackgroundColor(UIColor::clearColor());
        swipeButtonsHost_->setClipsToBounds(true);
        insertSubviewBelow(swipeButtonsHost_, contentView_.get());
    }
    if (!swipePan_) {
        swipePan_ = UIPanGestureRecognizer::create();
        // Captures are weak so the recognizer and buttons do not keep the cell alive;
        // shared_from_this needs the cell to be owned by a shared_ptr, as create ensures.
        std::weak_ptr<UITableViewCell> weak = std::static_pointer_cast<UITableViewCell>(shared_from_this());
        swipePan_->addAction([weak](UIGestureRecognizer& r) {
            if (auto self = weak.lock()) self->onPan(static_cast<UIPanGestureRecognizer&>(r));
        });
        addGestureRecognizer(swipePan_);
    }
    std::weak_ptr<UITableViewCell> weak = std::static_pointer_cast<UITableViewCell>(shared_from_this());
    for (int i = 0; i < int(rightButtons_.size()); ++i) {
        const auto& b = rightButtons_[size_t(i)];
        // A button without a width gets its fitting width plus 30, at least 60, and the row's
        // height at this moment.
        if (b->frame().size.width <= 0) {
            const CGSize s = b->sizeThatFits(CGSize(0, 0));
            b->setFrame(CGRect(0, 0, std::max<CGFloat>(s.width + 30, 60), bounds().size.height));
        }
        swipeButtonsHost_->addSubview(b);
        b->addTarget(
            std::weak_ptr<const void>(weak),
            [weak, i](UIControl&) {
                if (auto self = weak.lock()) self->tappedButton(i);
            },
            UIControlEvent::touchUpInside);
    }
    setNeedsLayout();
}

// The host covers the rightmost shown points. Each button's x is scaled by shown/total: buttons of
// 80 and 60 with offset 70 give button 0 at 30 and button 1 at 0; fully open at 140 gives 60 and
// 0.
void UITableViewCell::layoutSwipeButtons() {
    if (!swipeButtonsHost_) return;
    const CGRect b = bounds();
    const CGFloat shown = std::min(swipeOffset_, buttonsWidth());
    swipeButtonsHost_->setHidden(shown <= 0);
    swipeButtonsHost_->setFrame(CGRect(b.size.width - shown, 0, shown, b.size.height));
    // Index 0 is at the right edge; the buttons slide in with the content.
    CGFloat right = shown;
    const CGFloat total = buttonsWidth();
    for (const auto& btn : rightButtons_) {
        if (btn->isHidden()) continue;
        const CGFloat bw = btn->frame().size.width;
        const CGFloat x = total > 0 ? right - bw * shown / total : right - bw;
        btn->setFrame(CGRect(x, 0, bw, b.size.height));
        right = x;
    }
}

bool UITableViewCell::isSwipeOpen() const {
    // A partly dragged row is not open; the offset must reach the full buttons width.
    return swipeOffset_ > 0 && swipeOffset_ >= buttonsWidth();
}

bool UITableViewCell::canSwipe() {
    if (rightButtons_.empty() || buttonsWidth() <= 0) return false;
    // An unanswered delegate allows swiping.
    if (auto d = swipeDelegate()) return d->swipeTableCellCanSwipe(*this).value_or(true);
    return true;
}

void UITableViewCell::showSwipe(bool animated) {
    if (!canSwipe()) return;
    // The local reference keeps the cell alive while the table and delegate are called.
    auto self = shared_from_this();
    setSwipeStateTo(UITableViewCellSwipeState::swipingRightToLeft);
    const auto d = swipeDelegate();
    if (UITableView* t = tableView(); t && (!d || d->swipeTableCellShouldHideOthers(*this).value_or(true))) {
        t->hideSwipeButtons(animated, this);
    }
    // Opening sets the offset to the full buttons width.
    setSwipeOffset(buttonsWidth(), animated);
}

void UITableViewCell::hideSwipe(bool animated) {
    // Nothing to do if already closed and idle, which also avoids a redundant animation.
    if (swipeOffset_ == 0 && swipeState_ == UITableViewCellSwipeState::none) return;
    auto self = shared_from_this();
    setSwipeOffset(0, animated);
}

void UITableViewCell::setSwipeOffset(CGFloat offset, bool animated) {
    auto self = shared_from_this();
    auto apply = [this, offset] {
        swipeOffset_ = offset;
        layoutSubviews();
        setNeedsDisplay();
    };
    // Closing means an offset of 0 or less.
    const bool closing = offset <= 0;
    if (!animated) {
        apply();
        if (closing) setSwipeStateTo(UITableViewCellSwipeState::none);
        return;
    }
    // The offset is the model at once; the frames are drawn sliding.
    std::weak_ptr<UITableViewCell> weak = std::static_pointer_cast<UITableViewCell>(self);
    // With animation, the state returns to none only in the completion and only if the offset is
    // still closed, so a reopen during the slide keeps the swiping state.
    UIView::animate(swipeAnimationDuration, apply, [weak](bool) {
        auto me = weak.lock();
        if (me && me->swipeOffset_ <= 0) me->setSwipeStateTo(UITableViewCellSwipeState::none);
    });
}

void UITableViewCell::setSwipeStateTo(UITableViewCellSwipeState state) {
    if (swipeState_ == state) return;
    swipeState_ = state;
    if (auto d = swipeDelegate()) d->swipeTableCellDidChangeState(*this, state);
}

void UITableViewCell::onPan(UIPanGestureRecognizer& pan) {
    auto self = shared_from_this();
    // A leftward drag gives a negative dx, which increases the offset.
    const CGFloat dx = pan.translationInView(this).x;
    const CGFloat maxOffset = buttonsWidth();
    switch (pan.state()) {
        case UIGestureRecognizerState::began: {
            // The start offset lets a drag on an already open row continue from where it was.
            panStartOffset_ = swipeOffset_;
            setSwipeStateTo(UITableViewCellSwipeState::swipingRightToLeft);
            const auto d = swipeDelegate();
            if (UITableView* t = tableView();
                t && (!d || d->swipeTableCellShouldHideOthers(*this).value_or(true))) {
                t->hideSwipeButtons(true, this);
            }
            [[fallthrough]];
        }
        case UIGestureRecognizerState::changed:
            // E.g. start 0, dx -50, max 140 gives 50; dragging right past closed stops at 0.
            swipeOffset_ = std::clamp(panStartOffset_ - dx, CGFloat(0), maxOffset);
            layoutSubviews();
            setNeedsDisplay();
            break;
        case UIGestureRecognizerState::ended: {
            // Past half the buttons, or flung left: open; otherwise close.
            const CGFloat vx = pan.velocityInView(this).x;
            // vx -400 opens whatever the offset; with vx 0 an offset of 80 of 140 is past 70 and
            // opens; vx 400 closes.
            const bool open = vx < -300 || (vx <= 300 && swipeOffset_ > maxOffset / 2);
            setSwipeOffset(open ? maxOffset : 0, true);
            break;
        }
        case UIGestureRecognizerState::cancelled:
        case UIGestureRecognizerState::failed:
            // A cancelled pan restores the row: open if it was fully open when the pan began,
            // closed otherwise.
            setSwipeOffset(panStartOffset_ >= maxOffset && maxOffset > 0 ? maxOffset : 0, true);
            break;
        case UIGestureRecognizerState::possible:
            break;
    }
}

bool UITableViewCell::gestureRecognizerShouldBegin(UIGestureRecognizer& recognizer) {
    // Other recognizers get the base behaviour.
    if (&recognizer != swipePan_.get()) return UIView::gestureRecognizerShouldBegin(recognizer);
    if (!canSwipe()) return false;
    // Only a sideways pan swipes; a vertical one is left to the table.
    const CGPoint v = swipePan_->translationInView(this);
    if (std::abs(v.x) <= std::abs(v.y)) return false;
    // A leftward pan can always begin; a rightward one only while the row is partly or fully open,
    // to close it.
    return v.x < 0 || swipeOffset_ > 0;
}

void UITableViewCell::tappedButton(int index) {
    auto self = shared_from_this();
    bool hide = true;
    // An unanswered delegate hides the buttons after a tap.
    if (auto d = swipeDelegate()) hide = d->swipeTableCellTappedRightButton(*this, index).value_or(true);
    if (hide) hideSwipe(true);
}

std::shared_ptr<UIView> UITableViewCell::hitTest(CGPoint point, UIEvent* event) {
    // While buttons show, a touch on the moved content closes them instead of
    // reaching the row's content.
    auto hit = UIView::hitTest(point, event);
    // Buttons and the accessory are not inside the content view, so they still receive touches
    // while the row is open.
    if (hit && swipeOffset_ > 0 && hit->isDescendantOfView(contentView_.get())) return sharedView();
    return hit;
}
