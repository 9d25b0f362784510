#pragma once

#include <QtCore/QList>

#include <memory>

class ALAsset;

// Receives what the album picker's user chose, just before the picker pops.
class PhotoAndVideoBrowserViewControllerDelegate {
public:
    virtual ~PhotoAndVideoBrowserViewControllerDelegate() = default;
    virtual void photoAndVideoBrowserViewControllerSelectedComplete(
        const QList<std::shared_ptr<ALAsset>>& assets) = 0;
};
