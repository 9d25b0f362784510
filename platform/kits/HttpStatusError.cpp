/*
 * Tells whether a reply error is one of the codes Qt derives from an HTTP status of 400 or more;
 * every other code, including time-outs, aborts and dropped connections, gives false.
 */
#include "platform/kits/HttpStatusError.h"

bool isHttpStatusError(QNetworkReply::NetworkError code) {
    switch (code) {
        case QNetworkReply::ProtocolInvalidOperationError:
        case QNetworkReply::AuthenticationRequiredError:
        case QNetworkReply::ContentAccessDenied:
        case QNetworkReply::ContentNotFoundError:
        case QNetworkReply::ContentOperationNotPermittedError:
        case QNetworkReply::ProxyAuthenticationRequiredError:
        case QNetworkReply::ContentConflictError:
        case QNetworkReply::ContentGoneError:
        case QNetworkReply::UnknownContentError:
        case QNetworkReply::InternalServerError:
        case QNetworkReply::OperationNotImplementedError:
        case QNetworkReply::ServiceUnavailableError:
        case QNetworkReply::UnknownServerError:
            return true;
        // OperationCanceledError and TimeoutError land here, so callers treat them as no answer
        // even when a 4xx or 5xx head had arrived.
        default:
            return false;
    }
}
