#pragma once

#include "platform/foundation/Result.h"

#include <QtCore/QByteArray>
#include <functional>

class QUrl;

// Where the image loader gets bytes from: an HTTP client in the app
// (HttpImageSource), a scripted source in tests (FakeImageSource).
// Main thread only.
class ImageSource {
public:
    using Completion = std::function<void(Result<QByteArray> bytes)>;

    virtual ~ImageSource();

    // Starts fetching `url` (http or https). The completion runs once, on the
    // main thread and never inside fetch(), unless the fetch is cancelled
    // first. Returns the fetch's id (never 0).
    virtual quint64 fetch(const QUrl& url, Completion completion) = 0;
    // Drops a fetch; its completion is not called. Unknown ids are ignored.
    virtual void cancel(quint64 id) = 0;
};
