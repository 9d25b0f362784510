#pragma once

#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"

// Blurs for frosted backdrops, in our own separable code: three box passes per
// axis (close to a Gaussian), run on a quarter-size copy for large radii.
namespace ImageEffects {

// The image blurred by about `radius` points (a Gaussian's sigma of radius/2),
// then veiled with `tint` when it is not nil. Same size and scale.
UIImage blurredImage(const UIImage& image, CGFloat radius, const UIColor& tint = UIColor());
// The light effect: radius 30 and a white veil at alpha 0.3.
UIImage applyLightEffect(const UIImage& image);
// The image with only `region` (points) blurred lightly.
UIImage blurRegion(const UIImage& image, const CGRect& region, CGFloat radius = 30,
                   const UIColor& tint = UIColor::colorWithWhite(1, 0.3));

// In place, on a premultiplied ARGB bitmap: a box blur of the given radius in
// pixels along both axes, `passes` times.
void boxBlur(QImage& bitmap, int radius, int passes = 3);

}  // namespace ImageEffects
