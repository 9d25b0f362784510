#pragma once
#include <QtCore/QString>

// The device: its system version ("9.0" unless set), compared part by part.
class UIDevice {
public:
    static UIDevice& currentDevice();
    QString systemVersion() const { return version_; }
    void setSystemVersion(const QString& version) { version_ = version; }
    // Numeric comparison part by part: "9.0" >= "8.0", "10.0" >= "9.0".
    bool systemVersionAtLeast(const QString& version) const;
    static int compareVersions(const QString& a, const QString& b);

private:
    UIDevice() = default;
    QString version_ = QStringLiteral("9.0");
};
