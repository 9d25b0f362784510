#include "api/client/ApiConfig.h"

#include "platform/persistence/Settings.h"

namespace {

const QString kDefaultAddress = QStringLiteral("http://127.0.0.1:8080");

QString address(const QString& key) {
    QString a = Settings::string(key, kDefaultAddress).trimmed();
    while (a.endsWith(QLatin1Char('/'))) a.chop(1);
    return a.isEmpty() ? kDefaultAddress : a;
}

QString join(const QString& base, const QString& path) {
    qsizetype skip = 0;
    while (skip < path.size() && path.at(skip) == QLatin1Char('/')) ++skip;
    return base + QLatin1Char('/') + path.mid(skip);
}

}  // namespace

QString ApiConfig::baseUrl() { return address(QStringLiteral("api.baseUrl")); }

QString ApiConfig::downloadHost() { return address(QStringLiteral("api.downloadHost")); }

double ApiConfig::timeoutSeconds() {
    const double t = Settings::number(QStringLiteral("api.timeout"), 30.0);
    return t > 0 ? t : 30.0;
}

QString ApiConfig::urlFor(const QString& path) { return join(baseUrl(), path); }

QString ApiConfig::downloadUrlFor(const QString& path) { return join(downloadHost(), path); }
