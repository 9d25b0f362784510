/*
 * Shows a full-screen picture viewer. It holds either one picture (imagePath or imageURL) or a
 * list of pages laid side by side in a paging scroll view. The creator sets the index, the count
 * and the picture sources before the view loads, and viewDidLoad picks which of these to show.
 * currentIndex_ and allCount_ drive the "n/m" title and the scroll offset. A tap toggles the tool
 * bar through isTap_. The end of a scroll recomputes the index, and a delete rebuilds every page
 * from images_. Entering the viewer hides the status bar and the app's top strip, and leaving it
 * restores the states recorded on entry.
 */
#include "ask/earlier/ShowBigImageViewController.h"

#include "ask/earlier/ShowBigImageViewControllerDelegate.h"
#include "platform/kits/ALAsset.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITabBar.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UIWindow.h"
#include "widgets/Palette.h"

#include <cmath>

namespace {
const QString kPagePlaceholder = QStringLiteral("需求默认图");
const QString kSinglePlaceholder = QStringLiteral("icon.png");
}  // namespace

std::shared_ptr<ShowBigImageViewController> ShowBigImageViewController::create() {
    return std::shared_ptr<ShowBigImageViewController>(new ShowBigImageViewController());
}

// Sets the title before the view exists. The index is zero-based and the title adds one, so index
// 2 of 5 reads "3/5".
std::shared_ptr<ShowBigImageViewController> ShowBigImageViewController::initWithCurrentImageIndex(
    qint64 currentIndex, qint64 allCount) {
    auto screen = create();
    screen->currentIndex_ = currentIndex;
    screen->allCount_ = allCount;
    screen->updateTitle();
    return screen;
}

ShowBigImageViewController::ShowBigImageViewController() = default;
ShowBigImageViewController::~ShowBigImageViewController() = default;

// Every page is exactly one screen wide, whatever the view's own width.
CGFloat ShowBigImageViewController::pageWidth() const {
    return UIScreen::mainScreen().bounds().width();
}

void ShowBigImageViewController::updateTitle() {
    setTitle(QStringLiteral("%1/%2").arg(currentIndex_ + 1).arg(allCount_));
}

void ShowBigImageViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    // Only honoured if showRightItem is set before the view loads; the trash item then calls
    // deleteAction.
    if (showRightItem) {
        auto trash = UIBarButtonItem::createWithSystemItem(UIBarButtonSystemItem::trash);
        trash->setTintColor(palette::background());  // like the bar's other white items
        trash->setTarget(self(), &ShowBigImageViewController::deleteAction);
        navigationItem()->setRightBarButtonItem(trash);
    }
    setEdgesForExtendedLayout(UIRectEdge::none);

    auto root = view();
    root->setBackgroundColor(palette::darkInk());
    const CGSize screen = UIScreen::mainScreen().bounds().size;
    scrollView_ = UIScrollView::create(root->bounds());
    scrollView_->setAutoresizingMask(UIViewAutoresizing::flexibleWidth | UIViewAutoresizing::flexibleHeight);
    scrollView_->setPagingEnabled(true);
    scrollView_->setBounces(false);
    scrollView_->setAlwaysBounceVertical(false);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setShowsVerticalScrollIndicator(false);
    scrollView_->setDelegate(std::weak_ptr<UIScrollViewDelegate>(self()));
    // The content is allCount_ screens wide, not images_.size(), so the two counts must agree for
    // paging to reach every page and no more. For example, three pictures make the content three
    // screen widths wide.
    scrollView_->setContentSize(CGSize(screen.width * CGFloat(allCount_), screen.height));
    root->addSubview(scrollView_);

    if (isToolBar) buildToolBar();

    // The sources are checked in order: imagePath first, then imageURL, then images_. A single
    // picture fills the root frame, and only the pages of images_ get the initial offset.
    if (!imagePath.isEmpty()) {
        auto imageView = createImageView(root->frame());
        showImage(*imageView, imagePath);
    } else if (!imageURL.isEmpty()) {
        auto imageView = createImageView(root->frame());
        showImage(*imageView, imageURL);
    } else if (!images_.isEmpty()) {
        UITabBarController* tabs = tabBarController();
        // Inside a tab bar controller, each page is shorter by the tab bar's height.
        showPages(screen.height - (tabs ? tabs->tabBar()->frame().height() : 0));
        // Scrolls to the starting page. Index 2 on a 375-wide screen gives offset x = 750.
        scrollView_->setContentOffset(CGPoint(screen.width * CGFloat(currentIndex_), 0));
    }
}

