/*
 * Runs the request frame behind every server operation. A request record becomes form fields, the
 * fields go out through SystemNetWorkTools, and the status and body come back to be decoded into a
 * reply record of the caller's class before the success callback sees it. replySchema picks the
 * table to decode with, and replyRecord decides whether the reply counts as readable. POST also
 * times each call and reports failed and slow calls to Analytics, while GET and Download share
 * only the field conversion.
 */
#include "api/client/APIToolBase.h"

#include "api/client/HttpTool.h"
#include "api/records/RecordMapper.h"
#include "api/records/RecordSchema.h"
#include "api/requests/BaseParam.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Log.h"
#include "platform/kits/Analytics.h"

#include <QtCore/QUrl>

namespace {

// Any table not derived from MessageResult is replaced by MessageResult's own, so the reply still
// decodes, but only into the common fields.
const RecordSchema& replySchema(const RecordSchema& resultClass) {
    if (resultClass.isKindOf(MessageResult::staticSchema())) return resultClass;
    qCWarning(logNet) << "not a reply record class:" << resultClass.className();
    return MessageResult::staticSchema();
}

// The reply record: the body decoded straight from its bytes on a 2xx status;
// on any other status the empty record (success() false), whatever the body
// claims, as an error page may carry a success code. Either way it says
// whether it could be read (MessageResult::readable).
std::shared_ptr<MessageResult> replyRecord(const RecordSchema& schema, int status, const QByteArray& body) {
    const bool answered = SystemNetWorkTools::isSuccessStatus(status);
    bool fits = false;
    // A non-2xx status decodes an empty byte array, giving the empty record; the readable flag
    // then stays false even if that empty decode fits.
    auto record = std::static_pointer_cast<MessageResult>(
        RecordMapper::decodeBytes(schema, answered ? body : QByteArray(), nullptr, &fits));
    record->setReadable(answered && fits);
    return record;
}

}  // namespace

QVariantMap APIToolBase::fieldsOf(const BaseParam* paramsIn) {
    return paramsIn ? RecordMapper::formFields(*paramsIn) : QVariantMap();
}

void APIToolBase::POST(const QString& url, const BaseParam* paramsIn, const RecordSchema& resultClass,
                       Success success, Failure failure) {
    // The fields are taken now, so paramsIn need not outlive this call.
    const QVariantMap fields = fieldsOf(paramsIn);
    const double start = Clock::now();
    const RecordSchema& schema = replySchema(resultClass);
    auto reportFailure = [url, start] {
        Analytics::shared()->event(
            QStringLiteral("RequestFailureEventCount"),
            {{QStringLiteral("url"), url}, {QStringLiteral("timeInterval"), Clock::now() - start}});
    };
    SystemNetWorkTools::POSTWithStatus(
        url, fields,
        [url, start, &schema, success = std::move(success), reportFailure](int status,
                                                                           const QByteArray& body) {
            if (success) success(replyRecord(schema, status, body));
            if (!SystemNetWorkTools::isSuccessStatus(status)) {
                qCDebug(logNet) << "HTTP status" << status << QUrl(url).path();
                reportFailure();
            } else if (Clock::now() - start >= kSlowRequestSeconds) {
                Analytics::shared()->event(QStringLiteral("RequestTimeIntervalEventCount"),
                                           {{QStringLiteral("url"), url}});
            }
        },
        [failure = std::move(failure), reportFailure](const Error& error) {
            if (failure) failure(error);
            reportFailure();
        });
}

void APIToolBase::GET(const QString& url, const BaseParam* paramsIn, const RecordSchema& resultClass,
                      Success success, Failure failure) {
    const RecordSchema& schema = replySchema(resultClass);
    SystemNetWorkTools::GETWithStatus(
        url, fieldsOf(paramsIn),
        [&schema, success = std::move(success)](int status, const QByteArray& body) {
            if (success) success(replyRecord(schema, status, body));
        },
        std::move(failure));
}

void APIToolBase::Download(const QString& url, const BaseParam* paramsIn,
                           SystemNetWorkTools::Progress progress, SystemNetWorkTools::Completed completed) {
    HttpTool::Download(url, fieldsOf(paramsIn), std::move(progress), std::move(completed));
}
