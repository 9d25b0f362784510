#include "api/records/RecordMapper.h"

#include "api/records/RecordSchema.h"

#include <QtCore/QLocale>
#include <cmath>
#include <limits>

namespace {

using record_schema::ErasedMember;
using RecordList = QList<std::shared_ptr<Record>>;

template <class M>
M& member(Record& r, ErasedMember m) {
    return r.*reinterpret_cast<M Record::*>(m);
}
template <class M>
const M& member(const Record& r, ErasedMember m) {
    return r.*reinterpret_cast<const M Record::*>(m);
}

QJsonValue lookup(const QJsonObject& object, const RecordSchema::Field& f) {
    const auto& path = f.path;
    if (path.size() == 1) return object.value(path.front());
    QJsonObject inner = object;
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        const QJsonValue v = inner.value(path[i]);
        if (!v.isObject()) return QJsonValue(QJsonValue::Undefined);
        inner = v.toObject();
    }
    return inner.value(path.back());
}

// Text that reads as a number, whole (surrounding blanks allowed).
bool parseNumber(const QString& text, Number* out) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return false;
    bool ok = false;
    const qint64 i = t.toLongLong(&ok);
    if (ok) {
        *out = Number(i);
        return true;
    }
    const double d = t.toDouble(&ok);
    if (ok && std::isfinite(d)) {
        *out = Number(d);
        return true;
    }
    return false;
}

// A JSON number, boolean or numeric string as a Number.
bool readNumber(const QJsonValue& v, Number* out) {
    switch (v.type()) {
    case QJsonValue::Double: {
        constexpr qint64 sentinel = std::numeric_limits<qint64>::min();
        const qint64 i = v.toInteger(sentinel);
        if (i != sentinel) {
            *out = Number(i);
        } else {
            const double d = v.toDouble();
            if (d == -9223372036854775808.0)
                *out = Number(sentinel);
            else
                *out = Number(d);
        }
        return true;
    }
    case QJsonValue::Bool: *out = Number(qint64(v.toBool() ? 1 : 0)); return true;
    case QJsonValue::String: return parseNumber(v.toString(), out);
    default: return false;
    }
}

bool readInt64(const QJsonValue& v, qint64* out) {
    Number n;
    if (!readNumber(v, &n)) return false;
    if (n.isInteger()) {
        *out = n.toInt64();
        return true;
    }
    const double d = n.toDouble();
    if (!(d > -9223372036854775809.0 && d < 9223372036854775808.0)) return false;
    *out = qint64(d);
    return true;
}

bool readUInt64(const QJsonValue& v, quint64* out) {
    Number n;
    if (!readNumber(v, &n)) return false;
    if (n.isInteger()) {
        // A negative value keeps its bit pattern (-1 reads as all ones).
        *out = quint64(n.toInt64());
        return true;
    }
    const double d = n.toDouble();
    if (d >= 0 && d < 18446744073709551616.0) {
        *out = quint64(d);
        return true;
    }
    if (d < 0 && d > -9223372036854775809.0) {
        *out = quint64(qint64(d));
        return true;
    }
    return false;
}

bool readDouble(const QJsonValue& v, double* out) {
    Number n;
    if (!readNumber(v, &n)) return false;
    *out = n.toDouble();
    return true;
}

bool readBool(const QJsonValue& v, bool* out) {
    if (v.isString()) {
        const QString t = v.toString().trimmed();
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
            *out = true;
            return true;
        }
        if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
            *out = false;
            return true;
        }
    }
    Number n;
    if (!readNumber(v, &n)) return false;
    *out = n.toDouble() != 0;
    return true;
}

bool readString(const QJsonValue& v, QString* out) {
    switch (v.type()) {
    case QJsonValue::String: *out = v.toString(); return true;
    case QJsonValue::Double: {
        Number n;
        readNumber(v, &n);
        *out = n.toString();
        return true;
    }
    // The server's booleans read as numbers do: "1" and "0".
    case QJsonValue::Bool: *out = v.toBool() ? QStringLiteral("1") : QStringLiteral("0"); return true;
    default: return false;
    }
}

template <class M, class Read>
void store(Record& r, const FieldDef& d, const QJsonValue& v, Read read) {
    M value{};
    if (!read(v, &value)) return;
    if (d.setter)
        d.setter(r, &value);
    else
        member<M>(r, d.member) = std::move(value);
}

std::shared_ptr<Record> decodeObject(const RecordSchema& schema, const QJsonObject& object) {
    auto record = schema.create();
    RecordMapper::decodeInto(*record, object);
    return record;
}

