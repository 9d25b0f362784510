/*
 * Implements the share kit for tests with public fields the test sets and reads. post builds a
 * SharePost from its arguments and `data`, login may add an account, and both record the presenter
 * and pass the completion to answer, which reports `nextCode` on a later turn.
 */
#pragma once

#include "platform/foundation/MainQueue.h"
#include "platform/kits/ShareKit.h"

#include <QtCore/QList>

// For tests: answers every post and login with the scripted code on the next
// main-queue turn, and records what it was asked. A login answered 200 puts
// `nextAccount` (its platform name filled in) into the account map.
class FakeShareKit : public ShareKit {
public:
    struct Login {
        QString platform;
        std::shared_ptr<UIViewController> presenter;
    };
    struct Post {
        SharePost post;
        std::shared_ptr<UIViewController> presenter;
    };

    void configure() override { ++configureCount; }
    // Configured once configure has run at least once.
    bool isConfigured() const override { return configureCount > 0; }
    QStringList hiddenPlatforms() const override { return hidden; }
    void setLogEnabled(bool enabled) override { logEnabled = enabled; }
    void applicationDidBecomeActive() override { ++becameActiveCount; }
    bool handleOpenURL(const QUrl& url) override {
        openedURLs.append(url);
        return handleURLAnswer;
    }
    ShareData& shareData() override { return data; }

    void post(const QString& platform, const QString& text, const UIImage& image,
              const ShareUrlResource& resource, const std::shared_ptr<UIViewController>& presenter,
              Completion completion) override {
        SharePost p;
        p.platform = platform;
        p.text = text;
        p.image = image;
        p.resource = resource;
        // The link and message type come from `data` as it is at the call, so changing data
        // afterwards leaves a recorded post as it was.
        p.link = data.linkFor(platform);
        // QQ and Qzone use the QQ message type; every other platform uses the WeChat one.
        p.messageType = (platform == share_platform::qq || platform == share_platform::qzone)
                            ? data.qqMessageType
                            : data.wechatMessageType;
        posts.append({p, presenter});
        answer(platform, std::move(completion));
    }
    void login(const QString& platform, const std::shared_ptr<UIViewController>& presenter,
               Completion completion) override {
        logins.append({platform, presenter});
        // The account goes in at the call, before the completion runs; a later successful login to
        // the same platform replaces it, and a failed one leaves the map alone.
        if (nextCode == share_code::success) {
            SnsAccount a = nextAccount;
            a.platformName = platform;
            accountMap.insert(platform, a);
        }
        answer(platform, std::move(completion));
    }
    QHash<QString, SnsAccount> accounts() const override { return accountMap; }

    int nextCode = share_code::success;
    SnsAccount nextAccount;
    bool handleURLAnswer = false;
    ShareData data;
    QStringList hidden;
    bool logEnabled = false;
    int configureCount = 0;
    int becameActiveCount = 0;
    QList<QUrl> openedURLs;
    QList<Post> posts;
    QList<Login> logins;
    QHash<QString, SnsAccount> accountMap;

private:
    void answer(const QString& platform, Completion completion) {
        // Without a completion nothing is queued.
        if (!completion) return;
        // The code is read now, so changing nextCode before the turn does not change this answer.
        const int code = nextCode;
        MainQueue::async([completion = std::move(completion), platform, code] {
            completion({code, platform});
        });
    }
};
