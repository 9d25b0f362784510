/*
 * Declares the column editor as one controller that answers for every piece of its own interface.
 * It is the data source and delegate of the bar, the chosen grid, the recommended strip, the
 * separator and the property collection view, so each of those views calls back into this object.
 * The column lists are shared list objects, so edits made through the accessors reach the views on
 * the next reload. The delegate is held weakly and looked up for each call. Instances come only
 * from create, since the constructor is protected.
 */
#pragma once
#include "feed/RoleTypeList.h"
#include "feed/views/OptionViewDelegate.h"
#include "feed/views/SelectedViewDelegate.h"
#include "feed/views/SeparatorView.h"
#include "feed/views/TopViewDelegate.h"
#include "platform/foundation/Lifetime.h"
#include "platform/ui/SharedSelf.h"
#include "platform/ui/UICollectionViewDataSource.h"
#include "platform/ui/UICollectionViewDelegate.h"
#include "shell/bases/BaseViewController.h"

#include <functional>
#include <optional>

// Named here only for flyColumnButton, which moves a button between the two grids.
class CategoryButton;

class CategoryViewControllerDelegate;
class Notification;
class OptionView;
class RoleTypeCategoryModel;
class SelectedView;
class TopView;
class UICollectionView;

// The home tab's column editor. Collapsed it is the column bar; expanded it
// reaches to the bottom of the home screen with the column page (chosen
// grid, strip, recommended grid) or the property page. It owns the column
// list (two fixed columns, then the stored ones), keeps the home store in
// step, applies the home selection messages and tells its delegate.
class CategoryViewController : public BaseViewController,
                               public TopViewDataSource,
                               public TopViewDelegate,
                               public SelectedViewDataSource,
                               public SelectedViewDetegate,
                               public OptionViewDataSource,
                               public OptionViewDelegate,
                               public SeparatorViewDelegate,
                               public UICollectionViewDataSource,
                               public UICollectionViewDelegateFlowLayout,
                               public SharedSelf<CategoryViewController> {
public:
    // This is the only public way to build one, since the constructor is protected. The home keeps
    // the returned shared pointer for as long as it lives.
    static std::shared_ptr<CategoryViewController> create();
    ~CategoryViewController() override;

    // Counts the first columns of the chosen list. selectedViewMaxNoEditCount reports this number
    // to the grid, and the home appends exactly two columns before anything else, so the count and
    // that list must agree.
    static constexpr qint64 fixedColumnCount = 2;
    // The collapsed bar's height. The home frames the editor's view 40 high and its pager strip is
    // 40 as well, so changing one without the others misaligns the pages.
    static constexpr CGFloat barHeight = 40;
    static constexpr double slideDuration = 0.25;
    // Reuse identifiers for the property page's header, footer and cells. Registering and
    // dequeuing must use these same strings.
    static QString propertyHeaderIdentifier() { return QStringLiteral("PropertyCollectionHeaderViewID"); }
    static QString propertyFooterIdentifier() { return QStringLiteral("PropertyCollectionFooterViewID"); }
    static QString propertyCellIdentifier() { return QStringLiteral("PropertyCollectionViewCellID"); }

    // ---- Lists. The grids hold the first and third objects themselves.
    const SharedRoleTypeList& selectedDataList() const { return selectedDataList_; }
    // The returned pointer is const, not the list. The home clears the offered list and appends to
    // the chosen list through these accessors, so callers can edit the contents, but the views see
    // the change only after a reload.
    const SharedRoleTypeList& optionDataList() const { return optionDataList_; }
    const SharedRoleTypeList& recommendDataList() const { return recommendDataList_; }
    const QList<std::shared_ptr<RoleTypeCategoryModel>>& allCategoryDataList() const {
        return allCategoryDataList_;
    }
    // The home replaces this wholesale after each role-type reply, before it asks for a reload;
    // old and new groups are never merged here.
    void setAllCategoryDataList(const QList<std::shared_ptr<RoleTypeCategoryModel>>& list) {
        allCategoryDataList_ = list;
    }

    // This is empty once the delegate has gone, so each caller must check it before use.
    std::shared_ptr<CategoryViewControllerDelegate> categoryViewControllerDelegate() const {
        return delegate_.lock();
    }
    // Held weakly because the home, the usual delegate, owns this controller strongly; a strong
    // link back would keep both alive.
    void setCategoryViewControllerDelegate(std::weak_ptr<CategoryViewControllerDelegate> d) {
        delegate_ = std::move(d);
    }
    bool defaultExpand() const { return defaultExpand_; }
    // The home sets this on the very first start, before the view loads. The bar reads it through
    // defaultExpandState.
    void setDefaultExpand(bool expand) { defaultExpand_ = expand; }
    // The home checks this on appear and on disappear to decide whether to hide or show the tab
    // bar.
    bool expand() const { return expand_; }
    qint64 currentSelectedIndex() const { return selectedIndex_; }

    // A raw pointer into topView_, valid only while this controller keeps it.
    TopView* topView() const { return topView_.get(); }
    UIView* containerView() const { return containerView_.get(); }
    std::shared_ptr<SelectedView> selectedView();
    std::shared_ptr<SeparatorView> separatorView();
    std::shared_ptr<OptionView> optionView();
    std::shared_ptr<UICollectionView> collectionView();

    // ---- For the home.
    // Rebuilds both grids, the menu and the property page, then runs the block.
    void reloadDataWithComplete(const std::function<void()>& complete);
    // Highlights a column in the grid and the menu; tells nobody. A position
    // outside the list clears the highlight.
    void selectedIndex(qint64 index);
    void orderSelectedFromIndex(qint64 from, qint64 to);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

    // ---- Bar.
    DelegateAnswer<QStringList> titlesForMenu() override;
    // The bar's first highlight follows whatever the last selectedIndex call stored, or 0 if there
    // was none.
    DelegateAnswer<qint64> defaultMenuIndexSelected() override { return selectedIndex_; }
    DelegateAnswer<bool> defaultExpandState() override { return defaultExpand_; }
    Implemented topViewExpandChanged(bool expanded) override;
    Implemented topViewEditModeChanged(bool on) override;
    Implemented topViewMenuSelectedAtIndex(qint64 index) override;
    Implemented topViewSwitchClick(TopView&) override;
    Implemented topViewSettingClick(TopView&) override;

    // ---- Grids and strip.
    DelegateAnswer<qint64> selectedViewMaxNoEditCount() override { return fixedColumnCount; }
    Implemented selectedViewDidSelectedButtonIndex(qint64 index) override;
    // Answered explicitly as true, whereas the other optional calls report whether they were
    // handled through their Implemented or DelegateAnswer results.
    bool answersSelectedViewDidDeletedButtonIndex() const override { return true; }
    Implemented selectedViewDidDeletedButtonIndex(qint64 index) override;
    Implemented selectedViewDidMovedFromIndex(qint64 from, qint64 to) override;
    DelegateAnswer<bool> optionViewCanSelected() override;
    DelegateAnswer<qint64> maxCountShowForOptionView(OptionView&) override;
    DelegateAnswer<CGFloat> optionViewOfSupperViewLeftMaxHeight(OptionView&) override;
    Implemented optionViewSelectedButtonIndex(qint64 index) override;
    Implemented separatorViewMoreClick() override;

    // ---- Property page.
    DelegateAnswer<qint64> numberOfSectionsInCollectionView(UICollectionView&) override;
    // The collection view requires this call, so it returns a plain count; the optional section
    // count above answers through DelegateAnswer.
    qint64 numberOfItemsInSection(UICollectionView& collectionView, qint64 section) override;
    std::shared_ptr<UICollectionViewCell> cellForItemAtIndexPath(UICollectionView& collectionView,
                                                                 const IndexPath& indexPath) override;
    DelegateAnswer<std::shared_ptr<UICollectionReusableView>> viewForSupplementaryElementOfKind(
        UICollectionView& collectionView, const QString& kind, const IndexPath& indexPath) override;
    Implemented didSelectItemAtIndexPath(UICollectionView& collectionView,
                                         const IndexPath& indexPath) override;
    DelegateAnswer<CGSize> sizeForItemAtIndexPath(UICollectionView&, UICollectionViewLayout&,
                                                  const IndexPath&) override;
    DelegateAnswer<UIEdgeInsets> insetForSectionAtIndex(UICollectionView&, UICollectionViewLayout&,
                                                        qint64) override;
    DelegateAnswer<CGFloat> minimumLineSpacingForSectionAtIndex(UICollectionView&, UICollectionViewLayout&,
                                                                qint64) override;
    DelegateAnswer<CGFloat> minimumInteritemSpacingForSectionAtIndex(UICollectionView&,
                                                                     UICollectionViewLayout&,
                                                                     qint64) override;
    DelegateAnswer<CGSize> referenceSizeForHeaderInSection(UICollectionView&, UICollectionViewLayout&,
                                                           qint64) override;
    DelegateAnswer<CGSize> referenceSizeForFooterInSection(UICollectionView&, UICollectionViewLayout&,
                                                           qint64) override;

    void handleSelection(const Notification& note);

protected:
    CategoryViewController();

private:
    void recomputeRecommended();
    void saveCategoryList();
    void layoutOwnFrame();
    void layoutContainer();
    void layoutStack();
    void buildPanel();
    void mountPanel();
    // The chosen grid's button for the column; kept for the grid until it is built.
    void selectInGrid(qint64 index);
    // A column's button flies from one grid to the other; on landing the
    // target grid gets its own button (unless a reload has made it) and the
    // source grid takes touches again.
    void flyColumnButton(const std::shared_ptr<CategoryButton>& flying, const CGRect& end, bool toChosen);
    // Its parameters match the first three of the delegate's categoryViewControllerItemChangedType
    // call.
    void changed(quint64 type, qint64 from, qint64 to);
    std::shared_ptr<RoleTypeModel> propertyColumn(qint64 section) const;

    // The grids hold this object and the recommended one themselves. They must be edited in place,
    // never replaced, or the grids keep showing the old lists.
    SharedRoleTypeList selectedDataList_;
    SharedRoleTypeList optionDataList_;
    SharedRoleTypeList recommendDataList_;
    QList<std::shared_ptr<RoleTypeCategoryModel>> allCategoryDataList_;
    std::weak_ptr<CategoryViewControllerDelegate> delegate_;
    // Starts at the first fixed column; the home also selects position 0 right after loading.
    qint64 selectedIndex_ = 0;
    bool expand_ = false;
    bool defaultExpand_ = false;
    std::shared_ptr<TopView> topView_;
    std::shared_ptr<UIView> containerView_;
    std::shared_ptr<SelectedView> selectedView_;
    std::shared_ptr<SeparatorView> separatorView_;
    std::shared_ptr<OptionView> optionView_;
    std::shared_ptr<UICollectionView> collectionView_;
    // Empty when no grid selection is waiting. Otherwise it holds the position that selectInGrid
    // could not apply yet.
    std::optional<qint64> gridSelection_;
    // The view's frames in the collapsed and expanded states.
    CGRect collapsedFrame_;
    CGRect expandedFrame_;
    CGRect containerFrame_;
    Lifetime lifetime_;
};
