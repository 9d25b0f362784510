#pragma once

#include "platform/ui/UIView.h"
#include "widgets/TagRows.h"

#include <vector>

// A container that arranges its subviews, each at its intrinsic size, in rows
// from left to right, opening a row when the next one would pass the width.
// It reports the result as its intrinsic size so a parent layout can size it.
// Adding and removing subviews is the whole interface.
class LJTagView : public UIView {
public:
    static std::shared_ptr<LJTagView> create(const CGRect& frame = CGRect());

    // These only store: they take effect at the next arrangement that a
    // subview or width change causes, so set them before adding subviews.
    UIEdgeInsets padding() const { return padding_; }
    void setPadding(const UIEdgeInsets& padding) { padding_ = padding; }
    CGFloat itemMargin() const { return itemMargin_; }
    void setItemMargin(CGFloat margin) { itemMargin_ = margin; }
    CGFloat itemVerticalMargin() const { return itemVerticalMargin_; }
    void setItemVerticalMargin(CGFloat margin) { itemVerticalMargin_ = margin; }

    // The width within which views wrap: the frame width from every layout
    // pass. 0 before the first one, which arranges a single row.
    CGFloat preferredMaxLayoutWidth() const { return preferredMaxLayoutWidth_; }
    void setPreferredMaxLayoutWidth(CGFloat width);

    // The constraints of the last arrangement, one list per view.
    const std::vector<ConstraintList>& tagsConstraints() const { return tagsConstraints_; }
    bool didSetup() const { return didSetup_; }

    void didAddSubview(UIView* subview) override;
    void willRemoveSubview(UIView* subview) override;
    CGSize intrinsicContentSize() const override;
    void updateConstraints() override;
    void layoutSubviews() override;
    // Rebuilds the arrangement when it is stale.
    void updateWrappingConstrains();

protected:
    explicit LJTagView(const CGRect& frame);

private:
    TagRows::Spacing spacing() const;
    void arrangementChanged();

    UIEdgeInsets padding_;
    CGFloat itemMargin_ = 0;
    CGFloat itemVerticalMargin_ = 0;
    CGFloat preferredMaxLayoutWidth_ = 0;
    std::vector<ConstraintList> tagsConstraints_;
    bool didSetup_ = false;
};
