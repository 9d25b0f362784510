/*
 * Implements UIImage: decoding PNG or JPEG bytes, loading named bundle resources through one
 * process-wide cache keyed by path and file stamp, deriving the point size and shown bitmap from
 * scale and orientation, and drawing through a QPainter with nine-part stretching for resizable
 * images. Variants such as imageWithScale copy the value and share the QImage pixels. imageNamed
 * picks a scale-suffixed file, then loadCached stats it and returns either the cached decode or a
 * fresh one it inserts. The cache evicts only entries whose pixels no other holder shares.
 */
#include "platform/ui/UIImage.h"

#include "platform/persistence/Bundle.h"
#include "platform/persistence/FileStamp.h"
#include "platform/persistence/Settings.h"
#include "platform/ui/UIScreen.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtGui/QImageReader>
#include <QtGui/QPainter>
#include <QtGui/QTransform>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <list>

namespace UIGraphics {

// A mode outside these cases leaves the painter's composition mode as it was.
void setBlendMode(QPainter& painter, CGBlendMode mode) {
    switch (mode) {
        case CGBlendMode::normal:
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            break;
        case CGBlendMode::copy:
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            break;
        case CGBlendMode::destinationIn:
            painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            break;
        case CGBlendMode::overlay:
            painter.setCompositionMode(QPainter::CompositionMode_Overlay);
            break;
        case CGBlendMode::multiply:
            painter.setCompositionMode(QPainter::CompositionMode_Multiply);
            break;
        case CGBlendMode::sourceAtop:
            painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
            break;
    }
}

CGFloat screenScale() {
    return UIScreen::mainScreen().scale();
}

}  // namespace UIGraphics

namespace {

// The format is sniffed from the bytes, not a file name, and anything other than PNG or JPEG
// yields none. Auto-transform is off, so embedded orientation is not applied and the pixels stay
// as stored. Converting to premultiplied ARGB gives every decoded image one format, which
// displayImage keeps.
QImage decode(const QByteArray& data) {
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QByteArray format = reader.format();
    if (format != "png" && format != "jpeg" && format != "jpg") return {};
    reader.setAutoTransform(false);
    QImage image = reader.read();
    if (image.isNull()) return {};
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return image;
}

// "name@2x" -> 2; 1 without a suffix.
CGFloat scaleOfPath(const QString& baseName) {
    const qsizetype n = baseName.size();
    // Only the last three characters are examined, so the scale is a single digit 1 to 9:
    // "icon@2x" gives 2, while "icon@10x" and "icon@0x" give 1.
    if (n >= 3 && baseName.at(n - 1) == u'x' && baseName.at(n - 3) == u'@') {
        const char16_t digit = baseName.at(n - 2).unicode();
        if (digit >= u'1' && digit <= u'9') return digit - u'0';
    }
    return 1;
}

// Named pictures decoded once per file version, bounded in decoded bytes
// ("ui.namedImageCacheBytes", default 64 MiB). The least recently asked for
// goes first; a picture whose pixels are still shared with a caller (on
// screen, in a view) stays, so the cache may stand over its bound while
// those are in use.
class NamedImageMemoryCache {
public:
    UIImage find(const QString& path, const FileStamp& stamp) {
        auto it = entries_.find(path);
        if (it == entries_.end()) return {};
        // A changed stamp means the file changed on disk, so the stale decode is dropped and the
        // caller decodes again.
        if (!(it->stamp == stamp)) {
            drop(it);
            return {};
        }
        // splice moves the list node to the back without invalidating the iterator kept in
        // Entry::place, marking it most recently used.
        order_.splice(order_.end(), order_, it->place);
        return it->image;
    }

    void insert(const QString& path, const FileStamp& stamp, const UIImage& image) {
        // An existing entry for the path is dropped first so bytes_ and order_ never count it
        // twice.
        if (auto it = entries_.find(path); it != entries_.end()) drop(it);
        // The cost is at least 1 so every entry adds to the total.
        const qint64 cost = qMax<qint64>(1, image.cgImage().sizeInBytes());
        order_.push_back(path);
        entries_.insert(path, Entry{stamp, image, cost, std::prev(order_.end())});
        bytes_ += cost;
        // The limit is read on each insert, defaulting to 64 << 20 = 67,108,864 bytes; the new
        // entry itself may be evicted if nothing else holds its pixels.
        trim(Settings::integer(QStringLiteral("ui.namedImageCacheBytes"), qint64(64) << 20));
    }

private:
    struct Entry {
        FileStamp stamp;
        UIImage image;
        qint64 cost = 0;
        std::list<QString>::iterator place;
    };

    void drop(QHash<QString, Entry>::iterator it) {
        bytes_ -= it->cost;
        order_.erase(it->place);
        entries_.erase(it);
    }

