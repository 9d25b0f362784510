/*
 * Runs the custom role picker. loadView lays out the back and confirm buttons, a name field with
 * an underline image, and a table below them. viewDidLoad prepares the role cache search and
 * subscribes to field and keyboard notifications. Each edit of the field queries CacheRoleModel by
 * name into searchResult_, which the table shows, and keyboard show and hide animate the table's
 * bottom edge. Selecting a row stores role_ and flies a copy of the row onto the field. Confirm
 * dismisses the picker and then hands the confirm handler a new RoleModel built from role_ or from
 * the typed text.
 */
#include "roles/CustomRoleViewController.h"

#include "api/records/RoleModel.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "roles/cells/CustomRoleCell.h"
#include "shell/contracts/CustomRoleScreen.h"
#include "shell/stores/CacheRoleModel.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TipLabel.h"
#include "widgets/UIImageExtension.h"

namespace {
// Layout in points: the back and confirm buttons sit kTopGap below the top, and the field sits
// kFieldGap below the confirm button and kFieldSide in from each side. kBackScale scales the back
// images, and kBackdropAlpha is the backdrop's opacity.
constexpr CGFloat kBackLeft = 2;
constexpr CGFloat kTopGap = 20;
constexpr CGFloat kBackSide = 45;
constexpr CGFloat kBackInset = 5;
constexpr float kBackScale = 0.3f;
constexpr CGFloat kConfirmWidth = 60;
constexpr CGFloat kConfirmHeight = 40;
constexpr CGFloat kFieldGap = 20;
constexpr CGFloat kFieldSide = 50;
constexpr CGFloat kFieldHeight = 40;
constexpr CGFloat kLineHeight = 5;
constexpr double kBackdropAlpha = 0.7;
constexpr float kEmptyToastTime = 1.0f;

// Builds an underline picture as wide as the field and kLineHeight tall, so swapping the red and
// white images never resizes lineView_.
UIImage lineImage(const QString& name, CGFloat width) {
    return PictureOrPlaceholder::named(name, CGSize(width, kLineHeight));
}
}  // namespace

std::shared_ptr<CustomRoleViewController> CustomRoleViewController::create() {
    return std::shared_ptr<CustomRoleViewController>(new CustomRoleViewController());
}

CustomRoleViewController::CustomRoleViewController() = default;
CustomRoleViewController::~CustomRoleViewController() = default;

// Registers the controller under the screen contract's type name with BaseViewController as its
// parent. It also registers a factory under the cell's nib name that builds one CustomRoleCell.
void CustomRoleViewController::registerTypes() {
    BaseViewController::registerTypes();
    registerType<CustomRoleViewController, BaseViewController>(CustomRoleScreen::typeName(),
                                                               "BaseViewController");
    UINib::registerNib(CustomRoleCell::nibName(),
                       [] { return std::vector<std::shared_ptr<UIView>>{CustomRoleCell::create()}; });
}

UITableView* CustomRoleViewController::tableView() {
    // The table is built on first use. loadView is the first caller, and placeTable and the search
    // code reach the same instance through this accessor.
    if (!tableView_) {
        auto me = self();
        tableView_ = UITableView::create(CGRect(), UITableViewStyle::plain);
        tableView_->setDataSource(std::static_pointer_cast<UITableViewDataSource>(me));
        // The table's own delegate: rows are picked and a drag ends editing.
        tableView_->setTableDelegate(std::static_pointer_cast<UITableViewDelegate>(me));
        tableView_->setRowHeight(kRowHeight);
        tableView_->setAlwaysBounceVertical(true);  // a drag of a short list still ends editing
        tableView_->setSeparatorStyle(UITableViewCellSeparatorStyle::none);
        tableView_->setBackgroundColor(palette::clear());
        tableView_->setTableFooterView(UIView::create());
    }
    return tableView_.get();
}

