/*
 * Implements ArchiveValue, a tagged value whose payload lives in a Data record reached through
 * `d`, where a null `d` stands for the Null kind. Constructors choose the kind from the C++ type
 * and turn null strings, null byte arrays and invalid dates into Null. An Archivable becomes a
 * Record by running its encode into an ArchiveWriter and keeping the writer's fields under the
 * registered class name. The to* readers return the payload only for a matching kind, converting
 * leniently among bool and number kinds, and otherwise return a fallback or an empty value; equal
 * compares kind first, then payload.
 */
#include "platform/persistence/ArchiveValue.h"

#include "platform/foundation/Log.h"
#include "platform/persistence/ArchiveReader.h"
#include "platform/persistence/ArchiveWriter.h"

#include <cmath>
#include <limits>

// Each non-null value has one of these, filled by a constructor before it is stored in `d`; only
// the members that belong to `kind` are set.
struct ArchiveValue::Data {
    Kind kind = Kind::Null;
    bool boolean = false;
    qint64 integer = 0;
    double number = 0;  // Double and Float kinds
    QString string;     // String kind; class name of a record
    QDateTime date;
    QByteArray bytes;
    QList<ArchiveValue> array;
    QMap<QString, ArchiveValue> map;  // Map kind; fields of a record
};

namespace {

// Records are trees; a deeper nesting means an object graph with a cycle.
constexpr int kMaxRecordDepth = 128;
// Counts nested Archivable constructors on this thread: encoding a record that holds records
// builds further values, and each raises the count while its encode runs.
thread_local int encodeDepth = 0;

}  // namespace

std::shared_ptr<ArchiveValue::Data> ArchiveValue::make(Kind kind) {
    auto data = std::make_shared<Data>();
    data->kind = kind;
    return data;
}

ArchiveValue::ArchiveValue(bool value) {
    auto data = make(Kind::Bool);
    data->boolean = value;
    d = std::move(data);
}

ArchiveValue ArchiveValue::integer(qint64 value) {
    auto data = make(Kind::Integer);
    data->integer = value;
    return ArchiveValue(std::shared_ptr<const Data>(std::move(data)));
}

ArchiveValue::ArchiveValue(double value) {
    auto data = make(Kind::Double);
    data->number = value;
    d = std::move(data);
}

ArchiveValue::ArchiveValue(float value) {
    auto data = make(Kind::Float);
    data->number = static_cast<double>(value);
    d = std::move(data);
}

ArchiveValue::ArchiveValue(const QString& value) {
    // Null and empty differ here: QString() gives a Null value, while QString("") gives a String
    // holding an empty string.
    if (value.isNull()) return;
    auto data = make(Kind::String);
    data->string = value;
    d = std::move(data);
}

ArchiveValue::ArchiveValue(const char* utf8) {
    // A null pointer gives Null, just as a null QString does.
    if (!utf8) return;
    auto data = make(Kind::String);
    data->string = QString::fromUtf8(utf8);
    d = std::move(data);
}

ArchiveValue::ArchiveValue(const QDateTime& value) {
    // An invalid date gives Null; a valid one is stored converted to UTC.
    if (!value.isValid()) return;
    auto data = make(Kind::Date);
    data->date = value.toUTC();
    d = std::move(data);
}

ArchiveValue::ArchiveValue(const QByteArray& value) {
    // As with strings, a null array gives Null, while an empty non-null array gives Bytes.
    if (value.isNull()) return;
    auto data = make(Kind::Bytes);
    data->bytes = value;
    d = std::move(data);
}

ArchiveValue::ArchiveValue(const QStringList& value) {
    auto data = make(Kind::Array);
    data->array.reserve(value.size());
    // Each element goes through the QString constructor, so a null string becomes a Null element
    // that toStringList later skips: {"a", QString()} reads back as {"a"}.
    for (const QString& s : value) data->array.append(ArchiveValue(s));
    d = std::move(data);
}

