/*
 * Converts records to and from JSON by walking each schema's field table in order. Decoding starts
 * in decode or decodeInto and, for each field, runs decodeFieldAt, which follows the rest of the
 * key path, then decodeField, which switches on the field kind: booleans, numbers and strings
 * become a JsonScalar that storeScalar converts with one of the read functions, and nested objects
 * recurse through decodeObject. Every write goes through store, storeRecord or storeList, so a
 * setter, when present, sees each value. One misfit flag is passed down the whole walk and is only
 * ever set, never cleared. Encoding reads each field through its getter or member, and toJson
 * rebuilds nested key paths with insertAt.
 */
#include "api/records/RecordMapper.h"

#include "api/records/RecordByteDecoder.h"
#include "api/records/RecordDecoding.h"
#include "api/records/RecordSchema.h"

#include <QtCore/QLocale>
#include <cmath>
#include <limits>

namespace {

using record_decoding::isScalarKind;
using record_decoding::JsonScalar;
using record_decoding::kNoInteger;
using record_decoding::storeList;
using record_decoding::storeRecord;
using record_decoding::storeScalar;
using record_schema::ErasedMember;
using RecordList = QList<std::shared_ptr<Record>>;

// M has to be the member's declared type; callers choose it from the field's kind.
template <class M>
M& member(Record& r, ErasedMember m) {
    return r.*reinterpret_cast<M Record::*>(m);
}
template <class M>
const M& member(const Record& r, ErasedMember m) {
    return r.*reinterpret_cast<const M Record::*>(m);
}

// A value of a shape its field cannot take was met.
void noteMisfit(bool* misfit) {
    if (misfit) *misfit = true;
}

// The value under the rest of a field's key path, from the value under its
// first step. A step that is there but no object is a misfit.
QJsonValue lookupRest(const QJsonValue& firstStep, const RecordSchema::Field& f, bool* misfit) {
    // Example: for key path {"a","b"} and {"a":{"b":3}}, firstStep is {"b":3} and the loop returns
    // 3; with {"a":7} the step is a number, so a misfit is noted and the result is Undefined,
    // while {"a":null} gives Undefined with no misfit.
    const auto& path = f.path;
    if (path.size() == 1) return firstStep;
    QJsonValue v = firstStep;
    for (size_t i = 1; i < path.size(); ++i) {
        if (!v.isObject()) {
            if (!v.isUndefined() && !v.isNull()) noteMisfit(misfit);
            return QJsonValue(QJsonValue::Undefined);
        }
        v = v.toObject().value(path[i]);
    }
    return v;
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
    // Infinite or NaN results are refused, so such text leaves the field unchanged.
    if (ok && std::isfinite(d)) {
        *out = Number(d);
        return true;
    }
    return false;
}

// A JSON number, boolean or numeric string as a Number.
bool readNumber(const JsonScalar& v, Number* out) {
    switch (v.type) {
        case JsonScalar::Type::Number:
            // kNoInteger marks a number with no exact qint64 view, but it is also the value of
            // qint64 min itself; a real of exactly -2^63 is that integer, so it is restored as
            // one.
            if (v.integer != kNoInteger)
                *out = Number(v.integer);
            else if (v.real == -9223372036854775808.0)
                *out = Number(kNoInteger);
            else
                *out = Number(v.real);
            return true;
        // true reads as 1 and false as 0, so numeric fields accept JSON booleans.
        case JsonScalar::Type::Bool:
            *out = Number(qint64(v.boolean ? 1 : 0));
            return true;
        case JsonScalar::Type::String:
            return parseNumber(v.text, out);
    }
    return false;
}

bool readInt64(JsonScalar& v, qint64* out) {
    Number n;
    if (!readNumber(v, &n)) return false;
    if (n.isInteger()) {
        *out = n.toInt64();
        return true;
    }
    const double d = n.toDouble();
    // Both comparisons are false for NaN, and the range check keeps the cast below defined. The
    // cast truncates toward zero: 2.9 reads as 2, -2.9 as -2.
    if (!(d > -9223372036854775809.0 && d < 9223372036854775808.0)) return false;
    *out = qint64(d);
    return true;
}

bool readUInt64(JsonScalar& v, quint64* out) {
    Number n;
    if (!readNumber(v, &n)) return false;
    if (n.isInteger()) {
        // A negative value keeps its bit pattern (-1 reads as all ones).
        *out = quint64(n.toInt64());
        return true;
    }
    const double d = n.toDouble();
    // A real in [0, 2^64) is cast directly, dropping any fraction: 3.7 reads as 3.
    if (d >= 0 && d < 18446744073709551616.0) {
        *out = quint64(d);
        return true;
    }
    // Negative reals go through qint64 first, so -1.5 truncates to -1 and stores all ones, as the
    // integer case does.
    if (d < 0 && d > -9223372036854775809.0) {
        *out = quint64(qint64(d));
        return true;
    }
    return false;
}

bool readDouble(JsonScalar& v, double* out) {
    Number n;
    if (!readNumber(v, &n)) return false;
    *out = n.toDouble();
    return true;
}

bool readBool(JsonScalar& v, bool* out) {
    // "true" and "false" are matched in any case with blanks trimmed; any other value must read as
    // a number, and nonzero is true, so "2" is true, "0.0" false, and "yes" leaves the field
    // unchanged.
    if (v.type == JsonScalar::Type::String) {
        const QString t = v.text.trimmed();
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

bool readNumberField(JsonScalar& v, Number* out) {
    return readNumber(v, out);
}

bool readString(JsonScalar& v, QString* out) {
    switch (v.type) {
        // The text is moved out, leaving the caller's JsonScalar without it; this move is why the
        // readers take the scalar by non-const reference.
        case JsonScalar::Type::String:
            *out = std::move(v.text);
            return true;
        case JsonScalar::Type::Number: {
            Number n;
            // A Number scalar always reads, so the result goes unchecked; the text is Number's own
            // string form.
            readNumber(v, &n);
            *out = n.toString();
            return true;
        }
        // The server's booleans read as numbers do: "1" and "0".
        case JsonScalar::Type::Bool:
            *out = v.boolean ? QStringLiteral("1") : QStringLiteral("0");
            return true;
    }
    return false;
}

template <class M, class In, class Read>
void store(Record& r, const FieldDef& d, In& v, Read read) {
    // The value starts value-initialized and is written only when the reader accepts the input, so
    // an unreadable value leaves the field as it was. A setter receives a pointer to this local.
    M value{};
    if (!read(v, &value)) return;
    if (d.setter)
        d.setter(r, &value);
    else
        member<M>(r, d.member) = std::move(value);
}

void decodeObjectInto(Record& record, const QJsonObject& object, bool* misfit) {
    // Only the first step of each key path is looked up here; keys that no field names are never
    // visited, and fields run in table order, base fields first.
    for (const RecordSchema::Field& f : record.schema().fields())
        record_decoding::decodeFieldAt(record, f, object.value(f.path.front()), misfit);
}

std::shared_ptr<Record> decodeObject(const RecordSchema& schema, const QJsonObject& object, bool* misfit) {
    // Fields whose key is absent or null keep the defaults the factory gave them.
    auto record = schema.create();
    decodeObjectInto(*record, object, misfit);
    return record;
}

// The scalar view of a JSON boolean, number or string; false for anything else.
bool scalarOf(const QJsonValue& v, JsonScalar* out) {
    switch (v.type()) {
        case QJsonValue::Bool:
            *out = JsonScalar::ofBool(v.toBool());
            return true;
        case QJsonValue::Double:
            // The integer view comes from the parsed value's own toInteger, the same rule ofReal
            // applies through QJsonValue(d).
            out->type = JsonScalar::Type::Number;
            out->integer = v.toInteger(kNoInteger);
            out->real = v.toDouble();
            return true;
        case QJsonValue::String:
            *out = JsonScalar::ofText(v.toString());
            return true;
        // Only arrays and objects end here, since decodeFieldAt filters out null and undefined
        // first.
        default:
            return false;
    }
}

void decodeField(Record& r, const RecordSchema::Field& f, const QJsonValue& v, bool* misfit) {
    const FieldDef& d = f.def;
    // For a scalar field an array or object is a misfit and the field keeps its value; text for a
    // number is a conversion, handled by the readers.
    if (isScalarKind(d.kind)) {
        JsonScalar s;
        if (scalarOf(v, &s))
            storeScalar(r, d, s);
        else
            noteMisfit(misfit);
        return;
    }
    switch (d.kind) {
        case FieldKind::JsonValue:
            // A JSON value field takes whatever is there; null never arrives because decodeFieldAt
            // returns first.
            store<QJsonValue>(r, d, v, [](const QJsonValue& in, QJsonValue* out) {
                *out = in;
                return true;
            });
            break;
        case FieldKind::JsonArray:
            // The misfit is noted here, and the reader then refuses the value, so the field keeps
            // what it had.
            if (!v.isArray()) noteMisfit(misfit);
            store<QJsonArray>(r, d, v, [](const QJsonValue& in, QJsonArray* out) {
                if (!in.isArray()) return false;
                *out = in.toArray();
                return true;
            });
            break;
        case FieldKind::JsonObject:
            if (!v.isObject()) noteMisfit(misfit);
            store<QJsonObject>(r, d, v, [](const QJsonValue& in, QJsonObject* out) {
                if (!in.isObject()) return false;
                *out = in.toObject();
                return true;
            });
            break;
        case FieldKind::Record:
            if (!v.isObject()) {
                noteMisfit(misfit);
                return;
            }
            // The nested record is built from the element schema, which a derived class may have
            // narrowed to a subclass, and its own misfits land in the same flag.
            storeRecord(r, d, decodeObject(d.elementSchema(), v.toObject(), misfit));
            break;
        case FieldKind::RecordList: {
            if (!v.isArray()) {
                noteMisfit(misfit);
                return;
            }
            const QJsonArray array = v.toArray();
            const RecordSchema& element = d.elementSchema();
            RecordList list;
            list.reserve(array.size());
            // Only objects make records; other elements are dropped, and
            // anything but null among them is a misfit.
            for (const QJsonValue& e : array) {
                if (e.isObject())
                    list.append(decodeObject(element, e.toObject(), misfit));
                else if (!e.isNull())
                    noteMisfit(misfit);
            }
            // The list is replaced whole, even when empty; for [{}, null, 3] it holds one record,
            // and the 3 sets the misfit.
            storeList(r, d, std::move(list));
            break;
        }
        default:
            break;
    }
}

}  // namespace

namespace record_decoding {

JsonScalar JsonScalar::ofBool(bool b) {
    JsonScalar s;
    s.type = Type::Bool;
    s.boolean = b;
    return s;
}

JsonScalar JsonScalar::ofInteger(qint64 i) {
    JsonScalar s;
    s.type = Type::Number;
    s.integer = i;
    // real is the nearest double, which may round once the magnitude passes 2^53.
    s.real = double(i);
    return s;
}

JsonScalar JsonScalar::ofReal(double d) {
    JsonScalar s;
    s.type = Type::Number;
    // The integer view is derived as scalarOf derives it from a parsed value, so both decoders
    // agree: 2.0 gives 2, 2.5 gives kNoInteger.
    s.integer = QJsonValue(d).toInteger(kNoInteger);
    s.real = d;
    return s;
}

JsonScalar JsonScalar::ofText(QString text) {
    JsonScalar s;
    s.type = Type::String;
    s.text = std::move(text);
    return s;
}

void storeScalar(Record& r, const FieldDef& d, JsonScalar& v) {
    switch (d.kind) {
        case FieldKind::Bool:
            store<bool>(r, d, v, readBool);
            break;
        case FieldKind::Int64:
            store<qint64>(r, d, v, readInt64);
            break;
        case FieldKind::UInt64:
            store<quint64>(r, d, v, readUInt64);
            break;
        case FieldKind::Double:
            store<double>(r, d, v, readDouble);
            break;
        case FieldKind::Number:
            store<Number>(r, d, v, readNumberField);
            break;
        case FieldKind::String:
            store<QString>(r, d, v, readString);
            break;
        default:
            break;
    }
}

void storeRecord(Record& r, const FieldDef& d, std::shared_ptr<Record> value) {
    // The setter receives a pointer to the shared_ptr; without a setter the field's ops do the
    // assignment through the erased member.
    if (d.setter)
        d.setter(r, &value);
    else
        d.ops->assign(r, d.member, std::move(value));
}

void storeList(Record& r, const FieldDef& d, QList<std::shared_ptr<Record>>&& value) {
    if (d.setter)
        d.setter(r, &value);
    else
        d.ops->assignList(r, d.member, std::move(value));
}

void decodeFieldAt(Record& r, const RecordSchema::Field& f, const QJsonValue& firstStep, bool* misfit) {
    const QJsonValue v = lookupRest(firstStep, f, misfit);
    // An absent or null value at any step leaves the field untouched with no misfit; a non-object
    // step was already noted by lookupRest.
    if (v.isUndefined() || v.isNull()) return;
    decodeField(r, f, v, misfit);
}

}  // namespace record_decoding

namespace {

template <class M>
M read(const Record& r, const FieldDef& d) {
    // A getter writes into a value-initialized local; without one the member is copied directly.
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

void insertAt(QJsonObject& object, const std::vector<QLatin1StringView>& path, size_t i,
              const QJsonValue& v) {
    // QJsonObject is a value, so the inner object is copied out, filled and inserted back; a
    // missing or non-object entry starts as an empty object. Keys "a.b"=1 and "a.c"=2 build
    // {"a":{"b":1,"c":2}}.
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
        // Form fields go under the field's name, not its key path, so a key such as "a.b" does not
        // nest here.
        const QString key = QLatin1StringView(d.name);
        switch (d.kind) {
            case FieldKind::Bool:
                fields.insert(key, read<bool>(record, d));
                break;
            case FieldKind::Int64:
                fields.insert(key, read<qint64>(record, d));
                break;
            case FieldKind::UInt64:
                fields.insert(key, read<quint64>(record, d));
                break;
            case FieldKind::Double:
                fields.insert(key, read<double>(record, d));
                break;
            case FieldKind::Number: {
                const Number n = read<Number>(record, d);
                // A null Number is left out of the form.
                if (n.isNull()) break;
                fields.insert(key, n.isInteger() ? QVariant(n.toInt64()) : QVariant(n.toDouble()));
                break;
            }
            case FieldKind::String: {
                QString s = read<QString>(record, d);
                // Only a null string is left out; an empty but non-null string still travels.
                if (!s.isNull()) fields.insert(key, std::move(s));
                break;
            }
            default:
                break;  // nested records and arrays are not form fields
        }
    }
    return fields;
}

std::shared_ptr<Record> RecordMapper::decode(const RecordSchema& schema, const QJsonValue& value,
                                             bool* fits) {
    if (!value.isObject()) {
        // A non-object never fits, and the record comes straight from the factory.
        if (fits) *fits = false;
        return schema.create();
    }
    // The flag only ever turns on, so one misfit anywhere, nested records included, makes fits
    // false.
    bool misfit = false;
    auto record = decodeObject(schema, value.toObject(), &misfit);
    if (fits) *fits = !misfit;
    return record;
}

void RecordMapper::decodeInto(Record& record, const QJsonObject& object) {
    // No misfit tracking here: fields are filled in place, and those not read keep their current
    // values.
    decodeObjectInto(record, object, nullptr);
}

std::shared_ptr<Record> RecordMapper::decodeBytes(const RecordSchema& schema, const QByteArray& bytes,
                                                  bool* isObject, bool* fits) {
    return RecordByteDecoder::decode(schema, bytes, isObject, fits);
}

QJsonObject RecordMapper::toJson(const Record& record) {
    QJsonObject object;
    for (const RecordSchema::Field& f : record.schema().fields()) {
        const FieldDef& d = f.def;
        // Secret fields never appear in the JSON.
        if (d.secret) continue;
        QJsonValue v;
        switch (d.kind) {
            case FieldKind::Bool:
                v = read<bool>(record, d);
                break;
            case FieldKind::Int64:
                v = read<qint64>(record, d);
                break;
            case FieldKind::UInt64:
                // Converted through qint64, so values above qint64 max come out negative with the
                // same bits: 2^64-1 becomes -1, which readUInt64 reads back as all ones.
                v = qint64(read<quint64>(record, d));
                break;
            case FieldKind::Double:
                v = read<double>(record, d);
                break;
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
                // Only an undefined value is skipped; null is written as null.
                if (v.isUndefined()) continue;
                break;
            case FieldKind::JsonArray:
                // JSON array and object fields are always written, even when empty.
                v = read<QJsonArray>(record, d);
                break;
            case FieldKind::JsonObject:
                v = read<QJsonObject>(record, d);
                break;
            case FieldKind::Record: {
                const auto child = readRecord(record, d);
                if (!child) continue;
                v = toJson(*child);
                break;
            }
            case FieldKind::RecordList: {
                // Null children are dropped, and an empty list still writes [].
                QJsonArray array;
                for (const auto& child : readList(record, d))
                    if (child) array.append(toJson(*child));
                v = array;
                break;
            }
        }
        // The value goes under the whole key path, so a dotted key builds nested objects.
        insertAt(object, f.path, 0, v);
    }
    return object;
}
