#pragma once

#include <memory>

class ALAsset;

// One tile of the album picker: a library asset and whether it is chosen.
class AssetModel {
public:
    static std::shared_ptr<AssetModel> create(std::shared_ptr<ALAsset> asset);

    std::shared_ptr<ALAsset> asset;
    bool selected = false;
    bool isSelected() const { return selected; }

private:
    explicit AssetModel(std::shared_ptr<ALAsset> a) : asset(std::move(a)) {}
};
