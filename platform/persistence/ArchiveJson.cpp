/*
 * Converts ArchiveValue trees to and from their tagged JSON form, and wraps or unwraps whole files
 * with a format name and version. toJsonAt and fromJsonAt walk a value recursively, handing keyed
 * maps and record fields to fieldsToJson and fieldsFromJson, which call back into them for each
 * entry. Depth rises by one per nesting step, and a tree deeper than kMaxDepth fails instead of
 * recursing further. A failure anywhere yields nothing for the whole value, so a partly converted
 * tree is never returned. Non-finite doubles and integers beyond 2^53 are written as strings so
 * they read back exactly.
 */
#include "platform/persistence/ArchiveJson.h"

#include "platform/foundation/Log.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTimeZone>
#include <cmath>

namespace archive_json {

namespace {

using Kind = ArchiveValue::Kind;

// Up to this magnitude every integer has an exact double, so such integers can travel as plain
// JSON numbers.
constexpr double kExactLimit = 9007199254740992.0;  // 2^53
// Limits how deep toJsonAt and fromJsonAt recurse, whatever the input.
constexpr int kMaxDepth = 256;

const QString kInt = QStringLiteral("$int");
const QString kDouble = QStringLiteral("$double");
const QString kFloat = QStringLiteral("$float");
const QString kDate = QStringLiteral("$date");
const QString kBytes = QStringLiteral("$bytes");
const QString kMap = QStringLiteral("$map");
const QString kClass = QStringLiteral("$class");
const QString kFields = QStringLiteral("$fields");

// Example: 42 becomes the number 42, while 9007199254740993 (2^53 + 1) exceeds `exact` and becomes
// the string "9007199254740993", since a double would round it.
QJsonValue intJson(qint64 n) {
    constexpr qint64 exact = qint64(1) << 53;
    if (n <= exact && n >= -exact) return QJsonValue(double(n));
    return QJsonValue(QString::number(n));
}

// Accepts both forms intJson writes: a string must parse as a base-10 64-bit integer, and a number
// must be whole and within ±2^53, so 1.5 or 1e300 yield nothing rather than a rounded or truncated
// integer.
std::optional<qint64> intFromJson(const QJsonValue& v) {
    if (v.isString()) {
        bool ok = false;
        const qint64 n = v.toString().toLongLong(&ok);
        return ok ? std::optional<qint64>(n) : std::nullopt;
    }
    if (!v.isDouble()) return std::nullopt;
    const double d = v.toDouble();
    // The range test is negated so that NaN, which fails every comparison, is refused too.
    if (!(d <= kExactLimit && d >= -kExactLimit) || d != std::floor(d)) return std::nullopt;
    return static_cast<qint64>(d);
}

// JSON has no infinities or NaN.
QJsonValue numberJson(double d) {
    // These become the strings "nan", "inf" and "-inf", which numberFromJson maps back; for
    // example, negative infinity as a Double is written {"$double": "-inf"}.
    if (std::isnan(d)) return QStringLiteral("nan");
    if (std::isinf(d)) return d > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
    return d;
}

// Only the three spellings numberJson produces are read; any other string, such as "NaN" or "1.5",
// is refused.
std::optional<double> numberFromJson(const QJsonValue& v) {
    if (v.isDouble()) return v.toDouble();
    if (!v.isString()) return std::nullopt;
    const QString s = v.toString();
    if (s == QLatin1String("nan")) return std::nan("");
    if (s == QLatin1String("inf")) return HUGE_VAL;
    if (s == QLatin1String("-inf")) return -HUGE_VAL;
    return std::nullopt;
}

QJsonObject tagged(const QString& tag, const QJsonValue& v) {
    return QJsonObject{{tag, v}};
}

bool fieldsToJson(const QMap<QString, ArchiveValue>& fields, QJsonObject* out, int depth);

// `depth` is the nesting level of `value`; arrays pass depth + 1 to each element, and maps and
// records pass `depth` on so that fieldsToJson adds the one step for their fields.
std::optional<QJsonValue> toJsonAt(const ArchiveValue& value, int depth) {
    if (depth > kMaxDepth) {
        qCWarning(logStore) << "archive value nested too deeply";
        return std::nullopt;
    }
    switch (value.kind()) {
        case Kind::Null:
            return QJsonValue(QJsonValue::Null);
        case Kind::Bool:
            return QJsonValue(value.toBool());
        case Kind::Integer:
            // Every number is tagged, so the reader can tell integer, double and float apart,
            // which a bare JSON number cannot.
            return tagged(kInt, intJson(value.toInt64()));
        case Kind::Double:
            return tagged(kDouble, numberJson(value.toDouble()));
        case Kind::Float:
            // A Float is held widened to double, so the written number is exactly the float's
            // value.
            return tagged(kFloat, numberJson(value.toDouble()));
        case Kind::String:
            return QJsonValue(value.toString());
        case Kind::Date:
            // Dates go out as milliseconds since the epoch, through intJson like any other
            // integer.
            return tagged(kDate, intJson(value.toDate().toMSecsSinceEpoch()));
        case Kind::Bytes:
            // Base64 output is ASCII, so the Latin-1 conversion keeps it intact.
            return tagged(kBytes, QString::fromLatin1(value.toBytes().toBase64()));
        case Kind::Array: {
            QJsonArray array;
            for (const ArchiveValue& item : value.toArray()) {
                auto json = toJsonAt(item, depth + 1);
                if (!json) return std::nullopt;
                array.append(*json);
            }
            return array;
        }
        case Kind::Map: {
            QJsonObject map;
            if (!fieldsToJson(value.toMap(), &map, depth)) return std::nullopt;
            return tagged(kMap, map);
        }
        case Kind::Record: {
            // A record built from an unregistered class carries a null name and is stopped here,
            // failing the whole conversion.
            if (value.className().isEmpty()) {
                qCWarning(logStore) << "cannot archive a record whose class is not registered";
                return std::nullopt;
            }
            QJsonObject fields;
            if (!fieldsToJson(value.fields(), &fields, depth)) return std::nullopt;
            // This is the only tagged object with two keys, which is how fromJsonAt recognises a
            // record.
            return QJsonObject{{kClass, value.className()}, {kFields, fields}};
        }
    }
    return std::nullopt;
}

// Stops at the first failing field and leaves `out` partly filled; both callers discard it when
// this returns false.
bool fieldsToJson(const QMap<QString, ArchiveValue>& fields, QJsonObject* out, int depth) {
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        auto json = toJsonAt(it.value(), depth + 1);
        if (!json) return false;
        out->insert(it.key(), *json);
    }
    return true;
}

std::optional<QMap<QString, ArchiveValue>> fieldsFromJson(const QJsonValue& json, int depth);

std::optional<ArchiveValue> fromJsonAt(const QJsonValue& json, int depth) {
    // Unlike the writing side, this fails without logging.
    if (depth > kMaxDepth) return std::nullopt;
    switch (json.type()) {
        case QJsonValue::Null:
            return ArchiveValue();
        case QJsonValue::Bool:
            return ArchiveValue(json.toBool());
        case QJsonValue::String:
            return ArchiveValue(json.toString());
        case QJsonValue::Array: {
            const QJsonArray array = json.toArray();
            QList<ArchiveValue> items;
            items.reserve(array.size());
            for (const QJsonValue& item : array) {
                auto value = fromJsonAt(item, depth + 1);
                if (!value) return std::nullopt;
                items.append(*value);
            }
            return ArchiveValue(items);
        }
        case QJsonValue::Object:
            break;
        default:
            return std::nullopt;  // bare numbers and undefined are not ours
    }
    const QJsonObject object = json.toObject();
    // A record has exactly two keys, one of them $class; the other must be $fields, because a
    // missing $fields reads as undefined and fieldsFromJson then fails.
    if (object.size() == 2 && object.contains(kClass)) {
        const QJsonValue name = object.value(kClass);
        // An empty name is refused because toJsonAt never writes one.
        if (!name.isString() || name.toString().isEmpty()) return std::nullopt;
        auto fields = fieldsFromJson(object.value(kFields), depth);
        if (!fields) return std::nullopt;
        return ArchiveValue::record(name.toString(), *fields);
    }
    // Every other accepted object is a one-key tag, so an untagged or multi-key object fails and
    // plain JSON objects are never read as maps.
    if (object.size() != 1) return std::nullopt;
    const QString tag = object.constBegin().key();
    const QJsonValue inner = object.constBegin().value();
    if (tag == kInt) {
        auto n = intFromJson(inner);
        return n ? std::optional<ArchiveValue>(ArchiveValue::integer(*n)) : std::nullopt;
    }
    if (tag == kDouble || tag == kFloat) {
        auto n = numberFromJson(inner);
        if (!n) return std::nullopt;
        // $float narrows back to float, so a value written from a float round-trips exactly.
        return tag == kDouble ? ArchiveValue(*n) : ArchiveValue(static_cast<float>(*n));
    }
    if (tag == kDate) {
        auto ms = intFromJson(inner);
        if (!ms) return std::nullopt;
        // Read as UTC, the same form the Date constructor stores; an invalid result is refused,
        // since ArchiveValue would turn an invalid date into Null.
        const QDateTime date = QDateTime::fromMSecsSinceEpoch(*ms, Qt::UTC);
        if (!date.isValid()) return std::nullopt;
        return ArchiveValue(date);
    }
    if (tag == kBytes) {
        if (!inner.isString()) return std::nullopt;
        // With AbortOnBase64DecodingErrors, any non-base64 character fails the decode instead of
        // being skipped.
        auto decoded = QByteArray::fromBase64Encoding(inner.toString().toLatin1(),
                                                      QByteArray::AbortOnBase64DecodingErrors);
        // The null check below matters because ArchiveValue's QByteArray constructor turns a null
        // array into a Null value.
        if (!decoded) return std::nullopt;
        // An empty payload still means bytes, not nothing.
        return ArchiveValue(decoded.decoded.isNull() ? QByteArray("") : decoded.decoded);
    }
    if (tag == kMap) {
        // The $map body goes through the same field reader as record fields, so each entry is read
        // at depth + 1.
        auto fields = fieldsFromJson(inner, depth);
        if (!fields) return std::nullopt;
        return ArchiveValue(*fields);
    }
    return std::nullopt;
}

// Needs a JSON object; anything else, including the undefined value of a missing key, yields
// nothing.
std::optional<QMap<QString, ArchiveValue>> fieldsFromJson(const QJsonValue& json, int depth) {
    if (!json.isObject()) return std::nullopt;
    const QJsonObject object = json.toObject();
    QMap<QString, ArchiveValue> out;
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        auto value = fromJsonAt(it.value(), depth + 1);
        if (!value) return std::nullopt;
        out.insert(it.key(), *value);
    }
    return out;
}

}  // namespace

