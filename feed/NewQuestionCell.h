#pragma once
#include "platform/ui/UITableViewCell.h"

#include <memory>

class QuestionModel;
class UIImageView;
class UILabel;
class UITableView;

// A question nobody has answered yet in the column lists: the role asked, the
// question and its picture, with the essence tag over the picture's corner.
// Built from its view resource ("NewQuestionCell"); the answered row derives
// from it and adds its own parts.
class NewQuestionCell : public UITableViewCell {
public:
    static std::shared_ptr<NewQuestionCell> create();
    ~NewQuestionCell() override;

    static QString nibName();  // "NewQuestionCell", also its reuse identifier
    // Makes the resource known (harmless when it is).
    static void registerNib();
    // A row dequeued under the class name; the list registered the resource.
    static std::shared_ptr<NewQuestionCell> cellWithTableView(UITableView& table);

    // Sizes of the arrangement.
    static constexpr CGFloat kMargin = 11;
    static constexpr CGFloat kSideMargin = 13;
    static constexpr CGFloat kPictureWidth = 124;
    static constexpr CGFloat kPictureHeight = 85;
    static constexpr CGFloat kTagSide = 40;

    const std::shared_ptr<QuestionModel>& questionModel() const { return questionModel_; }
    // Stores the question and fills every part anew.
    virtual void setQuestionModel(const std::shared_ptr<QuestionModel>& question);

    UILabel* titleLabel() const { return titleLabel_.get(); }
    UILabel* contentLabel() const { return contentLabel_.get(); }
    UIImageView* figureImageView() const { return figureImageView_.get(); }
    UIImageView* tagIconView() const { return tagIconView_.get(); }

    void awakeFromNib() override;
    void layoutSubviews() override;

protected:
    explicit NewQuestionCell(const QString& reuseIdentifier = nibName());
    // The resource's arrangement: text at the left, the picture at the right,
    // then what lies below the picture (buildBottom).
    void buildViews();
    // The row ends 11 under the picture.
    virtual void buildBottom();
    // Picture, tag and text, as every row of the family fills them.
    void fillCommon(const QuestionModel& question);

    std::shared_ptr<QuestionModel> questionModel_;
    std::shared_ptr<UILabel> titleLabel_;
    std::shared_ptr<UILabel> contentLabel_;
    std::shared_ptr<UIImageView> figureImageView_;
    std::shared_ptr<UIImageView> tagIconView_;
};
