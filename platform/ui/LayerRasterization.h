#pragma once

class CALayer;

// The rasterisation switch of a layer: a caching hint that callers turn on
// for steady content and off around captures. The tree is always drawn
// directly, so the flag is stored and never changes what is drawn.
class LayerRasterization {
public:
    static bool shouldRasterize(const CALayer& layer);
    static void setShouldRasterize(CALayer& layer, bool rasterize);
};
