/*
 * Posts a record's form fields and one picture as multipart/form-data and judges the reply itself.
 * The record overload turns a BaseParam into fields and wraps success so the decoded JSON becomes
 * a MessageResult-derived record. The raw overload reads the picture, builds the body with body(),
 * and starts the request through FollowingReply with a ReplyGuard capping the reply. It then hooks
 * progress and finished. On finish, judge() turns the guard's outcome, the status, the content
 * type and the body into either JSON for success or an Error for failure.
 */
#include "api/client/MultipartTool.h"

#include "api/client/ApiConfig.h"
#include "api/client/ReplyGuard.h"
#include "api/client/SendOnceBody.h"
#include "api/client/SystemNetWorkTools.h"
#include "api/records/RecordMapper.h"
#include "api/records/RecordSchema.h"
#include "api/requests/BaseParam.h"
#include "platform/foundation/Log.h"
#include "platform/kits/FollowingReply.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonValue>
#include <QtCore/QMimeDatabase>
#include <QtCore/QPointer>
#include <QtCore/QUrl>
#include <QtNetwork/QHttpMultiPart>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>
#include <optional>
#include <variant>

namespace {

const QString kFilePathField = QStringLiteral("filePath");
const QByteArray kOctetStream = QByteArrayLiteral("application/octet-stream");

// The client's own manager (its own session), owned by the application object.
QNetworkAccessManager* manager() {
    // QPointer empties itself if the manager is destroyed, for instance along with the application
    // object, so the next call makes a new one instead of using a dangling pointer.
    static QPointer<QNetworkAccessManager> m;
    if (!m) m = new QNetworkAccessManager(QCoreApplication::instance());
    return m;
}

// Names are record field names; quotes and line breaks would break the
// header, so they are dropped rather than trusted.
QByteArray quotedName(const QString& name) {
    QByteArray out = name.toUtf8();
    // For example a"b becomes "ab", then is wrapped in quotes.
    out.removeIf([](char c) { return c == '"' || c == '\r' || c == '\n'; });
    return '"' + out + '"';
}

// Each part's body is a SendOnceBody owned by the multipart: once any of it
// has been read Qt cannot rewind the whole, so it never sends it again.
QHttpPart textPart(QHttpMultiPart* owner, const QString& name, const QString& value) {
    QHttpPart part;
    part.setRawHeader("Content-Disposition", "form-data; name=" + quotedName(name));
    part.setBodyDevice(new SendOnceBody(value.toUtf8(), owner));
    return part;
}

QHttpPart filePart(QHttpMultiPart* owner, const QString& fileName, const QByteArray& contentType,
                   const QByteArray& bytes) {
    QHttpPart part;
    part.setRawHeader("Content-Disposition", "form-data; name=\"file\"; filename=" + quotedName(fileName));
    part.setRawHeader("Content-Type", contentType);
    part.setBodyDevice(new SendOnceBody(bytes, owner));
    return part;
}

// The reply judged as the client's JSON decoder does: status, content type,
// then the body.
std::variant<QJsonValue, Error> judge(QNetworkReply* reply, const ReplyGuard& guard) {
    // A failure the guard recorded, such as a reply past its size limit, wins over anything the
    // status or body would say.
    if (auto error = guard.failure()) return *error;
    const int status = SystemNetWorkTools::httpStatus(reply);
    const QByteArray& body = guard.body();
    if (!SystemNetWorkTools::isSuccessStatus(status))
        return Error(MultipartTool::errorDomain(), status, QStringLiteral("HTTP status %1").arg(status));
    const QByteArray type = reply->rawHeader("Content-Type");
    // A reply with neither a type nor a body passes, as nothing is to decode.
    if (!(type.isEmpty() && body.isEmpty()) && !MultipartTool::acceptsContentType(type))
        return Error(MultipartTool::errorDomain(), MultipartTool::UnacceptableContentType,
                     QStringLiteral("unacceptable content type: ") + QString::fromLatin1(type));
    // A blank or whitespace-only body reaches success as undefined instead of failing as
    // unparseable.
    if (body.trimmed().isEmpty()) return QJsonValue(QJsonValue::Undefined);
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return Error(MultipartTool::errorDomain(), MultipartTool::NotJson,
                     QStringLiteral("reply is not JSON: ") + parseError.errorString());
    // Anything that parsed without error and is not an array is treated as an object.
    if (doc.isArray()) return QJsonValue(doc.array());
    return QJsonValue(doc.object());
}

}  // namespace

QString MultipartTool::errorDomain() {
    return QStringLiteral("MultipartErrorDomain");
}

QString MultipartTool::contentTypeFor(const QString& filePath) {
    const QString suffix = QFileInfo(filePath).suffix();
    if (suffix.isEmpty()) return QString::fromLatin1(kOctetStream);
    const QMimeDatabase db;
    // Only the extension is looked up, behind the fixed name x, so the rest of the path cannot
    // sway the match. A suffix with no registered type falls back to octet-stream.
    const QList<QMimeType> types = db.mimeTypesForFileName(QStringLiteral("x.") + suffix);
    return types.isEmpty() ? QString::fromLatin1(kOctetStream) : types.first().name();
}

