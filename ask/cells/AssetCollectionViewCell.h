#pragma once

#include "platform/ui/UICollectionViewCell.h"
#include "platform/ui/UIImage.h"

class AssetModel;

// A picture tile of the album picker. It draws itself: the thumbnail filling
// the tile, a play mark on videos, a dark veil when chosen and a check box
// in the top-right corner.
class AssetCollectionViewCell : public UICollectionViewCell {
public:
    static std::shared_ptr<AssetCollectionViewCell> create(const CGRect& frame = CGRect());

    std::shared_ptr<AssetModel> assetModel() const { return assetModel_; }
    // Takes the asset's square thumbnail and redraws.
    void setAssetModel(std::shared_ptr<AssetModel> model);
    UIImage thumbnail() const { return thumbnail_; }

    // The check box's top-right corner lies this far in from the tile's.
    static constexpr CGFloat kCheckInset = 5;

    void drawRect(QPainter& painter) override;

protected:
    explicit AssetCollectionViewCell(const CGRect& frame);

private:
    std::shared_ptr<AssetModel> assetModel_;
    UIImage thumbnail_;
};
