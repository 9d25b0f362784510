#pragma once
#include "feed/cells/NewQuestionCell.h"
#include "platform/ui/UICollectionViewDataSource.h"

class UICollectionView;

// A question with answers in the column lists: "Hi，<role>", the question and
// its picture, a rule under the picture, the strip of up to four role
// avatars with the answer count at its right, and dimmed texts once the
// question was opened. Built from its view resource (named like the class).
class NewQuestionNoStateAndAnswerNoConditionCell : public NewQuestionCell, public UICollectionViewDataSource {
public:
    static std::shared_ptr<NewQuestionNoStateAndAnswerNoConditionCell> create();
    ~NewQuestionNoStateAndAnswerNoConditionCell() override;

    static QString nibName();  // the class name, also its reuse identifier
    static void registerNib();
    static std::shared_ptr<NewQuestionNoStateAndAnswerNoConditionCell> cellWithTableView(UITableView& table);

    static constexpr int kMaxRoles = 4;
    static constexpr CGFloat kStripHeight = 64;
    static constexpr CGFloat kItemWidth = 50;

    void setQuestionModel(const std::shared_ptr<QuestionModel>& question) override;
    // Title and text in the read or unread greys.
    void updateAttrbute();

    UIView* sepLineView() const { return sepLineView_.get(); }
    UICollectionView* headerContainerView() const { return headerContainerView_.get(); }
    UILabel* answerCountLabel() const { return answerCountLabel_.get(); }
    UIImageView* answerCountIcon() const { return answerCountIcon_.get(); }

    void awakeFromNib() override;

    qint64 numberOfItemsInSection(UICollectionView& collectionView, qint64 section) override;
    std::shared_ptr<UICollectionViewCell> cellForItemAtIndexPath(UICollectionView& collectionView,
                                                                 const IndexPath& indexPath) override;

protected:
    explicit NewQuestionNoStateAndAnswerNoConditionCell(const QString& reuseIdentifier = nibName());
    // Below the picture: the rule (hanging in the gap, adding no height) and
    // the strip 10 under the picture, the count and its icon at its right;
    // the row ends 10 under the strip.
    void buildBottom() override;
    // The same parts without the row's end, for rows that add a line below.
    void buildAnswerParts();
    // The count and the strip, as every answered row fills them.
    void fillAnswers(const QuestionModel& question);

private:
    std::shared_ptr<UIView> sepLineView_;
    std::shared_ptr<UICollectionView> headerContainerView_;
    std::shared_ptr<UILabel> answerCountLabel_;
    std::shared_ptr<UIImageView> answerCountIcon_;
};
