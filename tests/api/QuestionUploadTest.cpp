/*
 * Tests the question upload in FileTransferTools: a multipart POST with its text fields in name
 * order, followed by one file part. It also covers how replies are sorted into success or failure,
 * the upload's own time-out, upload file names and the role-data download. The QuestionUpload
 * fixture points api.baseUrl at a loopback server that answers kOk at kPath. question() builds a
 * record with an optional picture written into a temporary directory. upload() waits for the first
 * answer, then for the server and queued events, so a second answer would still be recorded.
 * partsOf and namesOf split the captured body for the checks.
 */
#include "api/client/FileTransferTools.h"
#include "api/replies/MessageResult.h"
#include "platform/foundation/Clock.h"
#include "platform/persistence/Settings.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/WaitUntil.h"

#include <gtest/gtest.h>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QNetworkReply>

namespace {

// The upload path, joined to api.baseUrl by the client.
const QString kPath = QStringLiteral("v155/question/questionSave.htm");
// The standard reply; the tests expect it to read as success() with a scoreCount of 3.
const QByteArray kOk = R"({"sysResp":{"code":"000000","msg":"ok"},"scoreCount":3})";

using Part = LoopbackServer::Request::Part;

// The body as the server sees it, split at the boundary of its content type.
QList<Part> partsOf(const LoopbackServer::Request& request) {
    const QByteArray type = request.header("Content-Type");
    // Failures here are recorded without returning, so the caller still gets whatever parts could
    // be parsed.
    EXPECT_TRUE(request.isMultipart()) << type.constData();
    bool malformed = false;
    const QList<Part> parts = request.parts(&malformed);
    if (malformed) ADD_FAILURE() << "malformed multipart body";
    return parts;
}

QStringList namesOf(const QList<Part>& parts) {
    QStringList names;
    for (const Part& p : parts) names.append(QString::fromUtf8(p.name()));
    return names;
}

// Upload file names must be exactly 32 lowercase hex characters.
bool isFileName(const QByteArray& name) {
    static const QRegularExpression re(QStringLiteral("^[0-9a-f]{32}$"));
    return re.match(QString::fromLatin1(name)).hasMatch();
}

// Keeps every success, failure and progress pair, so a duplicate shows up as an extra entry;
// answers() sums both lists.
struct Outcome {
    QList<std::shared_ptr<MessageResult>> successes;
    QList<Error> failures;
    QList<QPair<qint64, qint64>> progress;
    int answers() const { return int(successes.size() + failures.size()); }
};

class QuestionUpload : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Set before any request, so the upload URL is built on the loopback server.
        Settings::set(QStringLiteral("api.baseUrl"), server.baseUrl());
        server.setReply(kPath, LoopbackServer::Reply::json(kOk));
    }
    void TearDown() override { Settings::reset(); }

    // The title, question and user are fixed; only the picture path varies, and the default empty
    // path means no picture.
    std::shared_ptr<QuestionSaveParam> question(const QString& filePath = {}) {
        return QuestionSaveParam::paramWithTitle(QStringLiteral("孙悟空"), QStringLiteral("金箍棒有多重？"),
                                                 QStringLiteral("u42"), false, QStringLiteral("2"), {}, {},
                                                 {}, filePath);
    }

    QString writeFile(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    // Uploads and waits for the one answer, then a moment for a second one.
    Outcome upload(const std::shared_ptr<QuestionSaveParam>& param) {
        Outcome o;
        FileTransferTools::QuestionSaveWithParam(
            param, std::function([&o](const std::shared_ptr<MessageResult>& r) { o.successes.append(r); }),
            [&o](qint64 sent, qint64 total) {
                o.progress.append({sent, total});
            },
            [&o](const Error& e) { o.failures.append(e); });
        EXPECT_TRUE(waitUntil([&] { return o.answers() > 0; }, 30000));
        // A second answer would be on its way once the server is done.
        EXPECT_TRUE(waitUntil([&] { return server.allHandled(); }));
        processPendingEvents();
        return o;
    }

    LoopbackServer server;
    QTemporaryDir dir;
};

}  // namespace

