#pragma once

#include "platform/ui/UIView.h"

#include <QtCore/QList>
#include <memory>

class HeaderButton;
class RoleModel;
class RoleViewDataSource;
class RoleViewDelegate;
class UILabel;

// A panel of the answer composer: a title over a grid of round role heads,
// three to a row, optionally ending with a plus button and showing under
// each head how often the user may still answer as that role. It draws what
// its data source gives and reports taps to its delegate; it calls no server
// and stores nothing.
class RoleView : public UIView {
public:
    static std::shared_ptr<RoleView> create(const CGRect& frame = CGRect());
    ~RoleView() override;

    // Head geometry: 45 wide, three columns with four equal gaps.
    static constexpr CGFloat itemWidth = 45;

    void setTitle(const QString& title);
    UILabel* titleLabel() const { return titleLabel_.get(); }
    UIView* headerContentView() const { return headerContentView_.get(); }

    std::shared_ptr<RoleViewDataSource> dataSource() const { return dataSource_.lock(); }
    // Stores the source and reloads at once.
    void setDataSource(std::weak_ptr<RoleViewDataSource> dataSource);
    std::shared_ptr<RoleViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<RoleViewDelegate> delegate) { delegate_ = std::move(delegate); }

    void reloadData();
    // The title and image of roles()[index] on its button again (not the count).
    void reloadItemAtIndex(qint64 index);
    // Deselects the selected head and forgets it.
    void resetSelectedButtonAppearance();

    const QList<std::shared_ptr<RoleModel>>& roles() const { return roles_; }
    const QList<std::shared_ptr<HeaderButton>>& buttonList() const { return buttonList_; }
    const std::shared_ptr<HeaderButton>& selectedButton() const { return selectedButton_; }
    QString preStateTip() const { return preStateTip_; }
    UIColor preStateColor() const { return preStateColor_; }

    // The settings as the data source answers them now.
    bool showPlus();
    bool showCanUseCount();
    qint64 maxItemCount();

protected:
    explicit RoleView(const CGRect& frame);

private:
    void initHeaderButton(HeaderButton& button, const RoleModel& role);
    void headerButtonClick(HeaderButton& button);
    void headerButtonTouchDown(HeaderButton& button);
    void endFeedback();
    void plusButtonClick(HeaderButton& button);
    void moveSelectionTo(const std::shared_ptr<HeaderButton>& button);

    std::shared_ptr<UILabel> titleLabel_;
    std::shared_ptr<UIView> headerContentView_;
    std::weak_ptr<RoleViewDataSource> dataSource_;
    std::weak_ptr<RoleViewDelegate> delegate_;
    QList<std::shared_ptr<RoleModel>> roles_;
    QList<std::shared_ptr<HeaderButton>> buttonList_;
    std::shared_ptr<HeaderButton> selectedButton_;
    QString preStateTip_;
    UIColor preStateColor_;
    bool feedbackShown_ = false;
};
