#include "space/MineSpaceViewController.h"

std::shared_ptr<MineSpaceViewController> MineSpaceViewController::create() {
    return std::shared_ptr<MineSpaceViewController>(new MineSpaceViewController());
}

MineSpaceViewController::MineSpaceViewController() = default;
MineSpaceViewController::~MineSpaceViewController() = default;
