/*
 * Fakes an image fetcher for tests. Each fetch gets an id and waits in waiting_. A reply stored
 * with setReply answers it on the next main-queue turn; otherwise the test answers by URL with
 * respond, or the caller cancels by id.
 */
#include "platform/kits/FakeImageSource.h"

#include "platform/foundation/MainQueue.h"

#include <QtCore/QUrl>

quint64 FakeImageSource::fetch(const QUrl& url, Completion completion) {
    const quint64 id = nextId_++;
    const QString key = url.toString();
    fetched_.append(key);
    waiting_.append({id, key, std::move(completion)});
    auto canned = canned_.constFind(key);
    if (canned != canned_.constEnd()) {
        Result<QByteArray> reply = *canned;
        // The lambda looks the id up again, so a cancel or respond before that turn leaves it
        // nothing to do. It captures this, so the fake must outlive the queued call.
        MainQueue::async([this, id, reply] {
            for (qsizetype i = 0; i < waiting_.size(); ++i) {
                if (waiting_[i].id != id) continue;
                // The entry is removed before the call, so a completion that fetches or cancels
                // never sees its own entry.
                Completion done = std::move(waiting_[i].completion);
                waiting_.removeAt(i);
                done(reply);
                return;
            }
        });
    }
    return id;
}

void FakeImageSource::cancel(quint64 id) {
    for (qsizetype i = 0; i < waiting_.size(); ++i) {
        if (waiting_[i].id == id) {
            waiting_.removeAt(i);
            // Only ids still waiting are counted; unknown or answered ids are ignored.
            ++cancels_;
            return;
        }
    }
}

void FakeImageSource::setReply(const QString& url, Result<QByteArray> reply) {
    canned_.insert(url, std::move(reply));
}

int FakeImageSource::respond(const QString& url, const Result<QByteArray>& reply) {
    QList<Completion> due;
    // i advances only when nothing was removed, so neighbouring matches are not skipped.
    for (qsizetype i = 0; i < waiting_.size();) {
        if (waiting_[i].url == url) {
            due.append(std::move(waiting_[i].completion));
            waiting_.removeAt(i);
        } else {
            ++i;
        }
    }
    for (auto& done : due) done(reply);
    return int(due.size());
}

QStringList FakeImageSource::pendingUrls() const {
    QStringList out;
    for (const auto& w : waiting_) out.append(w.url);
    return out;
}
