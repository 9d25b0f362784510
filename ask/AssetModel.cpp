/*
 * Makes album picker tiles; create is the only way, as the constructor is private.
 */
#include "ask/AssetModel.h"

#include "platform/kits/ALAsset.h"

std::shared_ptr<AssetModel> AssetModel::create(std::shared_ptr<ALAsset> asset) {
    return std::shared_ptr<AssetModel>(new AssetModel(std::move(asset)));
}
