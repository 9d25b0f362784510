#pragma once
#include "widgets/screens/SegmentedContainerViewController.h"

#include <memory>

class AttentionRealUserViewController;
class AttentionVirtualRoleViewController;
class MineFansViewController;

// "说 友": the followed roles, the followed users and the fans stacked under
// one switch. The three lists load together when the screen opens.
class MineAttentionViewController : public SegmentedContainerViewController {
public:
    static std::shared_ptr<MineAttentionViewController> create();
    ~MineAttentionViewController() override;

    static QString titleText();  // "说 友"

    // Made on first read.
    std::shared_ptr<AttentionVirtualRoleViewController> attentionVirtualRoleVC();
    std::shared_ptr<AttentionRealUserViewController> attentionRealUserVC();
    std::shared_ptr<MineFansViewController> mineFansVC();

protected:
    MineAttentionViewController();

    QString containerTitle() const override { return titleText(); }
    QStringList segmentTitles() const override;
    std::vector<std::shared_ptr<UIViewController>> childrenInAddingOrder() override;
    std::shared_ptr<UIViewController> childForSegment(int index) override;

private:
    std::shared_ptr<AttentionVirtualRoleViewController> attentionVirtualRoleVC_;
    std::shared_ptr<AttentionRealUserViewController> attentionRealUserVC_;
    std::shared_ptr<MineFansViewController> mineFansVC_;
};
