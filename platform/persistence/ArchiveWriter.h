#pragma once

#include "platform/persistence/ArchiveValue.h"

// Collects a record's keyed fields. Every kind goes through encode(): the
// value converts from bool, integers, double, float, QString, QDateTime,
// QByteArray, QStringList, string maps, records and lists of records.
//   writer.encode("id", m_id);
//   writer.encodeFloat("photo_width", m_photoWidth);   // kept as single precision
//   writer.encode("aList", m_answers);                  // QList<std::shared_ptr<AnswerModel>>
class ArchiveWriter {
public:
    void encode(const QString& key, const ArchiveValue& value) { m_fields.insert(key, value); }
    // For a double property the archive keeps at single precision.
    void encodeFloat(const QString& key, double value) { encode(key, static_cast<float>(value)); }
    void encodeNothing(const QString& key) { encode(key, ArchiveValue()); }

    const QMap<QString, ArchiveValue>& fields() const { return m_fields; }

private:
    QMap<QString, ArchiveValue> m_fields;
};
