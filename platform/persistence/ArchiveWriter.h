#pragma once

#include "platform/persistence/ArchiveValue.h"

// Collects a record's keyed fields. Every kind goes through encode(): the
// value converts from bool, integers, double, float, QString, QDateTime,
// QByteArray, QStringList, string maps, records and lists of records.
//   writer.encode("id", id_);
//   writer.encodeFloat("photo_width", photoWidth_);   // kept as single precision
//   writer.encode("aList", answers_);                  // QList<std::shared_ptr<AnswerModel>>
class ArchiveWriter {
public:
    void encode(const QString& key, const ArchiveValue& value) { fields_.insert(key, value); }
    // For a double property the archive keeps at single precision.
    void encodeFloat(const QString& key, double value) { encode(key, static_cast<float>(value)); }
    void encodeNothing(const QString& key) { encode(key, ArchiveValue()); }

    const QMap<QString, ArchiveValue>& fields() const { return fields_; }

private:
    QMap<QString, ArchiveValue> fields_;
};
