#pragma once

#include "platform/foundation/Error.h"

#include <QtCore/QByteArray>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QVariantMap>
#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

// The sending layer: turns a URL and form fields into one HTTP request and
// hands the reply bytes back on the main thread. Call it on the main thread.
// Only transport failures (no network, refused, host not found, time-out, a
// cut or undecodable body, a packed body that stops short, a reply over
// ApiConfig::maxReplyBytes(), a redirect to another server, too many
// redirects, a connection dropped while the request was being sent) go to
// failure; any HTTP status goes to success
// with its whole body (the *WithStatus
// calls hand the status on too, for the caller to judge with
// isSuccessStatus). Nothing is retried, nothing comes from a cache: a POST
// reaches the server at most once, even when the server drops the
// connection after reading it.
//
// An instance exists only for one download (Download), whose delegate-driven
// state machine reports progress and completion.
class SystemNetWorkTools : public std::enable_shared_from_this<SystemNetWorkTools> {
    struct Passkey {};

public:
    using Success = std::function<void(const QByteArray& body)>;
    // The HTTP status and the body of an answered request.
    using Answer = std::function<void(int status, const QByteArray& body)>;
    using Failure = std::function<void(const Error& error)>;
    // bytes so far (null before the first piece), bytes received, bytes expected (0 = unknown)
    using Progress = std::function<void(const QByteArray& soFar, qint64 received, qint64 expected)>;
    // body (null on failure), error (none on success), finished
    using Completed =
        std::function<void(const QByteArray& data, const std::optional<Error>& error, bool finished)>;
    // bytes sent now, total sent, total to send
    using UploadProgress = std::function<void(qint64 sent, qint64 totalSent, qint64 totalExpected)>;
    using UploadCompleted = std::function<void(const std::optional<Error>& error, bool finished)>;

    // Domain of the errors of this layer; transport errors carry Qt's network
    // error number, a download's HTTP failure its status code.
    static QString errorDomain();

    // The form body: key=value pairs joined by "&", each side percent-encoded
    // as application/x-www-form-urlencoded (UTF-8). Strings go as they are,
    // integers and reals in decimal, booleans as "1"/"0". A null string for an
    // empty dictionary: no body at all.
    static QString paramsWithDict(const QVariantMap& dict);
    // One field value as it travels in a form: strings as they are, integers
    // and reals in decimal (shortest form), booleans as "1"/"0".
    static QString fieldText(const QVariant& value);
    // The failure of a finished reply, in this layer's domain: any error of
    // the reply, after whatever status (a cut body, a body that failed to
    // decode, a dropped connection, a time-out), save the error Qt makes of
    // an HTTP error status itself: then the server answered and there is
    // none. Codes are Qt's network error numbers (a dropped connection
    // RemoteHostClosedError, a time-out TimeoutError); messages say what
    // happened.
    static std::optional<Error> transportError(QNetworkReply* reply);
    // The HTTP status of a reply; 0 when no status line was read.
    static int httpStatus(QNetworkReply* reply);
    // The one status check of the client: only 200 to 299 is a success; a
    // 3xx that reaches the caller (one Qt does not follow, such as a redirect
    // without a location) is a failed call too.
    static bool isSuccessStatus(int status) { return status >= 200 && status <= 299; }
    // A server operation is never answered from, nor stored in, a cache.
    static void bypassCache(QNetworkRequest& request);
    // Sends the request with a body Qt cannot send a second time (see
    // SendOnceBody); a null body sends no bytes (Content-Length 0, and no
    // header at all for a GET).
    // The reply comes watched by a ReplyGuard holding it to `maxBytes`, and
    // follows redirects only to the same server.
    static QNetworkReply* sendOnce(QNetworkAccessManager* manager, const QNetworkRequest& request,
                                   const QByteArray& method, const QByteArray& body, qint64 maxBytes);
    // Requests of this client whose reply object still exists: sent and not
    // yet answered, or answered with the callbacks still to run. Zero means
    // nothing more will arrive from the network.
    static int requestsInFlight();
    // Counts `reply` in requestsInFlight() until it is destroyed.
    static void track(QNetworkReply* reply);
    // While a hold is kept, POSTs and GETs wait (counted in flight) and go
    // out in the order made once the last hold is dropped.
    static std::shared_ptr<void> holdRequests();
    static int requestsHeld();

    static void POST(const QString& url, const QVariantMap& params, Success success, Failure failure);
    static void POSTWithStatus(const QString& url, const QVariantMap& params, Answer answer, Failure failure);
    // The fields go in the query; no operation uses it.
    static void GET(const QString& url, const QVariantMap& params, Success success, Failure failure);
    static void GETWithStatus(const QString& url, const QVariantMap& params, Answer answer, Failure failure);
    // Sends a prepared request (a null body sends none) and delivers the outcome.
    static void connection(const QNetworkRequest& request, const QByteArray& method, const QByteArray& body,
                           Answer answer, Failure failure);

    // POSTs like POST() and streams the reply through a fresh instance: a
    // final status outside 200-299 gives completed(null, error with the
    // status, true); a transport failure (a body over
    // ApiConfig::maxDownloadBytes() included) completed(null, error, true);
    // otherwise progress, then completed(body, none, true). Each callback
    // only when given; completed runs once.
    static void Download(const QString& url, const QVariantMap& params, Progress progress,
                         Completed completed);

    explicit SystemNetWorkTools(Passkey) {}
    ~SystemNetWorkTools();
    SystemNetWorkTools(const SystemNetWorkTools&) = delete;
    SystemNetWorkTools& operator=(const SystemNetWorkTools&) = delete;

    void startDownload(const QString& url, const QVariantMap& params, Progress progress, Completed completed);

    // Body-upload callbacks; nothing in the app sets them.
    void setUploadpProgressBlock(UploadProgress block) { uploadpProgressBlock_ = std::move(block); }
    void setUploadpCompletedBlock(UploadCompleted block) { uploadpCompletedBlock_ = std::move(block); }

    bool executing() const { return executing_; }
    bool finished() const { return finished_; }
    qint64 expectedSize() const { return expectedSize_; }

private:
    // The connection's events as the reply's signals bring them (didFinishLoading
    // is connectionDidFinishLoading); the body received so far (receiveData)
    // is the reply guard's.
    void didReceiveResponse(QNetworkReply* reply);
    void didReceiveData(QNetworkReply* reply);
    void didFinishLoading(QNetworkReply* reply);
    void didSendBodyData(qint64 totalSent, qint64 totalExpected);
    void done();
    void reset();

    QPointer<QNetworkReply> connection_;
    Progress progressBlock_;
    UploadProgress uploadpProgressBlock_;
    Completed completedBlock_;
    UploadCompleted uploadpCompletedBlock_;
    bool executing_ = false;
    bool finished_ = false;
    bool responded_ = false;
    qint64 expectedSize_ = 0;
    qint64 sentSoFar_ = 0;
};
