/*
 * Declares the reusable header; its single title label is made with it, and callers set the text
 * through titleLabel().
 */
#pragma once
#include "platform/ui/UICollectionReusableView.h"

class UILabel;

// A column's name over its property chips.
class PropertyCollectionHeaderView : public UICollectionReusableView {
public:
    static std::shared_ptr<PropertyCollectionHeaderView> create(const CGRect& frame = CGRect());
    ~PropertyCollectionHeaderView() override;
    UILabel* titleLabel() const { return titleLabel_.get(); }
    void layoutSubviews() override;

protected:
    explicit PropertyCollectionHeaderView(const CGRect& frame);

private:
    std::shared_ptr<UILabel> titleLabel_;
};