ArchiveValue::ArchiveValue(const QMap<QString, QString>& value) {
    auto data = make(Kind::Map);
    // The same per-value rule as the list form applies: a null QString becomes a Null entry, which
    // toStringMap drops.
    for (auto it = value.cbegin(); it != value.cend(); ++it)
        data->map.insert(it.key(), ArchiveValue(it.value()));
    d = std::move(data);
}

ArchiveValue::ArchiveValue(const QList<ArchiveValue>& value) {
    auto data = make(Kind::Array);
    data->array = value;
    d = std::move(data);
}

ArchiveValue::ArchiveValue(const QMap<QString, ArchiveValue>& value) {
    auto data = make(Kind::Map);
    data->map = value;
    d = std::move(data);
}

ArchiveValue::ArchiveValue(const Archivable& object) {
    const QString name = TypeRegistry::nameOfObject(object);
    if (name.isNull()) {
        // Kept as a record without a class: writing it fails loudly rather
        // than storing something that cannot be read back.
        qCWarning(logStore) << "archiving an unregistered record class" << typeid(object).name();
    }
    // Past the limit the value stays Null, so the over-deep record drops out of its parent instead
    // of recursing without end.
    if (encodeDepth >= kMaxRecordDepth) {
        qCWarning(logStore) << "records nested too deeply (a cycle?); dropped" << name;
        return;
    }
    // The count is raised only around encode, where nested records are built, so each child sees
    // it one higher than its parent.
    ++encodeDepth;
    ArchiveWriter writer;
    object.encode(writer);
    --encodeDepth;
    auto data = make(Kind::Record);
    data->string = name;
    // The fields are taken after encode has finished, so nested records are already complete
    // values.
    data->map = writer.fields();
    d = std::move(data);
}

// Builds a record from stored parts, with no registry lookup or encode; fromJsonAt uses it for
// whatever class name the file holds.
ArchiveValue ArchiveValue::record(const QString& className, const QMap<QString, ArchiveValue>& fields) {
    auto data = make(Kind::Record);
    data->string = className;
    data->map = fields;
    return ArchiveValue(std::shared_ptr<const Data>(std::move(data)));
}

ArchiveValue::Kind ArchiveValue::kind() const {
    return d ? d->kind : Kind::Null;
}

bool ArchiveValue::isNumber() const {
    const Kind k = kind();
    return k == Kind::Integer || k == Kind::Double || k == Kind::Float;
}

bool ArchiveValue::toBool(bool fallback) const {
    switch (kind()) {
        case Kind::Bool:
            return d->boolean;
        case Kind::Integer:
            return d->integer != 0;
        case Kind::Double:
        case Kind::Float:
            // NaN counts as false, as 0 does.
            return d->number != 0 && !std::isnan(d->number);
        default:
            return fallback;
    }
}

qint64 ArchiveValue::toInt64(qint64 fallback) const {
    switch (kind()) {
        case Kind::Bool:
            return d->boolean ? 1 : 0;
        case Kind::Integer:
            return d->integer;
        case Kind::Double:
        case Kind::Float: {
            const double n = d->number;
            // NaN has no integer value, so the caller's fallback is returned.
            if (std::isnan(n)) return fallback;
            // Saturate: a cast of an out-of-range double is undefined.
            if (n >= 9223372036854775807.0) return std::numeric_limits<qint64>::max();
            // -2^63 is exact as a double and equals qint64's minimum, so it and anything lower map
            // to min.
            if (n <= -9223372036854775808.0) return std::numeric_limits<qint64>::min();
            // The cast truncates toward zero: 2.7 gives 2 and -2.7 gives -2.
            return static_cast<qint64>(n);
        }
        default:
            return fallback;
    }
}

