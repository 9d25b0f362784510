#pragma once

#include <memory>

class QByteArray;
class Record;
class RecordSchema;

// Reads a reply record straight from the reply's UTF-8 bytes: one strict pass
// over the JSON that walks the record's field table instead of building a
// QJsonDocument first. Keys are matched as bytes against a table built once
// per record class; values nobody reads are checked and skipped, not built.
//
// The outcome is the one RecordMapper::decode gives for
// QJsonDocument::fromJson(bytes): the same accepted and rejected documents
// (malformed JSON anywhere gives a record at its defaults), the same field
// conversions, duplicate keys read as their last occurrence, setters run in
// table order. Use it through RecordMapper::decodeBytes.
class RecordByteDecoder {
public:
    // `isObject` and `fits` (each when given) as RecordMapper::decodeBytes tells them.
    static std::shared_ptr<Record> decode(const RecordSchema& schema, const QByteArray& bytes, bool* isObject,
                                          bool* fits = nullptr);
};
