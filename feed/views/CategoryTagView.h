#pragma once
#include "feed/RoleTypeList.h"
#include "platform/foundation/Lifetime.h"
#include "platform/ui/UIView.h"

#include <vector>

class CustomBaseButton;
class Notification;

class CategoryTagViewDataSource {
public:
    virtual ~CategoryTagViewDataSource() = default;
    // The category key of the store the tags choose for; read on every use.
    virtual QString categoryTagViewDisplayType() { return {}; }
};

// A grid of category tags, three to a row. A tap toggles a tag and posts
// "add" or "delete"; every "delete" from anywhere clears matching tags.
class CategoryTagView : public UIView {
public:
    static std::shared_ptr<CategoryTagView> create();
    ~CategoryTagView() override;

    static constexpr CGFloat tagHeight = 30;
    static constexpr CGFloat inset = 10;

    std::shared_ptr<CategoryTagViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(std::weak_ptr<CategoryTagViewDataSource> s) { dataSource_ = std::move(s); }
    QString displayType() const;

    const RoleTypeList& tagArray() const { return tagArray_; }
    void setTagArray(const RoleTypeList& tags);
    const std::vector<std::shared_ptr<CustomBaseButton>>& buttonList() const { return buttonList_; }
    // The store of the display type, read afresh.
    RoleTypeList selectedCategoryList() const;
    // rows x 30 + (rows + 1) x 10, whole points.
    CGFloat heightForView() const;

    // Places the tags and marks the ones the store holds.
    void reloadData();
    void buttonClick(CustomBaseButton& button);
    void updateState(const Notification& note);

    void layoutSubviews() override;

protected:
    CategoryTagView();

private:
    void observe();
    static void markTag(CustomBaseButton& button, bool chosen);

    std::weak_ptr<CategoryTagViewDataSource> dataSource_;
    RoleTypeList tagArray_;
    std::vector<std::shared_ptr<CustomBaseButton>> buttonList_;
    Lifetime lifetime_;
};
