#pragma once

#include "api/client/MultipartTool.h"
#include "api/requests/QuestionSaveParam.h"

// The two server operations outside the form frame: the question upload
// (multipart, with the question's picture) and the role data download.
class FileTransferTools {
public:
    // Where the upload goes, under the API server's base address.
    static QString questionSavePath() { return QStringLiteral("v155/question/questionSave.htm"); }
    // The role data file, under the download host.
    static QString roleFilePath() { return QStringLiteral("roleFile"); }

    // Posts the question and its picture (param->filePath; none when null or
    // empty). The path is cleared in the caller's record first. The reply is
    // mapped into R (QuestionSaveResult once it exists); a 2xx JSON reply goes
    // to success, whatever its result code (the caller tests success()); every
    // other outcome, an unreadable picture or a null record included, goes to
    // failure once.
    // Success and failure on the main thread; progress (bytes sent, bytes to
    // send) may come from elsewhere. Each callback only when given.
    template <class R = MessageResult>
    static void QuestionSaveWithParam(const std::shared_ptr<QuestionSaveParam>& param,
                                      std::function<void(const std::shared_ptr<R>&)> success,
                                      MultipartTool::Progress progress, MultipartTool::Failure failure) {
        if (!param) {
            // A blank question is never sent.
            if (failure)
                failure(Error(MultipartTool::errorDomain(), MultipartTool::NoRecord,
                              QStringLiteral("no question")));
            return;
        }
        MultipartTool::POST<R>(questionSaveUrl(), *param, uploadFileName(), std::move(success),
                               std::move(progress), std::move(failure));
    }

    // Fetches the role data file (POST, no body) through the transport's
    // download path: progress(bytes so far, received, expected), then
    // completed(bytes, no error, true); a status outside 200-299 or a
    // transport failure (a file over ApiConfig::maxDownloadBytes() included)
    // gives completed(null, error, true). Each callback only when given.
    static void DownloadRoleInfoData(SystemNetWorkTools::Progress progress,
                                     SystemNetWorkTools::Completed completed);

    // 32 lowercase hexadecimal digits: the MD5 digest of the text's UTF-8
    // bytes (a null text digests as "").
    static QString MD5String(const QString& text);
    // A fresh upload file name: the digest of the current date and time plus a
    // random value, so two uploads in one second get different names.
    static QString uploadFileName();

    static QString questionSaveUrl();
    static QString roleFileUrl();
};
