#pragma once
#include <memory>

class HonorCard;
class HonorModel;
class MineSpaceViewControllerBack;

// The honour card's actions on the own space: sharing searches the role's
// answers, following the role lights the card's follow star and the
// honour's row.
class MineSpaceHonorCard {
public:
    static void wire(const std::shared_ptr<MineSpaceViewControllerBack>& space,
                     const std::shared_ptr<HonorCard>& card, const std::shared_ptr<HonorModel>& honor);
};