    void trim(qint64 limit) {
        // Walks from the oldest entry and stops once the total is within the limit.
        for (auto place = order_.begin(); bytes_ > limit && place != order_.end();) {
            auto it = entries_.find(*place);
            // The cursor advances before any drop, because drop erases the list node it points at.
            ++place;
            // Only this cache holds the pixels: nobody shows them.
            if (it->image.cgImage().isDetached()) drop(it);
        }
    }

    QHash<QString, Entry> entries_;
    std::list<QString> order_;  // least recently used first
    qint64 bytes_ = 0;
};

UIImage loadCached(const QString& path, CGFloat scale) {
    // A function-local static: one cache shared by every call, built on first use.
    static NamedImageMemoryCache cache;
    // One stat per picture asked for: a bar of icons asks for many each launch.
    const std::optional<FileStamp> stamp = FileStamp::of(path);
    // A missing or unreadable file has no stamp and yields none before the cache is consulted, so
    // a deleted file is never served from memory.
    if (!stamp) return {};
    if (UIImage hit = cache.find(path, *stamp)) return hit;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QImage decoded = decode(file.readAll());
    if (decoded.isNull()) return {};
    UIImage image(decoded, scale);
    // Only successful decodes are cached, so a failing file is read and decoded again on each
    // request.
    cache.insert(path, *stamp, image);
    return image;
}

// The edges of the nine parts of a stretched image, moved onto whole device
// pixels. Parts that meet inside a pixel each cover it only partly, and under
// antialiasing the background shows through there: a hairline seam across
// the picture. On whole pixels, drawn without antialiasing, every pixel is
// covered by exactly one part. Only for drawing that is not turned or
// sheared (false otherwise, and nothing moves).
bool snapEdgesToPixels(const QTransform& device, CGFloat xs[4], CGFloat ys[4]) {
    // Only translation and positive scaling qualify; rotation, shear or a flip (negative m11 or
    // m22) leaves the edges as given.
    if (device.type() > QTransform::TxScale || device.m11() <= 0 || device.m22() <= 0) return false;
    const auto snap = [](CGFloat v, qreal scale, qreal offset) {
        // Rounds in device pixels and maps back: scale 2, offset 0.5, v 10.3 gives 21.1, then 21,
        // then (21 - 0.5) / 2 = 10.25.
        return (std::round(v * scale + offset) - offset) / scale;
    };
    for (int i = 0; i < 4; ++i) {
        xs[i] = snap(xs[i], device.m11(), device.dx());
        ys[i] = snap(ys[i], device.m22(), device.dy());
    }
    // Rounding never lets a part turn inside out.
    for (int i = 1; i < 4; ++i) {
        xs[i] = std::max(xs[i], xs[i - 1]);
        ys[i] = std::max(ys[i], ys[i - 1]);
    }
    return true;
}

}  // namespace

UIImage::UIImage(const QImage& image, CGFloat scale, UIImageOrientation orientation)
    : image_(image), scale_(scale > 0 ? scale : 1), orientation_(orientation) {}

UIImage UIImage::imageNamed(const QString& name) {
    if (!Bundle::isValidResourceName(name)) return {};
    QString stem = name;
    QString ext = QStringLiteral(".png");
    const int slash = name.lastIndexOf(u'/');
    const int dot = name.lastIndexOf(u'.');
    // An extension counts only if the dot follows the last slash and does not start the file name.
    // Other extensions stay in the stem and ".png" is added, so "icon.gif" looks for
    // "icon.gif.png".
    if (dot > slash + 1) {
        const QString given = name.mid(dot).toLower();
        if (given == QLatin1String(".png") || given == QLatin1String(".jpg") ||
            given == QLatin1String(".jpeg")) {
            stem = name.left(dot);
            ext = name.mid(dot);
        }
    }
    // The screen scale is rounded to a whole number of at least 1, so 2.6 becomes 3.
    const int screen = qMax(1, int(std::lround(UIGraphics::screenScale())));
    // A name that names its scale is taken as it stands.
    if (scaleOfPath(stem) != 1 || stem.endsWith(QLatin1String("@1x"))) {
        const QString path = Bundle::resourcePath(stem + ext);
        return path.isNull() ? UIImage() : loadCached(path, scaleOfPath(stem));
    }
    // With screen 2 the order is 2, 3, 1; with screen 3 it is 3, 1, 2.
    QList<int> order{screen};
    for (int s = screen + 1; s <= 3; ++s) order.append(s);
    order.append(1);
    for (int s = screen - 1; s > 1; --s) order.append(s);
    for (int s : order) {
        const QString file = s == 1 ? stem + ext : stem + QStringLiteral("@%1x").arg(s) + ext;
        const QString path = Bundle::resourcePath(file);
        // A null path from resourcePath ends the search with none, while a file that fails to load
        // moves on to the next scale.
        if (path.isNull()) return {};
        UIImage image = loadCached(path, s);
        if (!image.isNull()) return image;
    }
    return {};
}

