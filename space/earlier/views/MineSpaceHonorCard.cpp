/*
 * Gives an honour card its share and follow actions on the space. Share pushes a search-result
 * screen whose title is the role name, or the user name when the role name is empty. Follow calls
 * attentionVirtualRoleWithRoleId. On success it marks the card's model and the honour as followed,
 * sets the card's start type to 1 and reloads the space's table. Each action runs only while the
 * space lives, and the card is held only weakly.
 */
#include "space/earlier/views/MineSpaceHonorCard.h"

#include "api/records/HonorModel.h"
#include "api/replies/AttentionVirtualRoleResult.h"
#include "api/requests/QuestionListParam.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "shell/contracts/HonorCard.h"
#include "shell/contracts/NamedScreen.h"
#include "shell/contracts/SearchResultContentScreen.h"
#include "space/earlier/MineSpaceViewControllerBack.h"

void MineSpaceHonorCard::wire(const std::shared_ptr<MineSpaceViewControllerBack>& space,
                              const std::shared_ptr<HonorCard>& card,
                              const std::shared_ptr<HonorModel>& honor) {
    auto* screen = space.get();
    std::weak_ptr<HonorCard> weakCard = card;
    card->setShareBlock(weakGuard(space, [screen, honor] {
        // When make gives no result screen, or the space has no navigation controller, nothing is
        // pushed.
        auto [next, results] = NamedScreen<SearchResultContentScreen>::make();
        UINavigationController* nav = screen->navigationController();
        if (!results || !nav) return;
        results->param()->searchTitle = honor->rolename.isEmpty() ? honor->user_name : honor->rolename;
        results->param()->tag = 1;
        nav->pushViewController(next, true);
        // Transparency is turned off after the push, and only when the pushed screen is a
        // BaseViewController.
        if (auto* base = dynamic_cast<BaseViewController*>(next.get())) base->setTransparency(false);
    }));
    std::weak_ptr<MineSpaceViewControllerBack> listed = space;
    card->setAttentionBlock(weakGuard(space, [screen, listed, weakCard, honor] {
        // The reload has its own guard on listed because it runs from the request's success
        // callback, not from the tap.
        auto reload = weakGuard(listed, [screen] {
            if (screen->tempTableView()) screen->tempTableView()->reloadData();
        });
        screen->attentionVirtualRoleWithRoleId(
            honor->role_id,
            [reload, weakCard, honor](const std::shared_ptr<AttentionVirtualRoleResult>&) {
                auto card = weakCard.lock();
                // The card may be gone by now; the honour itself is still updated below. The
                // card's model and honor are both set, in case they are separate objects.
                if (card && card->honorModel()) card->honorModel()->setAttentionState(HonorModel::kDone);
                honor->honor_attention = QStringLiteral("true");
                honor->setAttentionState(HonorModel::kDone);
                if (card) card->selectStartType(1);
                reload();
            },
            {});
    }));
}
