#pragma once
#include "platform/ui/UIView.h"

#include <functional>

class UIButton;

// The essence tools: a panel that slides up from the bottom over a dimming
// cover and offers the followed categories (with their number), the
// current picture's question and a new picture. It only reports the choice;
// each choice runs once the panel has gone. Loaded from the
// "CreateEssenceToolView" view resource (its last top-level view), made
// anew for every showing.
class CreateEssenceToolView : public UIView {
public:
    static std::shared_ptr<CreateEssenceToolView> createEssenceToolView();
    static QString nibName();  // "CreateEssenceToolView"
    static void registerNib();
    ~CreateEssenceToolView() override;

    static constexpr double kAnimationDuration = 0.26;

    // ---- Parts of the layout.
    UIView* bottomContainerView() const { return bottomContainerView_.lock().get(); }
    UIButton* categoryButton() const { return categoryButton_.lock().get(); }
    UIButton* originalButton() const { return originalButton_.lock().get(); }
    UIButton* createEssenceButton() const { return createEssenceButton_.lock().get(); }
    UIButton* closeButton() const { return closeButton_.lock().get(); }
    UIView* converView() const { return converView_.lock().get(); }

    // The number of followed essence categories, on the category button.
    qint64 categoryCount() const { return categoryCount_; }
    void setCategoryCount(qint64 count);

    // Run after the panel has gone, for the three choices.
    std::function<void()> categoryBlock;
    std::function<void()> originalBlock;
    std::function<void()> createEssenceBlock;
    // Run as the panel starts to close.
    std::function<void()> dismissBlock;

    // Puts the panel over the window's root container and slides its buttons
    // in; without a container nothing shows. `show` runs at once either way;
    // `dismiss` becomes dismissBlock.
    void alertView(std::function<void()> show, std::function<void()> dismiss);
    // Slides the buttons out, removes the panel, then runs `then`. A panel
    // already closing ignores further closes, so no choice runs twice.
    void dismiss(std::function<void()> then = {});
    bool isClosing() const { return closing_; }

    void categoryButtonClick();
    void originalButtonClick();
    void createEssenceButtonClick();
    void closeClick();

    void awakeFromNib() override;
    // The sliding part is clear around its buttons: a touch there lands on
    // the dimmed page, as one on the cover does.
    std::shared_ptr<UIView> hitTest(CGPoint point, UIEvent* event) override;

protected:
    explicit CreateEssenceToolView(const CGRect& frame);

private:
    static std::vector<std::shared_ptr<UIView>> makeResource();
    // Where the sliding part rests, for the panel's present size.
    CGRect restingFrameOfBottomContainer() const;

    std::weak_ptr<UIView> bottomContainerView_;
    std::weak_ptr<UIButton> categoryButton_;
    std::weak_ptr<UIButton> originalButton_;
    std::weak_ptr<UIButton> createEssenceButton_;
    std::weak_ptr<UIButton> closeButton_;
    std::weak_ptr<UIView> converView_;
    qint64 categoryCount_ = 0;
    bool closing_ = false;
    // The sliding part's margins in the resource: it keeps them whatever
    // size the panel takes.
    CGFloat slidingLeft_ = 0, slidingRight_ = 0, slidingBottom_ = 0, slidingHeight_ = 0;
};
