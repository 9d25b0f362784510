#include "roles/RankViewController.h"

std::shared_ptr<RankViewController> RankViewController::create() {
    return std::shared_ptr<RankViewController>(new RankViewController());
}

RankViewController::RankViewController() = default;
RankViewController::~RankViewController() = default;