TEST_F(QuestionUpload, FieldsInNameOrderThenThePicture) {
    // 5007 bytes in all, so the final progress total must exceed this size once the fields and
    // boundaries are added.
    const QByteArray jpeg =
        QByteArray("\xff\xd8\xff\xe0", 4) + QByteArray(5000, 'x') + QByteArray("\x00\xff\xd9", 3);
    auto param = question(writeFile(QStringLiteral("photo.jpg"), jpeg));
    param->setInvitedUsers({QStringLiteral("7"), QStringLiteral("9")});
    param->invitation = true;

    const Outcome o = upload(param);

    ASSERT_EQ(o.answers(), 1);
    ASSERT_EQ(o.successes.size(), 1);
    EXPECT_TRUE(o.successes[0]->success());
    EXPECT_EQ(o.successes[0]->scoreCount, 3);
    // A successful upload clears the record's file path, which is why sending the same record
    // again carries no picture.
    EXPECT_TRUE(param->filePath.isNull());

    ASSERT_EQ(server.requestCount(), 1);
    const auto request = server.requests().first();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/" + kPath.toLatin1());
    const QList<Part> parts = partsOf(request);
    // By character code: capitals first; the picture last; no path field.
    EXPECT_EQ(namesOf(parts), (QStringList{"IOS", "invitation", "inviteIds", "property", "question",
                                           "scoreCount", "title", "userid", "version", "file"}));
    QMap<QString, QByteArray> values;
    for (const Part& p : parts) values.insert(QString::fromUtf8(p.name()), p.body);
    EXPECT_EQ(values["IOS"], "1");
    EXPECT_EQ(values["invitation"], "1");
    EXPECT_EQ(values["inviteIds"], "7,9");
    EXPECT_EQ(values["question"], QStringLiteral("金箍棒有多重？").toUtf8());
    EXPECT_EQ(values["title"], QStringLiteral("孙悟空").toUtf8());
    EXPECT_EQ(values["scoreCount"], QByteArray::number(param->scoreCount));
    // The local directory path must not leak into any field or file name.
    EXPECT_FALSE(request.body.contains(dir.path().toUtf8()));

    const Part& file = parts.last();
    EXPECT_EQ(file.contentType, "image/jpeg");
    EXPECT_EQ(file.body, jpeg);
    EXPECT_TRUE(isFileName(file.param("filename"))) << file.disposition.constData();

    ASSERT_FALSE(o.progress.isEmpty());
    EXPECT_GT(o.progress.last().second, jpeg.size());
    // The last progress report must show the whole body sent.
    EXPECT_EQ(o.progress.last().first, o.progress.last().second);
}

// A file part is always last. It is empty octet-stream without a picture or with an unknown
// extension, and the extension check ignores case ("a.PNG" gives image/png).
TEST_F(QuestionUpload, FilePartWithoutOrWithUnknownPicture) {
    struct Case {
        const char* what;
        QString path;
        QByteArray bytes;
        QByteArray contentType;
    };
    // writeFile runs while the list is built, so every file exists before the first upload.
    const QList<Case> cases = {
        {"no picture", QString(), QByteArray(), "application/octet-stream"},
        {"empty path", QStringLiteral(""), QByteArray(), "application/octet-stream"},
        {"no extension", writeFile(QStringLiteral("picture"), "raw"), "raw", "application/octet-stream"},
        {"png", writeFile(QStringLiteral("a.PNG"), "\x89PNG"), "\x89PNG", "image/png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.clearRequests();
        const Outcome o = upload(question(c.path));
        EXPECT_EQ(o.successes.size(), 1);
        ASSERT_EQ(server.requestCount(), 1);
        const QList<Part> parts = partsOf(server.requests().first());
        ASSERT_FALSE(parts.isEmpty());
        EXPECT_EQ(parts.last().name(), "file");
        EXPECT_EQ(parts.last().contentType, c.contentType);
        EXPECT_EQ(parts.last().body, c.bytes);
        EXPECT_TRUE(isFileName(parts.last().param("filename")));
    }
}

TEST_F(QuestionUpload, SendingTheRecordAgainSendsNoPicture) {
    auto param = question(writeFile(QStringLiteral("p.jpg"), "jpeg bytes"));
    upload(param);
    upload(param);
    ASSERT_EQ(server.requestCount(), 2);
    EXPECT_EQ(partsOf(server.requests()[0]).last().body, "jpeg bytes");
    EXPECT_EQ(partsOf(server.requests()[1]).last().body, "");
    EXPECT_EQ(partsOf(server.requests()[1]).last().contentType, "application/octet-stream");
}

// A missing file and a directory named like a picture both fail with FileUnreadable before any
// progress or request.
TEST_F(QuestionUpload, UnreadablePictureFailsOnceAndSendsNothing) {
    QDir(dir.path()).mkdir(QStringLiteral("folder.jpg"));
    const QList<QString> paths = {dir.filePath(QStringLiteral("missing.jpg")),
                                  dir.filePath(QStringLiteral("folder.jpg"))};
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        auto param = question(path);
        const Outcome o = upload(param);
        EXPECT_TRUE(o.successes.isEmpty());
        ASSERT_EQ(o.failures.size(), 1);
        EXPECT_EQ(o.failures[0].domain, MultipartTool::errorDomain());
        EXPECT_EQ(o.failures[0].code, MultipartTool::FileUnreadable);
        EXPECT_TRUE(o.progress.isEmpty());
        EXPECT_EQ(server.requestCount(), 0);
    }
}

