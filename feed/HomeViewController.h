#pragma once
#include "feed/CategoryViewControllerDelegate.h"
#include "feed/popups/RoleTypeFilterMenu.h"
#include "platform/ui/SharedSelf.h"
#include "widgets/screens/TabPagerController.h"

#include <QtCore/QList>

#include <functional>
#include <vector>

class CategoryViewController;
class RoleTypeCategoryModel;
class RoleTypeModel;
class UIButton;

// The home tab's root: a pager with one page per column of the column
// editor, whose bar lies across the top in place of the pager's own strip.
// It fetches the role types, offers the recommended ones to the editor and,
// on the first run, makes them the user's columns. On the very first start
// the question guide covers the window. It carries the role-type filter
// menu and the actions of the older home screen, which no control of it
// reaches.
class HomeViewController : public TabPagerController,
                           public CategoryViewControllerDelegate,
                           public RoleTypeFilterMenu,
                           public SharedSelf<HomeViewController> {
public:
    static std::shared_ptr<HomeViewController> create();
    ~HomeViewController() override;

    static QString guideImageName();  // "firstQuestion"
    // The bar's leftmost 50 pt stay uncovered by the guide.
    static constexpr CGFloat guideBarCoverX = 50;
    // At most this many columns after the first-run choice: 2 fixed + 6.
    static constexpr qsizetype firstRunColumnLimit = 8;

    // How the page of a role-type column is made (tests put doubles here);
    // by default a "LatestViewController" from the type registry for the
    // column's id, else a plain list.
    using TypePageFactory =
        std::function<std::shared_ptr<UIViewController>(const std::shared_ptr<RoleTypeModel>&)>;
    static void setTypePageFactory(TypePageFactory factory);

    std::shared_ptr<CategoryViewController> categoryVC() const { return categoryVC_; }
    const std::vector<std::shared_ptr<UIViewController>>& subViewControllers() const {
        return subViewControllers_;
    }

    void viewDidLoad() override;
    // The tab bar gives way to the expanded editor only while the home is on
    // screen: leaving shows it, coming back hides it again.
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    // Rebuilds the pages from the editor's columns.
    void loadContent();
    void getRoleTypeList();
    void separateCategoryListData(const QList<std::shared_ptr<RoleTypeCategoryModel>>& groups);
    void setNavgationBar();
    void searchButtonClick(UIButton& sender);
    void publishAction();
    void auditAction();

    std::shared_ptr<UIView> viewPagerViewForTab(ViewPagerController& pager, quint64 index) override;
    DelegateAnswer<std::shared_ptr<UIViewController>> viewPagerContentViewControllerForTab(
        ViewPagerController& pager, quint64 index) override;
    Implemented viewPagerDidChangeTab(ViewPagerController& pager, quint64 index) override;
    Implemented viewPagerDidChangeTabSwiped(ViewPagerController& pager, quint64 index, quint64 fromIndex,
                                            bool didSwipe) override;

    Implemented categoryViewControllerViewExpand(bool expanded) override;
    Implemented categoryViewControllerDidSelectedAtIndex(qint64 index) override;
    Implemented categoryViewControllerItemChangedType(quint64 type, qint64 fromIndex, qint64 toIndex,
                                                      qint64 selectedIndex) override;

protected:
    HomeViewController();
    double tabStripHeight() const override { return 40; }
    ViewPagerController& filterPager() override { return *this; }
    std::shared_ptr<RoleTypeFilterMenu> filterMenuSelf() override;

private:
    std::shared_ptr<UIViewController> makePage(qsizetype position,
                                               const std::shared_ptr<RoleTypeModel>& column);
    void showFirstOpenGuide();
    bool onScreen() const;

    std::shared_ptr<CategoryViewController> categoryVC_;
    std::vector<std::shared_ptr<UIViewController>> subViewControllers_;
};
