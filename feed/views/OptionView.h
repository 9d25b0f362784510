/*
 * Declares the recommended-columns grid. It overrides CategoryBaseView's list, button-creation,
 * tap, row-count and layout hooks, and holds its delegate and data source weakly so it keeps
 * neither alive.
 */
#pragma once
#include "feed/views/CategoryBaseView.h"

class OptionViewDataSource;
class OptionViewDelegate;

// The grid of recommended columns: a tap takes the column out and reports it.
class OptionView : public CategoryBaseView {
public:
    static std::shared_ptr<OptionView> create(const CGRect& frame = CGRect());
    ~OptionView() override;

    std::shared_ptr<OptionViewDelegate> optionViewDelegate() const { return delegate_.lock(); }
    void setOptionViewDelegate(std::weak_ptr<OptionViewDelegate> d) { delegate_ = std::move(d); }
    std::shared_ptr<OptionViewDataSource> optionViewDataSource() const { return dataSource_.lock(); }
    void setOptionViewDataSource(std::weak_ptr<OptionViewDataSource> s) { dataSource_ = std::move(s); }

    void setDataList(SharedRoleTypeList list) override;
    std::shared_ptr<CategoryButton> createButtonAtIndex(qint64 index,
                                                        const std::shared_ptr<RoleTypeModel>& data) override;
    void buttonClick(CategoryButton& button) override;
    qint64 rowsForCount(qint64 count) const override;
    void refreshButtons() override;

protected:
    // Protected, so instances come only through create, which wraps them in a shared_ptr;
    // createButtonAtIndex casts sharedView() to hand the grid to its buttons.
    explicit OptionView(const CGRect& frame);

private:
    // A delegate or source that is gone reads as null, and the grid falls back to its defaults.
    std::weak_ptr<OptionViewDelegate> delegate_;
    std::weak_ptr<OptionViewDataSource> dataSource_;
};
