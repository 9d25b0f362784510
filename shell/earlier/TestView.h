#pragma once
#include "platform/ui/UIColor.h"
#include "platform/ui/UIView.h"

class UILabel;

// A bordered, rounded box with a red title filling it, for trying out looks.
class TestView : public UIView {
public:
    static std::shared_ptr<TestView> create(const CGRect& frame = CGRect());

    QString tilte() const { return tilte_; }
    void setTilte(const QString& tilte);
    double cornerRadius() const { return cornerRadius_; }
    // Rounds the corners and clips to them.
    void setCornerRadius(double radius);
    UIColor bcolor() const { return bcolor_; }
    void setBcolor(const UIColor& color);
    double bwidth() const { return bwidth_; }
    void setBwidth(double width);
    UILabel* tilteLabel() const { return tilteLabel_.get(); }

    void prepareForInterfaceBuilder() {}

protected:
    explicit TestView(const CGRect& frame);

private:
    void layoutUI();

    double cornerRadius_ = 0;
    double bwidth_ = 0;
    UIColor bcolor_;
    QString tilte_;
    std::shared_ptr<UILabel> tilteLabel_;
};
