#pragma once
#include "platform/foundation/DelegateAnswer.h"
#include "platform/ui/UIView.h"

#include <QtCore/QString>

#include <memory>
#include <optional>
#include <vector>

class UILabel;
class UIImageView;
class UIButton;
class UIPanGestureRecognizer;
class UITableView;
class UITableViewCell;

// default: image, title. value1: image, title, detail on the right.
// subtitle: image, title over detail.
enum class UITableViewCellStyle { defaultStyle, value1, subtitle };
enum class UITableViewCellSelectionStyle { none, defaultStyle };
enum class UITableViewCellAccessoryType { none, disclosureIndicator, checkmark };
enum class UITableViewCellSwipeState { none, swipingRightToLeft };

// What a row's swipe buttons tell their owner. Held weakly by the cell.
// Unanswered questions mean: may swipe, hide the others, hide after a tap.
class UITableViewCellSwipeDelegate {
public:
    virtual ~UITableViewCellSwipeDelegate() = default;
    virtual DelegateAnswer<bool> swipeTableCellCanSwipe(UITableViewCell&) { return std::nullopt; }
    // Whether opening this row closes the buttons of the others.
    virtual DelegateAnswer<bool> swipeTableCellShouldHideOthers(UITableViewCell&) { return std::nullopt; }
    virtual Implemented swipeTableCellDidChangeState(UITableViewCell&, UITableViewCellSwipeState) {
        return Implemented::no;
    }
    // A right button was hit (index from the right edge inwards, as given).
    // The answer says whether the buttons hide afterwards (animated).
    virtual DelegateAnswer<bool> swipeTableCellTappedRightButton(UITableViewCell&, int /*index*/) {
        return std::nullopt;
    }
};

// A row of a table. Subviews go into contentView. The built-in labels and
// image view are made on first use, so a cell that never asks for them has
// none. A reused cell keeps whatever it showed until its data source sets it
// again; prepareForReuse only ends highlight and open swipe buttons.
class UITableViewCell : public UIView {
public:
    static std::shared_ptr<UITableViewCell> create(
        UITableViewCellStyle style = UITableViewCellStyle::defaultStyle,
        const QString& reuseIdentifier = QString());
    ~UITableViewCell() override;

    UITableViewCellStyle style() const { return style_; }
    QString reuseIdentifier() const { return reuseIdentifier_; }
    void setReuseIdentifier(const QString& identifier) { reuseIdentifier_ = identifier; }
    // Called before the table hands the cell out again.
    virtual void prepareForReuse();

    UIView* contentView() const { return contentView_.get(); }
    std::shared_ptr<UIView> sharedContentView() const { return contentView_; }
    UILabel* textLabel();
    UILabel* detailTextLabel();  // none in the default style
    UIImageView* imageView();
    // Whether the built-in views were made (a cell that shows no text has none).
    bool hasTextLabel() const { return textLabel_ != nullptr; }

    std::shared_ptr<UIView> accessoryView() const { return accessoryView_; }
    void setAccessoryView(const std::shared_ptr<UIView>& view);
    UITableViewCellAccessoryType accessoryType() const { return accessoryType_; }
    void setAccessoryType(UITableViewCellAccessoryType type);

