#pragma once

#include "api/client/SystemNetWorkTools.h"
#include "api/replies/MessageResult.h"

#include <type_traits>

class BaseParam;
class QHttpMultiPart;
class QJsonValue;
class RecordSchema;

// The multipart client: a record's form fields plus one file, posted as
// multipart/form-data. Unlike the form frame (APIToolBase) this client judges
// the reply itself: only a 2xx status with a JSON content type
// ("application/json", "text/json", "text/javascript") reaches success; any
// other status, content type or an undecodable body goes to failure, like a
// transport failure (the status check is SystemNetWorkTools::isSuccessStatus,
// shared with the form frame). Not timed, not reported to analytics, never
// retried: the upload reaches the server at most once.
//
// Body: one text part per field, in ascending order of the field names by
// UTF-16 code unit (capitals first), the value's text in UTF-8 (booleans
// "1"/"0"); then one part "file" with the given file name: the picture's
// bytes with the content type of its extension, or zero bytes of
// "application/octet-stream" when there is no picture.
//
// A picture that cannot be read (missing, a folder, no permission) ends the
// call with one failure and nothing is sent. Call on the main thread; success
// and failure run there, each callback only when given.
class MultipartTool {
public:
    using Success = std::function<void(const std::shared_ptr<MessageResult>& result)>;
    using JsonSuccess = std::function<void(const QJsonValue& json)>;
    // bytes sent so far, bytes to send (0 while unknown)
    using Progress = std::function<void(qint64 sent, qint64 total)>;
    using Failure = SystemNetWorkTools::Failure;

    // Errors this client makes itself; transport failures keep
    // SystemNetWorkTools::errorDomain(), and so do a reply over
    // ApiConfig::maxReplyBytes() and a redirect to another server
    // (ReplyGuard's codes). Status failures carry the status as code.
    static QString errorDomain();
    enum ErrorCode : qint64 {
        FileUnreadable = -1,
        UnacceptableContentType = -2,
        NotJson = -3,
        NoRecord = -4,
    };

    // An inactive connection is given up after ApiConfig::uploadTimeoutSeconds().

    // The raw client: fields as given (QVariant string, bool or number),
    // `filePath` null or empty for no picture. success gets the decoded
    // object or array (undefined for an empty body).
    static void POST(const QString& url, const QVariantMap& fields, const QString& filePath,
                     const QString& fileName, JsonSuccess success, Progress progress, Failure failure);

    // A request record with a picture: its form fields (a field named
    // "filePath" never travels) and the file, the reply mapped into
    // `resultClass` (MessageResult or a subclass).
    static void POST(const QString& url, const BaseParam& param, const QString& filePath,
                     const QString& fileName, const RecordSchema& resultClass, Success success,
                     Progress progress, Failure failure);

    // The same for a record class P with a QString member `filePath`: the path
    // is taken from the caller's record and cleared there before anything is
    // sent, so sending the record again sends no picture.
    template <class R, class P>
    static void POST(const QString& url, P& param, const QString& fileName,
                     std::function<void(const std::shared_ptr<R>&)> success, Progress progress,
                     Failure failure) {
        static_assert(std::is_base_of_v<MessageResult, R>, "reply records derive from MessageResult");
        static_assert(std::is_base_of_v<BaseParam, P>, "request records derive from BaseParam");
        const QString filePath = std::exchange(param.filePath, QString());
        Success typed;
        if (success)
            typed = [success = std::move(success)](const std::shared_ptr<MessageResult>& r) {
                success(std::static_pointer_cast<R>(r));
            };
        POST(url, static_cast<const BaseParam&>(param), filePath, fileName, R::staticSchema(),
             std::move(typed), std::move(progress), std::move(failure));
    }

    // The body POST sends, unsent and owned by the caller: the text parts of
    // `fields` (but "filePath") and the file part.
    static QHttpMultiPart* body(const QVariantMap& fields, const QString& fileName,
                                const QByteArray& contentType, const QByteArray& fileBytes);

    // The content type registered for the path's extension;
    // "application/octet-stream" when there is none.
    static QString contentTypeFor(const QString& filePath);
    // A media type the client decodes (parameters such as charset ignored).
    static bool acceptsContentType(const QByteArray& contentTypeHeader);
};
