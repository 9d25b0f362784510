#pragma once

#include "platform/foundation/Error.h"

#include <QtNetwork/QNetworkReply>

#include <optional>

// An error of the web view's loads, in UIWebView::errorDomain.
Error webUrlError(qint64 code, const QString& message);

// How a finished fetch of a web page or a stylesheet went: none when the
// whole answer came (an HTTP error status with its page is an answer too),
// else the error the load fails with, in UIWebView::errorDomain.
//
// A body shorter than its head announced fails as a lost connection (-1005)
// whichever way Qt ended the reply, which the timing of its threads picks:
// with the connection lost, or with the status alone (no error for a 2xx,
// the status's own error for a 4xx or a 5xx). A body framed by chunks, or
// one Qt unpacked, is held to no length. `received`: the body bytes taken
// from the reply.
std::optional<Error> webReplyFailure(const QNetworkReply& reply, qint64 received);