// Statuses 200–299 with a JSON, text/json or text/javascript type succeed, and success() then
// follows sysResp. A JSON array succeeds with the flag false. Any other status fails in
// MultipartTool's domain with the status as the code. HTML fails with UnacceptableContentType and
// broken JSON with NotJson; a closed connection fails in the network domain.
TEST_F(QuestionUpload, RepliesOutsideTwoHundredsOrJsonFail) {
    using Reply = LoopbackServer::Reply;
    struct Case {
        const char* what;
        Reply reply;
        bool succeeds;
        bool successFlag;
        QString domain;
        qint64 code;
    };
    const QString mine = MultipartTool::errorDomain();
    const QString net = SystemNetWorkTools::errorDomain();
    const QList<Case> cases = {
        {"ok", Reply::json(kOk), true, true, {}, 0},
        {"server refuses", Reply::json(R"({"sysResp":{"code":"100001","msg":"no"}})"), true, false, {}, 0},
        {"text/json", Reply::text(kOk, 200, "text/json"), true, true, {}, 0},
        {"text/javascript", Reply::text(kOk, 201, "text/javascript; charset=utf-8"), true, true, {}, 0},
        {"JSON array", Reply::json("[1,2]"), true, false, {}, 0},
        {"status 299", Reply::json(kOk, 299), true, true, {}, 0},
        {"status 300", Reply::json(kOk, 300), false, false, mine, 300},
        {"status 500", Reply::json(kOk, 500), false, false, mine, 500},
        {"status 302", Reply::json(kOk, 302), false, false, mine, 302},
        {"HTML", Reply::text("<html>busy</html>", 200), false, false, mine,
         MultipartTool::UnacceptableContentType},
        {"broken JSON", Reply::json("{\"sysResp\":"), false, false, mine, MultipartTool::NotJson},
        {"closed", Reply::close(), false, false, net, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.setReply(kPath, c.reply);
        const Outcome o = upload(question());
        ASSERT_EQ(o.answers(), 1);
        if (c.succeeds) {
            ASSERT_EQ(o.successes.size(), 1);
            ASSERT_TRUE(o.successes[0]);
            EXPECT_EQ(o.successes[0]->success(), c.successFlag);
        } else {
            ASSERT_EQ(o.failures.size(), 1);
            EXPECT_EQ(o.failures[0].domain, c.domain);
            // A code of -1 leaves the network-layer code unchecked.
            if (c.code != -1) {
                EXPECT_EQ(o.failures[0].code, c.code);
            }
        }
    }
}

// Whether the server resets or closes after reading the whole request, the client reports one
// network failure and does not resend.
TEST_F(QuestionUpload, ReachesTheServerOnceWhenTheConnectionDropsUnanswered) {
    const QByteArray picture = QByteArray(20000, 'p');
    const LoopbackServer::Reply replies[] = {LoopbackServer::Reply::reset(), LoopbackServer::Reply::close()};
    for (const auto& reply : replies) {
        SCOPED_TRACE(reply.action == LoopbackServer::Reply::Action::Reset ? "reset" : "orderly close");
        server.clearRequests();
        server.setReply(kPath, reply);
        const Outcome o = upload(question(writeFile(QStringLiteral("once.jpg"), picture)));
        EXPECT_TRUE(o.successes.isEmpty());
        ASSERT_EQ(o.failures.size(), 1);
        EXPECT_EQ(o.failures[0].domain, SystemNetWorkTools::errorDomain());
        ASSERT_EQ(server.requests(kPath).size(), 1);
        EXPECT_EQ(partsOf(server.requests(kPath)[0]).last().body, picture);  // the whole request was read
    }
}

TEST_F(QuestionUpload, TimeOutComesFromItsOwnSetting) {
    server.setReply(kPath, LoopbackServer::Reply::hang());
    // The form calls' time-out does not apply; the upload's own does, and the
    // 30 s guard of upload() would fail on the 60 s default.
    Settings::set(QStringLiteral("api.timeout"), 3600);
    // 2 s keeps the failure inside upload()'s 30 s wait; an api.timeout of 3600 would not.
    Settings::set(QStringLiteral("api.uploadTimeout"), 2);
    const Outcome o = upload(question());
    ASSERT_EQ(o.failures.size(), 1);
    EXPECT_EQ(o.failures[0].domain, SystemNetWorkTools::errorDomain());
    EXPECT_EQ(o.failures[0].code, QNetworkReply::TimeoutError);
    EXPECT_EQ(server.requests(kPath).size(), 1);
}

// All four calls pass empty callbacks. Only the two readable records reach the server, including
// the one answered 500. The null record and the missing picture send nothing and must not call an
// empty function.
TEST_F(QuestionUpload, MissingCallbacksAreSkipped) {
    auto param = question(dir.filePath(QStringLiteral("missing.jpg")));
    FileTransferTools::QuestionSaveWithParam(param, {}, {}, {});  // unreadable: nothing to call
    FileTransferTools::QuestionSaveWithParam(question(), {}, {}, {});
    server.setReply(kPath, LoopbackServer::Reply::json(kOk, 500));
    FileTransferTools::QuestionSaveWithParam(question(), {}, {}, {});
    FileTransferTools::QuestionSaveWithParam(nullptr, {}, {}, {});
    EXPECT_TRUE(waitUntil([&] { return server.requestCount() == 2 && server.allHandled(); }));
    processPendingEvents();
}

// A null record fails with NoRecord and never reaches the server.
TEST_F(QuestionUpload, NoRecordIsNeverSent) {
    const Outcome o = upload(nullptr);
    ASSERT_EQ(o.failures.size(), 1);
    EXPECT_EQ(o.failures[0].code, MultipartTool::NoRecord);
    EXPECT_EQ(server.requestCount(), 0);
}

TEST(UploadFileName, DigestOfDateAndRandomValue) {
    // Pins the digest of a known input, including Chinese text taken as UTF-8 bytes.
    EXPECT_EQ(FileTransferTools::MD5String(QString()), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(FileTransferTools::MD5String(QStringLiteral("abc")), "900150983cd24fb0d6963f7d28e17f72");
    // Chinese text is digested as its UTF-8 bytes.
    EXPECT_EQ(FileTransferTools::MD5String(QStringLiteral("角色")), "464f3d4ea36eda2f87d65f7b2f4564cf");

    // The same instant twice: still two names.
    Clock::useVirtual(QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC));
    const QString a = FileTransferTools::uploadFileName();
    const QString b = FileTransferTools::uploadFileName();
    Clock::useReal();
    EXPECT_TRUE(isFileName(a.toLatin1()));
    EXPECT_TRUE(isFileName(b.toLatin1()));
    EXPECT_NE(a, b);
}

// The role data is POSTed with no body to api.downloadHost plus "roleFile". The bytes come back
// unchanged in a single finished completion with no error.
TEST(RoleDataDownload, PostsWithoutBodyToTheDownloadHost) {
    LoopbackServer files;
    Settings::set(QStringLiteral("api.downloadHost"), files.baseUrl() + QStringLiteral("/"));
    const QByteArray body = R"([{"id":"1","name":"ab"}])";
    files.setReply(QStringLiteral("roleFile"),
                   LoopbackServer::Reply::text(body, 200, "application/octet-stream"));
    QByteArray got;
    int completions = 0;
    FileTransferTools::DownloadRoleInfoData(
        nullptr, [&](const QByteArray& data, const std::optional<Error>& error, bool finished) {
            ++completions;
            EXPECT_FALSE(error);
            EXPECT_TRUE(finished);
            got = data;
        });
    EXPECT_TRUE(waitUntil([&] { return completions > 0; }));
    EXPECT_TRUE(waitUntil([&] { return files.allHandled(); }));
    processPendingEvents();
    // Reset before the ASSERT below, so an early return cannot leave downloadHost set for later
    // tests.
    Settings::reset();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(got, body);
    ASSERT_EQ(files.requestCount(), 1);
    EXPECT_EQ(files.requests()[0].method, "POST");
    EXPECT_EQ(files.requests()[0].path, "/roleFile");
    EXPECT_TRUE(files.requests()[0].body.isEmpty());
}
