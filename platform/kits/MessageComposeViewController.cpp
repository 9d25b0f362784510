/*
 * Builds the local SMS composer screen and turns its two buttons into a single didFinish call.
 * Until viewDidLoad creates the fields, body() and recipients() return the values passed to
 * create; after that they read the live text. finish() takes didFinish out so that only the first
 * tap reports. When sending, it writes the message through LocalMessageComposer and passes the
 * resulting status on.
 */
#include "platform/kits/MessageComposeViewController.h"

#include "platform/foundation/MainQueue.h"
#include "platform/kits/LocalMessageComposer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UITextView.h"

#include <QtCore/QRegularExpression>

std::shared_ptr<MessageComposeViewController> MessageComposeViewController::create(
    const QString& body, const QStringList& recipients, MessageComposer::DidFinish didFinish) {
    auto c = std::shared_ptr<MessageComposeViewController>(new MessageComposeViewController());
    c->body_ = body;
    c->recipients_ = recipients;
    c->didFinish_ = std::move(didFinish);
    return c;
}

QString MessageComposeViewController::body() const {
    return text_ ? text_->text() : body_;
}

QStringList MessageComposeViewController::recipients() const {
    if (!to_) return recipients_;
    QStringList out;
    // Commas, semicolons (both ASCII and full-width) and whitespace all separate numbers, and runs
    // of them collapse. For example, "123, 456；789" gives 123, 456 and 789, with empty pieces
    // dropped.
    for (const QString& r :
         to_->text().split(QRegularExpression(QStringLiteral("[,;，；\\s]+")), Qt::SkipEmptyParts))
        out << r;
    return out;
}

void MessageComposeViewController::viewDidLoad() {
    auto root = view();
    root->setBackgroundColor(UIColor::whiteColor());
    const CGFloat w = root->bounds().width();
    auto bar = UIView::create(CGRect(0, 0, w, 64));
    bar->setBackgroundColor(UIColor::colorWithWhite(0.97));
    auto title = UILabel::create(CGRect(0, 20, w, 44));
    title->setText(QStringLiteral("新信息"));
    title->setFont(UIFont::boldSystemFontOfSize(17));
    title->setTextAlignment(NSTextAlignment::center);
    bar->addSubview(title);
    // The buttons hold only a weak reference, so the controller's own views do not keep it alive.
    std::weak_ptr<MessageComposeViewController> weak =
        std::static_pointer_cast<MessageComposeViewController>(sharedController());
    auto button = [&](const QString& t, CGFloat x, bool send) {
        auto b = UIButton::create(CGRect(x, 20, 60, 44));
        b->setTitle(t, UIControlState::normal);
        b->setTitleColor(UIColor::systemBlueColor(), UIControlState::normal);
        b->addAction(
            [weak, send](UIControl&) {
                if (auto s = weak.lock()) s->finish(send);
            },
            UIControlEvent::touchUpInside);
        bar->addSubview(b);
    };
    button(QStringLiteral("取消"), 5, false);
    button(QStringLiteral("发送"), w - 65, true);
    root->addSubview(bar);

    auto toLabel = UILabel::create(CGRect(15, 72, 60, 30));
    toLabel->setText(QStringLiteral("收件人:"));
    toLabel->setTextColor(UIColor::grayColor());
    root->addSubview(toLabel);
    to_ = UITextField::create(CGRect(80, 72, w - 95, 30));
    // The recipients are shown joined by ", ", which recipients() splits back apart.
    to_->setText(recipients_.join(QStringLiteral(", ")));
    root->addSubview(to_);
    text_ = UITextView::create(CGRect(10, 110, w - 20, 200));
    text_->setFont(UIFont::systemFontOfSize(16));
    text_->setText(body_);
    text_->layer()->setBorderWidth(0.5);
    text_->layer()->setBorderColor(UIColor::colorWithWhite(0.85));
    root->addSubview(text_);
}

void MessageComposeViewController::finish(bool send) {
    // The function is taken out and explicitly cleared, so a later tap finds no function and
    // returns. Without the clear, a moved-from std::function is in an unspecified state.
    auto fn = std::move(didFinish_);
    didFinish_ = nullptr;
    if (!fn) return;
    MessageComposeResult result = MessageComposeResult::cancelled;
    if (send)
        result = LocalMessageComposer::writeToOutbox(body(), recipients()) ? MessageComposeResult::sent
                                                                           : MessageComposeResult::failed;
    fn(sharedController(), result);
}
