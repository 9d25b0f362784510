#pragma once

#include "api/client/SystemNetWorkTools.h"

class QJsonValue;

// The decoding layer over SystemNetWorkTools: reply bytes become JSON.
class HttpTool {
public:
    // The decoded body: an object or an array, or undefined when the body is
    // not JSON (an HTML error page, an empty body).
    using Success = std::function<void(const QJsonValue& json)>;
    using Failure = SystemNetWorkTools::Failure;

    static void POST(const QString& url, const QVariantMap& params, Success success, Failure failure);
    static void GET(const QString& url, const QVariantMap& params, Success success, Failure failure);
    // No decoding: the bytes as they come.
    static void Download(const QString& url, const QVariantMap& params, SystemNetWorkTools::Progress progress,
                         SystemNetWorkTools::Completed completed);

    static QJsonValue decode(const QByteArray& body);
};
