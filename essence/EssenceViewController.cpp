#include "essence/EssenceViewController.h"

std::shared_ptr<EssenceViewController> EssenceViewController::create() {
    return std::shared_ptr<EssenceViewController>(new EssenceViewController());
}

EssenceViewController::EssenceViewController() = default;
EssenceViewController::~EssenceViewController() = default;
