#pragma once

#include "platform/foundation/Error.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <functional>
#include <optional>

class LoopbackServer;

// The three ways the app meets a server: a form call, the question upload
// and the role file download.
enum class ServerWay { Form, Upload, Download };

struct ServerOutcome {
    int answers = 0;
    // A form call or upload whose record says success, or a completed download.
    bool accepted = false;
    std::optional<Error> error;
    QByteArray data;  // the download's bytes
};

// Starts one call of that way: the form call to `formUrl`, the upload and
// the download to the configured addresses. `answered` runs for each answer
// the call gives (once, when the client is sound).
void startServerCall(ServerWay way, const QString& formUrl,
                     std::function<void(const ServerOutcome&)> answered);

// One call of that way, the form call to "call.htm" on the server. Returns
// once it has answered, the server is done and nothing is in flight, with a
// test failure for a second answer (one would be on its way by then).
ServerOutcome callServerOnce(LoopbackServer& server, ServerWay way);