    // ---- Selection look.
    UITableViewCellSelectionStyle selectionStyle() const { return selectionStyle_; }
    void setSelectionStyle(UITableViewCellSelectionStyle style);
    std::shared_ptr<UIView> backgroundView() const { return backgroundView_; }
    void setBackgroundView(const std::shared_ptr<UIView>& view);
    // Shown under the content while selected or highlighted, unless the
    // selection style is none. A plain grey one is used when none is set.
    std::shared_ptr<UIView> selectedBackgroundView() const { return selectedBackgroundView_; }
    void setSelectedBackgroundView(const std::shared_ptr<UIView>& view);
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected, bool animated = false);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted, bool animated = false);

    // ---- Separator (drawn by the cell along its bottom edge). Unset insets
    // follow the table. The line starts at the larger of the left separator
    // inset and the left layout margin, so zero margins are needed for a
    // full-width line.
    UIEdgeInsets separatorInset() const;
    void setSeparatorInset(const UIEdgeInsets& insets);
    UIEdgeInsets layoutMargins() const { return layoutMargins_; }
    void setLayoutMargins(const UIEdgeInsets& margins);
    // The separator line's rectangle in the cell's bounds (empty = none).
    CGRect separatorRect() const;

    // ---- Swipe buttons on the right, revealed by a leftward pan. An empty
    // list means the row does not swipe. Index 0 is the rightmost button.
    const std::vector<std::shared_ptr<UIButton>>& rightSwipeButtons() const { return rightButtons_; }
    void setRightSwipeButtons(std::vector<std::shared_ptr<UIButton>> buttons);
    std::shared_ptr<UITableViewCellSwipeDelegate> swipeDelegate() const { return swipeDelegate_.lock(); }
    void setSwipeDelegate(std::weak_ptr<UITableViewCellSwipeDelegate> delegate) {
        swipeDelegate_ = std::move(delegate);
    }
    UITableViewCellSwipeState swipeState() const { return swipeState_; }
    // How far the content is moved aside (0 = closed, the buttons' width = open).
    CGFloat swipeOffset() const { return swipeOffset_; }
    bool isSwipeOpen() const;
    void showSwipe(bool animated);
    void hideSwipe(bool animated);
    static constexpr CGFloat swipeAnimationDuration = 0.25;

    // The table this cell is shown in (null when none).
    UITableView* tableView() const;

    void layoutSubviews() override;
    void drawRect(QPainter& painter) override;
    CGSize fittingSizeAtWidth(CGFloat width) const override;
    std::shared_ptr<UIView> hitTest(CGPoint point, UIEvent* event) override;
    bool gestureRecognizerShouldBegin(UIGestureRecognizer& recognizer) override;

protected:
    UITableViewCell(UITableViewCellStyle style, const QString& reuseIdentifier);

private:
    friend class UITableView;
    void ensureBuiltins();
    void updateSelectionLook();
    void setSwipeOffset(CGFloat offset, bool animated);
    void setSwipeStateTo(UITableViewCellSwipeState state);
    void layoutSwipeButtons();
    void onPan(UIPanGestureRecognizer& pan);
    void tappedButton(int index);
    CGFloat buttonsWidth() const;
    bool canSwipe();

    UITableViewCellStyle style_;
    QString reuseIdentifier_;
    std::shared_ptr<UIView> contentView_;
    std::shared_ptr<UILabel> textLabel_;
    std::shared_ptr<UILabel> detailTextLabel_;
    std::shared_ptr<UIImageView> imageView_;
    std::shared_ptr<UIView> accessoryView_;
    std::shared_ptr<UIView> backgroundView_;
    std::shared_ptr<UIView> selectedBackgroundView_;
    std::shared_ptr<UIView> defaultSelectedBackground_;
    std::shared_ptr<UIView> swipeButtonsHost_;
    std::shared_ptr<UIPanGestureRecognizer> swipePan_;
    std::vector<std::shared_ptr<UIButton>> rightButtons_;
    std::weak_ptr<UITableViewCellSwipeDelegate> swipeDelegate_;
    UITableViewCellAccessoryType accessoryType_ = UITableViewCellAccessoryType::none;
    UITableViewCellSelectionStyle selectionStyle_ = UITableViewCellSelectionStyle::defaultStyle;
    UITableViewCellSwipeState swipeState_ = UITableViewCellSwipeState::none;
    std::optional<UIEdgeInsets> separatorInset_;
    UIEdgeInsets layoutMargins_{8, 15, 8, 15};
    CGFloat swipeOffset_ = 0;
    CGFloat panStartOffset_ = 0;
    bool selected_ = false;
    bool highlighted_ = false;
};
