/*
 * Stores questions posted to the sample server, each with an optional picture, in a mutex-guarded
 * list. add fills in the server-owned fields and keeps the picture only if it sniffs as PNG or
 * JPEG within the size bound. askedBy, claim, remove and picture then find entries by asker, by
 * record id or by picture file name.
 */
#include "sample/server/SampleAskedQuestions.h"

#include <QtCore/QDateTime>

namespace {

// The picture's type by its first bytes; null for anything but PNG and JPEG.
QByteArray askedPictureType(const QByteArray& bytes) {
    if (bytes.startsWith("\x89PNG\r\n\x1a\n")) return "image/png";
    if (bytes.startsWith("\xff\xd8\xff")) return "image/jpeg";
    return {};
}

}  // namespace

QJsonObject SampleAskedQuestions::add(QJsonObject record, const QString& asker, const QByteArray& picture) {
    Entry entry;
    entry.asker = asker;
    const QByteArray type = askedPictureType(picture);
    // Type and size are checked before the lock is taken. A 9 MiB JPEG, or a GIF of any size,
    // leaves photo_url empty.
    const bool keepPicture = !type.isEmpty() && picture.size() <= kMaxPictureBytes;
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    std::lock_guard<std::mutex> lock(mutex_);
    // Ids of their own, apart from every fixture question's.
    const QString id = QStringLiteral("39%1").arg(++next_, 4, 10, QLatin1Char('0'));
    record.insert(QStringLiteral("id"), id);
    record.insert(QStringLiteral("questionId"), id);
    record.insert(QStringLiteral("create_time"), now);
    record.insert(QStringLiteral("update_time"), now);
    // A new question waits for the users' review.
    record.insert(QStringLiteral("pass"), 0);
    record.insert(QStringLiteral("number"), 0);
    record.insert(QStringLiteral("aList"), QJsonArray());
    QString address;
    if (keepPicture) {
        // For that first question with a PNG, the file is posted_390001.png.
        entry.pictureName = QStringLiteral("posted_%1.%2").arg(id, type == "image/png" ? "png" : "jpg");
        entry.picture = {picture, type};
        address = QStringLiteral("@HOST@/pictures/") + entry.pictureName;
    }
    record.insert(QStringLiteral("photo_url"), address);
    entry.record = record;
    entries_.append(entry);
    return record;
}

QJsonArray SampleAskedQuestions::askedBy(const QString& asker, const QStringList& ids) const {
    QJsonArray out;
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = entries_.crbegin(); it != entries_.crend(); ++it)
        if ((!asker.isEmpty() && it->asker == asker) ||
            ids.contains(it->record.value(QStringLiteral("id")).toString()))
            out.append(it->record);
    return out;
}

void SampleAskedQuestions::claim(const QString& asker, const QStringList& ids,
                                 const QJsonObject& askerFields) {
    if (asker.isEmpty()) return;
    std::lock_guard<std::mutex> lock(mutex_);
    for (Entry& entry : entries_) {
        // Only questions still without an asker change, and askerFields overwrite same-named
        // fields of the record.
        if (!entry.asker.isEmpty() || !ids.contains(entry.record.value(QStringLiteral("id")).toString()))
            continue;
        entry.asker = asker;
        for (auto field = askerFields.constBegin(); field != askerFields.constEnd(); ++field)
            entry.record.insert(field.key(), field.value());
    }
}

void SampleAskedQuestions::remove(const QStringList& ids) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Ids that are not held are ignored. A removed question's picture goes with it, so picture no
    // longer finds it.
    entries_.removeIf([&](const Entry& entry) {
        return ids.contains(entry.record.value(QStringLiteral("id")).toString());
    });
}

std::optional<SampleAskedQuestions::Picture> SampleAskedQuestions::picture(const QString& name) const {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const Entry& entry : entries_)
        if (!entry.pictureName.isEmpty() && entry.pictureName == name) return entry.picture;
    return std::nullopt;
}
