/*
 * Declares the reusable footer; its rule view is made with it and exposed for styling.
 */
#pragma once
#include "platform/ui/UICollectionReusableView.h"

// A hairline under a column's chips.
class PropertyCollectionFooterView : public UICollectionReusableView {
public:
    static std::shared_ptr<PropertyCollectionFooterView> create(const CGRect& frame = CGRect());
    ~PropertyCollectionFooterView() override;
    UIView* line() const { return line_.get(); }
    void layoutSubviews() override;

protected:
    explicit PropertyCollectionFooterView(const CGRect& frame);

private:
    std::shared_ptr<UIView> line_;
};
