/*
 * Builds the column bar and acts as both data source and delegate of its own menu. It passes
 * titles and the starting index from its data source to the menu, and passes menu selections on to
 * its delegate. A tap on the arrow flips the expanded state and animates the action row in or out.
 * Choosing a page button moves the grey marker under that button and reports the choice. The view
 * must be built through create(), and the default expanded state is applied once, at the first
 * layout pass.
 */
#include "feed/views/TopView.h"

#include "feed/views/TopViewDelegate.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "widgets/ArrowButton.h"
#include "widgets/MJHorizMenu.h"
#include "widgets/Palette.h"
#include "widgets/TextStyles.h"
#include "widgets/UIImageExtension.h"

std::shared_ptr<TopView> TopView::create(const CGRect& frame) {
    // build() runs only once the shared_ptr owns the view, because it hands self to the menu and
    // to every button target.
    std::shared_ptr<TopView> view(new TopView(frame));
    view->build();
    return view;
}

TopView::TopView(const CGRect& frame) : UIView(frame) {}

TopView::~TopView() = default;

namespace {
std::shared_ptr<UIButton> makeTopViewPageButton(const CGRect& frame, const QString& title) {
    auto button = UIButton::create(frame);
    button->setTitle(title, UIControlState::normal);
    textstyle::inkFootnote().applyTitle(*button);
    button->setTitleColor(palette::pageButtonBlue(), UIControlState::selected);
    button->setAdjustsImageWhenHighlighted(false);
    return button;
}
}  // namespace

void TopView::build() {
    const CGFloat w = bounds().size.width;
    const CGFloat h = bounds().size.height;
    auto self = std::static_pointer_cast<TopView>(sharedView());
    setBackgroundColor(palette::background());

    // The menu and the action row share one rect, w - 30 wide. When the action row is shown it
    // covers the menu exactly. The arrow, added later at w - 35, sits on top of both.
    menuView_ = MJHorizMenu::create(CGRect(0, 0, w - 30, h));
    // The menu is given weak pointers to self, so it never keeps the bar alive.
    menuView_->setDataSource(std::weak_ptr<MJHorizMenuDataSource>(self));
    menuView_->setItemSelectedDelegate(std::weak_ptr<MJHorizMenuDelegate>(self));
    addSubview(menuView_);

    actionView_ = UIView::create(CGRect(0, 0, w - 30, h));
    actionView_->setBackgroundColor(palette::background());
    switchButton_ = makeTopViewPageButton(CGRect(10, 0, 60, h), QStringLiteral("切换栏目"));
    // Page buttons react on touch down. The action button and the arrow react on touchUpInside,
    // which is release inside the button.
    switchButton_->addTarget(self, &TopView::switchButtonClick, UIControlEvent::touchDown);
    actionView_->addSubview(switchButton_);
    // The setting button starts 10 points after the switch button ends: switch maxX = 10 + 60 =
    // 70, so the setting button's x is 80.
    settingButton_ = makeTopViewPageButton(CGRect(switchButton_->frame().maxX() + 10, 0, 60, h),
                                           QStringLiteral("栏目设置"));
    settingButton_->addTarget(self, &TopView::settingButtonClick, UIControlEvent::touchDown);
    actionView_->addSubview(settingButton_);
    // With w = 320 the row is 290 wide, so the button runs from 210 to 280. A radius of 15 is half
    // its 30 height, which gives it fully round ends.
    actionButton_ = UIButton::create(CGRect(actionView_->bounds().size.width - 80, 5, 70, 30));
    actionButton_->layer()->setCornerRadius(15);
    actionButton_->layer()->setBorderWidth(0.5);
    actionButton_->layer()->setBorderColor(palette::accent());
    textstyle::accentCaption().applyTitle(*actionButton_);
    actionButton_->addTarget(self, &TopView::changeEditMode, UIControlEvent::touchUpInside);
    actionView_->addSubview(actionButton_);

    // This call needs both switchButton_ and actionButton_, so it can only run after both have
    // been created.
    setEditMode(false);
    actionView_->setHidden(true);
    // The row starts hidden and fully transparent. The opening animation brings its alpha up to 1.
    actionView_->setAlpha(0);
    addSubview(actionView_);

    arrowButton_ = ArrowButton::create(CGRect(w - 35, 0, 40, 40));
    arrowButton_->addTarget(self, &TopView::arrowButtonClick, UIControlEvent::touchUpInside);
    addSubview(arrowButton_);

    bottomLine_ = UIView::create(CGRect(0, h - 0.3, w, 0.3));
    bottomLine_->setBackgroundColor(palette::topBarLine());
    addSubview(bottomLine_);

    grayArrowView_ = UIImageView::createWithImage(UIImage::imageNamed(QStringLiteral("gray_arrow")));
    grayArrowView_->setFrame(CGRect(0, h - 9, 15, 10));
    grayArrowView_->setHidden(true);
    addSubview(grayArrowView_);

    // Selects the switch page at build time, which shows the action button and places the marker.
    // No delegate can be set before create() returns, so nobody is told.
    switchButtonClick(*switchButton_);
}

