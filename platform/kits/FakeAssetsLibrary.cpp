/*
 * Serves the ALAssetsLibrary calls from an in-memory list of assets, each tagged with a group
 * name, and delivers every answer through MainQueue::async, so callbacks run on a later main-queue
 * turn. The image and video writes add new entries through addAsset unless refusal or a scripted
 * write error is set, so later enumerateGroups and assetForURL calls see what was written.
 */
#include "platform/kits/FakeAssetsLibrary.h"

#include "platform/foundation/MainQueue.h"
#include "platform/kits/ALAsset.h"
#include "platform/kits/ALAssetsGroup.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMap>

QString FakeAssetsLibrary::addAsset(const QString& group, const QString& fileName, const QByteArray& data,
                                    const QDateTime& date) {
    // The pre-incremented serial keeps identities apart when one file name is added twice, e.g.
    // "fake/1/a.png" then "fake/2/a.png".
    const QString identity = QStringLiteral("fake/%1/%2").arg(++serial_).arg(fileName);
    auto asset = ALAsset::fromData(ALAsset::urlFor(identity, fileName), fileName, data, date);
    entries_.append({group, asset});
    return asset->url();
}

void FakeAssetsLibrary::enumerateGroups(GroupsCompletion result, Failure failure) {
    // Refusal still answers asynchronously, in the same order a success would.
    if (denied_) {
        MainQueue::async([failure] {
            if (failure) failure(deniedError());
        });
        return;
    }
    // "all" comes first and holds every asset; assets with an empty group, such as those from
    // writes, appear only there, and the named groups follow in QMap key order.
    QList<std::shared_ptr<ALAsset>> all;
    QMap<QString, QList<std::shared_ptr<ALAsset>>> byGroup;
    for (const Entry& e : entries_) {
        all.append(e.asset);
        if (!e.group.isEmpty()) byGroup[e.group].append(e.asset);
    }
    QList<std::shared_ptr<ALAssetsGroup>> groups{std::make_shared<ALAssetsGroup>(QStringLiteral("all"), all)};
    for (auto it = byGroup.cbegin(); it != byGroup.cend(); ++it)
        groups.append(std::make_shared<ALAssetsGroup>(it.key(), it.value()));
    MainQueue::async([result, groups] {
        if (result) result(groups);
    });
}

void FakeAssetsLibrary::assetForURL(const QString& url, AssetResult result, Failure failure) {
    std::shared_ptr<ALAsset> found;
    for (const Entry& e : entries_)
        if (e.asset->url() == url) found = e.asset;
    // Refusal is captured now, so a setDenied call after this one does not change the answer.
    const bool refused = denied_;
    MainQueue::async([result, failure, found, refused] {
        if (refused || !found) {
            if (failure) failure(refused ? deniedError() : notFoundError());
        } else if (result) {
            result(found);
        }
    });
}

void FakeAssetsLibrary::writeImageToSavedPhotosAlbum(const UIImage& image, ALAssetOrientation orientation,
                                                     WriteCompletion completion) {
    // The orientation is recorded even when the write fails.
    writtenOrientations.append(orientation);
    // Refusal wins over the scripted error; writeError_ is not cleared, so it fails each following
    // write too.
    std::optional<Error> error = denied_ ? std::optional<Error>(deniedError()) : writeError_;
    QString url;
    if (!error)
        url = addAsset({}, QStringLiteral("IMG_%1.PNG").arg(serial_ + 1, 4, 10, QLatin1Char('0')),
                       image.pngData());
    MainQueue::async([completion, url, error] {
        if (completion) completion(url, error);
    });
}

void FakeAssetsLibrary::writeVideoAtPathToSavedPhotosAlbum(const QString& path, WriteCompletion completion) {
    std::optional<Error> error = denied_ ? std::optional<Error>(deniedError()) : writeError_;
    QString url;
    if (!error) {
        QFile f(path);
        // An unreadable path fails with -3301 and adds no asset.
        if (f.open(QIODevice::ReadOnly))
            url = addAsset({},
                           QStringLiteral("VID_%1.%2")
                               .arg(serial_ + 1, 4, 10, QLatin1Char('0'))
                               .arg(QFileInfo(path).suffix()),
                           f.readAll());
        else
            error = Error(errorDomain, -3301, QStringLiteral("The video cannot be read"));
    }
    MainQueue::async([completion, url, error] {
        if (completion) completion(url, error);
    });
}