void CustomRoleViewController::loadView() {
    BaseViewController::loadView();
    auto me = self();
    auto root = view();
    // The opener shows through.
    root->setBackgroundColor(palette::darkInk().colorWithAlphaComponent(kBackdropAlpha));
    // Example for a root view 375 points wide: the confirm button spans x 315 to 375, and the
    // field starts at x 50 and is 275 wide.
    const CGFloat w = root->bounds().size.width;

    backButton_ = UIButton::create(CGRect(kBackLeft, kTopGap, kBackSide, kBackSide));
    backButton_->setImage(UIImageExtension::scaleWithImageName(QStringLiteral("top_返回_默认"), kBackScale),
                          UIControlState::normal);
    backButton_->setImage(UIImageExtension::scaleWithImageName(QStringLiteral("top_返回_点击"), kBackScale),
                          UIControlState::highlighted);
    backButton_->setImageEdgeInsets(UIEdgeInsets{kBackInset, kBackInset, kBackInset, kBackInset});
    backButton_->addTarget(me, &CustomRoleViewController::backAction, UIControlEvent::touchUpInside);
    root->addSubview(backButton_);

    confirmButton_ = UIButton::create(CGRect(w - kConfirmWidth, kTopGap, kConfirmWidth, kConfirmHeight));
    confirmButton_->setTitle(QStringLiteral("确 定"), UIControlState::normal);
    confirmButton_->setTitleColor(palette::background(), UIControlState::normal);
    confirmButton_->addTarget(me, &CustomRoleViewController::confirmButtonClick,
                              UIControlEvent::touchUpInside);
    root->addSubview(confirmButton_);

    // The field starts at y 80 (confirm top 20, plus height 40, plus gap 20) and ends at y 120.
    // The underline covers its last 5 points.
    const CGRect fieldFrame(kFieldSide, confirmButton_->frame().maxY() + kFieldGap, w - 2 * kFieldSide,
                            kFieldHeight);
    searchTextFiled_ = UITextField::create(fieldFrame);
    searchTextFiled_->setTextColor(palette::background());
    searchTextFiled_->setTintColor(palette::background());
    searchTextFiled_->setDelegate(std::static_pointer_cast<UITextFieldDelegate>(me));
    root->addSubview(searchTextFiled_);

    redLineImage_ = lineImage(QStringLiteral("input_line_red"), fieldFrame.size.width);
    whiteLineImage_ = lineImage(QStringLiteral("input_line_white"), fieldFrame.size.width);
    lineView_ = UIImageView::create(
        CGRect(fieldFrame.origin.x, fieldFrame.maxY() - kLineHeight, fieldFrame.size.width, kLineHeight));
    // The line is red while the field is empty; searchAction switches it to white once there is
    // text.
    lineView_->setImage(redLineImage_);
    root->addSubview(lineView_);

    root->addSubview(tableView()->sharedView());
    // With no keyboard, the table runs from the underline to the bottom of the view.
    placeTable(0);
}

void CustomRoleViewController::placeTable(CGFloat keyboardHeight) {
    // The table hangs from the underline's bottom down to the keyboard's top, and its height is
    // clamped at zero. Example: bounds 667 high, keyboard 260 and line bottom 120 give a frame
    // starting at y 120 that is 287 high.
    const CGRect b = view()->bounds();
    const CGRect line = lineView_->frame();
    const CGFloat bottom = b.size.height - keyboardHeight;
    tableView()->setFrame(
        CGRect(line.origin.x, line.maxY(), line.size.width, std::max<CGFloat>(0, bottom - line.maxY())));
}

void CustomRoleViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    // The cache search is prepared before the text observer is added, so the first keystroke can
    // already query it.
    CacheRoleModel::prepareSearch();
    auto& center = NotificationCenter::defaultCenter();
    // Only this screen's field: typing elsewhere searches nothing here.
    center.addObserver(lifetime_, UITextFieldTextDidChangeNotification, searchTextFiled_,
                       weakGuard(self(), [this](const Notification&) { searchAction(); }));
    // The keyboard observers take no sender, unlike the text one; each moves the table's bottom
    // edge.
    center.addObserver(lifetime_, UIKeyboardWillShowNotification,
                       weakGuard(self(), [this](const Notification& note) { keyboardWillShow(note); }));
    center.addObserver(lifetime_, UIKeyboardWillHideNotification,
                       weakGuard(self(), [this](const Notification& note) { keyboardWillHidden(note); }));
}

void CustomRoleViewController::viewDidAppear(bool animated) {
    BaseViewController::viewDidAppear(animated);
    // Showing the keyboard here posts the will-show notification, which shrinks the table to sit
    // above it.
    searchTextFiled_->becomeFirstResponder();
}

void CustomRoleViewController::touchesBegan(const UITouches&, UIEvent*) {
    // A touch on the backdrop ends editing; viewIfLoaded avoids loading the view just to do that.
    if (auto v = viewIfLoaded()) v->endEditing(true);
}

void CustomRoleViewController::searchAction() {
    const QString text = searchTextFiled_->text();
    // An empty field shows no rows and the red underline; any text lists the matches and turns the
    // line white.
    if (text.isEmpty()) {
        searchResult_.clear();
        tableView()->reloadData();
        lineView_->setImage(redLineImage_);
        return;
    }
    searchResult_ = CacheRoleModel::findWithName(text);
    tableView()->reloadData();
    lineView_->setImage(whiteLineImage_);
}

void CustomRoleViewController::keyboardWillShow(const Notification& note) {
    // A new editing session removes the row copy that the last pick left over the field.
    if (carbonCell_) {
        carbonCell_->removeFromSuperview();
        carbonCell_.reset();
    }
    const CGFloat height = UIKeyboard::frameEnd(note).size.height;
    // The keyboard's curve value is shifted 16 bits into the curve bits of the animation options,
    // so the table moves in step with the keyboard.
    UIView::animate(UIKeyboard::duration(note), 0, unsigned(UIKeyboard::curve(note)) << 16,
                    weakGuard(self(), [this, height] {
                        placeTable(height);
                        view()->layoutIfNeeded();
                    }));
    tableView()->reloadData();
}

void CustomRoleViewController::keyboardWillHidden(const Notification& note) {
    // Same animation as keyboardWillShow, returning the table's bottom to the view's bottom.
    UIView::animate(UIKeyboard::duration(note), 0, unsigned(UIKeyboard::curve(note)) << 16,
                    weakGuard(self(), [this] {
                        placeTable(0);
                        view()->layoutIfNeeded();
                    }));
    tableView()->reloadData();
}

DelegateAnswer<bool> CustomRoleViewController::textFieldShouldBeginEditing(UITextField&) {
    // Editing again drops a pick: the choice is the typed text.
    role_.reset();
    return true;
}

qint64 CustomRoleViewController::numberOfRowsInSection(UITableView&, qint64) {
    // There is one section, and its rows come straight from the last search, so an empty field
    // gives zero rows.
    return searchResult_.size();
}

std::shared_ptr<UITableViewCell> CustomRoleViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                 const IndexPath& indexPath) {
    auto cell = CustomRoleCell::cellWithTableView(table);
    // value() gives a null pointer for an out-of-range row, which leaves the cell with no picture
    // and no name instead of failing.
    const auto role = searchResult_.value(indexPath.row());
    // No placeholder: the picture clears while the role's own loads.
    ImageLoader::shared()->load(std::static_pointer_cast<UIImageView>(cell->headerImageView()->sharedView()),
                                role ? role->url : QString());
    cell->roleName()->setText(role ? role->name : QString());
    return cell;
}

DelegateAnswer<CGFloat> CustomRoleViewController::heightForRowAtIndexPath(UITableView&, const IndexPath&) {
    return kRowHeight;
}

