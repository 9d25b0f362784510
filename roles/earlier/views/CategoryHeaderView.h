#pragma once
#include "roles/earlier/views/SectionTextHeaderView.h"

#include <functional>
#include <memory>

class ExtensionUILabel;
class UIButton;
class UITableView;

// The older role page's category section: "类别" and the category's name,
// wrapped, over a grey band.
class CategoryHeaderView : public SectionTextHeaderView {
public:
    static QString reuseIdentifierText() { return QStringLiteral("CategoryHeaderViewID"); }
    static constexpr CGFloat kSepHeight = 10;

    static std::shared_ptr<CategoryHeaderView> initWithReuseIdentifier(const QString& reuseIdentifier);
    // A reused header of the table, else a new one.
    static std::shared_ptr<CategoryHeaderView> headerViewWithTableView(UITableView& table);
    ~CategoryHeaderView() override;

    std::function<void(bool)> expandBlock;
    QString category() const { return category_; }
    void setCategory(const QString& category);
    bool expand() const { return expand_; }
    // The "●●●" / "收起" switch; made, never placed.
    void moreButtonClick();

    ExtensionUILabel* categoryLabel() const { return textLabel_.get(); }
    UIView* sepView() const { return sepView_.get(); }
    UIButton* moreButton() const { return moreButton_.get(); }

    void updateConstraints() override;

protected:
    explicit CategoryHeaderView(const QString& reuseIdentifier);

private:
    void layoutUI();

    QString category_;
    bool expand_ = false;
    bool didSetupConstraints_ = false;
    std::shared_ptr<UIView> sepView_;
    std::shared_ptr<UIButton> moreButton_;
};
