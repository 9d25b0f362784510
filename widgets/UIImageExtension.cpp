/*
 * Picture helpers: colour fills, resizing and stretching of named pictures, circle crops, blur,
 * orientation, view snapshots, album saving and file checks. Most operations draw into a
 * UIGraphicsImageContext, where a scale argument of 0 means screen scale and 1 means one pixel per
 * point. A null input picture gives an empty picture. scaleWithImageName and reSizeWithImageName
 * go through a shared, mutex-guarded cache of recent results, while scaleImage and reSizeImage
 * always draw again.
 */
#include "widgets/UIImageExtension.h"

#include "platform/foundation/MainQueue.h"
#include "platform/kits/ALAsset.h"
#include "platform/kits/ALAssetsLibrary.h"
#include "platform/ui/ImageEffects.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIGraphicsImageContext.h"
#include "platform/ui/UIView.h"
#include "platform/ui/ViewSnapshot.h"
#include "widgets/Palette.h"

#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QUrl>

#include <algorithm>
#include <cmath>
#include <list>
#include <mutex>

namespace {
// No colour fills with nothing (transparent), not with black.
QColor fillColorOf(const UIColor& color) {
    return color.isNil() ? QColor(Qt::transparent) : color.toQColor();
}

// A named picture resized for a bar or a tab is asked for again on every
// launch: small results are kept per source pixels, size and screen scale,
// the most recently used few dozen.
UIImage reSizedNamed(const UIImage& source, CGSize size) {
    if (source.isNull()) return {};
    struct Kept {
        qint64 source;
        CGSize size;
        CGFloat scale;
        UIImage image;
    };
    constexpr std::size_t keptCount = 48;
    constexpr qsizetype keptBytes = 256 * 1024;  // a picture larger than an icon is not kept
    static std::mutex mutex;
    static std::list<Kept> kept;  // most recently used first
    // The key identifies the source's pixels, so two names loading the same pixels share entries.
    const qint64 key = source.cgImage().cacheKey();
    const CGFloat scale = UIGraphics::screenScale();
    {
        std::lock_guard lock(mutex);
        for (auto it = kept.begin(); it != kept.end(); ++it) {
            // A hit needs the same pixels, the same target size and the same screen scale; a
            // change of scale draws again.
            if (it->source != key || it->size != size || it->scale != scale) continue;
            // Splicing moves the hit to the front without copying, which keeps the least recently
            // used entry at the back.
            kept.splice(kept.begin(), kept, it);
            return it->image;
        }
    }
    // The drawing happens outside the lock, so other callers are not held up while one picture is
    // scaled.
    UIImage image = UIImageExtension::reSizeImage(source, size);
    if (image.cgImage().sizeInBytes() <= keptBytes) {
        std::lock_guard lock(mutex);
        kept.push_front(Kept{key, size, scale, image});
        // Past 48 entries, the least recently used one at the back is dropped.
        if (kept.size() > keptCount) kept.pop_back();
    }
    return image;
}

// The float factor widens to double as it multiplies, as the callers' sizes do.
CGSize scaledSize(const UIImage& image, float scale) {
    // A factor of 0.5 on a 60 x 40 pt picture gives 30 x 20 pt.
    const double factor = scale;
    return CGSize(image.size().width * factor, image.size().height * factor);
}

// A file URL or a plain path, as a local path.
QString imageExtLocalPathOf(const QString& url) {
    const QUrl parsed(url);
    return parsed.isLocalFile() ? parsed.toLocalFile() : url;
}
}  // namespace

UIImage UIImageExtension::imageWithColor(const UIColor& color) {
    // A 100 x 100 pt fill at screen scale, against the one-pixel picture below, which is drawn at
    // scale 1.
    return UIImage::imageWithColor(fillColorOf(color), CGSize(100, 100), UIGraphics::screenScale());
}

UIImage UIImageExtension::Image1PxWithColor(const UIColor& color) {
    return UIImage::imageWithColor(fillColorOf(color), CGSize(1, 1), 1);
}

UIImage UIImageExtension::imageWithName(const QString& name) {
    return UIImage::imageNamed(name);
}

UIImage UIImageExtension::resizedImage(const QString& name) {
    return resizableImageWithImageName(name, 0.5, 0.5);
}

UIImage UIImageExtension::resizableImageWithImageName(const QString& name, double leftRatio,
                                                      double topRatio) {
    const UIImage image = UIImage::imageNamed(name);
    if (image.isNull()) return image;
    const CGSize size = image.size();
    // The caps are truncated: a 45 pt wide picture at 0.5 gets a left cap of int(22.5) = 22.
    return image.stretchableImage(int(size.width * leftRatio), int(size.height * topRatio));
}

UIImage UIImageExtension::scaleImage(const UIImage& image, float scale) {
    if (image.isNull()) return {};
    // The same resize as scaleWithImageName, but never cached.
    return reSizeImage(image, scaledSize(image, scale));
}

