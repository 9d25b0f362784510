#pragma once

#include "platform/foundation/Error.h"
#include "platform/ui/UIImage.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <functional>
#include <memory>
#include <optional>

class ALAsset;
class ALAssetsGroup;

// How a written bitmap is to be shown (the platform's values).
enum class ALAssetOrientation {
    up = 0,
    down = 1,
    left = 2,
    right = 3,
    upMirrored = 4,
    downMirrored = 5,
    leftMirrored = 6,
    rightMirrored = 7
};

// The photo library. Every answer arrives on the main thread, later, never
// inside the call. When access is refused each call fails with
// deniedError(), whose message contains "Global denied access".
class ALAssetsLibrary {
public:
    using GroupsCompletion = std::function<void(const QList<std::shared_ptr<ALAssetsGroup>>& groups)>;
    using AssetResult = std::function<void(const std::shared_ptr<ALAsset>& asset)>;
    using Failure = std::function<void(const Error& error)>;
    using WriteCompletion = std::function<void(const QString& assetUrl, const std::optional<Error>& error)>;

    static const QString errorDomain;  // "ALAssetsLibraryErrorDomain"
    static Error deniedError();        // code -3312
    static Error notFoundError();      // code -1, an URL the library does not hold
    // The written bitmap's orientation that shows it as the image shows it.
    static ALAssetOrientation orientationOf(UIImageOrientation orientation);

    virtual ~ALAssetsLibrary();

    // Every group: "all" first, then the others by name.
    virtual void enumerateGroups(GroupsCompletion result, Failure failure) = 0;
    // The asset at `url`; an unknown URL is a failure (notFoundError()).
    virtual void assetForURL(const QString& url, AssetResult result, Failure failure) = 0;

    // Writes a new asset and answers its URL. The bitmap is the image's
    // stored one (cgImage()), shown turned by `orientation`. A write never
    // replaces an existing asset.
    virtual void writeImageToSavedPhotosAlbum(const UIImage& image, ALAssetOrientation orientation,
                                              WriteCompletion completion) = 0;
    virtual void writeVideoAtPathToSavedPhotosAlbum(const QString& path, WriteCompletion completion) = 0;
    // A readable, non-empty file of a video type.
    virtual bool videoAtPathIsCompatibleWithSavedPhotosAlbum(const QString& path) const;

    // Saves a picture as shown (its display image), calling exactly one of
    // the two callbacks (either may be empty).
    void saveImage(const UIImage& image, std::function<void()> success,
                   std::function<void(const Error&)> failure);

    // The app's library, a LocalAssetsLibrary until something else is installed.
    static std::shared_ptr<ALAssetsLibrary> shared();
    static void setShared(std::shared_ptr<ALAssetsLibrary> library);
};
