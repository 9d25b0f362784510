/*
 * Creates fonts in the system family, which is loaded once from a font file, and measures every
 * metric against a shared 1×1 image device so that results do not depend on the screen. Sizes
 * below kMinSize are raised to it. Named fonts take a "-Bold" suffix, which becomes the bold flag;
 * fontName adds it back.
 */
#include "platform/ui/UIFont.h"

#include "platform/foundation/Log.h"

#include <QtCore/QFile>
#include <QtGui/QFontDatabase>
#include <QtGui/QFontMetricsF>
#include <QtGui/QImage>

namespace {

const char* const kFontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// Below this a size is treated as this: a zero or negative size would make Qt
// pick its default instead.
constexpr CGFloat kMinSize = 0.5;

}  // namespace

QString UIFont::systemFontFamily() {
    return QStringLiteral("WenQuanYi Micro Hei");
}

bool UIFont::loadSystemFont() {
    // The lambda runs once per process, and its result is cached, failure included, so a missing
    // file is warned about only once. A family that is already installed counts as loaded without
    // reading the file.
    static const bool loaded = [] {
        if (QFontDatabase::families().contains(systemFontFamily())) return true;
        if (!QFile::exists(QString::fromLatin1(kFontFile))) {
            qCWarning(logUi) << "system font file missing:" << kFontFile;
            return false;
        }
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(kFontFile));
        if (id < 0) qCWarning(logUi) << "system font file unreadable:" << kFontFile;
        return id >= 0;
    }();
    return loaded;
}

QPaintDevice* UIFont::metricsDevice() {
    // The image is allocated once and never freed, so the returned pointer stays valid for the
    // whole run.
    static QImage* device = [] {
        auto* image = new QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
        // 72 dpi: a point size is a pixel size.
        image->setDotsPerMeterX(2835);
        image->setDotsPerMeterY(2835);
        return image;
    }();
    return device;
}

UIFont::UIFont(const QString& family, CGFloat size, bool bold) {
    loadSystemFont();
    font_.setFamilies({family});
    font_.setPointSizeF(size >= kMinSize ? size : kMinSize);
    font_.setBold(bold);
    font_.setHintingPreference(QFont::PreferNoHinting);
    font_.setKerning(true);
    font_.setStyleStrategy(QFont::PreferAntialias);
}

UIFont UIFont::systemFontOfSize(CGFloat size) {
    return UIFont(systemFontFamily(), size, false);
}

UIFont UIFont::boldSystemFontOfSize(CGFloat size) {
    return UIFont(systemFontFamily(), size, true);
}

std::optional<UIFont> UIFont::fontWithName(const QString& name, CGFloat size) {
    if (name.isEmpty()) return std::nullopt;
    loadSystemFont();
    QString family = name;
    bool bold = false;
    // The five-character suffix is removed before lookup: "Foo-Bold" looks up family "Foo" with
    // bold set. The bare family must be installed.
    if (family.endsWith(QLatin1String("-Bold"))) {
        family.chop(5);
        bold = true;
    }
    // The lookup comes after loadSystemFont so that the system family is already listed.
    if (!QFontDatabase::families().contains(family)) return std::nullopt;
    return UIFont(family, size, bold);
}

UIFont UIFont::fontWithSize(CGFloat size) const {
    UIFont f = *this;
    f.font_.setPointSizeF(size >= kMinSize ? size : kMinSize);
    return f;
}

QString UIFont::fontName() const {
    return isBold() ? familyName() + QLatin1String("-Bold") : familyName();
}

CGFloat UIFont::ascender() const {
    return QFontMetricsF(font_, metricsDevice()).ascent();
}

CGFloat UIFont::descender() const {
    // Qt's descent is positive, so it is negated here.
    return -QFontMetricsF(font_, metricsDevice()).descent();
}

CGFloat UIFont::leading() const {
    return QFontMetricsF(font_, metricsDevice()).leading();
}

CGFloat UIFont::lineHeight() const {
    const QFontMetricsF fm(font_, metricsDevice());
    return fm.ascent() + fm.descent() + fm.leading();
}

CGFloat UIFont::capHeight() const {
    return QFontMetricsF(font_, metricsDevice()).capHeight();
}

CGFloat UIFont::xHeight() const {
    return QFontMetricsF(font_, metricsDevice()).xHeight();
}
