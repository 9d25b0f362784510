#include "widgets/AlertCard.h"

#include "widgets/FDAlertView.h"

#include <utility>

AlertCard::Close AlertCard::closer(const std::shared_ptr<FDAlertView>& alert) {
    // One target shared by every copy (a card may hand it to both its
    // buttons): the first call takes it.
    auto target = std::make_shared<std::weak_ptr<FDAlertView>>(alert);
    return [target] {
        if (auto shown = std::exchange(*target, {}).lock()) shown->hide();
    };
}

std::shared_ptr<FDAlertView> AlertCard::show(const std::shared_ptr<UIView>& content,
                                             const std::function<void(const Close& close)>& wire) {
    auto alert = FDAlertView::create();
    if (wire) wire(closer(alert));
    alert->setContentView(content);
    alert->showWithAnimation(false);
    return alert;
}
