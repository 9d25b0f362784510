/*
 * Loads the honor card from its view resource by name, keeping that resource's last top-level
 * view.
 */
#include "shell/contracts/HonorCard.h"

#include "platform/ui/UINib.h"

QString HonorCard::nibName() {
    return QStringLiteral("HonerView");
}

std::shared_ptr<HonorCard> HonorCard::honorView() {
    const auto views = UINib::loadNibNamed(nibName());
    if (views.empty()) return nullptr;
    return std::dynamic_pointer_cast<HonorCard>(views.back());
}