UIImage UIImageExtension::scaleWithImageName(const QString& name, float scale) {
    const UIImage source = UIImage::imageNamed(name);
    return reSizedNamed(source, scaledSize(source, scale));
}

UIImage UIImageExtension::reSizeImage(const UIImage& image, CGSize size) {
    if (image.isNull()) return {};
    // Scale 0 draws the result at screen scale, whatever the source's scale.
    UIGraphicsImageContext context(size, false, 0);
    // The picture fills the context: smoothing its edges would change at most
    // the last pixel row and column, and makes the scaled draw several times slower.
    context.setShouldAntialias(false);
    context.drawImage(image, CGRect(0, 0, size.width, size.height));
    return context.takeImage();
}

UIImage UIImageExtension::reSizeWithImageName(const QString& name, CGSize size) {
    return reSizedNamed(UIImage::imageNamed(name), size);
}

UIImage UIImageExtension::captureView(UIView& view) {
    QImage bitmap = view_snapshot::render(view, 0);
    const CGFloat scale = bitmap.devicePixelRatio();
    // The ratio moves from the bitmap into the UIImage's own scale, so it is counted once.
    bitmap.setDevicePixelRatio(1);
    return UIImage(bitmap, scale);
}

UIImage UIImageExtension::overlapBottomImage(const UIImage& bottom, const UIImage& top, double alpha) {
    if (bottom.isNull()) return {};
    const CGSize size = bottom.size();
    const CGRect rect(0, 0, size.width, size.height);
    // The result is drawn at scale 1, one pixel per point of the bottom picture. The top picture
    // is stretched into the bottom's rectangle.
    UIGraphicsImageContext context(size, false, 1);
    context.drawImage(bottom, rect);
    context.setBlendMode(CGBlendMode::normal);
    context.drawImage(top, rect, alpha);
    return context.takeImage();
}

UIImage UIImageExtension::circleImageWithImage(const UIImage& image, CGFloat borderWidth,
                                               const UIColor& borderColor) {
    if (image.isNull()) return {};
    const CGSize size = image.size();
    const CGFloat b = borderWidth;
    // For a 100 pt wide picture and a border of 5, the canvas is 110 wide and r is 55. The filled
    // disc spans 110, and the clip circle has radius 50 from 5,5, where the picture is drawn.
    UIGraphicsImageContext context(CGSize(size.width + 2 * b, size.height + 2 * b), false, 0);
    const CGFloat r = (size.width + 2 * b) / 2;
    context.fillEllipse(CGRect(0, 0, 2 * r, 2 * r), borderColor);
    const CGFloat inner = r - b;
    context.clipToEllipse(CGRect(r - inner, r - inner, 2 * inner, 2 * inner));
    context.drawImage(image, CGRect(b, b, size.width, size.height));
    return context.takeImage();
}

void UIImageExtension::savedPhotosAlbum(const UIImage& image, std::function<void()> completeBlock,
                                        std::function<void()> failBlock) {
    if (image.isNull()) {
        // Nothing to write: a failure, reported later as the album reports.
        if (failBlock) MainQueue::async(std::move(failBlock));
        return;
    }
    const ALAssetOrientation orientation = ALAssetsLibrary::orientationOf(image.imageOrientation());
    // Each save keeps its own callbacks until its answer, so two saves of one
    // picture each hear their own result. The answer below is the album's
    // image:didFinishSavingWithError:contextInfo:.
    ALAssetsLibrary::shared()->writeImageToSavedPhotosAlbum(
        image, orientation,
        [completeBlock = std::move(completeBlock), failBlock = std::move(failBlock)](
            const QString&, const std::optional<Error>& error) {
            if (error) {
                if (failBlock) failBlock();
            } else if (completeBlock) {
                completeBlock();
            }
        });
}

UIImage UIImageExtension::StretchImageWithName(const QString& name, std::int64_t leftCapWidth,
                                               std::int64_t topCapHeight) {
    const UIImage image = UIImage::imageNamed(name);
    if (image.isNull()) return image;
    // The caps are clamped to 0 through 2^20 before narrowing, so a negative or huge 64-bit cap
    // cannot wrap in the int conversion.
    const auto capOf = [](std::int64_t cap) { return int(std::clamp<std::int64_t>(cap, 0, 1 << 20)); };
    return image.stretchableImage(capOf(leftCapWidth), capOf(topCapHeight));
}

UIImage UIImageExtension::ReDrawImage(const UIImage& image, CGSize size) {
    if (image.isNull()) return {};
    // Unlike reSizeImage, this draws at scale 1 and keeps antialiasing on.
    UIGraphicsImageContext context(size, false, 1);
    context.drawImage(image, CGRect(0, 0, size.width, size.height));
    return context.takeImage();
}

