/*
 * Starts one call of the chosen ServerWay and hands each reply to `answered` as a ServerOutcome. A
 * failure fills only error; a record reply fills only accepted; a download fills accepted, error
 * and data together.
 */
#include "api/client/APIToolBase.h"
#include "api/client/FileTransferTools.h"
#include "api/replies/MessageResult.h"
#include "api/requests/BaseParam.h"
#include "api/requests/QuestionSaveParam.h"
#include "tests/api/ServerCall.h"

#include <memory>

// Kept apart from the test checks, so a benchmark can make the same calls.
void startServerCall(ServerWay way, const QString& formUrl,
                     std::function<void(const ServerOutcome&)> answered) {
    auto fail = [answered](const Error& e) {
        ServerOutcome o;
        o.error = e;
        answered(o);
    };
    // A null record reads as not accepted instead of being dereferenced; accepted is true only
    // when success() holds.
    auto record = [answered](const std::shared_ptr<MessageResult>& r) {
        ServerOutcome o;
        o.accepted = r && r->success();
        answered(o);
    };
    switch (way) {
        case ServerWay::Form: {
            auto param = BaseParam::param();
            APIToolBase::POST<MessageResult>(formUrl, param.get(), record, fail);
            break;
        }
        case ServerWay::Upload:
            // The upload sends a fixed question built from literal fields, with the record handler
            // passed as a std::function and a null third argument.
            FileTransferTools::QuestionSaveWithParam(
                QuestionSaveParam::paramWithTitle(QStringLiteral("t"), QStringLiteral("q"),
                                                  QStringLiteral("u1"), false, QStringLiteral("2"), {}, {},
                                                  {}, {}),
                std::function(record), nullptr, fail);
            break;
        case ServerWay::Download:
            FileTransferTools::DownloadRoleInfoData(
                nullptr, [answered](const QByteArray& data, const std::optional<Error>& error, bool) {
                    ServerOutcome o;
                    o.accepted = !error;
                    o.error = error;
                    o.data = data;
                    answered(o);
                });
            break;
    }
}
