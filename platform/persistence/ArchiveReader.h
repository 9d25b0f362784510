#pragma once

#include "platform/persistence/ArchiveValue.h"

// A record's keyed fields as read back. An absent key, or a value of a kind
// that does not fit, reads as the default; numbers convert leniently between
// bool, integer and floating forms.
//   setId(reader.decodeString("id"));
//   setPhotoWidth(reader.decodeFloat("photo_width"));
//   setAnswers(reader.decodeObjects<AnswerModel>("aList"));
class ArchiveReader {
public:
    ArchiveReader() = default;
    explicit ArchiveReader(QMap<QString, ArchiveValue> fields) : fields_(std::move(fields)) {}

    bool contains(const QString& key) const { return fields_.contains(key); }
    QStringList keys() const { return fields_.keys(); }
    // The raw value; null when absent.
    ArchiveValue value(const QString& key) const { return fields_.value(key); }

    bool decodeBool(const QString& key, bool fallback = false) const { return value(key).toBool(fallback); }
    qint64 decodeInt64(const QString& key, qint64 fallback = 0) const { return value(key).toInt64(fallback); }
    // Unsigned fields are kept as their 64-bit pattern.
    quint64 decodeUInt64(const QString& key, quint64 fallback = 0) const {
        return static_cast<quint64>(value(key).toInt64(static_cast<qint64>(fallback)));
    }
    double decodeDouble(const QString& key, double fallback = 0) const {
        return value(key).toDouble(fallback);
    }
    float decodeFloat(const QString& key, float fallback = 0) const { return value(key).toFloat(fallback); }
    QString decodeString(const QString& key) const { return value(key).toString(); }
    QDateTime decodeDate(const QString& key) const { return value(key).toDate(); }
    QByteArray decodeBytes(const QString& key) const { return value(key).toBytes(); }
    QStringList decodeStringList(const QString& key) const { return value(key).toStringList(); }
    QMap<QString, QString> decodeStringMap(const QString& key) const { return value(key).toStringMap(); }
    QList<ArchiveValue> decodeArray(const QString& key) const { return value(key).toArray(); }
    QMap<QString, ArchiveValue> decodeMap(const QString& key) const { return value(key).toMap(); }

    template <class T>
    std::shared_ptr<T> decodeObject(const QString& key) const {
        return value(key).template toObject<T>();
    }
    template <class T>
    QList<std::shared_ptr<T>> decodeObjects(const QString& key) const {
        return value(key).template toObjects<T>();
    }

private:
    QMap<QString, ArchiveValue> fields_;
};
