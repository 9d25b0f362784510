#pragma once
#include "shell/bases/BaseTableViewController.h"

class UILabel;

// The role-special page of the essence tab, still to come: a table with no
// rows and a note.
class RoleSpecialViewController : public BaseTableViewController {
public:
    static std::shared_ptr<RoleSpecialViewController> create();
    ~RoleSpecialViewController() override;

    static QString comingText();  // "开发中，请稍候...."
    UILabel* noteLabel() const { return noteLabel_.get(); }

    void viewDidLoad() override;

protected:
    RoleSpecialViewController();

private:
    std::shared_ptr<UILabel> noteLabel_;
};
