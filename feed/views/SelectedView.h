#pragma once
#include "feed/views/CategoryBaseView.h"

class SelectedViewDataSource;
class SelectedViewDetegate;

// The grid of chosen columns: a tap highlights and reports; in edit mode
// delete marks and drag sorting. The first maxNoEditCount buttons are fixed.
class SelectedView : public CategoryBaseView {
public:
    static std::shared_ptr<SelectedView> create(const CGRect& frame = CGRect());
    ~SelectedView() override;

    std::shared_ptr<SelectedViewDetegate> selectedViewDetegate() const { return delegate_.lock(); }
    void setSelectedViewDetegate(std::weak_ptr<SelectedViewDetegate> d) { delegate_ = std::move(d); }
    std::shared_ptr<SelectedViewDataSource> selectedViewDataSource() const { return dataSource_.lock(); }
    void setSelectedViewDataSource(std::weak_ptr<SelectedViewDataSource> s) { dataSource_ = std::move(s); }

    bool isEdit() const { return isEdit_; }
    void setIsEdit(bool edit);
    qint64 maxNoEditCount() const;
    qint64 moveFromIndex() const { return moveFromIndex_; }
    const std::shared_ptr<CategoryButton>& selectedButton() const { return selectedButton_; }

    // Moves the highlight without telling anyone; a slot outside the grid
    // clears it.
    void defaultSelectedButtonAtIndex(qint64 index);
    // The first highlighted button's index, -1 when none.
    qint64 currentSelectedIndex() const;

    void setDataList(SharedRoleTypeList list) override;
    std::shared_ptr<CategoryButton> createButtonAtIndex(qint64 index,
                                                        const std::shared_ptr<RoleTypeModel>& data) override;
    void buttonClick(CategoryButton& button) override;

    // Drag steps: the others slide towards the dragged button's old slot.
    void forwardFrom(qint64 to, qint64 from);
    void backForwardFrom(qint64 to, qint64 from);

    Implemented categoryButtonBeginMove(CategoryButton& button) override;
    Implemented categoryButtonIsMoving(CategoryButton& button) override;
    Implemented categoryButtonDidMoved(CategoryButton& button) override;
    Implemented categoryButtonDeleting(CategoryButton& button) override;

protected:
    explicit SelectedView(const CGRect& frame);

private:
    void highlight(const std::shared_ptr<CategoryButton>& button);
    std::weak_ptr<CategoryButtonDelegate> selfAsButtonDelegate();

    std::weak_ptr<SelectedViewDetegate> delegate_;
    std::weak_ptr<SelectedViewDataSource> dataSource_;
    bool isEdit_ = false;
    qint64 moveFromIndex_ = 0;
    std::shared_ptr<CategoryButton> selectedButton_;
};
