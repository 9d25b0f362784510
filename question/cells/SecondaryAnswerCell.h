#pragma once

#include "platform/ui/UICollectionViewDataSource.h"
#include "platform/ui/UICollectionViewDelegate.h"
#include "platform/ui/UITableViewCell.h"
#include "widgets/PraiseTapGate.h"

#include <functional>
#include <memory>

class LayoutConstraint;
class LoadMoreView;
class SecondaryAnswerModel;
class UIButton;
class UICollectionView;
class UIImageView;
class UILabel;
class UITableView;

// A reply under a main answer: who replied to whom with the replier's badges,
// the praise button and count, the reply with its mentions, an invitation
// stamp, and on demand the reply's tool bar and a load-more strip. It makes
// no request; every action goes to the host through a block given the row.
// Hosts measure heights on template rows made with create().
class SecondaryAnswerCell : public UITableViewCell,
                            public UICollectionViewDataSource,
                            public UICollectionViewDelegateFlowLayout {
public:
    using RowBlock = std::function<void(SecondaryAnswerCell& cell)>;

    static QString defaultIdentifier() { return QStringLiteral("SecondaryAnswerCellID"); }
    static std::shared_ptr<SecondaryAnswerCell> create(
        UITableViewCellStyle style = UITableViewCellStyle::defaultStyle,
        const QString& reuseIdentifier = defaultIdentifier());
    static std::shared_ptr<SecondaryAnswerCell> cellWithTableView(UITableView& tableView);
    static std::shared_ptr<SecondaryAnswerCell> cellWithTableView(UITableView& tableView,
                                                                  const QString& reuseIdentifier);
    // "SecondaryAnswerShowLoadMore" for a reply that ends with the strip, else
    // "SecondaryAnswerDefault".
    static QString reuseIdentifierWithSecondaryAnswer(const SecondaryAnswerModel& answer);
    ~SecondaryAnswerCell() override;

    const std::shared_ptr<SecondaryAnswerModel>& secondaryAnswer() const { return secondaryAnswer_; }
    // Fills every shown field and renews the badge widths, the tool bar's and
    // the strip's heights at once.
    void setSecondaryAnswer(const std::shared_ptr<SecondaryAnswerModel>& answer);

    RowBlock xiliBlock;
    RowBlock honorTapBlock;
    RowBlock loadMoreBlock;
    RowBlock deleteBlock;
    RowBlock boringBlock;
    RowBlock seeAuthorBlock;
    RowBlock toAnswerBlock;
    RowBlock reportBlock;  // accepted for the hosts; the row offers no report

    UIView* topLineView() const { return topLineView_.get(); }
    UIView* rigthContentView() const { return rigthContentView_.get(); }
    UILabel* hfNameLabel() const { return hfNameLabel_.get(); }
    UIButton* honorIcon() const { return honorIcon_.get(); }
    UIButton* specialHonor() const { return specialHonor_.get(); }
    UILabel* jingCountLabel() const { return jingCountLabel_.get(); }
    UILabel* xiliNumLabel() const { return xiliNumLabel_.get(); }
    UIButton* xiliNumButton() const { return xiliNumButton_.get(); }
    UILabel* answerLabel() const { return answerLabel_.get(); }
    UIImageView* inviteImageView() const { return inviteImageView_.get(); }
    UIButton* optionButton() const { return optionButton_.get(); }
    UICollectionView* bottomToolView() const { return bottomToolView_.get(); }
    LoadMoreView* loadMoreView() const { return loadMoreView_.get(); }

    // The content view's compressed fitting height with the row laid out at
    // that width: 21 + name + reply, + 50 with the tool bar, + 20 with the strip.
    CGFloat fittingHeightAtWidth(CGFloat width);

    void updateConstraints() override;
    void layoutSubviews() override;

    void xiliNumButtonClick();

    // ---- The tool bar.
    qint64 numberOfItemsInSection(UICollectionView& collectionView, qint64 section) override;
    std::shared_ptr<UICollectionViewCell> cellForItemAtIndexPath(UICollectionView& collectionView,
                                                                 const IndexPath& indexPath) override;
    Implemented didSelectItemAtIndexPath(UICollectionView& collectionView,
                                         const IndexPath& indexPath) override;

protected:
    SecondaryAnswerCell(UITableViewCellStyle style, const QString& reuseIdentifier);

private:
    void build();
    void makeFixedConstraints();
    void call(const RowBlock& block);

    std::shared_ptr<SecondaryAnswerModel> secondaryAnswer_;
    std::shared_ptr<UIView> topLineView_;
    std::shared_ptr<UIView> rigthContentView_;
    std::shared_ptr<UILabel> hfNameLabel_;
    std::shared_ptr<UIButton> honorIcon_;
    std::shared_ptr<UIButton> specialHonor_;
    std::shared_ptr<UILabel> jingCountLabel_;
    std::shared_ptr<UILabel> xiliNumLabel_;
    std::shared_ptr<UIButton> xiliNumButton_;
    std::shared_ptr<UILabel> answerLabel_;
    std::shared_ptr<UIImageView> inviteImageView_;
    std::shared_ptr<UIButton> optionButton_;
    std::shared_ptr<UICollectionView> bottomToolView_;
    std::shared_ptr<LoadMoreView> loadMoreView_;
    std::shared_ptr<LayoutConstraint> honorWidth_;
    std::shared_ptr<LayoutConstraint> specialWidth_;
    std::shared_ptr<LayoutConstraint> toolHeight_;
    std::shared_ptr<LayoutConstraint> loadMoreHeight_;
    PraiseTapGate praiseGate_;
    bool didSetupConstraints_ = false;
};
