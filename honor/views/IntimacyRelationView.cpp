/*
 * Builds a popup that asks for a relationship: either one of three preset relations listed in a
 * table inside a container, or, with the switch on, free text typed into a field laid over that
 * area. The view is its own table data source and delegate, and checkView creates the table on
 * first use. Selecting a row stores selectedRelation_ and marks the row. Turning the switch on
 * clears the selection and reloads the table. confirmClick hands the chosen text, trimmed, to
 * confirmHandler_, and any touch on the popup ends text editing first.
 */
#include "honor/views/IntimacyRelationView.h"

#include "honor/IntimacyPopupStyle.h"
#include "platform/foundation/Strings.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UISwitch.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UITextField.h"
#include "widgets/NibRow.h"
#include "widgets/Palette.h"
#include "widgets/PictureOrPlaceholder.h"
#include "widgets/TextStyles.h"
#include "widgets/UIImageExtension.h"

namespace {

constexpr CGFloat kRelationPhoto = 60;
constexpr CGFloat kRelationInset = 15;
constexpr CGFloat kRelationMark = 20;
// Each row takes a third of the container's height: 146 × 0.333 ≈ 48.6 pt.
constexpr CGFloat kRelationRowShare = 0.333;

// The pale pink behind a ticked row.

}  // namespace

std::shared_ptr<IntimacyRelationView> IntimacyRelationView::create() {
    auto view = std::shared_ptr<IntimacyRelationView>(new IntimacyRelationView());
    view->setFrame(CGRect(0, 0, kWidth, kHeight));
    view->setBackgroundColor(palette::background());
    auto photo =
        UIImageView::create(CGRect((kWidth - kRelationPhoto) / 2, 20, kRelationPhoto, kRelationPhoto));
    auto top = UILabel::create(CGRect(kRelationInset, 88, kWidth - 2 * kRelationInset, 20));
    top->setTextAlignment(NSTextAlignment::center);
    auto one = UILabel::create(CGRect(kRelationInset, 110, kWidth - 2 * kRelationInset, 20));
    one->setTextAlignment(NSTextAlignment::center);
    // The container spans y 136 to 282, and the custom label and switch sit just below it at y
    // 287.
    auto container = UIView::create(CGRect(kRelationInset, 136, kWidth - 2 * kRelationInset, 146));
    // The field gets no frame here; layoutSubviews places it.
    auto field = UITextField::create();
    auto custom = UILabel::create(CGRect(kRelationInset, 287, 150, 31));
    auto toggle = UISwitch::create(CGRect(kWidth - kRelationInset - 51, 287, 51, 31));
    for (const auto& v :
         std::vector<std::shared_ptr<UIView>>{photo, top, one, container, field, custom, toggle})
        view->addSubview(v);
    const auto buttons = IntimacyPopupStyle::addButtons(view, kRelationInset, 40);
    // Every change of the switch goes to switchClik.
    toggle->addTarget(view, &IntimacyRelationView::switchClik, UIControlEvents(UIControlEvent::valueChanged));
    view->roleHeaderImageView_ = photo;
    view->titleTopLabel_ = top;
    view->titleOneLabel_ = one;
    view->containerView_ = container;
    view->textFiled_ = field;
    view->customLabel_ = custom;
    view->switchView_ = toggle;
    view->cancelButton_ = buttons.cancel;
    view->confirmButton_ = buttons.confirm;
    return view;
}

IntimacyRelationView::IntimacyRelationView() = default;
IntimacyRelationView::~IntimacyRelationView() = default;

QString IntimacyRelationView::nibName() {
    return QStringLiteral("IntimacyRelationView");
}

void IntimacyRelationView::registerNib() {
    nib_row::registerCreated<IntimacyRelationView>(nibName());
}

std::shared_ptr<IntimacyRelationView> IntimacyRelationView::intimacyRelationView() {
    auto view = nib_row::loadOrMake<IntimacyRelationView>(nibName(), [] { return create(); });
    view->layer()->setCornerRadius(10);
    return view;
}

