/*
 * Builds the role-name screen: a text field with an underline and a search button below it, all
 * placed by constraints from the root view's top. The button starts untouchable with its disabled
 * image, and the observer registered in viewDidLoad calls textFieldTextDidChange on each edit,
 * which switches image and touchability together. A click pushes a new results screen carrying the
 * field's text as roleName. The field takes focus on every appearance, and a touch on the
 * background ends editing.
 */
#include "essence/SearchToCreateEssencePictureViewController.h"

#include "essence/SearchResultToCreateEssencePictureViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/foundation/WeakGuard.h"
#include "platform/layout/ConstraintMaker.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITextField.h"
#include "shell/contracts/ScreenNames.h"
#include "widgets/Palette.h"
#include "widgets/UIImageExtension.h"

namespace {
// The field sits 70 points below the root's top and 40 in from each side; the button sits 90
// points below the underline and shares the field's sides.
constexpr CGFloat kFieldTop = 70;
constexpr CGFloat kFieldSide = 40;
constexpr CGFloat kFieldHeight = 40;
constexpr CGFloat kLineHeight = 0.5;
constexpr CGFloat kButtonGap = 90;
constexpr CGFloat kButtonHeight = 40;

}  // namespace

std::shared_ptr<SearchToCreateEssencePictureViewController>
SearchToCreateEssencePictureViewController::create() {
    return std::shared_ptr<SearchToCreateEssencePictureViewController>(
        new SearchToCreateEssencePictureViewController());
}

SearchToCreateEssencePictureViewController::SearchToCreateEssencePictureViewController() = default;
SearchToCreateEssencePictureViewController::~SearchToCreateEssencePictureViewController() = default;

void SearchToCreateEssencePictureViewController::registerTypes() {
    // The base type is registered first, because this type names it as its parent when it
    // registers.
    BaseViewController::registerTypes();
    registerType<SearchToCreateEssencePictureViewController, BaseViewController>(
        ScreenNames::searchToCreateEssencePicture(), "BaseViewController");
}

void SearchToCreateEssencePictureViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    auto me = self();
    auto root = view();
    // The constraint lambdas use raw pointers; root holds the view alive for the whole method.
    const UIView* r = root.get();

    searchTextFiled_ = UITextField::create();
    searchTextFiled_->setPlaceholder(QStringLiteral("角色名 - 制作精华图"));
    root->addSubview(searchTextFiled_);
    // On a 375-point-wide root the field is 375 - 2 * 40 = 295 points wide.
    searchTextFiled_->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(r).offset(kFieldTop);
        m.leading().equalTo(r).offset(kFieldSide);
        m.trailing().equalTo(r).offset(-kFieldSide);
        m.height().equalTo(kFieldHeight);
    });
    const UIView* field = searchTextFiled_.get();

    auto line = UIView::create();
    line->setBackgroundColor(palette::outline());
    root->addSubview(line);
    // The 0.5-point line is pinned to the field's bottom edge and sides, which makes it an
    // underline.
    line->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(field->bottomAnchor());
        m.leading().equalTo(field->leadingAnchor());
        m.trailing().equalTo(field->trailingAnchor());
        m.height().equalTo(kLineHeight);
    });

    searchButton_ = UIButton::create();
    searchButton_->setBackgroundImage(
        UIImageExtension::imageWithName(QStringLiteral("search_essence_statedisabled")),
        UIControlState::normal);
    searchButton_->setAdjustsImageWhenHighlighted(false);
    // It stays untouchable until the field holds text, matching the disabled image set above.
    searchButton_->setUserInteractionEnabled(false);
    // The target is the shared self, so the click reaches searchButtonClick only while this screen
    // is alive.
    searchButton_->addTarget(me, &SearchToCreateEssencePictureViewController::searchButtonClick,
                             UIControlEvent::touchUpInside);
    root->addSubview(searchButton_);
    const UIView* l = line.get();
    searchButton_->makeConstraints([&](ConstraintMaker& m) {
        m.top().equalTo(l->bottomAnchor()).offset(kButtonGap);
        m.leading().equalTo(field->leadingAnchor());
        m.trailing().equalTo(field->trailingAnchor());
        m.height().equalTo(kButtonHeight);
    });

    // Only this screen's field: another screen's typing must not enable the
    // button over an empty name.
    NotificationCenter::defaultCenter().addObserver(
        lifetime_, UITextFieldTextDidChangeNotification, searchTextFiled_,
        weakGuard(me, [this](const Notification&) { textFieldTextDidChange(); }));
}

void SearchToCreateEssencePictureViewController::viewDidAppear(bool animated) {
    BaseViewController::viewDidAppear(animated);
    // Focus is taken on every appearance, including a return from the results screen.
    searchTextFiled_->becomeFirstResponder();
}

void SearchToCreateEssencePictureViewController::touchesBegan(const UITouches&, UIEvent*) {
    // viewIfLoaded means a touch never forces the view to load just to end editing.
    if (auto v = viewIfLoaded()) v->endEditing(true);
}

void SearchToCreateEssencePictureViewController::textFieldTextDidChange() {
    // Only the length counts: blanks are a name too.
    const bool able = !searchTextFiled_->text().isEmpty();
    // Image and touchability change together: typing "a" gives the stateable image and a live
    // button, and clearing back to an empty field restores the disabled pair.
    searchButton_->setBackgroundImage(
        UIImageExtension::imageWithName(able ? QStringLiteral("search_essence_stateable")
                                             : QStringLiteral("search_essence_statedisabled")),
        UIControlState::normal);
    searchButton_->setUserInteractionEnabled(able);
}

void SearchToCreateEssencePictureViewController::searchButtonClick() {
    UINavigationController* nav = navigationController();
    // Outside a navigation stack there is nowhere to push, so the click does nothing.
    if (!nav) return;
    auto results = SearchResultToCreateEssencePictureViewController::create();
    // The name exactly as typed.
    results->roleName = searchTextFiled_->text();
    // A fresh results screen is made on every click, so each search starts with no cached
    // questions or cells.
    nav->pushViewController(results, true);
}
