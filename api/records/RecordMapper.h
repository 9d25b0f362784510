#pragma once

#include <QtCore/QVariantMap>
#include <memory>

class QJsonObject;
class QJsonValue;
class Record;
class RecordSchema;

// Moves records to and from the wire by their field tables (RecordSchema.h).
class RecordMapper {
public:
    // Request direction: every declared field of the record's class and its
    // bases, read through its getter. Absent strings and numbers are left out;
    // integers and booleans always travel. Values are QString, bool, qint64,
    // quint64 or double. Nested records and arrays are not form fields.
    static QVariantMap formFields(const Record& record);

    // Reply direction: a new record of `schema`'s class filled from `value`.
    // Anything but a JSON object gives a record with every field at its default.
    // `fits`, when given, tells whether `value` was an object whose values all
    // have shapes their fields can take (see decodeBytes).
    static std::shared_ptr<Record> decode(const RecordSchema& schema, const QJsonValue& value,
                                          bool* fits = nullptr);
    template <class T>
    static std::shared_ptr<T> decode(const QJsonValue& value) {
        return std::static_pointer_cast<T>(decode(T::staticSchema(), value));
    }
    // The same record as decode(schema, QJsonDocument::fromJson(bytes)), read
    // straight from the bytes without building the document. `isObject`, when
    // given, tells whether the bytes were a JSON object; anything else (another
    // JSON value, malformed JSON, no body) gives a record at its defaults.
    //
    // `fits`, when given, tells whether the bytes were an object whose every
    // value the record reads has a shape its field can take: a boolean,
    // number or string for a scalar field, an object for a record, an array
    // of objects for a list of records, an array or object for a JSON array or
    // object field, an object at each step of a key path. Null (and an absent
    // key) fits anything, and so does a null element of a list. A scalar of
    // the other kind (text for a number) is a conversion, not a misfit. The
    // value read is the same either way: a misfit keeps the field's default.
    static std::shared_ptr<Record> decodeBytes(const RecordSchema& schema, const QByteArray& bytes,
                                               bool* isObject = nullptr, bool* fits = nullptr);
    template <class T>
    static std::shared_ptr<T> decodeBytes(const QByteArray& bytes, bool* isObject = nullptr,
                                          bool* fits = nullptr) {
        return std::static_pointer_cast<T>(decodeBytes(T::staticSchema(), bytes, isObject, fits));
    }
    // Fills `record` from `object`: fields whose key is absent, null or of a
    // kind that cannot be read keep their value. Keys that name no field are
    // ignored.
    static void decodeInto(Record& record, const QJsonObject& object);

    // The record as a JSON object under its keys (key paths make nested
    // objects); absent strings, numbers and records are left out.
    static QJsonObject toJson(const Record& record);
};
