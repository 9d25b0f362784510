#pragma once
#include "platform/ui/UITableViewCell.h"

#include <functional>

class LoadMoreView;
class SecondaryAnswerModel;

// One reply under a main answer of an essence picture: indented on a grey
// panel, the replier's name, "@" and the name replied to, the reply text, a
// check box in selection mode (option type 1) and either a hairline or a
// load-more strip at the bottom. Setting a reply measures it and writes the
// row's height into the reply's viewHeight, every time.
class EssenceSecondaryAnswerCell : public UITableViewCell {
public:
    using Block = std::function<void(EssenceSecondaryAnswerCell&)>;

    static const QString cellIdentifier;  // "SecondaryAnswerCellID"

    // A row from the table's reuse queue (keeping its own option type), else
    // a new one with `optionType`.
    static std::shared_ptr<EssenceSecondaryAnswerCell> cellWithTableView(UITableView& tableView,
                                                                         quint64 optionType);
    static std::shared_ptr<EssenceSecondaryAnswerCell> create(
        UITableViewCellStyle style = UITableViewCellStyle::defaultStyle,
        const QString& reuseIdentifier = QString());
    ~EssenceSecondaryAnswerCell() override;

    const std::shared_ptr<SecondaryAnswerModel>& secondaryAnswer() const { return secondaryAnswer_; }
    void setSecondaryAnswer(const std::shared_ptr<SecondaryAnswerModel>& secondaryAnswer);
    quint64 optionType() const { return optionType_; }
    void setOptionType(quint64 type) { optionType_ = type; }

    Block checkBlock;
    Block loadMoreBlock;

    UIView* rigthContentView() const { return rigthContentView_.get(); }
    UILabel* nameLabel() const { return nameLabel_.get(); }
    UILabel* hfNameLabel() const { return hfNameLabel_.get(); }
    UILabel* answerLabel() const { return answerLabel_.get(); }
    UIButton* checkButton() const { return checkButton_.get(); }
    LoadMoreView* loadMoreView() const { return loadMoreView_.get(); }
    UIView* bottomLineView() const { return bottomLineView_.get(); }

    void layoutSubviews() override;

protected:
    EssenceSecondaryAnswerCell(UITableViewCellStyle style, const QString& reuseIdentifier);

private:
    void build();
    void runBlock(const Block& block);

    std::shared_ptr<SecondaryAnswerModel> secondaryAnswer_;
    quint64 optionType_ = 0;
    std::shared_ptr<UIView> rigthContentView_;
    std::shared_ptr<UILabel> nameLabel_;
    std::shared_ptr<UILabel> hfNameLabel_;
    std::shared_ptr<UILabel> answerLabel_;
    std::shared_ptr<UIButton> checkButton_;
    std::shared_ptr<LoadMoreView> loadMoreView_;
    std::shared_ptr<UIView> bottomLineView_;
};