bool UIImageExtension::isGifWithURL(const QString& url) {
    QFile file(imageExtLocalPathOf(url));
    // A file that cannot be opened, or a URL that names no local file, counts as not a GIF.
    if (!file.open(QIODevice::ReadOnly)) return false;
    // The signature and version, then a logical screen of at least one pixel.
    const QByteArray head = file.read(10);
    if (head.size() < 10 || !(head.startsWith("GIF87a") || head.startsWith("GIF89a"))) return false;
    const auto byteAt = [&head](int i) { return int(uchar(head.at(i))); };
    // The width is stored little-endian: bytes 0x40 then 0x01 give 320.
    const int width = byteAt(6) | (byteAt(7) << 8);
    const int height = byteAt(8) | (byteAt(9) << 8);
    return width > 0 && height > 0;
}

UIImage UIImageExtension::getImageWithVideoURL(const QString& url, double seconds) {
    // There is no decoder: the request's time is always 0, whatever scale
    // the seconds give it.
    (void)seconds;
    const QFileInfo file(imageExtLocalPathOf(url));
    if (!file.exists()) return {};
    QString still;
    for (const char* ext : {"jpg", "png"}) {
        const QString path =
            file.absolutePath() + QStringLiteral("/.") + file.fileName() + u'.' + QLatin1String(ext);
        if (QFileInfo::exists(path)) {
            still = path;
            break;
        }
    }
    const auto asset = ALAsset::fromFile(url, file.absoluteFilePath(), file.lastModified(), still);
    const UIImage image = asset->fullScreenImage();
    // When the asset has no full-screen picture, its thumbnail is returned instead.
    return image.isNull() ? asset->thumbnail() : image;
}

UIImage UIImageExtension::circleImage(const UIImage& image, CGFloat inset) {
    if (image.isNull()) return {};
    const CGSize size = image.size();
    UIGraphicsImageContext context(size, false, 1);
    const CGRect ellipse(inset, inset, size.width - 2 * inset, size.height - 2 * inset);
    // Drawing is clipped to the inset ellipse first, then the edge is stroked 10 wide in the
    // warning colour. Half of the stroke therefore lies outside the clip and is not drawn.
    context.clipToEllipse(ellipse);
    context.drawImage(image, CGRect(0, 0, size.width, size.height));
    context.strokeEllipse(ellipse, palette::warning(), 10);
    return context.takeImage();
}

UIImage UIImageExtension::circleImageWithName(const QString& name, CGFloat borderWidth,
                                              const UIColor& borderColor) {
    return circleImageWithImage(UIImage::imageNamed(name), borderWidth, borderColor);
}

int UIImageExtension::blurBoxSize(CGFloat blurLevel) {
    // The negated test also catches NaN; any level outside 0.1 to 2 becomes 0.5.
    if (!(blurLevel >= 0.1 && blurLevel <= 2)) blurLevel = 0.5;
    const int k = int(blurLevel * 100);
    // The box is odd and one less than the nearest even hundredth: 0.5 gives 50 − 0 − 1 = 49, 0.25
    // gives 25 − 1 − 1 = 23 and 2 gives 199.
    return k - (k % 2) - 1;
}

UIImage UIImageExtension::blurryImage(const UIImage& image, CGFloat blurLevel) {
    if (image.isNull()) return {};
    const QImage& source = image.cgImage();
    QImage bitmap = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The box blur runs on premultiplied ARGB32, with radius (49 − 1) / 2 = 24 at level 0.5 and
    // three passes.
    ImageEffects::boxBlur(bitmap, (blurBoxSize(blurLevel) - 1) / 2, 3);
    // The result goes back to the source's format and keeps its scale and orientation.
    if (bitmap.format() != source.format()) bitmap = bitmap.convertToFormat(source.format());
    return UIImage(bitmap, image.scale(), image.imageOrientation());
}

UIImage UIImageExtension::ClearOrientation(const UIImage& image) {
    // An already upright picture is returned as it is, with no redraw.
    if (image.isNull() || image.imageOrientation() == UIImageOrientation::up) return image;
    QImage upright = image.displayImage();
    if (upright.format() != image.cgImage().format())
        upright = upright.convertToFormat(image.cgImage().format());
    // The upright pixels are wrapped with the old scale and no orientation argument.
    return UIImage(upright, image.scale());
}

void UIImageExtension::setAnchorPoint(CGPoint anchorPoint, UIView& view) {
    const CGPoint before = view.frame().origin;
    // Moving the anchor point moves the frame, so the frame origins before and after are compared.
    view.layer()->setAnchorPoint(anchorPoint);
    const CGPoint after = view.frame().origin;
    const CGPoint position = view.layer()->position();
    // A 100 x 100 view at 0,0 moved from anchor 0.5,0.5 to 0,0 first lands at origin 50,50.
    // Shifting the position by −50,−50 puts its frame back at 0,0.
    view.layer()->setPosition(CGPoint(position.x + before.x - after.x, position.y + before.y - after.y));
}

void UIImageExtension::setDefaultAnchorPointForView(UIView& view) {
    // Restores the centre anchor without moving the view.
    setAnchorPoint(CGPoint(0.5, 0.5), view);
}
