#pragma once

#include "platform/kits/ImageSource.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <optional>

// For tests: fetches wait until the test answers them, or are answered on
// the next main-queue turn from the canned replies set with setReply().
class FakeImageSource : public ImageSource {
public:
    quint64 fetch(const QUrl& url, Completion completion) override;
    void cancel(quint64 id) override;

    // Canned answer for every later fetch of `url`.
    void setReply(const QString& url, Result<QByteArray> reply);
    // Answers every waiting fetch of `url` now (on the calling thread, which
    // must be main). Returns how many there were.
    int respond(const QString& url, const Result<QByteArray>& reply);

    QStringList fetchedUrls() const { return fetched_; }  // every fetch, in order
    int fetchCount(const QString& url) const { return int(fetched_.count(url)); }
    QStringList pendingUrls() const;
    int cancelCount() const { return cancels_; }

private:
    struct Waiting {
        quint64 id;
        QString url;
        Completion completion;
    };
    QList<Waiting> waiting_;
    QHash<QString, Result<QByteArray>> canned_;
    QStringList fetched_;
    quint64 nextId_ = 1;
    int cancels_ = 0;
};