void TopView::setEditMode(bool editMode) {
    editMode_ = editMode;
    switchButton_->setTitle(editMode ? QStringLiteral("拖动排序") : QStringLiteral("切换栏目"),
                            UIControlState::normal);
    actionButton_->setTitle(editMode ? QStringLiteral("完成") : QStringLiteral("排序删除"),
                            UIControlState::normal);
}

void TopView::changeEditMode() {
    // keep holds the bar alive while the delegate reacts. The delegate receives the new mode,
    // after the button titles have already changed.
    auto keep = sharedView();
    setEditMode(!editMode_);
    if (auto d = delegate()) d->topViewEditModeChanged(editMode_);
}

void TopView::choosePageButton(UIButton& button) {
    // Tapping the page that is already chosen does nothing, so the delegate is not told twice.
    if (&button == selectedButton_) return;
    if (selectedButton_) selectedButton_->setSelected(false);
    button.setSelected(true);
    selectedButton_ = &button;
    // The action button is shown only on the switch page.
    actionButton_->setHidden(&button != switchButton_.get());
    const CGPoint markCenter = grayArrowView_->center();
    // Converts the button's top-centre point into bar coordinates, and the marker takes only its
    // x. For example, the switch button at x 10 with width 60 gives x = 40, since the row sits at
    // the bar's origin.
    const CGPoint buttonCenter = button.convertPointToView(CGPoint(button.bounds().size.width / 2, 0), this);
    grayArrowView_->setCenter(CGPoint(buttonCenter.x, markCenter.y));
    auto keep = sharedView();
    if (auto d = delegate()) {
        if (&button == switchButton_.get())
            d->topViewSwitchClick(*this);
        else
            d->topViewSettingClick(*this);
    }
}

void TopView::switchButtonClick(UIButton& sender) {
    choosePageButton(sender);
}

void TopView::settingButtonClick(UIButton& sender) {
    choosePageButton(sender);
}

