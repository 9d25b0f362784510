#pragma once
#include "platform/ui/UITableViewDataSource.h"
#include "platform/ui/UITableViewDelegate.h"
#include "platform/ui/UIView.h"

#include <QtCore/QStringList>

#include <functional>
#include <memory>

class UIButton;
class UIImageView;
class UILabel;
class UISwitch;
class UITableView;
class UITextField;

// The popup a claimable relation name opens on an intimacy row: the role
// offers three ready names to tick, or, with the switch on, a name of the
// user's own. It only hands the choice to its handlers.
class IntimacyRelationView : public UIView, public UITableViewDataSource, public UITableViewDelegate {
public:
    using CancelHandler = std::function<void()>;
    // The chosen name, trimmed; null when nothing was chosen.
    using ConfirmHandler = std::function<void(const QString& relation)>;

    static std::shared_ptr<IntimacyRelationView> create();
    static QString nibName();  // "IntimacyRelationView"
    static void registerNib();
    // The resource's last top-level view, corners rounded 10.
    static std::shared_ptr<IntimacyRelationView> intimacyRelationView();
    ~IntimacyRelationView() override;

    static constexpr CGFloat kWidth = 290;
    static constexpr CGFloat kHeight = 380;
    static inline const QString kCellIdentifier = QStringLiteral("checkCell");

    QString roleIconUrl() const { return roleIconUrl_; }
    void setRoleIconUrl(const QString& url);
    void setCancelHandler(CancelHandler handler) { cancelHandler_ = std::move(handler); }
    void setConfirmHandler(ConfirmHandler handler) { confirmHandler_ = std::move(handler); }
    const QStringList& relations() const { return relations_; }
    QString selectedRelation() const { return selectedRelation_; }

    UIImageView* roleHeaderImageView() const { return roleHeaderImageView_.lock().get(); }
    UILabel* titleTopLabel() const { return titleTopLabel_.lock().get(); }
    UILabel* titleOneLabel() const { return titleOneLabel_.lock().get(); }
    UIButton* cancelButton() const { return cancelButton_.lock().get(); }
    UIButton* confirmButton() const { return confirmButton_.lock().get(); }
    UIView* containerView() const { return containerView_.lock().get(); }
    UISwitch* switchView() const { return switchView_.lock().get(); }
    UILabel* customLabel() const { return customLabel_.lock().get(); }
    UITextField* textFiled() const { return textFiled_.lock().get(); }
    // The list of ready names, made on first use.
    std::shared_ptr<UITableView> checkView();

    void switchClik();
    void confirmClick();
    void cancelClick();
    // Ends editing inside the card on every touch, then lets the touch go on.
    std::shared_ptr<UIView> hitTest(CGPoint point, UIEvent* event) override;
    void awakeFromNib() override;
    void layoutSubviews() override;

    qint64 numberOfRowsInSection(UITableView& table, qint64 section) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table,
                                                           const IndexPath& indexPath) override;
    DelegateAnswer<CGFloat> heightForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;
    Implemented didSelectRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;
    Implemented didDeselectRowAtIndexPath(UITableView& table, const IndexPath& indexPath) override;

protected:
    IntimacyRelationView();

private:
    void markRow(UITableView& table, const IndexPath& indexPath, bool marked);

    QString roleIconUrl_;
    CancelHandler cancelHandler_;
    ConfirmHandler confirmHandler_;
    QStringList relations_;
    QString selectedRelation_;
    std::shared_ptr<UITableView> checkView_;
    std::weak_ptr<UIImageView> roleHeaderImageView_;
    std::weak_ptr<UILabel> titleTopLabel_;
    std::weak_ptr<UILabel> titleOneLabel_;
    std::weak_ptr<UIButton> cancelButton_;
    std::weak_ptr<UIButton> confirmButton_;
    std::weak_ptr<UIView> containerView_;
    std::weak_ptr<UISwitch> switchView_;
    std::weak_ptr<UILabel> customLabel_;
    std::weak_ptr<UITextField> textFiled_;
};