void ShowBigImageViewController::showPages(CGFloat pageHeight) {
    const CGFloat w = pageWidth();
    // Page i sits at x = i × width, so its index matches its position in images_.
    for (qsizetype i = 0; i < images_.size(); ++i) {
        auto imageView = createImageView(CGRect(CGFloat(i) * w, 0, w, pageHeight));
        showImage(*imageView, images_.at(i));
    }
}

void ShowBigImageViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    // Without the status bar the app's strip behind it would cover the bar's title.
    statusBarWasHidden_ = UIApplication::sharedApplication().isStatusBarHidden();
    // The strip is looked up by tag in the key layout container. If it cannot be found, it is
    // recorded as shown.
    UIView* container = UIWindow::keyLayoutContainerView();
    UIView* strip = container ? container->viewWithTag(kTopStateViewTag) : nullptr;
    stripWasHidden_ = strip && strip->isHidden();
    UIApplication::sharedApplication().setStatusBarHidden(true);
    setTopStateViewHide(true);
    showNavBarToolBar(false);
    isTap_ = false;  // the next tap shows the bar again
}

void ShowBigImageViewController::viewWillDisappear(bool animated) {
    BaseViewController::viewWillDisappear(animated);
    // The screens behind keep their status bar.
    UIApplication::sharedApplication().setStatusBarHidden(statusBarWasHidden_);
    setTopStateViewHide(stripWasHidden_);
}

void ShowBigImageViewController::buildToolBar() {
    const CGFloat w = pageWidth();
    auto root = view();
    // The bar is pinned to the bottom of the root view, and its flexible top margin keeps it there
    // as the view resizes.
    toolBar_ = UIView::create(CGRect(0, root->bounds().height() - kToolBarHeight, w, kToolBarHeight));
    toolBar_->setAutoresizingMask(UIViewAutoresizing::flexibleTopMargin);
    auto shade = UIView::create(toolBar_->bounds());
    shade->setBackgroundColor(palette::darkInk());
    // Only the shade is translucent, so the buttons on the bar stay fully opaque.
    shade->setAlpha(0.45);
    toolBar_->addSubview(shade);

    // a is the gap between buttons, and the first button starts one gap past the middle plus one
    // button width. With w = 375, a = (187.5 - 25 - 75) / 2 = 43.75, the first button sits at x =
    // 256.25 and the next at 325.
    const CGFloat a = (w / 2 - kToolButtonSide - 75) / 2;
    CGFloat x = a + w / 2 + kToolButtonSide;
    // The three buttons are placeholders: their actions do nothing yet.
    using Action = void (ShowBigImageViewController::*)(UIButton&);
    const std::pair<const char*, Action> tools[] = {
        {"bt_fx.png", &ShowBigImageViewController::leftButtonClicked},
        {"bt_hf.png", &ShowBigImageViewController::middleButtonClicked},
        {"bt_xz.png", &ShowBigImageViewController::rightButtonClicked}};
    for (const auto& [name, action] : tools) {
        auto button = UIButton::create(CGRect(x, 10, kToolButtonSide, kToolButtonSide));
        button->setBackgroundImage(UIImage::imageNamed(QString::fromLatin1(name)), UIControlState::normal);
        button->addTarget(self(), action, UIControlEvents(UIControlEvent::touchUpInside));
        toolBar_->addSubview(button);
        x = a + x + kToolButtonSide;
    }
    // The bar starts hidden and appears only on a tap.
    toolBar_->setHidden(true);
    root->addSubview(toolBar_);
}

void ShowBigImageViewController::leftButtonClicked(UIButton&) {}

void ShowBigImageViewController::middleButtonClicked(UIButton&) {}

void ShowBigImageViewController::rightButtonClicked(UIButton&) {}

void ShowBigImageViewController::showNavBarToolBar(bool show) {
    // The state is recorded even before the bar exists, so isToolBarShown() reflects the request
    // either way.
    toolBarShown_ = show;
    if (!toolBar_) return;
    toolBar_->setHidden(!show);
    if (UIView* parent = toolBar_->superview()) parent->bringSubviewToFront(toolBar_.get());
}

// Every new page hides the bar and resets the tap state. Rebuilding the pages after a delete
// therefore also hides the bar.
std::shared_ptr<UIImageView> ShowBigImageViewController::createImageView(const CGRect& frame) {
    auto imageView = UIImageView::create(frame);
    imageView->setContentMode(UIViewContentMode::scaleAspectFit);
    imageView->setUserInteractionEnabled(true);
    scrollView_->addSubview(imageView);
    auto tap = UITapGestureRecognizer::create();
    tap->addTarget(self(), &ShowBigImageViewController::imageViewTap);
    imageView->addGestureRecognizer(tap);
    if (toolBar_) toolBar_->setHidden(true);
    toolBarShown_ = false;
    isTap_ = false;  // a hidden bar shows at the next tap
    return imageView;
}

