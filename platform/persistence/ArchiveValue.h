#pragma once

#include "platform/foundation/TypeRegistry.h"
#include "platform/persistence/Archivable.h"

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <concepts>
#include <cstddef>
#include <memory>

// One value of a keyed archive: nothing, a bool, a 64-bit integer, a double,
// a single-precision float, a string, a date, bytes, an array, a string-keyed
// map or a record (a class name plus its keyed fields).
//
// An immutable value that is cheap to copy. A record is kept as a snapshot of
// what the object encoded when the value was made; toObject<T>() creates a new
// instance through the type registry and lets it decode itself.
//
// Absent things map to nothing: a null QString, an invalid QDateTime, a null
// QByteArray and an empty shared_ptr all give a null value.
class ArchiveValue {
public:
    enum class Kind { Null, Bool, Integer, Double, Float, String, Date, Bytes, Array, Map, Record };

    ArchiveValue() = default;
    ArchiveValue(std::nullptr_t) {}
    ArchiveValue(bool value);
    template <std::integral I>
    requires(!std::same_as<I, bool>) ArchiveValue(I value)
        : ArchiveValue(integer(static_cast<qint64>(value))) {}
    ArchiveValue(double value);
    ArchiveValue(float value);
    ArchiveValue(const QString& value);
    ArchiveValue(const char* utf8);
    ArchiveValue(const QDateTime& value);
    ArchiveValue(const QByteArray& value);
    ArchiveValue(const QStringList& value);
    ArchiveValue(const QMap<QString, QString>& value);
    ArchiveValue(const QList<ArchiveValue>& value);
    ArchiveValue(const QMap<QString, ArchiveValue>& value);
    // Snapshot of a record: runs its encode() now.
    ArchiveValue(const Archivable& object);
    template <class T>
    requires std::derived_from<T, Archivable> ArchiveValue(const std::shared_ptr<T>& object)
        : ArchiveValue(object ? ArchiveValue(static_cast<const Archivable&>(*object)) : ArchiveValue()) {}
    template <class T>
    requires std::derived_from<T, Archivable> ArchiveValue(const QList<std::shared_ptr<T>>& objects)
        : ArchiveValue(recordList(objects)) {}
    // Other pointers would silently turn into a bool.
    template <class P>
    ArchiveValue(const P*) = delete;

    static ArchiveValue integer(qint64 value);
    static ArchiveValue record(const QString& className, const QMap<QString, ArchiveValue>& fields);

    Kind kind() const;
    bool isNull() const { return !d; }
    bool isRecord() const { return kind() == Kind::Record; }
    // Integer, float and double kinds.
    bool isNumber() const;

    // Numbers read leniently across bool, integer and floating forms; any
    // other kind gives the fallback.
    bool toBool(bool fallback = false) const;
    qint64 toInt64(qint64 fallback = 0) const;
    double toDouble(double fallback = 0) const;
    float toFloat(float fallback = 0) const;

    // The rest are strict: another kind reads as absent/empty.
    QString toString() const;
    QDateTime toDate() const;
    QByteArray toBytes() const;
    QList<ArchiveValue> toArray() const;
    QMap<QString, ArchiveValue> toMap() const;
    // The string elements of an array (others are skipped).
    QStringList toStringList() const;
    // The string values of a map (others are skipped).
    QMap<QString, QString> toStringMap() const;

    // Record kind only.
    QString className() const;
    QMap<QString, ArchiveValue> fields() const;

    // A new T decoded from this record, or nullptr when this is no record or
    // its class is unknown or not a kind of T (logged).
    template <class T>
    std::shared_ptr<T> toObject() const;
    // The records of an array as T; elements that are no T are dropped (logged).
    template <class T>
    QList<std::shared_ptr<T>> toObjects() const;

    // Deep equality; floats and doubles are different kinds, dates compare as
    // instants. Found by argument lookup only: seen at namespace scope, as
    // in a unity batch after ArchiveValue.cpp, it is weighed for comparisons
    // of shared pointers to incomplete types, which then fail to compile.
    friend bool operator==(const ArchiveValue& a, const ArchiveValue& b) { return equal(a, b); }

private:
    static bool equal(const ArchiveValue& a, const ArchiveValue& b);
    struct Data;
    std::shared_ptr<const Data> d;

    explicit ArchiveValue(std::shared_ptr<const Data> data) : d(std::move(data)) {}
    static std::shared_ptr<Data> make(Kind kind);

    template <class T>
    static QList<ArchiveValue> recordList(const QList<std::shared_ptr<T>>& objects) {
        QList<ArchiveValue> out;
        out.reserve(objects.size());
        for (const auto& o : objects) out.append(ArchiveValue(o));
        return out;
    }
    void decodeInto(Archivable& object) const;
    static void reportUnusableRecord(const QString& className, const QString& wanted);
};

template <class T>
std::shared_ptr<T> ArchiveValue::toObject() const {
    static_assert(std::is_base_of_v<Archivable, T>, "records derive from Archivable");
    if (!isRecord()) return nullptr;
    std::shared_ptr<T> object = TypeRegistry::create<T>(className());
    if (!object) {
        reportUnusableRecord(className(), TypeRegistry::nameOf(typeid(T)));
        return nullptr;
    }
    decodeInto(*object);
    return object;
}

template <class T>
QList<std::shared_ptr<T>> ArchiveValue::toObjects() const {
    QList<std::shared_ptr<T>> out;
    const QList<ArchiveValue> items = toArray();
    out.reserve(items.size());
    for (const ArchiveValue& item : items) {
        if (auto object = item.template toObject<T>()) out.append(std::move(object));
    }
    return out;
}
