#pragma once
#include "feed/views/RoleHeadStrip.h"
#include "platform/ui/UITableViewCell.h"
#include "shell/contracts/QuestionsListRow.h"

#include <functional>
#include <memory>

class QuestionModel;
class RoleIconView;
class UIImageView;
class UILabel;
class UITableView;

// The row of one question in the search and essence question lists: its
// picture (with the essence tag), "Hi,<role>", the question on two lines and,
// when the question names roles, a strip of up to four role heads with the
// answer count. The first question a row gets fixes which of the two layouts
// it has; the reuse identifiers keep the two apart, and neither height
// depends on the texts (97 and 167.3 pt).
class QuestionsListCell : public UITableViewCell, public QuestionsListRow {
public:
    using HeaderTapBlock = std::function<void(QuestionsListCell& cell)>;

    static constexpr int kRoleHeadCount = RoleHeadStrip::kHeadCount;
    static constexpr CGFloat kHeightWithoutRoles = 97;
    static constexpr CGFloat kHeightWithRoles = 167.3;
    static QString identifierWithHeaderIcon();    // "CellWithHeaderIcon"
    static QString identifierWithNoHeaderIcon();  // "CellWithNoHeaderIcon"

    // A row with its subviews built and not yet laid out.
    static std::shared_ptr<QuestionsListCell> create();
    static std::shared_ptr<QuestionsListCell> create(UITableViewCellStyle style,
                                                     const QString& reuseIdentifier);
    ~QuestionsListCell() override;

    // The identifier for the question's layout: with heads when it names roles.
    static QString IdentifierWithQuestion(const QuestionModel& question);
    // A free row of that identifier, else a new one.
    static std::shared_ptr<QuestionsListCell> cellWithTableView(UITableView& table,
                                                                const QString& identifier);

    const std::shared_ptr<QuestionModel>& question() const { return question_; }
    // Fills the row; the first call also fixes its layout.
    void setQuestion(const std::shared_ptr<QuestionModel>& question) override;

    // Runs with the row when its picture is tapped.
    const HeaderTapBlock& headerTapBlock() const { return headerTapBlock_; }
    void setHeaderTapBlock(HeaderTapBlock block) { headerTapBlock_ = std::move(block); }

    UIView* splitLineView() const { return splitLineView_.get(); }
    UIImageView* headerIconImageView() const { return headerIconImageView_.get(); }
    UIImageView* tagIconView() const { return tagIconView_.get(); }
    UILabel* titleLabel() const { return titleLabel_.get(); }
    UILabel* questionLabel() const { return questionLabel_.get(); }
    UIView* lineView() const { return strip_.lineView(); }
    UIView* headerContentView() const { return strip_.headerContentView(); }
    RoleIconView* roleHead(int index) const { return strip_.roleHead(index); }
    UIImageView* commentImageView() const { return strip_.commentImageView(); }
    UILabel* commentLabel() const { return strip_.commentLabel(); }
    // Whether the layout was fixed with the role strip (false before any question).
    bool hasRoleStrip() const { return hasRoleStrip_; }

    void layoutSubviews() override;

protected:
    QuestionsListCell(UITableViewCellStyle style, const QString& reuseIdentifier);

private:
    void buildSubviews();
    void buildConstraints(bool withRoles);
    void headerTapped();

    std::shared_ptr<QuestionModel> question_;
    HeaderTapBlock headerTapBlock_;
    std::shared_ptr<UIView> splitLineView_;
    std::shared_ptr<UIImageView> headerIconImageView_;
    std::shared_ptr<UIImageView> tagIconView_;
    std::shared_ptr<UILabel> titleLabel_;
    std::shared_ptr<UILabel> questionLabel_;
    RoleHeadStrip strip_;
    bool didSetupConstraints_ = false;
    bool hasRoleStrip_ = false;
};
