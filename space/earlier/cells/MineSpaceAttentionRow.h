#pragma once
#include "platform/ui/UIImage.h"

#include <QtCore/QString>

#include <memory>
#include <vector>

class AttentionCell;
class HonorModel;
class IndexPath;
class MineSpaceViewControllerBack;
class UIButton;

// How the own space's honour, follow and invitation lists draw in an
// AttentionCell: which parts a list shows, its texts and pictures, and the
// unfollow swipe of the follow lists.
class MineSpaceAttentionRow {
public:
    // Fills `cell` with row `indexPath` of the list the space shows; a reused
    // cell keeps nothing of the row it showed before.
    static void fill(const std::shared_ptr<MineSpaceViewControllerBack>& space, AttentionCell& cell,
                     const IndexPath& indexPath);
    // The honour's badge: "honour_large" once acquired, else the default
    // badge with each earned star drawn over it; `allFive` tells all five.
    static UIImage badgeImage(const HonorModel& honor, bool* allFive = nullptr);
    // One accent swipe button with `title`, a row high.
    static std::vector<std::shared_ptr<UIButton>> swipeButtons(const QString& title);
};
