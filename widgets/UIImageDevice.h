#pragma once
#include "platform/ui/UIImage.h"

#include <QtCore/QString>

// Pictures chosen by the screen's height, and stretchable pictures by name.
class UIImageDevice {
public:
    // "LaunchImage-700-568h" on a 568 pt high screen, else "LaunchImage-700".
    static QString launchImageName();
    static UIImage launchImage();
    // The name with the screen height's suffix: "_ip5" for 568 pt, "_ip6" for
    // 667, "_ip6p" for 736 or 414, none otherwise.
    static QString deviceImageName(const QString& name);
    // The suffixed picture, or the plain one when there is no suffixed one.
    static UIImage deviceImageNamed(const QString& name);
    // The named picture stretchable with caps of width x leftCap and
    // height x topCap, truncated; none when missing.
    static UIImage resizeWithImageName(const QString& name, double leftCap, double topCap);
    static UIImage resizeWithImageName(const QString& name);
};
