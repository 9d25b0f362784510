#pragma once
#include "platform/ui/SharedSelf.h"
#include "widgets/screens/TabPagerController.h"

#include <functional>
#include <vector>

class UIButton;

// The pages of one searched role: the questions put to it, its essence
// pictures and the outstanding answers in its voice, under a strip of three
// tabs. Hosted by the role search result screen, or pushed alone with a
// follow button of its own. The first result ever shown explains the pager
// with a guide over the window.
class SearchResultContainerViewController : public TabPagerController,
                                            public SharedSelf<SearchResultContainerViewController> {
public:
    static std::shared_ptr<SearchResultContainerViewController> create();
    ~SearchResultContainerViewController() override;

    static QString firstSearchKey() { return QStringLiteral("KFirstSearch"); }
    static QString guideImageName() { return QStringLiteral("firstSearch"); }
    // The bar's rightmost 80 pt (the follow button) stay uncovered by the guide.
    static constexpr CGFloat guideBarUncovered = 80;
    static constexpr CGFloat tabHeightValue = 40;
    static constexpr CGFloat tabButtonHeight = 36;

    // ---- Properties.
    QString roleName() const { return roleName_; }
    void setRoleName(const QString& roleName) { roleName_ = roleName; }
    // Told the `attention` of every page of questions that loads.
    std::function<void(bool attention)> attentionResultBlock;
    // Makes the pager build its tabs and pages anew.
    void setNumberOfTabs(quint64 count) override;
    UIButton* attentionButton() const { return attentionButton_.get(); }
    const std::vector<std::shared_ptr<UIButton>>& buttonArray() const { return buttonArray_; }
    UIButton* currentButton() const { return currentButton_.get(); }

    // ---- Life cycle.
    void viewDidLoad() override;
    void setNavgationBar();
    void loadContent();
    void attentionButtonClick(UIButton& sender);

    // ---- Pager.
    std::shared_ptr<UIView> viewPagerViewForTab(ViewPagerController& pager, quint64 index) override;
    DelegateAnswer<std::shared_ptr<UIViewController>> viewPagerContentViewControllerForTab(
        ViewPagerController& pager, quint64 index) override;
    Implemented viewPagerDidChangeTab(ViewPagerController& pager, quint64 index) override;

protected:
    SearchResultContainerViewController();
    double tabStripHeight() const override { return tabHeightValue; }

private:
    void showFirstSearchGuide();
    std::shared_ptr<UIViewController> makeQuestionPage(quint64 tag);
    std::shared_ptr<UIViewController> makeEssencePage();

    QString roleName_;
    std::shared_ptr<UIButton> attentionButton_;
    std::vector<std::shared_ptr<UIButton>> buttonArray_;
    std::shared_ptr<UIButton> currentButton_;
};
