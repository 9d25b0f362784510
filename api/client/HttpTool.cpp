/*
 * Forwards GET and POST to SystemNetWorkTools after wrapping the success callback so it receives
 * the body parsed as JSON. Download passes straight through.
 */
#include "api/client/HttpTool.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QJsonValue>

namespace {

SystemNetWorkTools::Success decoding(HttpTool::Success success) {
    // A missing callback stays null rather than becoming a wrapper that calls nothing, so the
    // lower layer sees no success handler.
    if (!success) return nullptr;
    return [success = std::move(success)](const QByteArray& body) { success(HttpTool::decode(body)); };
}

}  // namespace

QJsonValue HttpTool::decode(const QByteArray& body) {
    const QJsonDocument doc = QJsonDocument::fromJson(body);
    if (doc.isObject()) return doc.object();
    if (doc.isArray()) return doc.array();
    // A body that fails to parse gives a null document, neither object nor array, and so lands
    // here.
    return QJsonValue(QJsonValue::Undefined);
}

void HttpTool::POST(const QString& url, const QVariantMap& params, Success success, Failure failure) {
    SystemNetWorkTools::POST(url, params, decoding(std::move(success)), std::move(failure));
}

void HttpTool::GET(const QString& url, const QVariantMap& params, Success success, Failure failure) {
    SystemNetWorkTools::GET(url, params, decoding(std::move(success)), std::move(failure));
}

void HttpTool::Download(const QString& url, const QVariantMap& params, SystemNetWorkTools::Progress progress,
                        SystemNetWorkTools::Completed completed) {
    SystemNetWorkTools::Download(url, params, std::move(progress), std::move(completed));
}
