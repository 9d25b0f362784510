#pragma once
#include "platform/ui/UIViewController.h"

class SqliteDatabase;

// A screen for trying widgets by hand: it lays the answers-to-me option panel
// over itself at once, and any touch resets the slider and shows a red view
// toast. Panel and slider are made by name; without them it shows neither.
class TestViewController : public UIViewController {
public:
    static std::shared_ptr<TestViewController> create();
    ~TestViewController() override;

    static constexpr float kToastTime = 2.0f;

    // The role database, opened on first read; null when it cannot be opened.
    SqliteDatabase* database();
    const std::shared_ptr<UIView>& sliview() const { return sliview_; }
    const std::shared_ptr<UIView>& imageContainerView() const { return imageContainerView_; }

    void viewDidLoad() override;
    // Selects the first n controls among the container's subviews (all of
    // them when n is larger); nothing for n below 1.
    void selectedCount(qint64 count);
    void touchesBegan(const UITouches& touches, UIEvent* event) override;
    void presentView() {}

protected:
    TestViewController();

private:
    std::shared_ptr<SqliteDatabase> database_;
    std::shared_ptr<UIView> sliview_;
    std::shared_ptr<UIView> imageContainerView_;
};