void ShowBigImageViewController::showImage(UIImageView& view, const Picture& picture) {
    // URL pages use the page placeholder and leave the title alone, unlike the QUrl overload,
    // which resets the title and uses the single-picture placeholder.
    if (const auto* url = std::get_if<QUrl>(&picture)) {
        auto shared = std::static_pointer_cast<UIImageView>(view.sharedView());
        ImageLoader::shared()->load(shared, url->toString(), UIImage::imageNamed(kPagePlaceholder));
    } else if (const auto* asset = std::get_if<std::shared_ptr<ALAsset>>(&picture)) {
        showImage(view, *asset);
    } else if (const auto* name = std::get_if<QString>(&picture)) {
        showImage(view, *name);
    } else if (const auto* image = std::get_if<UIImage>(&picture)) {
        showImage(view, *image);
    }
}

void ShowBigImageViewController::showImage(UIImageView& view, const QString& imagePath) {
    // Treats the path as the name of a bundled image.
    view.setImage(UIImage::imageNamed(imagePath));
}

void ShowBigImageViewController::showImage(UIImageView& view, const QUrl& imageURL) {
    updateTitle();
    showImageWithImageURL(view, imageURL);
}

void ShowBigImageViewController::showImageWithImageURL(UIImageView& view, const QUrl& imageURL) {
    auto shared = std::static_pointer_cast<UIImageView>(view.sharedView());
    ImageLoader::shared()->load(shared, imageURL.toString(), UIImage::imageNamed(kSinglePlaceholder));
}

void ShowBigImageViewController::showImage(UIImageView& view, const std::shared_ptr<ALAsset>& asset) {
    // A null asset clears the picture instead of leaving the old one.
    view.setImage(asset ? asset->fullScreenImage() : UIImage());
}

void ShowBigImageViewController::showImage(UIImageView& view, const UIImage& image) {
    view.setImage(image);
}

void ShowBigImageViewController::imageViewTap(UIGestureRecognizer&) {
    // Flips the bar between shown and hidden: from the reset state (false) the first tap shows the
    // bar, and the next tap hides it.
    const bool wasTap = isTap_;
    isTap_ = !isTap_;
    showNavBarToolBar(!wasTap);
    updateTitle();
}

Implemented ShowBigImageViewController::scrollViewDidEndDecelerating(UIScrollView& scrollView) {
    const CGFloat w = pageWidth();
    // Truncates to whole pages, so an offset of 750 on a 375-wide screen gives index 2. The
    // positive-width check avoids a division by zero.
    if (w > 0) currentIndex_ = qint64(std::trunc(scrollView.contentOffset().x / w));
    updateTitle();
    return Implemented::yes;
}

void ShowBigImageViewController::deleteAction() {
    // Out-of-range indexes do nothing. This also covers an empty list and index -1 after the last
    // picture has been deleted.
    if (currentIndex_ < 0 || currentIndex_ >= images_.size()) return;
    const qint64 removed = currentIndex_;
    images_.removeAt(removed);
    // The delegate receives the index the picture had before removal.
    if (auto d = delegate()) d->imageViewControllerDeleteAtIndex(removed);
    // Deleting the last page steps back one: with five pages at index 4, the index becomes 3.
    // Deleting the only picture leaves index -1 and the title "0/0".
    if (currentIndex_ == images_.size()) --currentIndex_;
    --allCount_;
    updateTitle();

    if (!scrollView_) return;  // deleted while the view was released
    const CGSize screen = UIScreen::mainScreen().bounds().size;
    const auto pages = scrollView_->subviews();
    // Every subview of the scroll view goes, and the pages are rebuilt from images_ at full screen
    // height, without the tab bar allowance that viewDidLoad makes.
    for (const auto& page : pages) page->removeFromSuperview();
    scrollView_->setContentSize(CGSize(screen.width * CGFloat(allCount_), screen.height));
    showPages(screen.height);
    // Past the end there is no picture left to show: go to the new last one.
    if (currentIndex_ >= 0 && scrollView_->contentOffset().x > screen.width * CGFloat(currentIndex_))
        scrollView_->setContentOffset(CGPoint(screen.width * CGFloat(currentIndex_), 0));
}

void ShowBigImageViewController::didReceiveMemoryWarning() {
    BaseViewController::didReceiveMemoryWarning();  // empties the picture cache
    // Drops the view only while it is off screen, and clears scrollView_ and toolBar_ with it so
    // that the next viewDidLoad builds them afresh.
    if (isViewLoaded() && !viewIfLoaded()->window()) {
        scrollView_.reset();
        toolBar_.reset();
        setView(nullptr);
    }
}
