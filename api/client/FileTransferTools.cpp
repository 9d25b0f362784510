/*
 * Builds the question upload and role download URLs from ApiConfig and names upload files by
 * hashing the time with a random value. The role download goes to APIToolBase with no parameters.
 */
#include "api/client/FileTransferTools.h"

#include "api/client/APIToolBase.h"
#include "api/client/ApiConfig.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Random.h"

#include <QtCore/QCryptographicHash>

QString FileTransferTools::MD5String(const QString& text) {
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

QString FileTransferTools::uploadFileName() {
    const QString date = Clock::wallNow().toString(Qt::ISODateWithMs);
    // Two 32-bit draws make one 64-bit salt, written in hex after the millisecond ISO time before
    // hashing.
    const quint64 salt = (quint64(Random::shared().next32()) << 32) | Random::shared().next32();
    return MD5String(date + QLatin1Char(' ') + QString::number(salt, 16));
}

QString FileTransferTools::questionSaveUrl() {
    return ApiConfig::urlFor(questionSavePath());
}

QString FileTransferTools::roleFileUrl() {
    return ApiConfig::downloadUrlFor(roleFilePath());
}

void FileTransferTools::DownloadRoleInfoData(SystemNetWorkTools::Progress progress,
                                             SystemNetWorkTools::Completed completed) {
    APIToolBase::Download(roleFileUrl(), nullptr, std::move(progress), std::move(completed));
}