std::optional<QJsonValue> toJson(const ArchiveValue& value) {
    return toJsonAt(value, 0);
}

std::optional<ArchiveValue> fromJson(const QJsonValue& json) {
    return fromJsonAt(json, 0);
}

// Format and version are inserted after the body's keys, so a body key with either name is
// overwritten; Compact output has no indentation.
QByteArray document(const QString& format, int version, const QJsonObject& body) {
    QJsonObject root = body;
    root.insert(QStringLiteral("format"), format);
    root.insert(QStringLiteral("version"), version);
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

// The returned object still holds the format and version keys alongside the body's own keys.
std::optional<QJsonObject> readDocument(const QByteArray& bytes, const QString& format, int maxVersion,
                                        const QString& what) {
    if (bytes.isEmpty()) {
        qCWarning(logStore) << what << "is empty";
        return std::nullopt;
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        qCWarning(logStore) << what << "is not valid JSON:" << error.errorString();
        return std::nullopt;
    }
    QJsonObject root = doc.object();
    if (root.value(QStringLiteral("format")).toString() != format) {
        qCWarning(logStore) << what << "has another format";
        return std::nullopt;
    }
    const QJsonValue version = root.value(QStringLiteral("version"));
    const double v = version.toDouble(-1);
    if (!version.isDouble() || v < 1 || v != std::floor(v)) {
        qCWarning(logStore) << what << "has no valid version";
        return std::nullopt;
    }
    // Example: with maxVersion 3, a file of version 4 is refused and logged, while versions 1 to 3
    // pass.
    if (v > maxVersion) {
        qCWarning(logStore) << what << "has the newer version" << v << "; this build reads up to"
                            << maxVersion;
        return std::nullopt;
    }
    return root;
}

}  // namespace archive_json