double ArchiveValue::toDouble(double fallback) const {
    switch (kind()) {
        case Kind::Bool:
            return d->boolean ? 1 : 0;
        case Kind::Integer:
            return static_cast<double>(d->integer);
        case Kind::Double:
        case Kind::Float:
            return d->number;
        default:
            return fallback;
    }
}

float ArchiveValue::toFloat(float fallback) const {
    return isNumber() || kind() == Kind::Bool ? static_cast<float>(toDouble()) : fallback;
}

// These readers take no fallback: a kind that does not match gives a default-constructed value.
QString ArchiveValue::toString() const {
    return kind() == Kind::String ? d->string : QString();
}
QDateTime ArchiveValue::toDate() const {
    return kind() == Kind::Date ? d->date : QDateTime();
}
QByteArray ArchiveValue::toBytes() const {
    return kind() == Kind::Bytes ? d->bytes : QByteArray();
}
QList<ArchiveValue> ArchiveValue::toArray() const {
    return kind() == Kind::Array ? d->array : QList<ArchiveValue>();
}

QMap<QString, ArchiveValue> ArchiveValue::toMap() const {
    return kind() == Kind::Map ? d->map : QMap<QString, ArchiveValue>();
}

QStringList ArchiveValue::toStringList() const {
    QStringList out;
    if (kind() != Kind::Array) return out;
    out.reserve(d->array.size());
    for (const ArchiveValue& v : d->array) {
        // Non-string elements are skipped, so the array ["a", 1, "b"] gives {"a", "b"}.
        if (v.kind() == Kind::String) out.append(v.d->string);
    }
    return out;
}

QMap<QString, QString> ArchiveValue::toStringMap() const {
    QMap<QString, QString> out;
    if (kind() != Kind::Map) return out;
    for (auto it = d->map.cbegin(); it != d->map.cend(); ++it) {
        // Entries that are not strings are left out of the result.
        if (it.value().kind() == Kind::String) out.insert(it.key(), it.value().d->string);
    }
    return out;
}

QString ArchiveValue::className() const {
    return kind() == Kind::Record ? d->string : QString();
}

QMap<QString, ArchiveValue> ArchiveValue::fields() const {
    return kind() == Kind::Record ? d->map : QMap<QString, ArchiveValue>();
}

// A value that is not a record gives decode an empty reader, so every field takes its default.
void ArchiveValue::decodeInto(Archivable& object) const {
    object.decode(ArchiveReader(fields()));
}

void ArchiveValue::reportUnusableRecord(const QString& className, const QString& wanted) {
    qCWarning(logStore) << "archived record of class" << className << "cannot be read as" << wanted
                        << "; dropped";
}

bool ArchiveValue::equal(const ArchiveValue& a, const ArchiveValue& b) {
    using Kind = ArchiveValue::Kind;
    if (a.kind() != b.kind()) return false;
    // Returns here for a shared payload and for two Null values built by these constructors, whose
    // `d` are both null, before `*a.d` is read.
    if (a.d == b.d) return true;
    const auto& x = *a.d;
    const auto& y = *b.d;
    switch (x.kind) {
        case Kind::Null:
            return true;
        case Kind::Bool:
            return x.boolean == y.boolean;
        case Kind::Integer:
            return x.integer == y.integer;
        case Kind::Double:
        case Kind::Float:
            // NaN equals NaN here, unlike with ==, so a value holding NaN still equals itself.
            return x.number == y.number || (std::isnan(x.number) && std::isnan(y.number));
        case Kind::String:
            return x.string == y.string;
        case Kind::Date:
            // Dates are compared as instants, so a difference of time zone alone does not matter.
            return x.date.toMSecsSinceEpoch() == y.date.toMSecsSinceEpoch();
        case Kind::Bytes:
            return x.bytes == y.bytes;
        case Kind::Array:
            return x.array == y.array;
        case Kind::Map:
            return x.map == y.map;
        case Kind::Record:
            // Records must have both the same class name and the same fields.
            return x.string == y.string && x.map == y.map;
    }
    return false;
}
