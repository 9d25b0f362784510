#include "honor/HonorViewController.h"

std::shared_ptr<HonorViewController> HonorViewController::create() {
    return std::shared_ptr<HonorViewController>(new HonorViewController());
}
