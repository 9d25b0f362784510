#pragma once

#include "platform/ui/SharedSelf.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIScrollView.h"
#include "shell/bases/BaseViewController.h"

#include <QtCore/QList>
#include <QtCore/QUrl>

#include <variant>

class ALAsset;
class ShowBigImageViewControllerDelegate;
class UIButton;
class UIImageView;

// A full-screen viewer paging horizontally through pictures on black, with a
// "n/m" title, a tool bar that a tap on the picture shows and hides, and a
// trash button that removes the current picture and tells the delegate.
// The creator fills images (or imagePath, or imageURL) and the switches
// before the view loads.
class ShowBigImageViewController : public BaseViewController,
                                   public UIScrollViewDelegate,
                                   public SharedSelf<ShowBigImageViewController> {
public:
    // A page: a picture to load from a URL, a library asset, the name of a
    // bundled image, or an image.
    using Picture = std::variant<QUrl, std::shared_ptr<ALAsset>, QString, UIImage>;

    static std::shared_ptr<ShowBigImageViewController> create();
    static std::shared_ptr<ShowBigImageViewController> initWithCurrentImageIndex(qint64 currentIndex,
                                                                                 qint64 allCount);
    ~ShowBigImageViewController() override;

    static constexpr CGFloat kToolBarHeight = 45;
    static constexpr CGFloat kToolButtonSide = 25;

    qint64 currentIndex() const { return currentIndex_; }
    qint64 allCount() const { return allCount_; }
    QList<Picture>& images() { return images_; }
    QString imagePath;
    QUrl imageURL;
    bool showRightItem = false;
    bool isToolBar = false;
    std::shared_ptr<ShowBigImageViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<ShowBigImageViewControllerDelegate> d) { delegate_ = std::move(d); }

    UIView* toolBar() const { return toolBar_.get(); }
    UIScrollView* scrollView() const { return scrollView_.get(); }
    bool isTap() const { return isTap_; }
    bool isToolBarShown() const { return toolBarShown_; }

    // Records the state, shows or hides the tool bar and brings it to the front.
    void showNavBarToolBar(bool show);
    // An aspect-fit picture in the scroll view that answers taps.
    std::shared_ptr<UIImageView> createImageView(const CGRect& frame);

    void showImage(UIImageView& view, const Picture& picture);  // by its kind
    void showImage(UIImageView& view, const QString& imagePath);
    // Sets the title again, then loads.
    void showImage(UIImageView& view, const QUrl& imageURL);
    void showImageWithImageURL(UIImageView& view, const QUrl& imageURL);
    void showImage(UIImageView& view, const std::shared_ptr<ALAsset>& asset);
    void showImage(UIImageView& view, const UIImage& image);

    void deleteAction();
    // The tool bar's three buttons, left to right; none does anything yet.
    void leftButtonClicked(UIButton& sender);
    void middleButtonClicked(UIButton& sender);
    void rightButtonClicked(UIButton& sender);
    void imageViewTap(UIGestureRecognizer& recognizer);
    Implemented scrollViewDidEndDecelerating(UIScrollView& scrollView) override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void didReceiveMemoryWarning() override;

protected:
    ShowBigImageViewController();

private:
    void updateTitle();
    void buildToolBar();
    void showPages(CGFloat pageHeight);
    CGFloat pageWidth() const;

    qint64 currentIndex_ = 0;
    qint64 allCount_ = 0;
    QList<Picture> images_;
    std::weak_ptr<ShowBigImageViewControllerDelegate> delegate_;
    std::shared_ptr<UIScrollView> scrollView_;
    std::shared_ptr<UIView> toolBar_;
    bool isTap_ = false;
    bool toolBarShown_ = false;
    bool statusBarWasHidden_ = false;
    bool stripWasHidden_ = false;
};
