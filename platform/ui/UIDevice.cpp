/*
 * Keeps one process-wide device and compares dotted version strings as numbers, part by part.
 */
#include "platform/ui/UIDevice.h"

#include <QtCore/QStringList>

UIDevice& UIDevice::currentDevice() {
    static UIDevice device;
    return device;
}

int UIDevice::compareVersions(const QString& a, const QString& b) {
    const QStringList pa = a.split(QLatin1Char('.'));
    const QStringList pb = b.split(QLatin1Char('.'));
    for (qsizetype i = 0; i < std::max(pa.size(), pb.size()); ++i) {
        // A missing part counts as 0, and so does a non-numeric one, so "9" equals "9.0" and
        // "10.1" is above "9.9".
        const int x = i < pa.size() ? pa[i].toInt() : 0;
        const int y = i < pb.size() ? pb[i].toInt() : 0;
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

bool UIDevice::systemVersionAtLeast(const QString& version) const {
    return compareVersions(version_, version) >= 0;
}
