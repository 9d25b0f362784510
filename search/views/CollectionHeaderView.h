#pragma once
#include "platform/ui/UICollectionReusableView.h"

#include <memory>

class UIButton;
class UILabel;

// A section header of the search screen's tag grid: the section's title at
// the left and, for the history, its clear button at the right.
class CollectionHeaderView : public UICollectionReusableView {
public:
    static std::shared_ptr<CollectionHeaderView> create(const CGRect& frame = CGRect());
    ~CollectionHeaderView() override;
    static QString identifier();  // "CollectionHeaderViewID"

    UILabel* titleLabel() const { return titleLabel_.get(); }
    UIButton* clearButton() const { return clearButton_.get(); }
    std::shared_ptr<UIButton> sharedClearButton() const { return clearButton_; }

    void layoutSubviews() override;

protected:
    explicit CollectionHeaderView(const CGRect& frame);

private:
    std::shared_ptr<UILabel> titleLabel_;
    std::shared_ptr<UIButton> clearButton_;
};
