#pragma once
#include "platform/ui/UINib.h"
#include "platform/ui/UITableViewCell.h"

#include <memory>

class NewQuestionLayout;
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
    // Frames worked out by hand for a question, for a caller that lays the
    // row out itself; the resource's arrangement never reads them.
    const std::shared_ptr<NewQuestionLayout>& questionLayout() const { return questionLayout_; }
    void setQuestionLayout(std::shared_ptr<NewQuestionLayout> layout) { questionLayout_ = std::move(layout); }

    UILabel* titleLabel() const { return titleLabel_.get(); }
    UILabel* contentLabel() const { return contentLabel_.get(); }
    UIImageView* figureImageView() const { return figureImageView_.get(); }
    UIImageView* tagIconView() const { return tagIconView_.get(); }

    void awakeFromNib() override;
    void layoutSubviews() override;

    // The family's resources: a cell class known by its nib name.
    template <class Cell>
    static void registerNibOf() {
        if (UINib::contains(Cell::nibName())) return;
        UINib::registerNib(Cell::nibName(),
                           [] { return std::vector<std::shared_ptr<UIView>>{Cell::create()}; });
    }

protected:
    explicit NewQuestionCell(const QString& reuseIdentifier = nibName());
    // The resource's arrangement: text at the left, the picture at the right,
    // then what lies below the picture (buildBottom).
    void buildViews();
    // The row ends 11 under the picture.
    virtual void buildBottom();
    // Picture, tag and text, as every row of the family fills them.
    void fillCommon(const QuestionModel& question);
    // The variants' lines of small text: a label `gap` under `above`, at the
    // row's leading or trailing margin, one line high even when empty.
    std::shared_ptr<UILabel> addLineLabel(const UIView& above, CGFloat gap, bool atTrailing);
    // The row ends `gap` under `view`.
    void endRowUnder(const UIView& view, CGFloat gap);
    // The state and condition lines: accent colour, system 10.
    static void styleAccentLine(UILabel& label);
    // The thin grey rule 5 under the picture, from the title's leading to the
    // picture's trailing edge; it hangs in the gap and adds no height.
    void hangRuleUnderPicture(UIView& rule);
    static constexpr CGFloat kLineHeight = 14;

    std::shared_ptr<QuestionModel> questionModel_;
    std::shared_ptr<NewQuestionLayout> questionLayout_;
    std::shared_ptr<UILabel> titleLabel_;
    std::shared_ptr<UILabel> contentLabel_;
    std::shared_ptr<UIImageView> figureImageView_;
    std::shared_ptr<UIImageView> tagIconView_;
};
