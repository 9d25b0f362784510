#pragma once
#include "widgets/screens/SegmentedContainerViewController.h"

// "明 星": the user's cosplay roles, badges and intimacy, three pages of
// other parts of the app stacked under one switch. Each is made by name; a
// plain page stands in for one not registered.
class MineRoleViewController : public SegmentedContainerViewController {
public:
    static std::shared_ptr<MineRoleViewController> create();
    ~MineRoleViewController() override;

    static QString titleText();  // "明 星"

    // Made on first read.
    std::shared_ptr<UIViewController> mineHonorVC();
    std::shared_ptr<UIViewController> intimacyVC();
    std::shared_ptr<UIViewController> cosRoleVC();

protected:
    MineRoleViewController();

    QString containerTitle() const override { return titleText(); }
    QStringList segmentTitles() const override;
    std::vector<std::shared_ptr<UIViewController>> childrenInAddingOrder() override;
    std::shared_ptr<UIViewController> childForSegment(int index) override;

private:
    std::shared_ptr<UIViewController> mineHonorVC_;
    std::shared_ptr<UIViewController> intimacyVC_;
    std::shared_ptr<UIViewController> cosRoleVC_;
};
