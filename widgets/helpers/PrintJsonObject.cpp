/*
 * Turns records seen through PropertySource into JSON. data walks a record's own properties and
 * converts each value through internal. internal maps null, strings, numbers, JSON values, lists
 * and maps directly and recurses into nested SourceRef records. A Path of identities of the
 * records now open is pushed on entry and popped on exit, so a record reached from inside itself
 * is written as null. Each public function starts from an empty path and hands back an object,
 * compact or indented bytes, or text. print writes compact JSON to the UI debug log only when that
 * category is enabled.
 */
#include "widgets/helpers/PrintJsonObject.h"

#include "platform/foundation/Log.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QJsonValue>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace PrintJsonObject {

PropertySource::~PropertySource() = default;

// Wraps the reference in a QVariant so it can stand as a property value that internal recognises
// by its meta type.
QVariant object(SourceRef source) {
    return QVariant::fromValue(std::move(source));
}

namespace {

// Identities of the records being written, outermost first.
using Path = std::vector<const void*>;

QJsonValue internal(const QVariant& value, Path& path);

// The push before the walk and the pop after mean the path holds only ancestors. A record met
// twice as siblings is written twice; only one found inside itself becomes null. A repeated
// property name overwrites the earlier entry.
QJsonObject data(const PropertySource& source, Path& path) {
    QJsonObject out;
    path.push_back(source.identity());
    source.forEachOwnProperty(
        [&](const QString& name, const QVariant& value) { out.insert(name, internal(value, path)); });
    path.pop_back();
    return out;
}

// JSON has no NaN or infinity, so these become null.
QJsonValue number(double d) {
    return std::isfinite(d) ? QJsonValue(d) : QJsonValue(QJsonValue::Null);
}

QJsonValue internal(const QVariant& value, Path& path) {
    if (!value.isValid()) return QJsonValue::Null;
    const int type = value.metaType().id();
    switch (type) {
        case QMetaType::Nullptr:
            return QJsonValue::Null;
        case QMetaType::QString: {
            const QString s = value.toString();
            // A null string becomes null, while an empty one stays "".
            return s.isNull() ? QJsonValue(QJsonValue::Null) : QJsonValue(s);
        }
        case QMetaType::Bool:
            return value.toBool();
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
            // All signed and small unsigned integers fit in qint64 and pass exactly.
            return QJsonValue(value.toLongLong());
        case QMetaType::ULong:
        case QMetaType::ULongLong: {
            const quint64 u = value.toULongLong();
            // Above the qint64 maximum the value goes through double and is rounded, so 2^64 - 1
            // is written as 1.8446744073709552e19.
            if (u <= quint64(std::numeric_limits<qint64>::max())) return QJsonValue(qint64(u));
            return number(double(u));
        }
        case QMetaType::Float:
        case QMetaType::Double:
            return number(value.toDouble());
        case QMetaType::QJsonValue:
            return value.toJsonValue();
        case QMetaType::QJsonArray:
            return value.toJsonArray();
        case QMetaType::QJsonObject:
            return value.toJsonObject();
        case QMetaType::QStringList: {
            QJsonArray out;
            for (const QString& s : value.toStringList())
                out.append(s.isNull() ? QJsonValue() : QJsonValue(s));
            return out;
        }
        case QMetaType::QVariantList: {
            QJsonArray out;
            for (const QVariant& v : value.toList()) out.append(internal(v, path));
            return out;
        }
        case QMetaType::QVariantMap: {
            QJsonObject out;
            const QVariantMap map = value.toMap();
            for (auto it = map.cbegin(); it != map.cend(); ++it)
                out.insert(it.key(), internal(it.value(), path));
            return out;
        }
        case QMetaType::QVariantHash: {
            QJsonObject out;
            const QVariantHash hash = value.toHash();
            for (auto it = hash.cbegin(); it != hash.cend(); ++it)
                out.insert(it.key(), internal(it.value(), path));
            return out;
        }
        default:
            break;
    }
    // Checked after the switch because a custom type has no fixed id among the cases.
    if (value.metaType() == QMetaType::fromType<SourceRef>()) {
        const SourceRef source = value.value<SourceRef>();
        if (!source) return QJsonValue::Null;
        // A record inside itself would never end.
        if (std::find(path.cbegin(), path.cend(), source->identity()) != path.cend()) return QJsonValue::Null;
        return data(*source, path);
    }
    // Any other type that Qt can turn into text is written as that text; the rest become null.
    if (value.canConvert<QString>()) return value.toString();
    return QJsonValue::Null;
}

QString text(const QJsonDocument& document) {
    return QString::fromUtf8(document.toJson(QJsonDocument::Indented));
}

}  // namespace

// Each top-level call starts with an empty path.
QJsonObject getObjectData(const PropertySource& source) {
    Path path;
    return data(source, path);
}

QJsonValue getObjectInternal(const QVariant& value) {
    Path path;
    return internal(value, path);
}

QByteArray getJSON(const PropertySource& source, Format format) {
    return QJsonDocument(getObjectData(source))
        .toJson(format == Format::Indented ? QJsonDocument::Indented : QJsonDocument::Compact);
}

QString jsonWithObject(const PropertySource& source) {
    return QString::fromUtf8(getJSON(source));
}

QString jsonWithOjects(const QList<SourceRef>& sources) {
    QJsonArray out;
    // A null reference becomes a null entry, keeping list positions.
    for (const SourceRef& s : sources) out.append(s ? QJsonValue(getObjectData(*s)) : QJsonValue());
    return text(QJsonDocument(out));
}

QString jsonWithKeyValue(const QVariant& value) {
    const QJsonValue json = getObjectInternal(value);
    if (json.isObject()) return text(QJsonDocument(json.toObject()));
    if (json.isArray()) return text(QJsonDocument(json.toArray()));
    // A lone value: the writer only takes documents, so take it out of one.
    const QByteArray wrapped = QJsonDocument(QJsonArray{json}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(wrapped.mid(1, wrapped.size() - 2));
}

void print(const PropertySource& source) {
    // Returns before building the JSON, so disabled logging costs no conversion; noquote keeps the
    // text unquoted and unescaped.
    if (!logUi().isDebugEnabled()) return;
    qCDebug(logUi).noquote() << QString::fromUtf8(getJSON(source, Format::Compact));
}

}  // namespace PrintJsonObject
