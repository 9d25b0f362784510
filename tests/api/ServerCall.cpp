#include "tests/api/ServerCall.h"

#include "api/client/APIToolBase.h"
#include "api/client/FileTransferTools.h"
#include "api/client/SystemNetWorkTools.h"
#include "api/replies/MessageResult.h"
#include "api/requests/BaseParam.h"
#include "api/requests/QuestionSaveParam.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/WaitUntil.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

ServerOutcome callServerOnce(LoopbackServer& server, ServerWay way) {
    ServerOutcome o;
    auto fail = [&o](const Error& e) {
        ++o.answers;
        o.error = e;
    };
    auto record = [&o](const std::shared_ptr<MessageResult>& r) {
        ++o.answers;
        o.accepted = r && r->success();
    };
    switch (way) {
        case ServerWay::Form: {
            auto param = BaseParam::param();
            APIToolBase::POST<MessageResult>(server.url(QStringLiteral("call.htm")), param.get(), record,
                                             fail);
            break;
        }
        case ServerWay::Upload:
            FileTransferTools::QuestionSaveWithParam(
                QuestionSaveParam::paramWithTitle(QStringLiteral("t"), QStringLiteral("q"),
                                                  QStringLiteral("u1"), false, QStringLiteral("2"), {}, {},
                                                  {}, {}),
                std::function(record), nullptr, fail);
            break;
        case ServerWay::Download:
            FileTransferTools::DownloadRoleInfoData(
                nullptr, [&o](const QByteArray& data, const std::optional<Error>& error, bool) {
                    ++o.answers;
                    o.accepted = !error;
                    o.error = error;
                    o.data = data;
                });
            break;
    }
    EXPECT_TRUE(waitUntil([&] { return o.answers > 0; }, 30000));
    // A second answer would be on its way once the server is done.
    EXPECT_TRUE(waitUntil([&] { return server.allHandled(); }, 30000));
    EXPECT_TRUE(waitUntil([&] { return SystemNetWorkTools::requestsInFlight() == 0; }, 30000));
    processPendingEvents();
    EXPECT_EQ(o.answers, 1);
    return o;
}
