#pragma once
#include "platform/ui/UITableViewCell.h"

#include <memory>

class RecommentQuestionModel;
class UIImageView;
class UILabel;

// A recommended question: "Hi，<role>，", the question and who asked it at
// the left, the question's picture at the right. The picture sets the row's
// height (107 pt) unless the texts need more.
class RecommentQuestionCell : public UITableViewCell {
public:
    static std::shared_ptr<RecommentQuestionCell> create(
        UITableViewCellStyle style = UITableViewCellStyle::defaultStyle,
        const QString& reuseIdentifier = className());
    ~RecommentQuestionCell() override;

    static QString className();  // "RecommentQuestionCell"
    static constexpr CGFloat kShortRowHeight = 107;

    // The state line of an item of the recommended feed (question or answer
    // kinds 1 to 6): who asked, who praised, a praise milestone, or nothing.
    static QString stateText(const RecommentQuestionModel& item);
    // Kind 1 and 2 items are question rows, 3 to 6 answer rows.
    static bool isQuestionItem(const RecommentQuestionModel& item);
    static bool isAnswerItem(const RecommentQuestionModel& item);

    const std::shared_ptr<RecommentQuestionModel>& recommentQuestionModel() const { return item_; }
    void setRecommentQuestionModel(const std::shared_ptr<RecommentQuestionModel>& item);

    UILabel* titleLabel() const { return titleLabel_.get(); }
    UILabel* contentLabel() const { return contentLabel_.get(); }
    UILabel* stateLabel() const { return stateLabel_.get(); }
    UIImageView* figureImageView() const { return figureImageView_.get(); }

protected:
    RecommentQuestionCell(UITableViewCellStyle style, const QString& reuseIdentifier);

private:
    void layoutUI();

    std::shared_ptr<RecommentQuestionModel> item_;
    std::shared_ptr<UILabel> titleLabel_;
    std::shared_ptr<UILabel> contentLabel_;
    std::shared_ptr<UILabel> stateLabel_;
    std::shared_ptr<UIImageView> figureImageView_;
};
