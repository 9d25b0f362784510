#pragma once

#include "platform/kits/ALAssetsLibrary.h"

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QStringList>

// For tests: assets held in memory, groups named by the test, refusal and
// write failures scripted. Answers come on the next main-queue turn.
class FakeAssetsLibrary : public ALAssetsLibrary {
public:
    // Adds an asset to `group` (and so to "all"); returns its URL.
    QString addAsset(const QString& group, const QString& fileName, const QByteArray& data,
                     const QDateTime& date = {});
    void setDenied(bool denied) { denied_ = denied; }
    // The next writes fail with this error (none: they succeed).
    void setWriteError(std::optional<Error> error) { writeError_ = std::move(error); }

    void enumerateGroups(GroupsCompletion result, Failure failure) override;
    void assetForURL(const QString& url, AssetResult result, Failure failure) override;
    void writeImageToSavedPhotosAlbum(const UIImage& image, ALAssetOrientation orientation,
                                      WriteCompletion completion) override;
    void writeVideoAtPathToSavedPhotosAlbum(const QString& path, WriteCompletion completion) override;

    // Orientations given to the image writes, in order.
    QList<ALAssetOrientation> writtenOrientations;

private:
    struct Entry {
        QString group;
        std::shared_ptr<ALAsset> asset;
    };
    QList<Entry> entries_;
    bool denied_ = false;
    std::optional<Error> writeError_;
    int serial_ = 0;
};