UIImage UIImage::imageWithData(const QByteArray& data, CGFloat scale) {
    const QImage image = decode(data);
    return image.isNull() ? UIImage() : UIImage(image, scale);
}

UIImage UIImage::imageWithContentsOfFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return imageWithData(file.readAll(), scaleOfPath(QFileInfo(path).completeBaseName()));
}

UIImage UIImage::imageWithColor(const QColor& color, CGSize size, CGFloat scale) {
    if (scale <= 0) scale = 1;
    // No epsilon here: 40 points at scale 3 whose product rounds slightly high would gain a pixel;
    // a zero size still gives one pixel.
    const int w = qMax(1, int(std::ceil(size.width * scale)));
    const int h = qMax(1, int(std::ceil(size.height * scale)));
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return UIImage(image, scale);
}

CGSize UIImage::size() const {
    if (isNull()) return {};
    // 120 by 80 pixels at scale 2 is 60 by 40 points, reported as 40 by 60 for the quarter-turn
    // orientations.
    const CGFloat w = image_.width() / scale_;
    const CGFloat h = image_.height() / scale_;
    switch (orientation_) {
        case UIImageOrientation::left:
        case UIImageOrientation::right:
        case UIImageOrientation::leftMirrored:
        case UIImageOrientation::rightMirrored:
            return CGSize(h, w);
        default:
            return CGSize(w, h);
    }
}

QImage UIImage::displayImage() const {
    // The stored QImage is returned as is and shares its pixels.
    if (orientation_ == UIImageOrientation::up || image_.isNull()) return image_;
    QImage source = image_;
    QTransform turn;
    switch (orientation_) {
        case UIImageOrientation::up:
            break;
        case UIImageOrientation::down:
            turn.rotate(180);
            break;
        case UIImageOrientation::left:
            turn.rotate(-90);
            break;
        case UIImageOrientation::right:
            turn.rotate(90);
            break;
        case UIImageOrientation::upMirrored:
            // mirrored(horizontal, vertical): downMirrored flips only top to bottom, which equals
            // a left-right flip followed by a half turn.
            return image_.mirrored(true, false);
        case UIImageOrientation::downMirrored:
            return image_.mirrored(false, true);
        case UIImageOrientation::leftMirrored:
            source = image_.mirrored(true, false);
            turn.rotate(-90);
            break;
        case UIImageOrientation::rightMirrored:
            source = image_.mirrored(true, false);
            turn.rotate(90);
            break;
    }
    QImage shown = source.transformed(turn);
    // Quarter turns move pixels exactly; the pixel format stays the stored one.
    if (shown.format() != image_.format()) shown = shown.convertToFormat(image_.format());
    return shown;
}

UIImage UIImage::imageWithOrientation(UIImageOrientation orientation) const {
    UIImage copy = *this;
    copy.orientation_ = orientation;
    return copy;
}

UIImage UIImage::imageWithScale(CGFloat scale) const {
    UIImage copy = *this;
    copy.scale_ = scale > 0 ? scale : 1;
    return copy;
}

UIImage UIImage::resizableImageWithCapInsets(const UIEdgeInsets& capInsets) const {
    UIImage copy = *this;
    // Negative insets are clamped to 0; the caps are not checked against the image size here.
    copy.capInsets_ = UIEdgeInsets(qMax(0.0, capInsets.top), qMax(0.0, capInsets.left),
                                   qMax(0.0, capInsets.bottom), qMax(0.0, capInsets.right));
    copy.resizable_ = true;
    return copy;
}

UIImage UIImage::stretchableImage(int leftCapWidth, int topCapHeight) const {
    const CGSize s = size();
    const CGFloat left = qMax(0, leftCapWidth);
    const CGFloat top = qMax(0, topCapHeight);
    // Width 20 with a left cap of 9 gives a right cap of 10, leaving a one-point middle; a zero
    // left cap gives no right cap.
    const CGFloat right = left > 0 ? qMax(0.0, s.width - left - 1) : 0;
    const CGFloat bottom = top > 0 ? qMax(0.0, s.height - top - 1) : 0;
    return resizableImageWithCapInsets(UIEdgeInsets(top, left, bottom, right));
}

UIImage UIImage::cropped(const CGRect& rect) const {
    if (isNull()) return {};
    const QImage shown = displayImage();
    // Points become pixels; toAlignedRect grows the rect to whole pixels and the intersection
    // clamps it: (0.5, 0, 10, 10) at scale 2 becomes (1, 0, 20, 20).
    const QRectF px(rect.minX() * scale_, rect.minY() * scale_, rect.width() * scale_,
                    rect.height() * scale_);
    const QRect cut = px.toAlignedRect().intersected(shown.rect());
    if (cut.isEmpty()) return {};
    // The crop has the orientation baked in and comes back upright, keeps the scale, and drops
    // caps and rendering mode.
    return UIImage(shown.copy(cut), scale_);
}

