#pragma once

#include "api/client/APIOperationTable.h"
#include "platform/foundation/Error.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <functional>
#include <memory>
#include <optional>
#include <span>

class RecordSchema;

#define ZEPH_API_FORWARD(name, path, Param, Result) \
    class Param;                                    \
    class Result;
#define ZEPH_API_FORWARD_NOBODY(name, path, Result) class Result;
ZEPH_API_OPERATIONS(ZEPH_API_FORWARD, ZEPH_API_FORWARD_NOBODY)
#undef ZEPH_API_FORWARD
#undef ZEPH_API_FORWARD_NOBODY

// The server's operations, one class operation each (the list is in
// APIOperationTable.h). Each takes its own request record class and hands its
// own reply record class to the success callback, so a call with the wrong
// record does not compile. An operation only builds the URL (base address,
// "/", path) and runs the request frame (APIToolBase::POST): no checks, no
// caching, no retry. Transport failures go to failure; everything the server
// answers goes to success, told apart by success(), and a reply the client
// could not read (an error status, no JSON object, values of the wrong
// shape) by readable() false. Each callback runs only
// when given; the reply is decoded either way. A null record sends no body.
// Call on the main thread; the callbacks run there.
//
//     APITools::QuestionListWithParam(param,
//         weakGuard(self(), [this](const std::shared_ptr<QuestionListResult>& r) { ... }),
//         APITools::ignoreFailure());
class APITools {
public:
    template <class Result>
    using Success = std::function<void(const std::shared_ptr<Result>& result)>;
    using Failure = std::function<void(const Error& error)>;

#define ZEPH_API_DECLARE(name, path, Param, Result) \
    static void name(const std::shared_ptr<Param>& param, Success<Result> success, Failure failure);
#define ZEPH_API_DECLARE_NOBODY(name, path, Result) \
    static void name(Success<Result> success, Failure failure);
    ZEPH_API_OPERATIONS(ZEPH_API_DECLARE, ZEPH_API_DECLARE_NOBODY)
#undef ZEPH_API_DECLARE
#undef ZEPH_API_DECLARE_NOBODY

    // The failure of a call whose screen shows nothing and changes nothing when
    // it fails: passing this says so, where an empty callback could be a case
    // forgotten.
    static Failure ignoreFailure() {
        return {};
    }

    // The question upload (multipart, with the question's picture; see
    // FileTransferTools): a 2xx JSON reply goes to success whatever its result
    // code, every other outcome to failure. progress(bytes sent, bytes to send)
    // may run off the main thread. Each callback only when given.
    static void QuestionSaveWithParam(const std::shared_ptr<QuestionSaveParam>& param,
                                      Success<QuestionSaveResult> success,
                                      std::function<void(qint64 sent, qint64 total)> progress,
                                      Failure failure);

    // The role data file from the download host (see FileTransferTools):
    // progress(bytes so far, received, expected), then completed(bytes, no
    // error, true), or completed(null, error, true). Each only when given.
    static void DownloadRoleInfoData(
        std::function<void(const QByteArray& soFar, qint64 received, qint64 expected)> progress,
        std::function<void(const QByteArray& data, const std::optional<Error>& error, bool finished)>
            completedBlock);

    // 32 lowercase hexadecimal digits: the MD5 digest of the text's UTF-8
    // bytes; a null text digests as the empty text.
    static QString MD5String(const QString& text);

    // One row of the operation list, for tools and checks.
    struct Operation {
        const char* name;
        const char* path;
        const char* paramClass;  // null: sent without a record
        const RecordSchema& (*resultClass)();
    };
    static std::span<const Operation> operations();
};
