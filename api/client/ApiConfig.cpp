/*
 * Reads the client's server addresses, time-outs and size limits from Settings on every call, with
 * no caching here, so a changed setting applies to the next request. Each public getter hands one
 * key and its default to a helper that cleans or checks the value. The URL builders join a cleaned
 * address to a path.
 */
#include "api/client/ApiConfig.h"

#include "platform/foundation/Clock.h"
#include "platform/persistence/Settings.h"

#include <algorithm>
#include <limits>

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

double apiTimeoutSetting(const QString& key, double fallback) {
    const double t = Settings::number(key, fallback);
    // Zero, negative and NaN values all fail this test and give the fallback.
    return t > 0 ? t : fallback;
}

int transferMilliseconds(double seconds) {
    const qint64 ms = Clock::milliseconds(seconds);
    // The floor of 1 keeps a tiny positive setting such as 0.0001 s from ending up as 0 ms; the
    // ceiling keeps it within int.
    return int(std::clamp<qint64>(ms, 1, std::numeric_limits<int>::max()));
}

qint64 apiLimitSetting(const QString& key, qint64 fallback) {
    const qint64 n = Settings::integer(key, fallback);
    return n > 0 ? n : fallback;
}

}  // namespace

QString ApiConfig::baseUrl() {
    return address(QStringLiteral("api.baseUrl"));
}

QString ApiConfig::downloadHost() {
    return address(QStringLiteral("api.downloadHost"));
}

double ApiConfig::timeoutSeconds() {
    return apiTimeoutSetting(QStringLiteral("api.timeout"), 30.0);
}

double ApiConfig::uploadTimeoutSeconds() {
    return apiTimeoutSetting(QStringLiteral("api.uploadTimeout"), 60.0);
}

int ApiConfig::timeoutMilliseconds() {
    return transferMilliseconds(timeoutSeconds());
}

int ApiConfig::uploadTimeoutMilliseconds() {
    return transferMilliseconds(uploadTimeoutSeconds());
}

qint64 ApiConfig::maxReplyBytes() {
    return apiLimitSetting(QStringLiteral("api.maxReplyBytes"), 8 << 20);
}

qint64 ApiConfig::maxDownloadBytes() {
    return apiLimitSetting(QStringLiteral("api.maxDownloadBytes"), 64 << 20);
}

QString ApiConfig::urlFor(const QString& path) {
    return join(baseUrl(), path);
}

QString ApiConfig::downloadUrlFor(const QString& path) {
    return join(downloadHost(), path);
}
