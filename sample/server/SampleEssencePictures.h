#pragma once

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QList>

#include <mutex>

// The essence pictures published during the server's run: each comes first
// in the essence lists (all pictures, its maker's and its role's) until it
// is deleted.
class SampleEssencePictures {
public:
    // Keeps `record` under a new id, stamped now; answers it as kept.
    QJsonObject add(QJsonObject record);
    // Newest first.
    QJsonArray all() const;

private:
    mutable std::mutex mutex_;
    QList<QJsonObject> entries_;
    int next_ = 0;
};
