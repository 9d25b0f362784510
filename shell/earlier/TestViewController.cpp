/*
 * Runs a screen for hand testing. On load it adds an empty container and a slider made by name,
 * then shows the registered option panel in an alert without animation. A touch resets the slider
 * and shows a toast. selectedCount marks controls in the container, and the role database is
 * opened lazily on first read.
 */
#include "shell/earlier/TestViewController.h"

#include "platform/persistence/SqliteDatabase.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIControl.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UIScreen.h"
#include "shell/contracts/SliderScreen.h"
#include "shell/stores/CacheRoleModel.h"
#include "shell/stores/SqliteInterface.h"
#include "widgets/FDAlertView.h"
#include "widgets/Palette.h"
#include "widgets/ViewToast.h"

#include <algorithm>

namespace {
// The view resource the space folder registers.
const QString kTestScreenPanelNib = QStringLiteral("AnswerMeOptionView");
}  // namespace

std::shared_ptr<TestViewController> TestViewController::create() {
    return std::shared_ptr<TestViewController>(new TestViewController());
}

TestViewController::TestViewController() = default;
TestViewController::~TestViewController() = default;

SqliteDatabase* TestViewController::database() {
    // A failed open leaves database_ null, so every later call tries to open it again.
    if (!database_) {
        auto opened = SqliteInterface::connectDBWithName(CacheRoleModel::databaseName());
        if (opened.ok()) database_ = std::make_shared<SqliteDatabase>(std::move(opened).value());
    }
    return database_.get();
}

void TestViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    view()->setBackgroundColor(palette::faint());
    const CGFloat width = UIScreen::mainScreen().bounds().width();

    imageContainerView_ = UIView::create(CGRect(0, 64, width, 100));
    view()->addSubview(imageContainerView_);
    sliview_ = SliderScreen::sliderView();
    if (sliview_) {
        // The control keeps its own height and is inset 10 points on each side of the screen
        // width.
        sliview_->setFrame(CGRect(10, 180, width - 20, sliview_->frame().height()));
        view()->addSubview(sliview_);
    }

    // Without the registered panel the load stops here, after the container and slider are already
    // in place.
    if (!UINib::contains(kTestScreenPanelNib)) return;
    const auto views = UINib::loadNibNamed(kTestScreenPanelNib);
    // The nib's last top-level view is the one taken as the panel. An empty result or a null last
    // view shows no alert.
    if (views.empty() || !views.back()) return;
    auto alert = FDAlertView::create();
    alert->setContentView(views.back());
    alert->showWithAnimation(false);
}

void TestViewController::selectedCount(qint64 count) {
    if (count < 1 || !imageContainerView_) return;
    const auto& subviews = imageContainerView_->subviews();
    // With count 5 and 3 subviews, 3 are visited. A subview that is not a control is skipped but
    // still uses up one of the n places.
    const std::size_t n = std::min<std::size_t>(std::size_t(count), subviews.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (auto* control = dynamic_cast<UIControl*>(subviews[i].get())) control->setSelected(true);
    }
}

void TestViewController::touchesBegan(const UITouches&, UIEvent*) {
    // Only a control that also carries the slider contract is reset to the start.
    if (auto* slider = dynamic_cast<SliderScreen*>(sliview_.get())) slider->setValue(0);
    // A new tip view is made on each touch.
    auto tip = UIView::create(CGRect(0, 0, 100, 40));
    tip->setBackgroundColor(palette::warning());
    ViewToast::showToastWithTipView(tip, kToastTime, 1, false, false);
}
