#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <mutex>
#include <optional>

// The questions posted during the server's run, with their pictures: each
// waits for review (pass 0) in its asker's lists until it is deleted. A
// question asked without an account has no asker until a login claims it.
class SampleAskedQuestions {
public:
    struct Picture {
        QByteArray bytes;
        QByteArray contentType;
    };

    // The largest picture kept; a larger one leaves the question without it.
    static constexpr qsizetype kMaxPictureBytes = 8 * 1024 * 1024;

    // Keeps `record` under a new id, with `asker` (empty for nobody) and the
    // picture when it is a PNG or JPEG within the bound; answers the record
    // as kept: its id, times, review state and picture address ("@HOST@/pictures/...").
    QJsonObject add(QJsonObject record, const QString& asker, const QByteArray& picture);
    // Newest first: the questions of `asker`, and those whose id is in `ids`.
    QJsonArray askedBy(const QString& asker, const QStringList& ids) const;
    // Gives the questions of `ids` that have no asker to `asker`, each taking
    // the asker's fields (ids and name).
    void claim(const QString& asker, const QStringList& ids, const QJsonObject& askerFields);
    void remove(const QStringList& ids);
    // A kept picture by its file name ("posted_<id>.png" or ".jpg").
    std::optional<Picture> picture(const QString& name) const;

private:
    struct Entry {
        QJsonObject record;
        QString asker;
        QString pictureName;
        Picture picture;
    };
    mutable std::mutex mutex_;
    QList<Entry> entries_;
    int next_ = 0;
};
