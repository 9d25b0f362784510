/*
 * Shows role types as a three-column set of tags and marks those found in the selection stored
 * under the data source's display type. A tap posts an add or delete through CategorySelection.
 * create subscribes the view to the selected-role-type notification, and a delete announced there
 * unmarks every matching tag. The buttons are made in setTagArray but placed, marked and added
 * only by reloadData during layout.
 */
#include "feed/views/CategoryTagView.h"
#include "shell/contracts/NotificationNames.h"

#include "api/records/RoleTypeModel.h"
#include "feed/CategorySelection.h"
#include "feed/views/CategoryButton.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "widgets/CustomBaseButton.h"
#include "widgets/Palette.h"
#include "widgets/TextSizes.h"
#include "widgets/UIViewExtension.h"

#include <cmath>

std::shared_ptr<CategoryTagView> CategoryTagView::create() {
    std::shared_ptr<CategoryTagView> view(new CategoryTagView());
    view->observe();
    return view;
}

CategoryTagView::CategoryTagView() : UIView(CGRect()) {}

CategoryTagView::~CategoryTagView() = default;

void CategoryTagView::observe() {
    NotificationCenter::defaultCenter().addObserver(
        lifetime_, kSelectedRoleTypeNotification,
        weakGuard(sharedView(), [this](const Notification& note) { updateState(note); }));
}

QString CategoryTagView::displayType() const {
    // An empty string when no data source is set.
    if (auto source = dataSource()) return source->categoryTagViewDisplayType();
    return {};
}

RoleTypeList CategoryTagView::selectedCategoryList() const {
    return CategorySelection::storeForKey(displayType());
}

void CategoryTagView::markTag(CustomBaseButton& button, bool chosen) {
    button.setSelected(chosen);
    // The border colour is set by hand here because CustomBaseButton does not change it on
    // selection itself.
    button.layer()->setBorderColor(chosen ? palette::accent() : palette::faint());
}

void CategoryTagView::setTagArray(const RoleTypeList& tags) {
    tagArray_ = tags;
    const auto children = subviews();
    for (const auto& child : children) child->removeFromSuperview();
    buttonList_.clear();
    for (qsizetype i = 0; i < tagArray_.size(); ++i) {
        const auto& type = tagArray_[i];
        auto button = CustomBaseButton::create();
        // The index decides the button's slot, and the object carries the role type that is read
        // back on taps and marks.
        button->setIndex(i);
        button->setObject(type);
        button->layer()->setCornerRadius(3);
        button->layer()->setBorderWidth(0.25);
        button->layer()->setBorderColor(palette::faint());
        button->titleLabel()->setFont(textfont::footnote());
        button->setTitleColor(palette::darkInk(), UIControlState::normal);
        button->setTitleColor(palette::accent(), UIControlState::selected);
        button->setTitle(CategoryButton::displayTitle(type ? type->name() : QString()),
                         UIControlState::normal);
        button->addAction(weakGuard(sharedView(),
                                    [this](UIControl& sender) {
                                        auto* tag = dynamic_cast<CustomBaseButton*>(&sender);
                                        if (tag) buttonClick(*tag);
                                    }),
                          UIControlEvent::touchUpInside);
        buttonList_.push_back(button);
    }
    // The buttons are not added as subviews yet; the next layout pass adds and frames them.
    setNeedsLayout();
}

CGFloat CategoryTagView::heightForView() const {
    const qint64 rows = (qint64(buttonList_.size()) + 2) / 3;
    // Rows round up; 7 tags give 3 rows, so the height is 3 tag heights plus 4 insets, floored. No
    // tags leave a single inset.
    return std::floor(rows * tagHeight + (rows + 1) * inset);
}

void CategoryTagView::reloadData() {
    // The store is read once per pass, and every tag is marked from it, so marks follow changes
    // made elsewhere at the next layout.
    const RoleTypeList store = selectedCategoryList();
    for (const auto& button : buttonList_) {
        button->setFrame(
            UIViewExtension::rectForIndexOfSubView(*this, button->index(), tagHeight, 3, inset, inset));
        auto type = std::static_pointer_cast<RoleTypeModel>(button->object());
        markTag(*button, type && CategorySelection::containsCategory(store, *type));
        if (button->superview() != this) addSubview(button);
    }
    CGRect f = frame();
    // The frame is reset only when the height differs, and not when the view is sized by
    // constraints.
    if (f.size.height != heightForView() && !usesConstraints()) {
        f.size.height = heightForView();
        setFrame(f);
    }
}

void CategoryTagView::layoutSubviews() {
    UIView::layoutSubviews();
    reloadData();
}

void CategoryTagView::buttonClick(CustomBaseButton& button) {
    auto type = std::static_pointer_cast<RoleTypeModel>(button.object());
    if (!type) return;
    const QString key = displayType();
    // Adding can be refused by mayAdd; removing is always allowed.
    if (!button.isSelected() && !CategorySelection::mayAdd(key)) return;
    auto keep = sharedView();
    const bool chosen = !button.isSelected();
    // The tag is marked before the post.
    markTag(button, chosen);
    CategorySelection::postSelection(
        chosen ? CategorySelection::addAction() : CategorySelection::deleteAction(), key, type);
}

void CategoryTagView::updateState(const Notification& note) {
    // Only deletions are handled here; additions made through this view are already marked by
    // buttonClick.
    if (note.userInfo.value(kSelectedRoleTypeNotificationActionKey).toString() !=
        CategorySelection::deleteAction())
        return;
    auto removed = note.object<RoleTypeModel>();
    if (!removed) return;
    for (const auto& button : buttonList_) {
        auto type = std::static_pointer_cast<RoleTypeModel>(button->object());
        // Matching uses sameCategory rather than pointer identity, so a removed type coming from
        // another list still clears its tag.
        if (type && CategorySelection::sameCategory(*type, *removed)) markTag(*button, false);
    }
}
