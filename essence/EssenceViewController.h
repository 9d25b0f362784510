#pragma once
#include "shell/BaseViewController.h"

// The essence tab's root; its content comes with the essence screens.
class EssenceViewController : public BaseViewController {
public:
    static std::shared_ptr<EssenceViewController> create();
    ~EssenceViewController() override;

protected:
    EssenceViewController();
};
