#pragma once

#include "platform/kits/ImageSource.h"

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;

// GETs over its own QNetworkAccessManager (made on first use, main thread).
// Only http and https; redirects are followed but never to a less safe
// scheme. A fetch fails after "imageLoader.timeout" seconds without
// progress (default 15), and one whose body grows past "imageLoader.maxBytes"
// (default 16 MiB) is stopped. Errors use NSURLErrorDomain's codes: -1001
// timed out, -1002 unsupported URL, -1003 host not found, -1004 cannot
// connect, -1005 connection lost, -1011 an HTTP status of 400 or more,
// -1103 too large.
class HttpImageSource : public ImageSource {
public:
    HttpImageSource();
    ~HttpImageSource() override;

    quint64 fetch(const QUrl& url, Completion completion) override;
    void cancel(quint64 id) override;

    qsizetype pendingCount() const { return pending_.size(); }
    // "imageLoader.timeout" held to 1 to 600 s, in milliseconds to the nearest.
    static int timeoutMilliseconds();

private:
    struct Pending {
        QNetworkReply* reply = nullptr;
        Completion completion;
        QByteArray body = {};  // taken so far
        bool tooLarge = false;
    };
    void finished(quint64 id);

    std::unique_ptr<QNetworkAccessManager> manager_;
    QHash<quint64, Pending> pending_;
    quint64 nextId_ = 1;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
