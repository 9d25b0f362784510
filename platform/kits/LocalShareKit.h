#pragma once

#include "platform/kits/ShareKit.h"

#include <QtCore/QList>

// The share kit on this machine: no network. A post is shown in a modal
// share sheet with Post and Cancel; a confirmed post is written to the
// outbox folder in the sandbox (one JSON file per post, its picture as a PNG
// beside it) and answers 200, a cancelled one 5052, a post that cannot be
// written or goes to an unknown platform `share_code::failed`.
//
// A login asks for a nickname and answers an account whose id is made once
// per platform and sandbox and kept in the private folder, so the same
// sandbox always logs in as the same user.
//
// The sheet and the nickname question are replaceable (tests of the kit's
// bookkeeping answer them directly).
class LocalShareKit : public ShareKit {
public:
    // Shows `post` over `presenter` and answers true to send it.
    using PostConfirmer =
        std::function<void(const SharePost& post, const std::shared_ptr<UIViewController>& presenter,
                           std::function<void(bool send)> done)>;
    // Asks for a nickname (suggesting the last one); none = cancelled.
    using NicknamePrompt = std::function<void(const QString& platform, const QString& suggested,
                                              const std::shared_ptr<UIViewController>& presenter,
                                              std::function<void(std::optional<QString> nickname)> done)>;

    LocalShareKit();
    ~LocalShareKit() override;

    void configure() override;
    bool isConfigured() const override { return configured_; }
    QStringList hiddenPlatforms() const override { return hidden_; }
    void setLogEnabled(bool enabled) override { logEnabled_ = enabled; }
    void applicationDidBecomeActive() override;
    // Recognises the return schemes the platforms use for this app's ids
    // ("wx" + WeChat id, "tencent" + QQ id, "wb" + share key).
    bool handleOpenURL(const QUrl& url) override;
    ShareData& shareData() override { return data_; }

    void post(const QString& platform, const QString& text, const UIImage& image,
              const ShareUrlResource& resource, const std::shared_ptr<UIViewController>& presenter,
              Completion completion) override;
    void login(const QString& platform, const std::shared_ptr<UIViewController>& presenter,
               Completion completion) override;
    QHash<QString, SnsAccount> accounts() const override { return accounts_; }

    void setPostConfirmer(PostConfirmer confirmer) { confirmer_ = std::move(confirmer); }
    void setNicknamePrompt(NicknamePrompt prompt) { prompt_ = std::move(prompt); }

    // "share-outbox" in the sandbox's private folder (looked up on each use).
    static QString outboxDir();
    // The posts in the outbox, oldest first; unreadable entries are skipped.
    static QList<SharePost> outbox();

    // The presentations the kit uses when nothing else is set.
    static void presentShareSheet(const SharePost& post, const std::shared_ptr<UIViewController>& presenter,
                                  std::function<void(bool send)> done);
    static void presentNicknamePrompt(const QString& platform, const QString& suggested,
                                      const std::shared_ptr<UIViewController>& presenter,
                                      std::function<void(std::optional<QString> nickname)> done);

private:
    bool writeToOutbox(const SharePost& post);
    void finish(const Completion& completion, const QString& platform, int code);

    ShareData data_;
    QHash<QString, SnsAccount> accounts_;
    QStringList hidden_;
    QString wechatAppId_;
    QString qqAppId_;
    QString appKey_;
    bool configured_ = false;
    bool logEnabled_ = false;
    int outboxSequence_ = 0;
    PostConfirmer confirmer_;
    NicknamePrompt prompt_;
    // Answers that arrive after the kit is gone are dropped.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
