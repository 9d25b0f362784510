/*
 * Builds and drives the confirmation sheet for one composed share. create() stores the post and
 * the answer callback, loadView() makes a dimmed root the size of the screen, and viewDidLoad()
 * stacks header, text, picture, image address, link box and two buttons top-down into a card
 * pinned to the bottom edge. A button calls choose(), which answers at most once, after the
 * dismissal animation. A sheet destroyed without a choice answers false later on the main queue.
 */
#include "platform/kits/ShareSheetViewController.h"

#include "platform/foundation/MainQueue.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

namespace {

// Fill of the send button, and text and border colour of the cancel button.
const UIColor accent = UIColor::colorWithRed(227 / 255.0, 88 / 255.0, 80 / 255.0);

std::shared_ptr<UILabel> label(const QString& text, CGFloat size, const UIColor& color, int lines) {
    auto l = UILabel::create();
    l->setText(text);
    l->setFont(UIFont::systemFontOfSize(size));
    l->setTextColor(color);
    l->setNumberOfLines(lines);
    return l;
}

}  // namespace

std::shared_ptr<ShareSheetViewController> ShareSheetViewController::create(const SharePost& post,
                                                                           std::function<void(bool)> done) {
    // Constructed with new rather than make_shared because the constructor is private.
    auto c = std::shared_ptr<ShareSheetViewController>(new ShareSheetViewController());
    c->post_ = post;
    c->done_ = std::move(done);
    c->setModalPresentationStyle(UIModalPresentationStyle::overFullScreen);
    return c;
}

ShareSheetViewController::~ShareSheetViewController() {
    // The callback is moved into a queued call, so it runs on a later main-queue turn and not
    // inside the destructor.
    if (!answered_ && done_) MainQueue::async([done = std::move(done_)] { done(false); });
}

QString ShareSheetViewController::platformTitle(const QString& platform) {
    if (platform == share_platform::wechatSession) return QStringLiteral("微信好友");
    if (platform == share_platform::wechatTimeline) return QStringLiteral("朋友圈");
    if (platform == share_platform::sina) return QStringLiteral("微博");
    if (platform == share_platform::qq) return QStringLiteral("QQ好友");
    if (platform == share_platform::qzone) return QStringLiteral("QQ空间");
    return platform;
}

void ShareSheetViewController::loadView() {
    auto root = UIView::create(UIScreen::mainScreen().bounds());
    root->setBackgroundColor(UIColor::colorWithWhite(0, 0.4));
    setView(root);
}

void ShareSheetViewController::viewDidLoad() {
    auto root = view();
    const CGFloat width = root->bounds().width();
    // Content is inset 15 on each side: a 375-wide view leaves 345 for the text, the image address
    // and the link box.
    const CGFloat inner = width - 30;
    card_ = UIView::create();
    card_->setBackgroundColor(UIColor::whiteColor());

    CGFloat y = 0;
    auto header =
        label(QStringLiteral("分享到%1").arg(platformTitle(post_.platform)), 17, UIColor::blackColor(), 1);
    header->setTextAlignment(NSTextAlignment::center);
    header->setFrame(CGRect(0, 0, width, 44));
    card_->addSubview(header);
    // The 44-point header plus an 8-point gap.
    y = 52;

    if (!post_.text.isEmpty()) {
        auto text = label(post_.text, 15, UIColor::colorWithWhite(0.2), 6);
        // The height comes from fitting the text to the inner width, with up to 1000 points of
        // room and at most six lines; the next row starts 10 below it.
        const CGSize size = text->sizeThatFits(CGSize(inner, 1000));
        text->setFrame(CGRect(15, y, inner, size.height));
        card_->addSubview(text);
        y += size.height + 10;
    }
    if (!post_.image.isNull()) {
        auto image = UIImageView::create(CGRect(15, y, 120, 120));
        image->setImage(post_.image);
        image->setContentMode(UIViewContentMode::scaleAspectFit);
        image->setBackgroundColor(UIColor::colorWithWhite(0.95));
        card_->addSubview(image);
        // The 120-point picture plus a 10-point gap.
        y += 130;
    }
    if (!post_.resource.url.isEmpty()) {
        auto res = label(QStringLiteral("图片：%1").arg(post_.resource.url), 12, UIColor::grayColor(), 1);
        res->setFrame(CGRect(15, y, inner, 18));
        card_->addSubview(res);
        y += 24;
    }
    // The box appears when there is a URL or a non-blank title; a blank title is replaced by a
    // fixed placeholder text.
    if (!post_.link.url.isEmpty() || !post_.link.title.trimmed().isEmpty()) {
        auto box = UIView::create(CGRect(15, y, inner, 54));
        box->setBackgroundColor(UIColor::colorWithWhite(0.95));
        auto title = label(post_.link.title.trimmed().isEmpty() ? QStringLiteral("链接") : post_.link.title,
                           14, UIColor::blackColor(), 1);
        title->setFrame(CGRect(10, 6, inner - 20, 20));
        auto url = label(post_.link.url, 12, UIColor::grayColor(), 1);
        url->setFrame(CGRect(10, 28, inner - 20, 18));
        box->addSubview(title);
        box->addSubview(url);
        card_->addSubview(box);
        y += 64;
    }

    y += 6;
    // Two buttons share the width less three 15-point gaps: at width 375 each is 165 wide and the
    // second starts at 30 + 165 = 195, ending 15 from the edge.
    const CGFloat buttonWidth = (width - 45) / 2;
    // The button actions hold the controller weakly, so its own subviews do not keep it alive; a
    // tap after it is gone does nothing.
    auto weak = std::weak_ptr<ShareSheetViewController>(
        std::static_pointer_cast<ShareSheetViewController>(sharedController()));
    // y is captured by reference, so both buttons land on the row y has reached when makeButton is
    // called.
    auto makeButton = [&](const QString& title, CGFloat x, bool filled, bool send) {
        auto b = UIButton::create(CGRect(x, y, buttonWidth, 40));
        b->setTitle(title, UIControlState::normal);
        b->setTitleColor(filled ? UIColor::whiteColor() : accent, UIControlState::normal);
        b->setBackgroundColor(filled ? accent : UIColor::whiteColor());
        b->layer()->setCornerRadius(4);
        b->layer()->setBorderWidth(filled ? 0 : 1);
        b->layer()->setBorderColor(accent);
        b->addAction(
            [weak, send](UIControl&) {
                if (auto self = weak.lock()) self->choose(send);
            },
            UIControlEvent::touchUpInside);
        card_->addSubview(b);
    };
    makeButton(QStringLiteral("取消"), 15, false, false);
    makeButton(QStringLiteral("发送"), 30 + buttonWidth, true, true);
    // Button height plus a 20-point bottom margin; y is now the card's full height.
    y += 40 + 20;

    // The card's top is the root height minus the content height, so it sits flush with the bottom
    // edge.
    card_->setFrame(CGRect(0, root->bounds().height() - y, width, y));
    root->addSubview(card_);
}

void ShareSheetViewController::choose(bool send) {
    // answered_ is set before dismissing, so a second tap, and later the destructor, do not answer
    // again.
    if (answered_) return;
    answered_ = true;
    // The callback is moved into the dismissal completion, so it survives even if the controller
    // is released before the animation ends.
    auto done = std::move(done_);
    dismiss(true, [done, send] {
        if (done) done(send);
    });
}
