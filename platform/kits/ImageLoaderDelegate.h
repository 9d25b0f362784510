#pragma once

#include "platform/foundation/DelegateAnswer.h"

#include <QtCore/QString>

class ImageLoader;

// The app's download policy for the image loader, asked at the start of
// every view load, before any cache. Not implemented means YES.
class ImageLoaderDelegate {
public:
    virtual ~ImageLoaderDelegate() = default;
    virtual DelegateAnswer<bool> imageManagerShouldDownloadImage(ImageLoader&, const QString& url) {
        (void)url;
        return std::nullopt;
    }
};
