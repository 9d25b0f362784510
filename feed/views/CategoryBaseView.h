#pragma once
#include "feed/RoleTypeList.h"
#include "feed/views/CategoryButtonDelegate.h"
#include "platform/ui/UIScrollView.h"

#include <vector>

class CategoryButton;

// A grid of column buttons, three to a row. It never changes its list: the
// subclasses report taps, deletions and moves, and the owner edits the list.
class CategoryBaseView : public UIScrollView, public CategoryButtonDelegate {
public:
    static std::shared_ptr<CategoryBaseView> create(const CGRect& frame = CGRect());
    ~CategoryBaseView() override;

    static constexpr CGFloat buttonHeight = 30;
    static constexpr CGFloat rowStep = 42;
    static constexpr CGFloat topInset = 12;
    static constexpr CGFloat sideInset = 15;
    static constexpr double slideDuration = 0.25;

    const SharedRoleTypeList& dataList() const { return dataList_; }
    // Keeps the list object and rebuilds a button per entry.
    virtual void setDataList(SharedRoleTypeList list);
    // Makes, adds and returns the button of a slot.
    virtual std::shared_ptr<CategoryButton> createButtonAtIndex(qint64 index,
                                                                const std::shared_ptr<RoleTypeModel>& data);
    const std::vector<std::shared_ptr<CategoryButton>>& buttons() const { return buttons_; }

    CGRect rectForButtonOfIndex(qint64 index) const;
    // At the grid's current top, as high as its rows need.
    CGRect rectForView() const;
    CGFloat gridHeightForCount(qint64 count) const;
    virtual qint64 rowsForCount(qint64 count) const;
    static qint64 colForIndex(qint64 index) { return index % 3; }
    static qint64 rowForIndex(qint64 index) { return index / 3; }
    // Slides every button after slot k one slot back; the caller has taken
    // the button of slot k out already.
    void removeAnimationFromIndex(qint64 k);
    virtual void refreshButtons();
    virtual void buttonClick(CategoryButton& button);

    void layoutSubviews() override;

protected:
    explicit CategoryBaseView(const CGRect& frame);
    std::shared_ptr<CategoryBaseView> sharedGrid() {
        return std::static_pointer_cast<CategoryBaseView>(sharedView());
    }
    // Takes a button out of the list and off the grid.
    void takeOutButton(const CategoryButton& button);

    SharedRoleTypeList dataList_;
    std::vector<std::shared_ptr<CategoryButton>> buttons_;
};
