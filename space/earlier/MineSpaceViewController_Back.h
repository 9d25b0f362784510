#pragma once
#include "space/MineSpaceViewController.h"

// An earlier form of the own space: the same header, banner, login offer,
// counters and unread messages as the live page, with the groups "参与",
// "亲密度", "徽章" and four sections: invitations, messages, follows and
// fans, feedback. Nothing opens it; it is made by name.
class MineSpaceViewController_Back : public MineSpaceViewController {
public:
    static std::shared_ptr<MineSpaceViewController_Back> create();
    ~MineSpaceViewController_Back() override;

    static constexpr CGFloat kBackTopHeight = 150;
    static constexpr CGFloat kBackRowHeight = 64;

    std::shared_ptr<MineGroupButton> intimacyGroupbutton();
    std::shared_ptr<MineGroupButton> honorGroupbutton();

    void viewDidLoad() override;

    DelegateAnswer<qint64> numberOfSectionsInTableView(UITableView& table) override;
    qint64 numberOfRowsInSection(UITableView& table, qint64 section) override;
    DelegateAnswer<CGFloat> heightForHeaderInSection(UITableView& table, qint64 section) override;
    DelegateAnswer<CGFloat> heightForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table,
                                                           const IndexPath& indexPath) override;
    Implemented didSelectRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;

    void attentionGroupClick(UIButton& sender) override;
    void intimacyGroupClick(UIButton& sender);
    void honorGroupClick(UIButton& sender);
    void initUserData() override;

protected:
    MineSpaceViewController_Back();

    CGFloat topViewHeight() const override { return kBackTopHeight; }
    std::vector<std::shared_ptr<MineGroupButton>> groupButtons() override;

private:
    std::shared_ptr<MineSpaceViewController_Back> backSelf() {
        return std::static_pointer_cast<MineSpaceViewController_Back>(shared_from_this());
    }

    std::shared_ptr<MineGroupButton> intimacyGroupbutton_;
    std::shared_ptr<MineGroupButton> honorGroupbutton_;
};
