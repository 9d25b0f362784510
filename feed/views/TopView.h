#pragma once
#include "platform/ui/UIView.h"
#include "widgets/MJHorizMenuDataSource.h"
#include "widgets/MJHorizMenuDelegate.h"

#include <QtCore/QStringList>

class ArrowButton;
class MJHorizMenu;
class TopViewDataSource;
class TopViewDelegate;
class UIButton;
class UIImageView;

// The home screen's column bar: the column menu and the arrow that opens
// the column editor; while open, an action row with the two page buttons
// and the edit-mode button covers the menu. It knows nothing of columns.
class TopView : public UIView, public MJHorizMenuDataSource, public MJHorizMenuDelegate {
public:
    static std::shared_ptr<TopView> create(const CGRect& frame);
    ~TopView() override;

    static constexpr double openDuration = 0.05;
    static constexpr double closeDuration = 0.25;

    std::shared_ptr<TopViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TopViewDelegate> d) { delegate_ = std::move(d); }
    std::shared_ptr<TopViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(std::weak_ptr<TopViewDataSource> s) { dataSource_ = std::move(s); }

    bool editMode() const { return editMode_; }
    // Titles only; nobody is told.
    void setEditMode(bool editMode);
    MJHorizMenu* menuView() const { return menuView_.get(); }
    UIView* actionView() const { return actionView_.get(); }
    UIButton* switchButton() const { return switchButton_.get(); }
    UIButton* settingButton() const { return settingButton_.get(); }
    UIButton* actionButton() const { return actionButton_.get(); }
    UIButton* selectedButton() const { return selectedButton_; }
    ArrowButton* arrowButton() const { return arrowButton_.get(); }
    UIImageView* grayArrowView() const { return grayArrowView_.get(); }
    UIView* bottomLine() const { return bottomLine_.get(); }
    const QStringList& itemTitles() const { return itemTitles_; }

    // Rebuilds the menu; nobody is told.
    void reloadMenu();
    // Selects a menu item as a tap would, so the delegate hears of it.
    void selectMenuAtIndex(qint64 index);
    // The same as a tap on the arrow.
    void close();

    void changeEditMode();
    void switchButtonClick(UIButton& sender);
    void settingButtonClick(UIButton& sender);
    void arrowButtonClick(ArrowButton& arrow);

    void layoutSubviews() override;
    // While closed, touches on the bar itself or the action row reach the
    // views behind it.
    std::shared_ptr<UIView> hitTest(CGPoint point, UIEvent* event) override;

    qint64 numberOfItemsForHorizMenu(MJHorizMenu& menu) override;
    UIColor backgroundColorForHorizMenu(MJHorizMenu& menu) override;
    UIImage selectedItemImageForHorizMenu(MJHorizMenu& menu) override;
    QString titleForItemAtIndex(MJHorizMenu& menu, qint64 index) override;
    DelegateAnswer<qint64> defaultIndexSelected() override;
    Implemented itemSelectedAtIndex(MJHorizMenu& menu, qint64 index) override;

protected:
    explicit TopView(const CGRect& frame);

private:
    void build();
    void choosePageButton(UIButton& button);

    std::weak_ptr<TopViewDelegate> delegate_;
    std::weak_ptr<TopViewDataSource> dataSource_;
    bool editMode_ = false;
    bool defaultExpandSetup_ = false;
    std::shared_ptr<MJHorizMenu> menuView_;
    std::shared_ptr<UIView> actionView_;
    std::shared_ptr<UIButton> switchButton_;
    std::shared_ptr<UIButton> settingButton_;
    std::shared_ptr<UIButton> actionButton_;
    UIButton* selectedButton_ = nullptr;
    std::shared_ptr<ArrowButton> arrowButton_;
    std::shared_ptr<UIView> bottomLine_;
    std::shared_ptr<UIImageView> grayArrowView_;
    QStringList itemTitles_;
};