void IntimacyRelationView::awakeFromNib() {
    UIView::awakeFromNib();
    // The relations are filled only here, so before awakeFromNib the table has no rows. The
    // leading spaces indent the cell text, and confirmClick trims them off again.
    relations_ = {QStringLiteral("   闺蜜"), QStringLiteral("   基友"), QStringLiteral("   床友")};
    IntimacyPopupStyle::roundPhoto(roleHeaderImageView_.lock().get());
    if (auto top = titleTopLabel_.lock()) {
        textstyle::inkCallout().apply(*top);
        top->setText(QStringLiteral("亲密值20了耶！"));
    }
    if (auto one = titleOneLabel_.lock()) {
        textstyle::inkCallout().apply(*one);
        one->setText(QStringLiteral("想和你交朋友，希望你作为我的..."));
    }
    if (auto custom = customLabel_.lock()) {
        textstyle::mutedTitle().apply(*custom);
        custom->setText(QStringLiteral("自定义关系"));
    }
    // The switch starts off, so the list shows and the field stays hidden.
    if (auto toggle = switchView_.lock()) toggle->setOn(false);
    // Calling checkView() here creates the table and puts it in the container.
    if (auto container = containerView_.lock()) container->addSubview(checkView());
    if (auto field = textFiled_.lock()) {
        field->setHidden(true);
        field->layer()->setCornerRadius(5);
        field->layer()->setBorderWidth(0.5);
        field->layer()->setBorderColor(palette::mutedText());
    }
    IntimacyPopupStyle::styleButtons(cancelButton_.lock().get(), confirmButton_.lock().get());
    setNeedsLayout();
}

std::shared_ptr<UITableView> IntimacyRelationView::checkView() {
    if (!checkView_) {
        checkView_ = UITableView::create(CGRect(), UITableViewStyle::plain);
        checkView_->setSeparatorStyle(UITableViewCellSeparatorStyle::none);
        checkView_->setScrollEnabled(false);
        // shared_from_this needs the view to be owned by a shared_ptr already, which create and
        // the loader provide; the data source is handed over as a weak pointer.
        auto self = std::static_pointer_cast<IntimacyRelationView>(shared_from_this());
        checkView_->setDataSource(std::weak_ptr<UITableViewDataSource>(self));
        checkView_->setTableDelegate(self);
    }
    return checkView_;
}

void IntimacyRelationView::layoutSubviews() {
    UIView::layoutSubviews();
    auto container = containerView_.lock();
    if (!container) return;
    // The list fills its container; the own-name field lies across its middle.
    checkView()->setFrame(container->bounds());
    if (auto field = textFiled_.lock())
        field->setFrame(CGRect(kRelationInset, container->frame().midY() - 45.0 / 2,
                               bounds().width() - 2 * kRelationInset, 45));
}

void IntimacyRelationView::setRoleIconUrl(const QString& url) {
    roleIconUrl_ = url;
    if (auto photo = roleHeaderImageView_.lock())
        ImageLoader::shared()->load(photo, url,
                                    PictureOrPlaceholder::named(QStringLiteral("ic_answer_photo_default"),
                                                                CGSize(kRelationPhoto, kRelationPhoto)));
}

qint64 IntimacyRelationView::numberOfRowsInSection(UITableView&, qint64) {
    return relations_.size();
}

DelegateAnswer<CGFloat> IntimacyRelationView::heightForRowAtIndexPath(UITableView&, const IndexPath&) {
    auto container = containerView_.lock();
    // The fallback of 44 applies once the container has gone.
    return container ? container->bounds().height() * kRelationRowShare : 44.0;
}

