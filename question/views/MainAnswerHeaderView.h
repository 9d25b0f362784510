#pragma once
#include "platform/ui/SharedSelf.h"
#include "platform/ui/UICollectionViewDataSource.h"
#include "platform/ui/UICollectionViewDelegate.h"
#include "platform/ui/UITableViewHeaderFooterView.h"
#include "widgets/PraiseTapGate.h"

#include <functional>

class HorizMenu;
class LayoutConstraint;
class MainAnswerModel;
class UIButton;
class UICollectionView;
class UIImageView;
class UITableView;

// The section header over one main answer and its replies: group title,
// avatar with level badge, name with its badges, praise button and count, the
// answer text with mentions, and the answer's tool bar when open. It makes no
// server call: every action goes to the host through a block given the header.
//
// Heights come from a sizing template (createTemplate) per reuse identifier:
// the group title's height is fixed when the constraints are installed, so one
// template serves answers of one kind (with a group title or without).
class MainAnswerHeaderView : public UITableViewHeaderFooterView,
                             public UICollectionViewDataSource,
                             public UICollectionViewDelegateFlowLayout,
                             public SharedSelf<MainAnswerHeaderView> {
public:
    using Block = std::function<void(MainAnswerHeaderView&)>;

    static std::shared_ptr<MainAnswerHeaderView> headerWithTableView(UITableView& tableView);
    static std::shared_ptr<MainAnswerHeaderView> headerWithTableView(UITableView& tableView,
                                                                     const QString& reuseIdentifier);
    static QString reuseIdentifierWithMainAnswer(const MainAnswerModel& mainAnswer);
    // A header for a table (white content).
    static std::shared_ptr<MainAnswerHeaderView> create(const QString& reuseIdentifier);
    // A sizing template: as wide as the screen.
    static std::shared_ptr<MainAnswerHeaderView> createTemplate();
    ~MainAnswerHeaderView() override;

    const std::shared_ptr<MainAnswerModel>& mainAnswer() const { return mainAnswer_; }
    // Fills the header; the same answer unchanged since the last fill leaves
    // it as it is, so a reload relays out only headers that changed.
    void setMainAnswer(const std::shared_ptr<MainAnswerModel>& mainAnswer);
    // Everything a fill shows of `answer`, for the signed-in account: two
    // answers with equal keys draw alike and measure alike at one width.
    static QString contentKey(const MainAnswerModel& answer);

    Block tapBlock;
    Block headerTapBlock;
    Block honorTapBlock;
    Block xiliBlock;
    Block headerErrorBlock;
    Block deleteBlock;
    Block boringBlock;
    Block seeAuthorBlock;
    Block toAnswerBlock;
    Block toSetTopBlock;
    Block reportBlock;

    const std::shared_ptr<HorizMenu>& menu() const { return menu_; }
    bool didSetupConstraints() const { return didSetupConstraints_; }

    UILabel* topTiltleLabel() const { return topTiltleLabel_.get(); }
    UIView* topLineView() const { return topLineView_.get(); }
    UIImageView* leftHeaderView() const { return leftHeaderView_.get(); }
    UIImageView* levelImageView() const { return levelImageView_.get(); }
    UIView* rigthContentView() const { return rigthContentView_.get(); }
    UIImageView* inviteImageView() const { return inviteImageView_.get(); }
    UILabel* nameLabel() const { return nameLabel_.get(); }
    UIButton* honorIcon() const { return honorIcon_.get(); }
    UIButton* specialHonor() const { return specialHonor_.get(); }
    UIButton* setTopButton() const { return setTopButton_.get(); }
    UILabel* jingCountLabel() const { return jingCountLabel_.get(); }
    UILabel* answerLabel() const { return answerLabel_.get(); }
    UILabel* xiliNumLabel() const { return xiliNumLabel_.get(); }
    UIButton* xiliNumButton() const { return xiliNumButton_.get(); }
    UIButton* optionButton() const { return optionButton_.get(); }
    UICollectionView* bottomToolView() const { return bottomToolView_.get(); }

    // Actions, as the controls and gestures call them.
    void viewTap();
    void xiliButtonClik();
    void optionButtonClik();

    void updateConstraints() override;
    void layoutSubviews() override;

    // The tool bar's source and delegate.
    qint64 numberOfItemsInSection(UICollectionView& collectionView, qint64 section) override;
    std::shared_ptr<UICollectionViewCell> cellForItemAtIndexPath(UICollectionView& collectionView,
                                                                 const IndexPath& indexPath) override;
    Implemented didSelectItemAtIndexPath(UICollectionView& collectionView,
                                         const IndexPath& indexPath) override;

protected:
    MainAnswerHeaderView(const QString& reuseIdentifier, bool whiteContent);

private:
    void build(bool whiteContent);
    void installConstraints();
    void updateAttrbute();
    void updateNameWidth();
    void showAvatar();
    void runBlock(const Block& block);
    void reportButtonClick(UIView& button);
    void boringButtonClick(UIView& button);
    void deleteButtonClick(UIView& button);
    bool isOwnAnswer() const;

    std::shared_ptr<MainAnswerModel> mainAnswer_;
    QString filledKey_;
    std::shared_ptr<HorizMenu> menu_;
    PraiseTapGate praiseGate_;
    bool didSetupConstraints_ = false;

    std::shared_ptr<UILabel> topTiltleLabel_;
    std::shared_ptr<UIView> topLineView_;
    std::shared_ptr<UIImageView> leftHeaderView_;
    std::shared_ptr<UIImageView> levelImageView_;
    std::shared_ptr<UIView> rigthContentView_;
    std::shared_ptr<UIImageView> inviteImageView_;
    std::shared_ptr<UILabel> nameLabel_;
    std::shared_ptr<UIButton> honorIcon_;
    std::shared_ptr<UIButton> specialHonor_;
    std::shared_ptr<UIButton> setTopButton_;
    std::shared_ptr<UILabel> jingCountLabel_;
    std::shared_ptr<UILabel> answerLabel_;
    std::shared_ptr<UILabel> xiliNumLabel_;
    std::shared_ptr<UIButton> xiliNumButton_;
    std::shared_ptr<UIButton> optionButton_;
    std::shared_ptr<UICollectionView> bottomToolView_;

    std::shared_ptr<LayoutConstraint> honorWidth_;
    std::shared_ptr<LayoutConstraint> specialWidth_;
    std::shared_ptr<LayoutConstraint> setTopWidth_;
    std::shared_ptr<LayoutConstraint> toolHeight_;
};
