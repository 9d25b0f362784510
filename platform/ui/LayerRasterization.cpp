#include "platform/ui/LayerRasterization.h"

#include "platform/ui/UIView.h"

namespace {
// Kept with the layer's view, so the flag lives and dies with it.
const QString kLayerRasterizeKey = QStringLiteral("layer.shouldRasterize");
}  // namespace

bool LayerRasterization::shouldRasterize(const CALayer& layer) {
    return layer.view().associatedValue(kLayerRasterizeKey).toBool();
}

void LayerRasterization::setShouldRasterize(CALayer& layer, bool rasterize) {
    layer.view().setAssociatedValue(kLayerRasterizeKey, rasterize ? QVariant(true) : QVariant());
}
