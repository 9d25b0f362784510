#pragma once

#include "platform/foundation/Lifetime.h"
#include "platform/ui/SharedSelf.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "platform/ui/UITextField.h"
#include "shell/bases/BaseViewController.h"
#include "shell/contracts/CustomRoleScreen.h"

#include <QtCore/QList>

class CacheRoleModel;
class CustomRoleCell;
class Notification;
class UIButton;
class UIImageView;
class UITableView;

// The custom role picker, presented modally over its opener, which shows
// through the dark backdrop: a name field and, under it, every role of the
// role table whose name holds what is typed. A tapped row flies into the
// field and becomes the choice; "确 定" hands the opener a new role with the
// picked name and picture, or with the typed name.
class CustomRoleViewController : public BaseViewController,
                                 public CustomRoleScreen,
                                 public UITextFieldDelegate,
                                 public UITableViewDataSource,
                                 public UITableViewDelegate,
                                 public SharedSelf<CustomRoleViewController> {
public:
    static std::shared_ptr<CustomRoleViewController> create();
    ~CustomRoleViewController() override;
    static void registerTypes();  // "CustomRoleViewController" and the cell's view resource

    static constexpr double kFlight = 0.25;
    static constexpr CGFloat kRowHeight = 60;

    void setConfirmHandler(ConfirmHandler handler) override { confirmHandler_ = std::move(handler); }
    void setBackHandler(BackHandler handler) override { backHandler_ = std::move(handler); }
    const ConfirmHandler& confirmHandler() const { return confirmHandler_; }
    const BackHandler& backHandler() const { return backHandler_; }

    UITableView* tableView();
    UITextField* searchTextFiled() const { return searchTextFiled_.get(); }
    // Empty while the field is (nil in the original sense).
    const QList<std::shared_ptr<CacheRoleModel>>& searchResult() const { return searchResult_; }
    UIImageView* lineView() const { return lineView_.get(); }
    const UIImage& redLineImage() const { return redLineImage_; }
    const UIImage& whiteLineImage() const { return whiteLineImage_; }
    CustomRoleCell* carbonCell() const { return carbonCell_.get(); }
    std::shared_ptr<CacheRoleModel> role() const { return role_; }
    UIButton* backButton() const { return backButton_.get(); }
    UIButton* confirmButton() const { return confirmButton_.get(); }

    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void touchesBegan(const UITouches& touches, UIEvent* event) override;

    void searchAction();
    void keyboardWillShow(const Notification& note);
    void keyboardWillHidden(const Notification& note);
    void confirmButtonClick();
    void backAction() override;

    DelegateAnswer<bool> textFieldShouldBeginEditing(UITextField& field) override;

    qint64 numberOfRowsInSection(UITableView& table, qint64 section) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table,
                                                           const IndexPath& indexPath) override;
    DelegateAnswer<CGFloat> heightForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;
    Implemented didSelectRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;
    Implemented scrollViewWillBeginDragging(UIScrollView& scrollView) override;

protected:
    CustomRoleViewController();

private:
    void placeTable(CGFloat keyboardHeight);

    ConfirmHandler confirmHandler_;
    BackHandler backHandler_;
    std::shared_ptr<UITableView> tableView_;
    std::shared_ptr<UITextField> searchTextFiled_;
    QList<std::shared_ptr<CacheRoleModel>> searchResult_;
    std::shared_ptr<UIImageView> lineView_;
    UIImage redLineImage_;
    UIImage whiteLineImage_;
    std::shared_ptr<CustomRoleCell> carbonCell_;
    std::shared_ptr<CacheRoleModel> role_;
    std::shared_ptr<UIButton> backButton_;
    std::shared_ptr<UIButton> confirmButton_;
    Lifetime lifetime_;  // last: observers end first
};
