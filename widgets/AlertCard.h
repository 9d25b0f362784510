#pragma once
#include <functional>
#include <memory>

class FDAlertView;
class UIView;

// A card of the caller's in an alert container, closed by its own controls:
//
//   AlertCard::show(card, [&](const AlertCard::Close& close) {
//       card->cancelHandler = close;
//       card->confirmHandler = [close, done] { close(); done(); };
//   });
class AlertCard {
public:
    using Close = std::function<void()>;

    // Hides `alert` the first time any copy of it is called while the alert
    // lives; later calls do nothing. It holds the alert weakly, so a card
    // inside the alert that keeps it makes no cycle.
    static Close closer(const std::shared_ptr<FDAlertView>& alert);

    // A new container: `wire` hands the close to the card's controls, the
    // card goes in its middle and it shows at once, without animation.
    static std::shared_ptr<FDAlertView> show(const std::shared_ptr<UIView>& content,
                                             const std::function<void(const Close& close)>& wire);
};