bool MultipartTool::acceptsContentType(const QByteArray& contentTypeHeader) {
    // Only the media type before the first ';' is compared, ignoring case. An empty header yields
    // an empty string and is refused.
    const QByteArray media = contentTypeHeader.split(';').first().trimmed().toLower();
    return media == "application/json" || media == "text/json" || media == "text/javascript";
}

QHttpMultiPart* MultipartTool::body(const QVariantMap& fields, const QString& fileName,
                                    const QByteArray& contentType, const QByteArray& fileBytes) {
    auto* multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    // QVariantMap keeps its keys in QString order: by UTF-16 code unit.
    for (auto it = fields.constBegin(); it != fields.constEnd(); ++it) {
        // The local path field never becomes a part; the picture travels only as the file part.
        if (it.key() == kFilePathField) continue;
        multipart->append(textPart(multipart, it.key(), SystemNetWorkTools::fieldText(it.value())));
    }
    // The file part is appended every time, with zero bytes when there is no picture.
    multipart->append(filePart(multipart, fileName, contentType, fileBytes));
    return multipart;
}

void MultipartTool::POST(const QString& url, const QVariantMap& fields, const QString& filePath,
                         const QString& fileName, JsonSuccess success, Progress progress, Failure failure) {
    // The picture is read now, whole: the caller may remove its file once the
    // call returns, and an unreadable one must stop the call before sending.
    QByteArray fileBytes = QByteArray("", 0);
    QByteArray contentType = kOctetStream;
    if (!filePath.isEmpty()) {
        QFile file(filePath);
        // A folder or a missing path fails the isFile test before open is tried. The call then
        // ends with FileUnreadable before any request exists.
        if (!QFileInfo(filePath).isFile() || !file.open(QIODevice::ReadOnly)) {
            qCDebug(logNet) << "upload: picture not readable";
            if (failure)
                failure(
                    Error(errorDomain(), FileUnreadable,
                          QStringLiteral("the picture cannot be read: ") + QFileInfo(filePath).fileName()));
            return;
        }
        fileBytes = file.readAll();
        // The type comes from the file's extension, not from its content.
        contentType = contentTypeFor(filePath).toLatin1();
    }

    QHttpMultiPart* multipart = body(fields, fileName, contentType, fileBytes);

    // TolerantMode accepts a URL with small faults, such as stray spaces, instead of refusing it.
    QNetworkRequest request{QUrl(url, QUrl::TolerantMode)};
    request.setTransferTimeout(ApiConfig::uploadTimeoutMilliseconds());
    SystemNetWorkTools::bypassCache(request);
    ReplyGuard::prepare(request);
    QNetworkReply* reply = FollowingReply::start(
        request, [&](const QNetworkRequest& one) { return manager()->post(one, multipart); }, true);
    // The guard is read again in the finished handler, where its failure and collected body are
    // judged.
    const ReplyGuard* guard = ReplyGuard::watch(reply, ApiConfig::maxReplyBytes());
    SystemNetWorkTools::track(reply);
    // Reparenting ties the multipart, and the SendOnceBody devices it owns, to the reply's
    // lifetime, so both are freed together.
    multipart->setParent(reply);
    qCDebug(logNet) << "multipart POST" << request.url().path();

    if (progress)
        QObject::connect(reply, &QNetworkReply::uploadProgress, reply, [progress](qint64 sent, qint64 total) {
            // Qt closes with a (0, 0) report that says nothing.
            if (sent == 0 && total == 0) return;
            // A negative total, meaning the size is unknown, is reported as 0, as the Progress
            // type expects.
            progress(sent, total < 0 ? 0 : total);
        });
    QObject::connect(reply, &QNetworkReply::finished, reply,
                     [reply, guard, success = std::move(success), failure = std::move(failure)] {
                         // deleteLater only schedules the deletion, so the reply can still be read
                         // below while this handler runs.
                         reply->deleteLater();
                         auto outcome = judge(reply, *guard);
                         if (auto* error = std::get_if<Error>(&outcome)) {
                             qCDebug(logNet) << "multipart failure" << error->code << reply->url().path();
                             if (failure) failure(*error);
                             return;
                         }
                         if (success) success(std::get<QJsonValue>(outcome));
                     });
}

void MultipartTool::POST(const QString& url, const BaseParam& param, const QString& filePath,
                         const QString& fileName, const RecordSchema& resultClass, Success success,
                         Progress progress, Failure failure) {
    const RecordSchema* schema = &resultClass;
    // A schema outside the MessageResult family is logged and replaced, so the record below is
    // decoded with a MessageResult schema.
    if (!resultClass.isKindOf(MessageResult::staticSchema())) {
        qCWarning(logNet) << "not a reply record class:" << resultClass.className();
        schema = &MessageResult::staticSchema();
    }
    JsonSuccess mapped;
    if (success)
        mapped = [schema, success = std::move(success)](const QJsonValue& json) {
            bool fits = false;
            // fits tells whether the JSON matched the schema. The record reaches success either
            // way, and setReadable lets the caller see the mismatch.
            auto record = std::static_pointer_cast<MessageResult>(RecordMapper::decode(*schema, json, &fits));
            record->setReadable(fits);
            success(record);
        };
    // The record becomes plain form fields here, and the raw overload does the rest.
    POST(url, RecordMapper::formFields(param), filePath, fileName, std::move(mapped), std::move(progress),
         std::move(failure));
}
