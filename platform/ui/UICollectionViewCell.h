#pragma once
#include "platform/ui/UICollectionReusableView.h"

// An item's view. Content goes into contentView, which always fills the cell.
// Selection and highlight are states only: the base shows neither (a cell
// that wants a look overrides the setters and calls the base).
class UICollectionViewCell : public UICollectionReusableView {
public:
    static std::shared_ptr<UICollectionViewCell> create(const CGRect& frame = CGRect());

    UIView* contentView() const { return contentView_.get(); }
    std::shared_ptr<UIView> sharedContentView() const { return contentView_; }

    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected) { selected_ = selected; }
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted) { highlighted_ = highlighted; }

    // Clears highlight (selection is the collection view's to restore).
    void prepareForReuse() override;
    void layoutSubviews() override;

protected:
    explicit UICollectionViewCell(const CGRect& frame);

private:
    std::shared_ptr<UIView> contentView_;
    bool selected_ = false;
    bool highlighted_ = false;
};
