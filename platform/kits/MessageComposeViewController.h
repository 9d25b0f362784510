#pragma once

#include "platform/kits/MessageComposer.h"
#include "platform/ui/UIViewController.h"

class UITextField;
class UITextView;

// The local SMS composer screen: a bar with "取消", "新信息" and "发送", a
// recipients field and the editable body. A choice calls didFinish once with
// the composer; the presenter dismisses it.
class MessageComposeViewController : public UIViewController {
public:
    static std::shared_ptr<MessageComposeViewController> create(const QString& body,
                                                                const QStringList& recipients,
                                                                MessageComposer::DidFinish didFinish);

    QString body() const;
    QStringList recipients() const;

    void viewDidLoad() override;

private:
    MessageComposeViewController() = default;
    void finish(bool send);

    QString body_;
    QStringList recipients_;
    MessageComposer::DidFinish didFinish_;
    std::shared_ptr<UITextField> to_;
    std::shared_ptr<UITextView> text_;
};
