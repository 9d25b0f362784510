/*
 * Blurs images with a separable box filter: each pass runs a sliding-window average along every
 * row, then along every column of a 32-bit bitmap, working in place. blurredImage converts a point
 * radius to pixels, blurs a smaller copy when the radius is large, scales the result back up, and
 * can lay a tint over it. blurRegion blurs a cropped region and paints it back over a copy of the
 * full image.
 */
#include "platform/ui/ImageEffects.h"

#include <QtGui/QPainter>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// One sliding-window pass over `count` pixels spaced `step` apart.
void blurLine(quint32* p, int count, int step, int r, std::vector<quint32>& tmp) {
    // A line of one pixel, or a radius of zero, has nothing to average.
    if (count <= 1 || r <= 0) return;
    tmp.resize(count);
    // The line is copied first because results are written back into the same pixels the window
    // still has to read.
    for (int i = 0; i < count; ++i) tmp[i] = p[i * step];
    const int window = 2 * r + 1;
    std::uint32_t sum[4] = {0, 0, 0, 0};
    auto add = [&](quint32 px, int sign) {
        sum[0] += sign * int(px & 0xff);
        sum[1] += sign * int((px >> 8) & 0xff);
        sum[2] += sign * int((px >> 16) & 0xff);
        sum[3] += sign * int(px >> 24);
    };
    // Indices outside the line reuse the edge pixel, so the borders do not darken.
    auto at = [&](int i) { return tmp[i < 0 ? 0 : (i >= count ? count - 1 : i)]; };
    // The window is primed over −r to r. For r = 2, five samples are summed and each output is the
    // sum divided by 5.
    for (int i = -r; i <= r; ++i) add(at(i), 1);
    for (int i = 0; i < count; ++i) {
        // Each of the four 8-bit channels is averaged separately and packed back into place.
        p[i * step] = (sum[0] / window) | ((sum[1] / window) << 8) | ((sum[2] / window) << 16) |
                      ((sum[3] / window) << 24);
        // The window slides one pixel: the sample entering on the right is added and the one
        // leaving on the left is subtracted.
        add(at(i + r + 1), 1);
        add(at(i - r), -1);
    }
}

}  // namespace

namespace ImageEffects {

void boxBlur(QImage& bitmap, int radius, int passes) {
    if (bitmap.isNull() || radius <= 0) return;
    // Any other format is converted first, because the blur reads four 8-bit channels per 32-bit
    // word.
    if (bitmap.format() != QImage::Format_ARGB32_Premultiplied && bitmap.format() != QImage::Format_RGB32)
        bitmap = bitmap.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = bitmap.width(), h = bitmap.height();
    // Pixels per row including padding, so column passes step by the full row.
    const int stride = int(bitmap.bytesPerLine() / 4);
    quint32* bits = reinterpret_cast<quint32*>(bitmap.bits());
    std::vector<quint32> tmp;
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < h; ++y) blurLine(bits + y * stride, w, 1, radius, tmp);
        for (int x = 0; x < w; ++x) blurLine(bits + x, h, stride, radius, tmp);
    }
}

UIImage blurredImage(const UIImage& image, CGFloat radius, const UIColor& tint) {
    if (image.isNull()) return {};
    QImage src = image.displayImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = src.width(), h = src.height();
    // Three box passes of radius r approximate a Gaussian of sigma ~ r; the
    // phone's radius reads as about twice the sigma.
    CGFloat px = radius * image.scale() / 2;
    int factor = 1;
    // With 30 pixels, factor 4 applies. Between 8 and 24 pixels the factor is 2. Images under 16
    // pixels on a side are never scaled down.
    if (px > 8 && w >= 16 && h >= 16) factor = px > 24 ? 4 : 2;  // blur a smaller copy
    QImage work = factor == 1 ? src
                              : src.scaled(qMax(1, w / factor), qMax(1, h / factor), Qt::IgnoreAspectRatio,
                                           Qt::SmoothTransformation);
    // The radius scales with the copy: 30 / 4 is 7.5, which rounds to 8. The radius is never below
    // 1.
    boxBlur(work, qMax(1, int(std::lround(px / factor))), 3);
    QImage out = factor == 1 ? work : work.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (!tint.isNil()) {
        QPainter p(&out);
        // SourceAtop tints only where the blurred image already has alpha, so transparent areas
        // stay clear.
        p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        p.fillRect(out.rect(), tint.toQColor());
    }
    return UIImage(out, image.scale());
}

UIImage applyLightEffect(const UIImage& image) {
    return blurredImage(image, 30, UIColor::colorWithWhite(1, 0.3));
}

UIImage blurRegion(const UIImage& image, const CGRect& region, CGFloat radius, const UIColor& tint) {
    if (image.isNull()) return {};
    const UIImage part = image.cropped(region);
    // If the crop yields nothing, the image comes back unchanged.
    if (part.isNull()) return image;
    const UIImage blurred = blurredImage(part, radius, tint);
    QImage out = image.displayImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&out);
    const CGFloat s = image.scale();
    const QRectF px(region.minX() * s, region.minY() * s, region.width() * s, region.height() * s);
    // The region is converted from points to pixels, grown to whole pixels and kept inside the
    // image.
    const QRect cut = px.toAlignedRect().intersected(out.rect());
    // Source mode replaces the pixels under the region instead of blending the blur over the sharp
    // original.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(cut.topLeft(), blurred.cgImage());
    p.end();
    return UIImage(out, s);
}

}  // namespace ImageEffects
