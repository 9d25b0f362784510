/*
 * Loads another user's card from its view resource's last top-level view; null when there is none
 * or it is not a card.
 */
#include "shell/contracts/OtherUserInfoCard.h"

#include "platform/ui/UINib.h"

QString OtherUserInfoCard::nibName() {
    return QStringLiteral("OtherUserInfoView");
}

std::shared_ptr<OtherUserInfoCard> OtherUserInfoCard::otherUserInfoView() {
    const auto views = UINib::loadNibNamed(nibName());
    if (views.empty()) return nullptr;
    return std::dynamic_pointer_cast<OtherUserInfoCard>(views.back());
}