Implemented CustomRoleViewController::didSelectRowAtIndexPath(UITableView& table,
                                                              const IndexPath& indexPath) {
    // The pick is stored before the animation, so a confirm during the flight already uses it. An
    // out-of-range row stores null and draws nothing.
    role_ = searchResult_.value(indexPath.row());
    if (!role_) return Implemented::yes;
    // The row's rectangle in the root view's coordinates, so the copy starts exactly over the
    // tapped row.
    const CGRect rowFrame = table.convertRectToView(table.rectForRowAtIndexPath(indexPath), view().get());
    // One copy is reused across picks. It ignores touches, so the table and field beneath still
    // receive them.
    if (!carbonCell_) {
        carbonCell_ = CustomRoleCell::customRoleCell();
        carbonCell_->setUserInteractionEnabled(false);
        view()->addSubview(carbonCell_);
    }
    carbonCell_->roleName()->setTextColor(palette::background());
    view()->bringSubviewToFront(carbonCell_.get());
    carbonCell_->setFrame(rowFrame);
    auto row = std::dynamic_pointer_cast<CustomRoleCell>(table.cellForRowAtIndexPath(indexPath));
    // The picture is copied from the visible row; if the table returns no such cell, the copy
    // shows no picture.
    carbonCell_->headerImageView()->setImage(row ? row->headerImageView()->image() : UIImage());
    carbonCell_->roleName()->setText(role_->name);
    carbonCell_->layoutIfNeeded();

    const CGRect target = searchTextFiled_->frame();
    // Over kFlight seconds (0.25), the copy moves onto the field's frame. The completion then
    // hides the keyboard and empties the field, leaving the copy to show the chosen name.
    UIView::animate(kFlight,
                    weakGuard(self(),
                              [this, target] {
                                  if (carbonCell_) carbonCell_->setFrame(target);
                              }),
                    weakGuard(self(), [this](bool) {
                        searchTextFiled_->resignFirstResponder();
                        // From code: no search, so the list keeps its matches.
                        searchTextFiled_->setText(QString());
                    }));
    return Implemented::yes;
}

Implemented CustomRoleViewController::scrollViewWillBeginDragging(UIScrollView&) {
    searchTextFiled_->resignFirstResponder();
    return Implemented::yes;
}

void CustomRoleViewController::confirmButtonClick() {
    // A confirm needs either a picked row or typed text. With neither, a toast shows for one
    // second and the picker stays open.
    if (!role_ && searchTextFiled_->text().isEmpty()) {
        TipLabel::showToastWithMessage(QStringLiteral("请输入角色名称"), kEmptyToastTime,
                                       TipLabel::locationTop);
        return;
    }
    // No length is refused here: each opener has its own rule for a long
    // name (the question editor counts and refuses it, the composer takes it).
    // What the new role holds is fixed now; it is made when the picker is gone.
    const auto picked = role_;
    const QString typed = searchTextFiled_->text();
    // The handler, pick and typed text are copied out because the completion runs after dismissal
    // and needs none of this controller's members.
    auto handler = confirmHandler_;
    view()->endEditing(true);
    dismiss(true, [handler, picked, typed] {
        if (!handler) return;
        // Example: picking a row named A with picture URL U gives a RoleModel named A with photo
        // U; typing B with no pick gives a RoleModel named B with no photo set.
        auto role = std::make_shared<RoleModel>();
        if (picked) {
            role->setRoleName(picked->name);
            role->setPhotoUrl(picked->url);
        } else {
            role->setRoleName(typed);
        }
        handler(role);
    });
}

void CustomRoleViewController::backAction() {
    // Holds the controller alive until the back handler has run, in case dismissing releases its
    // other owners.
    auto keep = shared_from_this();
    view()->endEditing(true);
    dismiss(true);
    if (backHandler_) {
        // A copy is called, so the handler stays intact even if it replaces backHandler_ while
        // running.
        auto handler = backHandler_;
        handler();
    }
}
