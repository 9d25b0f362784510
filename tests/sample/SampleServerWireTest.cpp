// The sample server over real loopback HTTP, called through the app's client.
#include "api/client/APITools.h"
#include "api/records/QuestionModel.h"
#include "api/records/RoleModel.h"
#include "api/replies/LoginApprovResult.h"
#include "api/replies/QuestionListResult.h"
#include "api/requests/LoginApprovParam.h"
#include "api/requests/QuestionListParam.h"
#include "platform/persistence/Settings.h"
#include "sample/server/SampleServer.h"
#include "tests/api/ApiTestFrame.h"
#include "tests/support/WaitUntil.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

namespace {

// Adds nothing to ApiTestFrame, whose `server` member is used below as a port that is already
// taken.
class SampleServerWire : public ApiTestFrame {};

}  // namespace

TEST_F(SampleServerWire, TheAppsClientReadsTheServerAndTheLogRecordsIt) {
    QTemporaryDir logDir;
    SampleServer::Options options;
    // The fixtures directory comes from the ZEPH_SAMPLE_FIXTURES_DIR compile definition; the start
    // failure test shows that start() reads routes.json from it.
    options.fixturesDir = QStringLiteral(ZEPH_SAMPLE_FIXTURES_DIR);
    options.logFile = logDir.filePath(QStringLiteral("requests.log"));
    SampleServer sample(options);
    QString error;
    ASSERT_TRUE(sample.start(&error)) << error.toStdString();
    // Pointing api.baseUrl at the sample server sends both APITools calls below to it instead of
    // anywhere else.
    Settings::set(QStringLiteral("api.baseUrl"), sample.baseUrl());

    std::shared_ptr<LoginApprovResult> approval;
    APITools::LoginApprovWithParam(
        std::make_shared<LoginApprovParam>(), [&](const auto& r) { approval = r; }, nullptr);
    // Replies arrive asynchronously, so waitUntil polls until the callback has stored a result;
    // the ASSERT stops the test before `approval` could be dereferenced while still null.
    ASSERT_TRUE(waitUntil([&] { return approval != nullptr; }));
    EXPECT_TRUE(approval->success());
    EXPECT_TRUE(approval->isOpenAuthentic);

    auto param = std::make_shared<QuestionListParam>();
    param->setStr_num(2);
    param->setStr_size(25);
    std::shared_ptr<QuestionListResult> list;
    APITools::QuestionListWithParam(
        param, [&](const auto& r) { list = r; }, nullptr);
    ASSERT_TRUE(waitUntil([&] { return list != nullptr; }));
    EXPECT_TRUE(list->success());
    EXPECT_EQ(list->questions().size(), 25);
    // Role picture URLs in the reply are expected to begin with the sample server's own base URL.
    EXPECT_TRUE(list->questions()[0]->roles()[0]->photourl().startsWith(sample.baseUrl()));

    // Waiting until the loopback has handled every request means both log lines have been written
    // before the file is read.
    ASSERT_TRUE(waitUntil([&] { return sample.loopback().allHandled(); }));
    QFile log(options.logFile);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // trimmed() drops the final newline, so the two requests give exactly two entries instead of
    // an extra empty one.
    const QList<QByteArray> lines = log.readAll().trimmed().split('\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].contains("/version/approved.htm"));
    // The second request's form is logged as JSON, with str_num as the string "2".
    EXPECT_TRUE(lines[1].contains("\"str_num\":\"2\""));
}

TEST_F(SampleServerWire, ABusyPortIsAClearStartFailure) {
    SampleServer::Options options;
    options.fixturesDir = QStringLiteral(ZEPH_SAMPLE_FIXTURES_DIR);
    // This port is still bound, so start() must fail, and its error must name the port.
    options.port = server.port();  // the frame's loopback server holds it
    SampleServer sample(options);
    QString error;
    EXPECT_FALSE(sample.start(&error));
    EXPECT_TRUE(error.contains(QString::number(server.port())));

    options.port = 0;
    // A fixtures directory that does not exist also fails start(), and the error names
    // routes.json.
    options.fixturesDir = QStringLiteral("/nonexistent");
    SampleServer missing(options);
    EXPECT_FALSE(missing.start(&error));
    EXPECT_TRUE(error.contains(QStringLiteral("routes.json")));
}
