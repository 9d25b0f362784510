/*
 * Resolves each setting in a fixed order: values from set(), then the environment variable
 * ZEPH_SET_..., then the JSON file. The file is read lazily and kept in a process-wide State under
 * one mutex. setFile and reset only clear the loaded flag, so the file is read again on the next
 * lookup that reaches it. The typed getters all go through raw and return the caller's fallback
 * when the value is missing or cannot be converted.
 */
#include "platform/persistence/Settings.h"

#include "platform/foundation/Log.h"

#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QVariantMap>
#include <mutex>

namespace {

struct State {
    std::mutex mutex;
    bool loaded = false;
    QString file;
    QVariantMap fromFile;
    QVariantMap overrides;
};

State& state() {
    static State s;
    return s;
}

void loadLocked(State& s) {
    if (s.loaded) return;
    // Marked loaded before reading, so a missing or malformed file is not retried on every lookup.
    // It reads as an empty map until setFile or reset.
    s.loaded = true;
    s.fromFile.clear();
    // A path given to setFile wins; otherwise $ZEPH_SETTINGS is read at load time.
    QString path = s.file.isEmpty() ? qEnvironmentVariable("ZEPH_SETTINGS") : s.file;
    if (path.isEmpty()) return;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        qCWarning(logStore) << "settings file cannot be read:" << path;
        return;
    }
    const auto doc = QJsonDocument::fromJson(f.readAll());
    if (!doc.isObject()) {
        qCWarning(logStore) << "settings file is not a JSON object:" << path;
        return;
    }
    s.fromFile = doc.object().toVariantMap();
}

QString envName(const QString& key) {
    QString k = key.toUpper();
    k.replace(QLatin1Char('.'), QLatin1Char('_'));
    return QStringLiteral("ZEPH_SET_") + k;
}

}  // namespace

QVariant Settings::raw(const QString& key) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (s.overrides.contains(key)) return s.overrides.value(key);
    const QByteArray env = qgetenv(envName(key).toUtf8().constData());
    // Checked for null, so an unset variable falls through to the file.
    if (!env.isNull()) return QString::fromUtf8(env);
    loadLocked(s);
    return s.fromFile.value(key);
}

QString Settings::string(const QString& key, const QString& fallback) {
    const QVariant v = raw(key);
    return v.isValid() && !v.isNull() ? v.toString() : fallback;
}

qint64 Settings::integer(const QString& key, qint64 fallback) {
    bool ok = false;
    const qint64 n = raw(key).toLongLong(&ok);
    return ok ? n : fallback;
}

double Settings::number(const QString& key, double fallback) {
    bool ok = false;
    const double n = raw(key).toDouble(&ok);
    return ok ? n : fallback;
}

bool Settings::boolean(const QString& key, bool fallback) {
    const QVariant v = raw(key);
    if (!v.isValid() || v.isNull()) return fallback;
    // For example " Yes " becomes "yes" and gives true, while "on" matches neither list and gives
    // the fallback.
    const QString t = v.toString().trimmed().toLower();
    if (t == QLatin1String("1") || t == QLatin1String("true") || t == QLatin1String("yes")) return true;
    if (t == QLatin1String("0") || t == QLatin1String("false") || t == QLatin1String("no")) return false;
    return fallback;
}

void Settings::setFile(const QString& path) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.file = path;
    s.loaded = false;
}

void Settings::set(const QString& key, const QVariant& value) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.overrides.insert(key, value);
}

void Settings::reset() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.overrides.clear();
    s.loaded = false;
}
