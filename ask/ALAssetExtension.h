#pragma once

#include "platform/foundation/Result.h"

#include <QtCore/QString>

#include <functional>
#include <memory>

class ALAsset;

// Copies a picked photo or video out of the photo library into the caches
// folder, so that it can be uploaded as a file. Every call returns at once;
// the completion runs later on the main thread with the copy's full path, or
// with a null path when nothing could be copied. Copies are named after the
// asset's URL, never after the library's file name, so two assets that share
// a file name get two files and no name can reach outside the folder.
namespace ALAssetExtension {

using CompleteBlock = std::function<void(const QString& path)>;

// Photos go to "OriginalPhotoImages", videos to "VideoURL" (both under the
// caches folder); an asset of any other type is not copied and its
// completion never runs.
void writeToCache(const std::shared_ptr<ALAsset>& asset, CompleteBlock completion);

// The workers: look the asset up by its URL, then copy it off the main
// thread. `fileName` only lends its extension to the copy's name.
void imageWithUrl(const QString& url, const QString& fileName, CompleteBlock completion);
void videoWithUrl(const QString& url, const QString& fileName, CompleteBlock completion);

QString photoFolder();
QString videoFolder();
// The copy's file name: the hex SHA-1 of the URL, plus the extension of the
// library's name when it is 1 to 5 letters or digits.
QString cachedFileName(const QString& url, const QString& fileName);

// The bytes a copy reads: the representation's size and its reader
// (buffer, offset, length) -> bytes read, 0 at the end, or an error.
struct ByteSource {
    qint64 size = 0;
    std::function<Result<qint64>(char* buffer, qint64 offset, qint64 length)> read;
};

// The copying itself, run on a worker thread. A photo is read whole in one
// call and written atomically; a short read fails. A video streams through
// one buffer of kVideoChunk bytes; a read or write error removes the partial
// file. False, with no file left, on any failure.
bool copyPhoto(const ByteSource& source, const QString& path);
bool copyVideo(const ByteSource& source, const QString& path);

constexpr qint64 kVideoChunk = 1048576;

}  // namespace ALAssetExtension
