/*
 * Small free functions that place and style the parts of an avatar row with layout constraints and
 * the shared palette and fonts. Call the place functions only after the views are in a common
 * hierarchy, since every constraint refers to the content or to the avatar.
 */
#include "widgets/AvatarTitleRow.h"

#include "platform/layout/ConstraintMaker.h"
#include "platform/layout/LayoutConstraint.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "widgets/Palette.h"
#include "widgets/TextSizes.h"

namespace avatar_title_row {

std::shared_ptr<LayoutConstraint> placeAvatar(UIImageView& icon, const UIView& content, CGFloat leading,
                                              CGFloat side) {
    std::shared_ptr<LayoutConstraint> leadingConstraint;
    // The maker block runs here, in the call, so capturing by reference is enough to pull the
    // leading constraint out.
    icon.makeConstraints([&](ConstraintMaker& m) {
        // Keeping this constraint lets a caller change the offset later without rebuilding the
        // others.
        leadingConstraint = m.left().equalTo(&content).offset(leading).constraint();
        m.centerY().equalTo(&content);
        // The width and height share the same constant, so the avatar stays square.
        m.width().height().equalTo(side);
    });
    return leadingConstraint;
}

void placeTitle(UILabel& title, const UIView& icon, LayoutAnchor end, CGFloat gap) {
    title.makeConstraints([&](ConstraintMaker& m) {
        m.left().equalTo(icon.rightAnchor()).offset(10);
        m.top().equalTo(icon.topAnchor()).offset(2);
        // The negative offset with less-or-equal lets a short title end anywhere before `end`,
        // while a long one stops `gap` pt short of it.
        m.right().lessOrEqual(end).offset(-gap);
    });
}

void placeSubtitle(UILabel& subtitle, const UIView& title, const UIView& icon, LayoutAnchor end,
                   CGFloat gap) {
    subtitle.makeConstraints([&](ConstraintMaker& m) {
        m.left().equalTo(title.leftAnchor());
        // The subtitle's bottom is pinned 2 pt above the avatar's bottom, mirroring the title's 2
        // pt below its top.
        m.bottom().equalTo(icon.bottomAnchor()).offset(-2);
        m.right().lessOrEqual(end).offset(-gap);
    });
}

void styleAvatar(UIImageView& icon, CGFloat side, std::weak_ptr<const void> owner,
                 std::function<void()> onTap) {
    // Half the side turns the square into a circle; clipping keeps the picture inside it.
    icon.layer()->setCornerRadius(side / 2);
    icon.setClipsToBounds(true);
    icon.setUserInteractionEnabled(true);
    auto tap = UITapGestureRecognizer::create();
    // The tap block owns its copy of `onTap`, and a null `onTap` makes the tap do nothing.
    tap->addTarget(std::move(owner), [onTap = std::move(onTap)](UIGestureRecognizer&) {
        if (onTap) onTap();
    });
    icon.addGestureRecognizer(tap);
}

void styleTitle(UILabel& title) {
    title.setFont(textfont::callout());
    title.setTextColor(palette::text());
}

void styleCounter(UIButton& counter, const UIImage& picture) {
    counter.layer()->setCornerRadius(7.5);
    counter.titleLabel()->setFont(textfont::footnote());
    counter.setTitleColor(palette::secondaryText(), UIControlState::normal);
    counter.setImage(picture, UIControlState::normal);
    counter.setContentEdgeInsets(UIEdgeInsets(0, 2, 0, 4));
    // Display only: touches pass through to the row beneath.
    counter.setUserInteractionEnabled(false);
}

std::shared_ptr<UIButton> addMutualMark(UIView& content) {
    auto mark = UIButton::create();
    content.addSubview(mark);
    const UIView* contentView = &content;
    mark->makeConstraints([&](ConstraintMaker& m) {
        m.right().equalTo(contentView).offset(-15);
        m.centerY().equalTo(contentView);
    });
    // The mark is returned unstyled; styleMutualMark gives it its text and frame.
    return mark;
}

void styleMutualMark(UIButton& mark, const QString& text) {
    mark.setTitle(text, UIControlState::normal);
    mark.setTitleColor(palette::accent(), UIControlState::normal);
    mark.titleLabel()->setFont(textfont::caption());
    mark.setContentEdgeInsets(UIEdgeInsets(3, 6, 3, 6));
    mark.layer()->setBorderWidth(0.5);
    mark.layer()->setBorderColor(palette::accent());
    mark.layer()->setCornerRadius(3);
}

}  // namespace avatar_title_row
