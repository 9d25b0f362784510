#pragma once

#include "platform/ui/SharedSelf.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIView.h"

#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <vector>

class FDAlertViewDelegate;
class UIButton;
class UIImageView;
class UILabel;

// A screen-sized container that dims the screen lightly (black at 0.1) and
// shows one view of the caller's in its middle: the panels of the screens lie
// in it. A tap on the backdrop runs hideBlock, then hides; a tap on the
// content is the content's own. Hidden means removed: a new popup is a new
// container.
//
// It also carries a whole alert form (icon, title, message, buttons and a
// delegate), which builds its box as the content view.
class FDAlertView : public UIView, public SharedSelf<FDAlertView> {
public:
    // The size of the main screen's bounds, clear, with the backdrop as its
    // first subview.
    static std::shared_ptr<FDAlertView> create();
    // The form (initWithTitle): the container, then the alert box built from
    // these.
    static std::shared_ptr<FDAlertView> createWithTitle(const QString& title, const UIImage& icon,
                                                        const QString& message,
                                                        std::weak_ptr<FDAlertViewDelegate> delegate,
                                                        const QStringList& buttonTitles);

    // ---- Container use.
    const std::function<void()>& hideBlock() const { return hideBlock_; }
    void setHideBlock(std::function<void()> block) { hideBlock_ = std::move(block); }
    std::shared_ptr<UIView> contentView() const { return contentView_; }
    // Centres the view on the container once, now, and adds it on top; an
    // earlier content view stays under it.
    void setContentView(std::shared_ptr<UIView> view);
    // Into the key window's root container or presented screen's transition
    // view (else the key window), after stopping the animations of what lies
    // there. The backdrop fades in over 0.35 s; with `animated` the content
    // pops (scale 0.9, 1.1, 1.0 over 0.3 s). Nothing without a key window
    // that holds a view.
    void showWithAnimation(bool animated);
    // Removes the container at once (the backdrop's fade-out starts with it).
    void hide();

    // ---- Form use. The setters of title, icon and message build the box
    // again (the earlier box stays under the new one).
    QString title() const { return title_; }
    void setTitle(const QString& title);
    UIImage icon() const { return icon_; }
    void setIcon(const UIImage& icon);
    QString message() const { return message_; }
    void setMessage(const QString& message);
    std::shared_ptr<FDAlertViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<FDAlertViewDelegate> delegate) { delegate_ = std::move(delegate); }
    // A nil colour keeps the colour; a size of 0 or less keeps the font.
    void setTitleColor(const UIColor& color, CGFloat fontSize);
    void setMessageColor(const UIColor& color, CGFloat fontSize);
    // The same for one button; an index out of range is ignored.
    void setButtonTitleColor(const UIColor& color, CGFloat fontSize, qint64 index);
    // Into the key window's last subview, always popping.
    void show();

    // The measured title (system font 14, word wrapping) and message (font
    // 12, lines 5 apart) within maxWidth and a height of 2000, each side
    // rounded up to a whole point.
    static CGSize getTitleSize(const QString& title, CGFloat maxWidth);
    static CGSize getMessageSize(const QString& message, CGFloat maxWidth);

    // ---- Parts (null where the last build made none).
    UIView* backgroundView() const { return backgroundView_.get(); }
    UIView* titleView() const { return titleView_.get(); }
    UIImageView* iconImageView() const { return iconImageView_.get(); }
    UILabel* titleLabel() const { return titleLabel_.get(); }
    UILabel* messageLabel() const { return messageLabel_.get(); }
    const std::vector<std::shared_ptr<UIButton>>& buttonArray() const { return buttonArray_; }
    const QStringList& buttonTitleArray() const { return buttonTitleArray_; }

protected:
    explicit FDAlertView(const CGRect& frame);

private:
    void makeBackdrop();
    void backgroundViewTap();
    void attachTo(UIView& host, bool pop);
    void showBackground();
    void showAlertAnimation();
    void hideAlertAnimation();
    // The form's box, built afresh.
    void initContentView();
    struct BoxLayout;
    void initTitleAndIcon(UIView& box, BoxLayout& layout);
    void initMessage(UIView& box, BoxLayout& layout);
    void initAllButtons(UIView& box, BoxLayout& layout);
    void buttonWithPressed(UIButton& button);

    std::function<void()> hideBlock_;
    std::shared_ptr<UIView> contentView_;
    UIImage icon_;
    QString title_;
    QString message_;
    std::weak_ptr<FDAlertViewDelegate> delegate_;
    std::shared_ptr<UIView> backgroundView_;
    std::shared_ptr<UIView> titleView_;
    std::shared_ptr<UIImageView> iconImageView_;
    std::shared_ptr<UILabel> titleLabel_;
    std::shared_ptr<UILabel> messageLabel_;
    std::vector<std::shared_ptr<UIButton>> buttonArray_;
    QStringList buttonTitleArray_;
};
