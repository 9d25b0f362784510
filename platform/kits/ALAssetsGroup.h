#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <memory>

class ALAsset;

// A group of the photo library: a folder, or "all". Groups may overlap.
class ALAssetsGroup {
public:
    ALAssetsGroup(QString name, QList<std::shared_ptr<ALAsset>> assets)
        : name_(std::move(name)), assets_(std::move(assets)) {}

    QString name() const { return name_; }
    // In library order: oldest file first, then by name.
    const QList<std::shared_ptr<ALAsset>>& assets() const { return assets_; }
    qsizetype numberOfAssets() const { return assets_.size(); }

private:
    QString name_;
    QList<std::shared_ptr<ALAsset>> assets_;
};
