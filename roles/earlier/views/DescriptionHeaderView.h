#pragma once
#include "roles/earlier/views/SectionTextHeaderView.h"

#include <memory>

class ExtensionUILabel;
class UIScrollView;
class UITableView;

// The older role page's introduction section: "简介" and the role's text,
// wrapped, 20 pt of white below it.
class DescriptionHeaderView : public SectionTextHeaderView {
public:
    static QString reuseIdentifierText() { return QStringLiteral("DescriptionHeaderViewID"); }

    static std::shared_ptr<DescriptionHeaderView> initWithReuseIdentifier(const QString& reuseIdentifier);
    // A reused header of the table, else a new one.
    static std::shared_ptr<DescriptionHeaderView> headerViewWithTableView(UITableView& table);
    ~DescriptionHeaderView() override;

    QString descriPtion() const { return descriPtion_; }
    void setDescriPtion(const QString& text);

    ExtensionUILabel* descLabel() const { return textLabel_.get(); }
    // Added empty and never sized.
    UIScrollView* descScrollView() const { return descScrollView_.get(); }

    void updateConstraints() override;

protected:
    explicit DescriptionHeaderView(const QString& reuseIdentifier);

private:
    void layoutUI();

    QString descriPtion_;
    bool didSetupConstraints_ = false;
    std::shared_ptr<UIScrollView> descScrollView_;
};