void TopView::arrowButtonClick(ArrowButton& arrow) {
    auto self = std::static_pointer_cast<TopView>(sharedView());
    // The state flips first and the code then branches on the new value. The arrow stays disabled
    // until the last completion block turns it back on, so a second tap cannot start an
    // overlapping animation.
    arrow.setIsExpanded(!arrow.isExpanded());
    arrow.setUserInteractionEnabled(false);
    if (arrow.isExpanded()) {
        // Opening resets edit mode and shows the row within openDuration. The delegate hears of
        // the expansion only once that animation has finished.
        UIView::animate(openDuration,
                        weakGuard(self,
                                  [this] {
                                      setEditMode(false);
                                      actionView_->setAlpha(1);
                                      actionView_->setHidden(false);
                                  }),
                        weakGuard(self, [this](bool) {
                            if (auto d = delegate()) d->topViewExpandChanged(true);
                            arrowButton_->setUserInteractionEnabled(true);
                        }));
        // The marker appears at once and is not animated.
        grayArrowView_->setHidden(false);
        return;
    }
    // The delegate's changes run inside the closing animation and move with it.
    UIView::animate(closeDuration,
                    weakGuard(self,
                              [this] {
                                  if (auto d = delegate()) d->topViewExpandChanged(false);
                              }),
                    weakGuard(self, [this](bool) {
                        // Closing happens in two stages: first the delegate's changes over
                        // closeDuration, then the row fades out over a second closeDuration. The
                        // arrow accepts taps again only after both stages, which take 0.5 s in
                        // total.
                        setEditMode(false);
                        UIView::animate(closeDuration,
                                        weakGuard(sharedView(),
                                                  [this] {
                                                      actionView_->setAlpha(0);
                                                      actionView_->setHidden(true);
                                                  }),
                                        weakGuard(sharedView(), [this](bool) {
                                            arrowButton_->setUserInteractionEnabled(true);
                                        }));
                    }));
    // The marker is hidden at once, while the closing animation has only just begun.
    grayArrowView_->setHidden(true);
}

void TopView::reloadMenu() {
    menuView_->reloadData();
}

void TopView::selectMenuAtIndex(qint64 index) {
    menuView_->setSelectedIndex(index, true);
}

void TopView::close() {
    arrowButtonClick(*arrowButton_);
}

void TopView::layoutSubviews() {
    UIView::layoutSubviews();
    // The flag makes the default apply only at the first layout pass. If there is no data source
    // or no answer, the bar stays closed.
    if (defaultExpandSetup_) return;
    defaultExpandSetup_ = true;
    if (auto source = dataSource())
        if (source->defaultExpandState().value_or(false)) arrowButtonClick(*arrowButton_);
}

std::shared_ptr<UIView> TopView::hitTest(CGPoint point, UIEvent* event) {
    auto hit = UIView::hitTest(point, event);
    // isExpanded() flips at the moment of the tap. So the action row stops taking touches as soon
    // as closing starts, even while it is still fading out. The menu and the arrow can still be
    // touched.
    if (!arrowButton_->isExpanded() && (hit.get() == this || hit == actionView_)) return nullptr;
    return hit;
}

qint64 TopView::numberOfItemsForHorizMenu(MJHorizMenu&) {
    // The titles are re-fetched each time the count is asked for, and titleForItemAtIndex() reads
    // this cache. If there is no source or no answer, the menu is empty.
    itemTitles_.clear();
    if (auto source = dataSource())
        if (auto titles = source->titlesForMenu()) itemTitles_ = *titles;
    return itemTitles_.size();
}

UIColor TopView::backgroundColorForHorizMenu(MJHorizMenu&) {
    return palette::background();
}

UIImage TopView::selectedItemImageForHorizMenu(MJHorizMenu&) {
    return UIImageExtension::Image1PxWithColor(palette::background());
}

QString TopView::titleForItemAtIndex(MJHorizMenu&, qint64 index) {
    // An out-of-range index gives an empty title.
    if (index < 0 || index >= itemTitles_.size()) return {};
    return itemTitles_[index];
}

DelegateAnswer<qint64> TopView::defaultIndexSelected() {
    if (auto source = dataSource())
        if (auto index = source->defaultMenuIndexSelected()) return *index;
    // The source's answer is used when there is one, otherwise 0, so the menu always receives a
    // starting index.
    return 0;
}

Implemented TopView::itemSelectedAtIndex(MJHorizMenu&, qint64 index) {
    auto keep = sharedView();
    if (auto d = delegate()) d->topViewMenuSelectedAtIndex(index);
    // Answers yes even when no delegate is present.
    return Implemented::yes;
}
