#include "widgets/UIImageExtension.h"

#include "platform/foundation/MainQueue.h"
#include "platform/kits/ALAssetsLibrary.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIGraphicsImageContext.h"
#include "platform/ui/UIView.h"
#include "platform/ui/ViewSnapshot.h"

#include <cmath>

namespace {
// No colour fills with nothing (transparent), not with black.
QColor fillColorOf(const UIColor& color) { return color.isNil() ? QColor(Qt::transparent) : color.toQColor(); }
}  // namespace

UIImage UIImageExtension::imageWithColor(const UIColor& color) {
    return UIImage::imageWithColor(fillColorOf(color), CGSize(100, 100), UIGraphics::screenScale());
}

UIImage UIImageExtension::Image1PxWithColor(const UIColor& color) {
    return UIImage::imageWithColor(fillColorOf(color), CGSize(1, 1), 1);
}

UIImage UIImageExtension::imageWithName(const QString& name) { return UIImage::imageNamed(name); }

UIImage UIImageExtension::resizedImage(const QString& name) { return resizableImageWithImageName(name, 0.5, 0.5); }

UIImage UIImageExtension::resizableImageWithImageName(const QString& name, double leftRatio, double topRatio) {
    const UIImage image = UIImage::imageNamed(name);
    if (image.isNull()) return image;
    const CGSize size = image.size();
    return image.stretchableImage(int(size.width * leftRatio), int(size.height * topRatio));
}

UIImage UIImageExtension::scaleImage(const UIImage& image, float scale) {
    if (image.isNull()) return {};
    // The float factor widens to double as it multiplies, as the callers' sizes do.
    const double factor = scale;
    const CGSize size(image.size().width * factor, image.size().height * factor);
    return reSizeImage(image, size);
}

UIImage UIImageExtension::scaleWithImageName(const QString& name, float scale) {
    return scaleImage(UIImage::imageNamed(name), scale);
}

UIImage UIImageExtension::reSizeImage(const UIImage& image, CGSize size) {
    if (image.isNull()) return {};
    UIGraphicsImageContext context(size, false, 0);
    context.drawImage(image, CGRect(0, 0, size.width, size.height));
    return context.image();
}

UIImage UIImageExtension::reSizeWithImageName(const QString& name, CGSize size) {
    return reSizeImage(UIImage::imageNamed(name), size);
}

UIImage UIImageExtension::captureView(UIView& view) {
    QImage bitmap = view_snapshot::render(view, 0);
    const CGFloat scale = bitmap.devicePixelRatio();
    bitmap.setDevicePixelRatio(1);
    return UIImage(bitmap, scale);
}

UIImage UIImageExtension::overlapBottomImage(const UIImage& bottom, const UIImage& top, double alpha) {
    if (bottom.isNull()) return {};
    const CGSize size = bottom.size();
    const CGRect rect(0, 0, size.width, size.height);
    UIGraphicsImageContext context(size, false, 1);
    context.drawImage(bottom, rect);
    context.setBlendMode(CGBlendMode::normal);
    context.drawImage(top, rect, alpha);
    return context.image();
}

UIImage UIImageExtension::circleImageWithImage(const UIImage& image, CGFloat borderWidth,
                                               const UIColor& borderColor) {
    if (image.isNull()) return {};
    const CGSize size = image.size();
    const CGFloat b = borderWidth;
    UIGraphicsImageContext context(CGSize(size.width + 2 * b, size.height + 2 * b), false, 0);
    const CGFloat r = (size.width + 2 * b) / 2;
    context.fillEllipse(CGRect(0, 0, 2 * r, 2 * r), borderColor);
    const CGFloat inner = r - b;
    context.clipToEllipse(CGRect(r - inner, r - inner, 2 * inner, 2 * inner));
    context.drawImage(image, CGRect(b, b, size.width, size.height));
    return context.image();
}

void UIImageExtension::savedPhotosAlbum(const UIImage& image, std::function<void()> completeBlock,
                                        std::function<void()> failBlock) {
    if (image.isNull()) {
        // Nothing to write: a failure, reported later as the album reports.
        if (failBlock) MainQueue::async(std::move(failBlock));
        return;
    }
    const ALAssetOrientation orientation = image.imageOrientation() == UIImageOrientation::right
                                               ? ALAssetOrientation::right
                                               : ALAssetOrientation::up;
    // Each save keeps its own callbacks until its answer, so two saves of one
    // picture each hear their own result.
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