QByteArray UIImage::pngData() const {
    if (isNull()) return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Encodes the shown bitmap, so the orientation is baked into the bytes.
    displayImage().save(&buffer, "PNG");
    return bytes;
}

QByteArray UIImage::jpegData(double quality) const {
    if (isNull()) return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImage flat(displayImage().size(), QImage::Format_RGB32);
    flat.fill(Qt::white);  // JPEG has no alpha: transparent parts read white
    {
        QPainter p(&flat);
        p.drawImage(0, 0, displayImage());
    }
    // Quality 0...1 maps to 0...100, so 0.85 gives 85, and values out of range are clamped.
    flat.save(&buffer, "JPEG", qBound(0, int(std::lround(quality * 100)), 100));
    return bytes;
}

void UIImage::drawInRect(QPainter& painter, const CGRect& rect, CGFloat alpha, CGBlendMode mode) const {
    // An empty rect or non-positive alpha draws nothing; alpha above 1 is capped below.
    if (isNull() || rect.isEmpty() || alpha <= 0) return;
    painter.save();
    painter.setOpacity(painter.opacity() * qMin<CGFloat>(alpha, 1));
    // Normal keeps whatever mode the painter is in (an image context's).
    if (mode != CGBlendMode::normal) UIGraphics::setBlendMode(painter, mode);
    // Smooth scaling is turned on here, and the restore at the end returns the painter's hints.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const QImage shown = displayImage();
    const QRectF target = rect.toQRectF();
    // Without caps, even a resizable image simply scales to the rect.
    if (!resizable_ || capInsets_ == UIEdgeInsets()) {
        painter.drawImage(target, shown, QRectF(shown.rect()));
        painter.restore();
        return;
    }
    // Nine parts: corners keep their size, edges stretch one way, the middle
    // both. Caps larger than the target share what room there is.
    const CGFloat s = scale_;
    const CGFloat iw = shown.width(), ih = shown.height();
    CGFloat l = capInsets_.left, r = capInsets_.right, t = capInsets_.top, b = capInsets_.bottom;
    // Caps that do not fit shrink in proportion: caps of 10 and 10 in a 15-point-wide target give
    // fx = 0.75, so each cap is 7.5 and the middle has no width.
    const CGFloat fx = (l + r) > target.width() ? target.width() / (l + r) : 1;
    const CGFloat fy = (t + b) > target.height() ? target.height() / (t + b) : 1;
    // Source edges are in pixels of the shown bitmap, so point caps are multiplied by the scale.
    const CGFloat xs[4] = {0, l * s, iw - r * s, iw};
    const CGFloat ys[4] = {0, t * s, ih - b * s, ih};
    CGFloat xd[4] = {target.left(), target.left() + l * fx, target.right() - r * fx, target.right()};
    CGFloat yd[4] = {target.top(), target.top() + t * fy, target.bottom() - b * fy, target.bottom()};
    // With edges snapped to whole pixels, antialiasing is turned off so neighbouring parts meet
    // without a seam; restore turns it back.
    if (snapEdgesToPixels(painter.deviceTransform(), xd, yd))
        painter.setRenderHint(QPainter::Antialiasing, false);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const QRectF src(xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]);
            const QRectF dst(xd[col], yd[row], xd[col + 1] - xd[col], yd[row + 1] - yd[row]);
            // Skipping parts that are empty on either side covers zero caps and a middle squeezed
            // out by the shrinking above.
            if (src.width() <= 0 || src.height() <= 0 || dst.width() <= 0 || dst.height() <= 0) continue;
            painter.drawImage(dst, shown, src);
        }
    }
    painter.restore();
}

void UIImage::drawAtPoint(QPainter& painter, CGPoint point, CGFloat alpha) const {
    const CGSize s = size();
    // The point form draws at the image's size in points, with width and height already swapped by
    // the orientation.
    drawInRect(painter, CGRect(point, s), alpha);
}

bool operator==(const UIImage& a, const UIImage& b) {
    // cacheKey matches only when both hold the same shared QImage data, so identical pixels
    // decoded separately compare unequal.
    return a.image_.cacheKey() == b.image_.cacheKey() && a.scale_ == b.scale_ &&
           a.orientation_ == b.orientation_ && a.capInsets_ == b.capInsets_ && a.resizable_ == b.resizable_ &&
           a.renderingMode_ == b.renderingMode_;
}

UIImage UIImage::imageWithRenderingMode(UIImageRenderingMode mode) const {
    UIImage copy = *this;
    copy.renderingMode_ = mode;
    return copy;
}
