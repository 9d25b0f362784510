#pragma once
#include "shell/BaseViewController.h"

// The own-space tab's root; its content comes with the space screens.
class MineSpaceViewController : public BaseViewController {
public:
    static std::shared_ptr<MineSpaceViewController> create();
    ~MineSpaceViewController() override;

protected:
    MineSpaceViewController();
};
