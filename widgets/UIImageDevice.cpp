/*
 * Picks pictures by the main screen's height in points, appending a per-height suffix to a name
 * and falling back to the plain name when no suffixed picture exists.
 */
#include "widgets/UIImageDevice.h"

#include "platform/ui/UIScreen.h"
#include "widgets/UIImageExtension.h"

QString UIImageDevice::launchImageName() {
    // The height is compared exactly, so any height other than 568 gets the plain launch name.
    return UIScreen::mainScreen().bounds().size.height == 568 ? QStringLiteral("LaunchImage-700-568h")
                                                              : QStringLiteral("LaunchImage-700");
}

UIImage UIImageDevice::launchImage() {
    return UIImage::imageNamed(launchImageName());
}

QString UIImageDevice::deviceImageName(const QString& name) {
    const CGFloat height = UIScreen::mainScreen().bounds().size.height;
    if (height == 568) return name + QStringLiteral("_ip5");
    if (height == 667) return name + QStringLiteral("_ip6");
    // A 736 pt high screen and a 414 pt one both get the "_ip6p" suffix.
    if (height == 736 || height == 414) return name + QStringLiteral("_ip6p");
    return name;
}

UIImage UIImageDevice::deviceImageNamed(const QString& name) {
    const UIImage suffixed = UIImage::imageNamed(deviceImageName(name));
    // A name without a suffixed asset, or on a height with no suffix, loads the plain picture.
    return suffixed.isNull() ? UIImage::imageNamed(name) : suffixed;
}

UIImage UIImageDevice::resizeWithImageName(const QString& name, double leftCap, double topCap) {
    return UIImageExtension::resizableImageWithImageName(name, leftCap, topCap);
}

UIImage UIImageDevice::resizeWithImageName(const QString& name) {
    // Caps at half the width and half the height stretch the picture from its middle.
    return resizeWithImageName(name, 0.5, 0.5);
}
