#include "api/client/APIToolBase.h"

#include "api/client/HttpTool.h"
#include "api/records/RecordMapper.h"
#include "api/records/RecordSchema.h"
#include "api/requests/BaseParam.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Log.h"
#include "platform/kits/Analytics.h"

namespace {

const RecordSchema& replySchema(const RecordSchema& resultClass) {
    if (resultClass.isKindOf(MessageResult::staticSchema())) return resultClass;
    qCWarning(logNet) << "not a reply record class:" << resultClass.className();
    return MessageResult::staticSchema();
}

// Reply bytes straight to the reply record; a body that is not a JSON object
// gives the record at its defaults (success() false).
SystemNetWorkTools::Success mapping(const RecordSchema& schema, APIToolBase::Success success) {
    return [&schema, success = std::move(success)](const QByteArray& body) {
        if (success) success(std::static_pointer_cast<MessageResult>(RecordMapper::decodeBytes(schema, body)));
    };
}

}  // namespace

QVariantMap APIToolBase::fieldsOf(const BaseParam* paramsIn) {
    return paramsIn ? RecordMapper::formFields(*paramsIn) : QVariantMap();
}

void APIToolBase::POST(const QString& url, const BaseParam* paramsIn, const RecordSchema& resultClass,
                       Success success, Failure failure) {
    const QVariantMap fields = fieldsOf(paramsIn);
    const double start = Clock::now();
    auto map = mapping(replySchema(resultClass), std::move(success));
    SystemNetWorkTools::POST(
        url, fields,
        [url, start, map = std::move(map)](const QByteArray& body) {
            map(body);
            if (Clock::now() - start >= kSlowRequestSeconds)
                Analytics::shared()->event(QStringLiteral("RequestTimeIntervalEventCount"),
                                           {{QStringLiteral("url"), url}});
        },
        [url, start, failure = std::move(failure)](const Error& error) {
            if (failure) failure(error);
            Analytics::shared()->event(QStringLiteral("RequestFailureEventCount"),
                                       {{QStringLiteral("url"), url},
                                        {QStringLiteral("timeInterval"), Clock::now() - start}});
        });
}

void APIToolBase::GET(const QString& url, const BaseParam* paramsIn, const RecordSchema& resultClass,
                      Success success, Failure failure) {
    SystemNetWorkTools::GET(url, fieldsOf(paramsIn), mapping(replySchema(resultClass), std::move(success)),
                            std::move(failure));
}

void APIToolBase::Download(const QString& url, const BaseParam* paramsIn, SystemNetWorkTools::Progress progress,
                           SystemNetWorkTools::Completed completed) {
    HttpTool::Download(url, fieldsOf(paramsIn), std::move(progress), std::move(completed));
}