void decodeField(Record& r, const RecordSchema::Field& f, const QJsonValue& v) {
    const FieldDef& d = f.def;
    switch (d.kind) {
    case FieldKind::Bool: store<bool>(r, d, v, readBool); break;
    case FieldKind::Int64: store<qint64>(r, d, v, readInt64); break;
    case FieldKind::UInt64: store<quint64>(r, d, v, readUInt64); break;
    case FieldKind::Double: store<double>(r, d, v, readDouble); break;
    case FieldKind::Number: store<Number>(r, d, v, readNumber); break;
    case FieldKind::String: store<QString>(r, d, v, readString); break;
    case FieldKind::JsonValue: store<QJsonValue>(r, d, v, [](const QJsonValue& in, QJsonValue* out) {
                                   *out = in;
                                   return true;
                               });
        break;
    case FieldKind::JsonArray: store<QJsonArray>(r, d, v, [](const QJsonValue& in, QJsonArray* out) {
                                   if (!in.isArray()) return false;
                                   *out = in.toArray();
                                   return true;
                               });
        break;
    case FieldKind::JsonObject: store<QJsonObject>(r, d, v, [](const QJsonValue& in, QJsonObject* out) {
                                    if (!in.isObject()) return false;
                                    *out = in.toObject();
                                    return true;
                                });
        break;
    case FieldKind::Record: {
        if (!v.isObject()) return;
        std::shared_ptr<Record> child = decodeObject(d.elementSchema(), v.toObject());
        if (d.setter)
            d.setter(r, &child);
        else
            d.ops->assign(r, d.member, std::move(child));
        break;
    }
    case FieldKind::RecordList: {
        if (!v.isArray()) return;
        const QJsonArray array = v.toArray();
        const RecordSchema& element = d.elementSchema();
        RecordList list;
        list.reserve(array.size());
        // Only objects make records; other elements are dropped.
        for (const QJsonValue& e : array)
            if (e.isObject()) list.append(decodeObject(element, e.toObject()));
        if (d.setter)
            d.setter(r, &list);
        else
            d.ops->assignList(r, d.member, std::move(list));
        break;
    }
    }
}

template <class M>
M read(const Record& r, const FieldDef& d) {
    if (!d.getter) return member<M>(r, d.member);
    M value{};
    d.getter(r, &value);
    return value;
}

std::shared_ptr<Record> readRecord(const Record& r, const FieldDef& d) {
    if (!d.getter) return d.ops->read(r, d.member);
    std::shared_ptr<Record> value;
    d.getter(r, &value);
    return value;
}

RecordList readList(const Record& r, const FieldDef& d) {
    if (!d.getter) return d.ops->readList(r, d.member);
    RecordList value;
    d.getter(r, &value);
    return value;
}

void insertAt(QJsonObject& object, const std::vector<QLatin1StringView>& path, size_t i, const QJsonValue& v) {
    const QString key(path[i]);
    if (i + 1 == path.size()) {
        object.insert(key, v);
        return;
    }
    QJsonObject inner = object.value(key).toObject();
    insertAt(inner, path, i + 1, v);
    object.insert(key, inner);
}

}  // namespace

QVariantMap RecordMapper::formFields(const Record& record) {
    QVariantMap fields;
    for (const RecordSchema::Field& f : record.schema().fields()) {
        const FieldDef& d = f.def;
        const QString key = QLatin1StringView(d.name);
        switch (d.kind) {
        case FieldKind::Bool: fields.insert(key, read<bool>(record, d)); break;
        case FieldKind::Int64: fields.insert(key, read<qint64>(record, d)); break;
        case FieldKind::UInt64: fields.insert(key, read<quint64>(record, d)); break;
        case FieldKind::Double: fields.insert(key, read<double>(record, d)); break;
        case FieldKind::Number: {
            const Number n = read<Number>(record, d);
            if (n.isNull()) break;
            fields.insert(key, n.isInteger() ? QVariant(n.toInt64()) : QVariant(n.toDouble()));
            break;
        }
        case FieldKind::String: {
            QString s = read<QString>(record, d);
            if (!s.isNull()) fields.insert(key, std::move(s));
            break;
        }
        default: break;  // nested records and arrays are not form fields
        }
    }
    return fields;
}

std::shared_ptr<Record> RecordMapper::decode(const RecordSchema& schema, const QJsonValue& value) {
    if (!value.isObject()) return schema.create();
    return decodeObject(schema, value.toObject());
}

void RecordMapper::decodeInto(Record& record, const QJsonObject& object) {
    for (const RecordSchema::Field& f : record.schema().fields()) {
        const QJsonValue v = lookup(object, f);
        if (v.isUndefined() || v.isNull()) continue;
        decodeField(record, f, v);
    }
}

QJsonObject RecordMapper::toJson(const Record& record) {
    QJsonObject object;
    for (const RecordSchema::Field& f : record.schema().fields()) {
        const FieldDef& d = f.def;
        if (d.secret) continue;
        QJsonValue v;
        switch (d.kind) {
        case FieldKind::Bool: v = read<bool>(record, d); break;
        case FieldKind::Int64: v = read<qint64>(record, d); break;
        case FieldKind::UInt64: v = qint64(read<quint64>(record, d)); break;
        case FieldKind::Double: v = read<double>(record, d); break;
        case FieldKind::Number: {
            const Number n = read<Number>(record, d);
            if (n.isNull()) continue;
            v = n.isInteger() ? QJsonValue(n.toInt64()) : QJsonValue(n.toDouble());
            break;
        }
        case FieldKind::String: {
            const QString s = read<QString>(record, d);
            if (s.isNull()) continue;
            v = s;
            break;
        }
        case FieldKind::JsonValue:
            v = read<QJsonValue>(record, d);
            if (v.isUndefined()) continue;
            break;
        case FieldKind::JsonArray: v = read<QJsonArray>(record, d); break;
        case FieldKind::JsonObject: v = read<QJsonObject>(record, d); break;
        case FieldKind::Record: {
            const auto child = readRecord(record, d);
            if (!child) continue;
            v = toJson(*child);
            break;
        }
        case FieldKind::RecordList: {
            QJsonArray array;
            for (const auto& child : readList(record, d))
                if (child) array.append(toJson(*child));
            v = array;
            break;
        }
        }
        insertAt(object, f.path, 0, v);
    }
    return object;
}
