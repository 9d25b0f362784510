#pragma once

// Shared by the two reply decoders: RecordMapper's over a parsed QJsonValue
// and RecordByteDecoder's over the reply bytes. Both read scalars through the
// same functions here, so a field accepts exactly the same values either way.
// Not for record code.

#include "api/records/RecordSchema.h"

#include <limits>

namespace record_decoding {

// "No whole-number view" in JsonScalar::integer.
inline constexpr qint64 kNoInteger = std::numeric_limits<qint64>::min();

// A JSON boolean, number or string, as a scalar field reads it.
struct JsonScalar {
    enum class Type : quint8 { Bool, Number, String };
    Type type = Type::Bool;
    bool boolean = false;
    // A number: its value as QJsonValue::toInteger(kNoInteger) and toDouble() give it.
    qint64 integer = kNoInteger;
    double real = 0;
    QString text;

    static JsonScalar ofBool(bool b);
    static JsonScalar ofInteger(qint64 i);
    static JsonScalar ofReal(double d);
    static JsonScalar ofText(QString text);
};

inline bool isScalarKind(FieldKind kind) {
    return kind <= FieldKind::String;
}

// Stores a scalar in a field of a scalar kind (through its setter if any).
// A value the field cannot read leaves it as it is.
void storeScalar(Record& record, const FieldDef& def, JsonScalar& value);
void storeRecord(Record& record, const FieldDef& def, std::shared_ptr<Record> value);
void storeList(Record& record, const FieldDef& def, QList<std::shared_ptr<Record>>&& value);

// Decodes one field from the value under its key's first step (the rest of
// a key path is looked up in it). Undefined or null leaves the field alone.
// A value of a shape the field cannot take (see RecordMapper::decodeBytes)
// sets *misfit when given.
void decodeFieldAt(Record& record, const RecordSchema::Field& field, const QJsonValue& firstStep,
                   bool* misfit);

}  // namespace record_decoding
