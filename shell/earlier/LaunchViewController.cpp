/*
 * Makes the empty launch screen through its protected constructor.
 */
#include "shell/earlier/LaunchViewController.h"

std::shared_ptr<LaunchViewController> LaunchViewController::create() {
    return std::shared_ptr<LaunchViewController>(new LaunchViewController());
}
