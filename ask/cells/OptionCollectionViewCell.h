#pragma once

#include "platform/ui/UICollectionViewCell.h"

class OptionCollectionViewCellDelegate;
class UIImageView;
class UILabel;

// The camera tile of the album picker: a dark tile with the "shoot" picture
// over "拍照片". A tap anywhere tells the delegate.
class OptionCollectionViewCell : public UICollectionViewCell {
public:
    static std::shared_ptr<OptionCollectionViewCell> create(const CGRect& frame = CGRect());

    // Spelled as its callers know it.
    std::shared_ptr<OptionCollectionViewCellDelegate> deledate() const { return deledate_.lock(); }
    void setDeledate(std::weak_ptr<OptionCollectionViewCellDelegate> delegate) {
        deledate_ = std::move(delegate);
    }

    UILabel* titleLabel() const { return titleLabel_.get(); }
    UIImageView* shootView() const { return shootView_.get(); }

    void layoutSubviews() override;

protected:
    explicit OptionCollectionViewCell(const CGRect& frame);

private:
    void build();

    std::weak_ptr<OptionCollectionViewCellDelegate> deledate_;
    std::shared_ptr<UILabel> titleLabel_;
    std::shared_ptr<UIImageView> shootView_;
};
