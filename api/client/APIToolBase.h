#pragma once

#include "api/client/SystemNetWorkTools.h"
#include "api/replies/MessageResult.h"

#include <type_traits>

class BaseParam;
class RecordSchema;

// The request frame of every server operation: request record -> form
// fields -> POST -> JSON -> reply record of the given class -> caller.
// Transport failures go to failure; everything the server answers goes to
// success (a status outside 200-299, whatever its body says, or a body that
// is not a JSON object gives an empty record whose success() is false; such a
// reply, or one whose values do not fit the record's fields, is marked not
// readable(), which a screen takes for a failed call). Slow
// calls (4 s or more, counted after the caller's success callback returned)
// and failed calls (transport failures and HTTP errors) are reported to
// analytics. Nothing is retried, and a POST reaches the server at most once.
// Call on the main thread; callbacks run there.
class APIToolBase {
public:
    using Success = std::function<void(const std::shared_ptr<MessageResult>& result)>;
    using Failure = SystemNetWorkTools::Failure;

    // `paramsIn` may be null (no body); it is read before the call returns.
    // `resultClass` must be MessageResult's or a subclass's table.
    static void POST(const QString& url, const BaseParam* paramsIn, const RecordSchema& resultClass,
                     Success success, Failure failure);
    template <class R>
    static void POST(const QString& url, const BaseParam* paramsIn,
                     std::function<void(const std::shared_ptr<R>&)> success, Failure failure) {
        POST(url, paramsIn, R::staticSchema(), typed<R>(std::move(success)), std::move(failure));
    }

    // The same over GET, without timing or analytics; nothing uses it.
    static void GET(const QString& url, const BaseParam* paramsIn, const RecordSchema& resultClass,
                    Success success, Failure failure);

    // Raw bytes, no mapping, no analytics.
    static void Download(const QString& url, const BaseParam* paramsIn, SystemNetWorkTools::Progress progress,
                         SystemNetWorkTools::Completed completed);

    // The record's form fields; empty for no record.
    static QVariantMap fieldsOf(const BaseParam* paramsIn);

    static constexpr double kSlowRequestSeconds = 4.0;

private:
    template <class R>
    static Success typed(std::function<void(const std::shared_ptr<R>&)> success) {
        static_assert(std::is_base_of_v<MessageResult, R>, "reply records derive from MessageResult");
        if (!success) return nullptr;
        return [success = std::move(success)](const std::shared_ptr<MessageResult>& r) {
            success(std::static_pointer_cast<R>(r));
        };
    }
};