std::shared_ptr<UITableViewCell> IntimacyRelationView::cellForRowAtIndexPath(UITableView& table,
                                                                             const IndexPath& indexPath) {
    // A new cell gets a non-interactive check mark with unchecked and checked images, plus a
    // one-pixel tinted image as its selected background.
    auto cell = table.dequeueReusableCell(kCellIdentifier);
    if (!cell) {
        cell = UITableViewCell::create(UITableViewCellStyle::defaultStyle, kCellIdentifier);
        auto mark = UIButton::create(CGRect(0, 0, kRelationMark, kRelationMark));
        mark->setUserInteractionEnabled(false);
        mark->setImage(PictureOrPlaceholder::named(QStringLiteral("edit_checkobx_unchecked"),
                                                   CGSize(kRelationMark, kRelationMark)),
                       UIControlState::normal);
        mark->setImage(PictureOrPlaceholder::named(QStringLiteral("edit_checkobx_checked"),
                                                   CGSize(kRelationMark, kRelationMark)),
                       UIControlState::selected);
        cell->setAccessoryView(mark);
        auto ticked = UIImageView::create();
        ticked->setImage(UIImageExtension::Image1PxWithColor(palette::relationTicked()));
        cell->setSelectedBackgroundView(ticked);
    }
    // value() gives an empty string for a row outside the list instead of failing.
    cell->textLabel()->setText(relations_.value(int(indexPath.row())));
    cell->textLabel()->setTextColor(palette::mutedText());
    // A reused cell is reset to unmarked and muted, whatever its previous row was.
    if (auto* mark = dynamic_cast<UIButton*>(cell->accessoryView().get())) mark->setSelected(false);
    return cell;
}

void IntimacyRelationView::markRow(UITableView& table, const IndexPath& indexPath, bool marked) {
    auto cell = table.cellForRowAtIndexPath(indexPath);
    // When the table has no cell for the row, nothing is marked.
    if (!cell) return;
    cell->textLabel()->setTextColor(marked ? palette::accent() : palette::mutedText());
    if (auto* mark = dynamic_cast<UIButton*>(cell->accessoryView().get())) mark->setSelected(marked);
}

Implemented IntimacyRelationView::didSelectRowAtIndexPath(UITableView& table, const IndexPath& indexPath) {
    markRow(table, indexPath, true);
    // The relation text is kept with its leading spaces until confirmClick trims it.
    selectedRelation_ = relations_.value(int(indexPath.row()));
    return Implemented::yes;
}

Implemented IntimacyRelationView::didDeselectRowAtIndexPath(UITableView& table, const IndexPath& indexPath) {
    // Only the look changes; selectedRelation_ stays until another row is picked or the switch is
    // turned on.
    markRow(table, indexPath, false);
    return Implemented::yes;
}

void IntimacyRelationView::switchClik() {
    auto toggle = switchView_.lock();
    // own is true only when the switch exists and is on.
    const bool own = toggle && toggle->isOn();
    if (auto container = containerView_.lock()) container->setHidden(own);
    if (auto field = textFiled_.lock()) field->setHidden(!own);
    if (own) {
        // Clearing the selection and reloading resets every visible mark through
        // cellForRowAtIndexPath. Turning the switch off again does not bring the old choice back.
        selectedRelation_ = QString();
        checkView()->reloadData();
    }
}

void IntimacyRelationView::confirmClick() {
    if (!confirmHandler_) return;
    auto toggle = switchView_.lock();
    auto field = textFiled_.lock();
    // With the switch on, chosen is the field's text, or null if the field has gone. Otherwise it
    // is selectedRelation_, which is null when no row was picked or the switch cleared it.
    QString chosen = toggle && toggle->isOn() ? (field ? field->text() : QString()) : selectedRelation_;
    // A null choice is handed on unchanged; anything else is trimmed, so "   闺蜜" becomes "闺蜜".
    if (!chosen.isNull()) {
        // A name of blanks only is handed on empty, not absent.
        const QString trimmed = Strings::trimmed(chosen);
        chosen = trimmed.isNull() ? QStringLiteral("") : trimmed;
    }
    confirmHandler_(chosen);
}

void IntimacyRelationView::cancelClick() {
    if (cancelHandler_) cancelHandler_();
}

std::shared_ptr<UIView> IntimacyRelationView::hitTest(CGPoint point, UIEvent* event) {
    auto hit = UIView::hitTest(point, event);
    // Any touch, including one on a button, first ends editing in the field; the hit result itself
    // is unchanged.
    endEditing(true);
    return hit;
}
