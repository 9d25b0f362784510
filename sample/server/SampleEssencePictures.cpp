/*
 * Keeps the essence pictures published to the sample server in a mutex-guarded list, and hands
 * them back newest first.
 */
#include "sample/server/SampleEssencePictures.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

QJsonObject SampleEssencePictures::add(QJsonObject record) {
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    std::lock_guard<std::mutex> lock(mutex_);
    // Ids of their own, apart from every fixture picture's.
    record.insert(QStringLiteral("id"), QStringLiteral("58%1").arg(++next_, 4, 10, QLatin1Char('0')));
    record.insert(QStringLiteral("createTime"), now);
    record.insert(QStringLiteral("updateTime"), now);
    record.insert(QStringLiteral("status"), true);
    entries_.append(record);
    return record;
}

QJsonArray SampleEssencePictures::all() const {
    QJsonArray out;
    std::lock_guard<std::mutex> lock(mutex_);
    // The reverse walk gives newest first.
    for (auto it = entries_.crbegin(); it != entries_.crend(); ++it) out.append(*it);
    return out;
}
