#pragma once
#include "shell/BaseViewController.h"

// The honors screen: the one screen kind on which the honor popup shows its
// card. Its grid of honors and red-packet notice are not built yet.
class HonorViewController : public BaseViewController {
public:
    static std::shared_ptr<HonorViewController> create();

protected:
    HonorViewController() = default;
};
