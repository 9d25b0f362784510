#pragma once

#include "platform/kits/ImageSource.h"

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <memory>
#include <optional>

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
    // Fetches of every source asked and neither answered nor cancelled yet.
    // Zero means no picture is still on its way from the network, so a
    // server sees no request of one later.
    static int fetchesInFlight();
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
    // Every entry of pending_ goes in and out through these, so that
    // fetchesInFlight() counts them.
    void addPending(quint64 id, Pending pending);
    std::optional<Pending> takePending(quint64 id);

    std::unique_ptr<QNetworkAccessManager> manager_;
    QHash<quint64, Pending> pending_;
    quint64 nextId_ = 1;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
