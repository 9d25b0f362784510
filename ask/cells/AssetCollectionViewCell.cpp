/*
 * Draws the album picker's tiles by hand rather than through subviews. setAssetModel caches the
 * asset's thumbnail and asks for a redraw, and drawRect paints the layers in order over the
 * bounds. The art shared by all tiles is built on first use in a function-local static, so it is
 * loaded once and then only read.
 */
#include "ask/cells/AssetCollectionViewCell.h"

#include "ask/AssetModel.h"
#include "platform/kits/ALAsset.h"
#include "platform/ui/UIColor.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"

#include <QtGui/QPainter>

namespace {

// Loaded once for every tile.
struct AssetTileArt {
    UIImage play = PictureOrPlaceholder::named(QStringLiteral("video_play"), CGSize(30, 30));
    UIImage checked = PictureOrPlaceholder::named(QStringLiteral("pic_checkbox_activated"), CGSize(22, 22));
    UIImage unchecked = PictureOrPlaceholder::named(QStringLiteral("pic_checkbox_default"), CGSize(22, 22));
    QColor veil = palette::black50().toQColor();
};

const AssetTileArt& assetTileArt() {
    static const AssetTileArt art;
    return art;
}

}  // namespace

std::shared_ptr<AssetCollectionViewCell> AssetCollectionViewCell::create(const CGRect& frame) {
    return std::shared_ptr<AssetCollectionViewCell>(new AssetCollectionViewCell(frame));
}

AssetCollectionViewCell::AssetCollectionViewCell(const CGRect& frame) : UICollectionViewCell(frame) {
    // The drawing is the cell's own; its content view stays see-through.
    contentView()->setBackgroundColor(palette::clear());
}

void AssetCollectionViewCell::setAssetModel(std::shared_ptr<AssetModel> model) {
    assetModel_ = std::move(model);
    // A null model, or a model without an asset, leaves an empty thumbnail, which drawRect then
    // skips.
    thumbnail_ = assetModel_ && assetModel_->asset ? assetModel_->asset->thumbnail() : UIImage();
    setNeedsDisplay();
}

void AssetCollectionViewCell::drawRect(QPainter& painter) {
    const CGRect b = bounds();
    const AssetTileArt& art = assetTileArt();
    if (!thumbnail_.isNull()) thumbnail_.drawInRect(painter, b);
    // Without a model only the thumbnail is drawn: no play mark, veil or check box.
    if (!assetModel_) return;
    if (assetModel_->asset && assetModel_->asset->type() == ALAssetType::video && !art.play.isNull()) {
        const CGSize s = art.play.size();
        // Centred on the tile: for a 100 by 100 tile at the origin and a 30 by 30 mark, the mark's
        // corner is at (35, 35).
        art.play.drawInRect(painter, CGRect(b.origin.x + (b.size.width - s.width) / 2,
                                            b.origin.y + (b.size.height - s.height) / 2, s.width, s.height));
    }
    // The veil comes after the thumbnail and play mark, so it darkens both, while the check box
    // drawn next stays undimmed.
    if (assetModel_->selected)
        painter.fillRect(QRectF(b.origin.x, b.origin.y, b.size.width, b.size.height), art.veil);
    const UIImage& box = assetModel_->selected ? art.checked : art.unchecked;
    if (!box.isNull()) {
        const CGSize s = box.size();
        // For a 100-wide tile at x 0 and a 22-point box, x is 100 - 5 - 22 = 73 and y is 5.
        box.drawInRect(painter, CGRect(b.origin.x + b.size.width - kCheckInset - s.width,
                                       b.origin.y + kCheckInset, s.width, s.height));
    }
}
