#pragma once
#include "platform/ui/UIView.h"

#include <QtCore/QString>

#include <memory>

class UILabel;

// A section header or footer that can be reused by identifier like a cell.
// Subviews go into contentView; textLabel is made on first use.
class UITableViewHeaderFooterView : public UIView {
public:
    static std::shared_ptr<UITableViewHeaderFooterView> create(const QString& reuseIdentifier = QString());

    QString reuseIdentifier() const { return reuseIdentifier_; }
    void setReuseIdentifier(const QString& identifier) { reuseIdentifier_ = identifier; }
    virtual void prepareForReuse() {}

    UIView* contentView() const { return contentView_.get(); }
    UILabel* textLabel();
    std::shared_ptr<UIView> backgroundView() const { return backgroundView_; }
    void setBackgroundView(const std::shared_ptr<UIView>& view);

    void layoutSubviews() override;

protected:
    explicit UITableViewHeaderFooterView(const QString& reuseIdentifier);

private:
    QString reuseIdentifier_;
    std::shared_ptr<UIView> contentView_;
    std::shared_ptr<UIView> backgroundView_;
    std::shared_ptr<UILabel> textLabel_;
};
