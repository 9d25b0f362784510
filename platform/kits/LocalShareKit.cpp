/*
 * Implements the offline share kit. configure() reads the app ids and site URL from settings and
 * works out which platforms to hide. post() builds a SharePost, has a confirmer (or the built-in
 * share sheet) approve it, and writes the approved post to the outbox folder. login() asks for a
 * nickname, keeps a per-platform id in a JSON file in the private folder, and records an
 * SnsAccount. Every answer passes through finish(), which logs it and queues the completion on the
 * main queue. The callbacks check a weak pointer to alive_, so a confirmation that comes after the
 * kit is destroyed is ignored.
 */
#include "platform/kits/LocalShareKit.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainQueue.h"
#include "platform/kits/ShareSheetViewController.h"
#include "platform/kits/SocialApps.h"
#include "platform/persistence/AtomicFile.h"
#include "platform/persistence/Sandbox.h"
#include "platform/persistence/Settings.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIWindow.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QUuid>

namespace {

QString accountsPath() {
    return Sandbox::privateDir() + QStringLiteral("/share-accounts.json");
}

QJsonObject readAccountsFile() {
    QByteArray bytes;
    // A missing or unreadable file yields an empty object, so the first login starts with no
    // stored accounts.
    if (!atomic_file::read(accountsPath(), &bytes)) return {};
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &err);
    if (err.error == QJsonParseError::NoError && doc.isObject()) return doc.object();
    // Keep what cannot be read for inspection instead of writing over it.
    QFile::remove(accountsPath() + QStringLiteral(".corrupt"));
    QFile::rename(accountsPath(), accountsPath() + QStringLiteral(".corrupt"));
    qCWarning(logKit) << "share accounts file unreadable, set aside";
    return {};
}

QJsonObject linkJson(const ShareLink& link) {
    return QJsonObject{{QStringLiteral("url"), link.url}, {QStringLiteral("title"), link.title}};
}

}  // namespace

LocalShareKit::LocalShareKit() = default;
LocalShareKit::~LocalShareKit() = default;

void LocalShareKit::configure() {
    appKey_ = Settings::string(QStringLiteral("share.appKey"));
    wechatAppId_ = Settings::string(QStringLiteral("share.wechatAppId"));
    qqAppId_ = Settings::string(QStringLiteral("share.qqAppId"));
    const QString site = Settings::string(QStringLiteral("share.siteUrl"));
    // The site is the default link of WeChat and QQ posts until a screen sets its own.
    for (ShareLink* link : {&data_.wechatSession, &data_.wechatTimeline, &data_.qq, &data_.qzone})
        if (link->url.isEmpty()) link->url = site;
    // The list is cleared first so that a repeated configure() reflects which apps are installed
    // now, rather than adding to the old list.
    hidden_.clear();
    if (!SocialApps::isQQInstalled()) hidden_ << share_platform::qq << share_platform::qzone;
    if (!SocialApps::isWeChatInstalled())
        hidden_ << share_platform::wechatSession << share_platform::wechatTimeline;
    // Tencent Weibo has no app of its own here.
    hidden_ << share_platform::tencentWeibo;
    configured_ = true;
    if (logEnabled_) qCDebug(logKit) << "share kit configured; hidden:" << hidden_;
}

void LocalShareKit::applicationDidBecomeActive() {}

bool LocalShareKit::handleOpenURL(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    if (scheme.isEmpty()) return false;
    // Both sides are lowercased, so with a WeChat id "ab12" the scheme "WXAB12" matches. An empty
    // id never matches, so an unset id cannot make a bare "wx" count.
    const auto matches = [&](const QString& prefix, const QString& id) {
        return !id.isEmpty() && scheme == (prefix + id).toLower();
    };
    return matches(QStringLiteral("wx"), wechatAppId_) || matches(QStringLiteral("tencent"), qqAppId_) ||
           matches(QStringLiteral("wb"), appKey_);
}

void LocalShareKit::finish(const Completion& completion, const QString& platform, int code) {
    if (logEnabled_) qCDebug(logKit) << "share kit:" << platform << "answered" << code;
    if (!completion) return;
    // The completion is queued rather than called in place, even for immediate failures, so the
    // caller never sees it run before post() or login() returns.
    MainQueue::async([completion, platform, code] { completion(ShareResponse{code, platform}); });
}

void LocalShareKit::post(const QString& platform, const QString& text, const UIImage& image,
                         const ShareUrlResource& resource, const std::shared_ptr<UIViewController>& presenter,
                         Completion completion) {
    // An unknown platform fails before any sheet is shown.
    if (!share_platform::isSharePlatform(platform)) {
        finish(completion, platform, share_code::failed);
        return;
    }
    SharePost post;
    post.platform = platform;
    post.text = text;
    post.image = image;
    post.resource = resource;
    // The link comes from the per-platform entry in ShareData. A message type is copied only for
    // the WeChat and QQ families; other platforms keep the SharePost default.
    post.link = data_.linkFor(platform);
    if (platform == share_platform::wechatSession || platform == share_platform::wechatTimeline)
        post.messageType = data_.wechatMessageType;
    else if (platform == share_platform::qq || platform == share_platform::qzone)
        post.messageType = data_.qqMessageType;
    post.time = Clock::wallNow();

    // The lambda captures `this` as a raw pointer and is guarded by the weak alive_ token, which
    // expires when the kit is destroyed. The token must be checked before `this` is touched.
    auto done = [this, alive = std::weak_ptr<int>(alive_), post, completion](bool send) {
        if (alive.expired()) return;
        if (!send) {
            finish(completion, post.platform, share_code::cancelled);
            return;
        }
        finish(completion, post.platform, writeToOutbox(post) ? share_code::success : share_code::failed);
    };
    // A confirmer set through setPostConfirmer replaces the share sheet entirely, so the kit's
    // bookkeeping can be driven without UI.
    if (confirmer_)
        confirmer_(post, presenter, std::move(done));
    else
        presentShareSheet(post, presenter, std::move(done));
}

QString LocalShareKit::outboxDir() {
    return Sandbox::privateDir() + QStringLiteral("/share-outbox");
}

// The name is the post time in a yyyyMMdd-HHmmss-zzz format, then a per-kit counter starting at 1
// and zero-padded to four digits, then the platform key. Two posts in the same millisecond
// therefore still get distinct names, and sorting by name follows time, which outbox() relies on.
bool LocalShareKit::writeToOutbox(const SharePost& post) {
    // Names come from the clock, a counter and a known platform key only.
    const QString base = QStringLiteral("%1-%2-%3")
                             .arg(post.time.toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")))
                             .arg(++outboxSequence_, 4, 10, QLatin1Char('0'))
                             .arg(post.platform);
    QJsonObject o;
    o.insert(QStringLiteral("time"), post.time.toString(Qt::ISODateWithMs));
    o.insert(QStringLiteral("platform"), post.platform);
    o.insert(QStringLiteral("text"), post.text);
    o.insert(QStringLiteral("link"), linkJson(post.link));
    o.insert(QStringLiteral("messageType"), post.messageType);
    if (!post.resource.isEmpty())
        o.insert(QStringLiteral("resource"), QJsonObject{{QStringLiteral("type"), post.resource.resourceType},
                                                         {QStringLiteral("url"), post.resource.url}});
    const QString dir = outboxDir();
    // The picture is written first, and a failure there returns before the JSON is written, so an
    // entry never names a picture that failed to save. Only the bare file name is stored.
    if (!post.image.isNull()) {
        const QString imageName = base + QStringLiteral(".png");
        if (!atomic_file::write(dir + QLatin1Char('/') + imageName, post.image.pngData())) return false;
        o.insert(QStringLiteral("image"), imageName);
    }
    return atomic_file::write(dir + QLatin1Char('/') + base + QStringLiteral(".json"),
                              QJsonDocument(o).toJson(QJsonDocument::Indented));
}

// Entries are read in name order, which starts with the timestamp, so they come oldest first.
// Files that cannot be read or are not JSON objects are skipped, and missing fields become empty
// or zero values.
QList<SharePost> LocalShareKit::outbox() {
    QList<SharePost> out;
    const QDir dir(outboxDir());
    for (const QString& name : dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        QByteArray bytes;
        if (!atomic_file::read(dir.filePath(name), &bytes)) continue;
        const QJsonDocument doc = QJsonDocument::fromJson(bytes);
        if (!doc.isObject()) continue;
        const QJsonObject o = doc.object();
        SharePost p;
        p.platform = o.value(QLatin1String("platform")).toString();
        p.text = o.value(QLatin1String("text")).toString();
        p.time = QDateTime::fromString(o.value(QLatin1String("time")).toString(), Qt::ISODateWithMs);
        const QJsonObject link = o.value(QLatin1String("link")).toObject();
        p.link = {link.value(QLatin1String("url")).toString(), link.value(QLatin1String("title")).toString()};
        p.messageType = o.value(QLatin1String("messageType")).toInt();
        const QJsonObject res = o.value(QLatin1String("resource")).toObject();
        p.resource = {res.value(QLatin1String("type")).toInt(), res.value(QLatin1String("url")).toString()};
        const QString image = o.value(QLatin1String("image")).toString();
        // Only a plain file name beside the entry is followed.
        if (!image.isEmpty() && !image.contains(QLatin1Char('/')) && !image.startsWith(QLatin1Char('.')))
            p.image = UIImage::imageWithContentsOfFile(dir.filePath(image));
        out.append(std::move(p));
    }
    return out;
}

void LocalShareKit::login(const QString& platform, const std::shared_ptr<UIViewController>& presenter,
                          Completion completion) {
    if (!share_platform::isLoginPlatform(platform)) {
        finish(completion, platform, share_code::failed);
        return;
    }
    // The suggestion comes from the nickname last saved for this platform, or is empty when there
    // is none.
    const QJsonObject stored = readAccountsFile().value(platform).toObject();
    const QString suggested = stored.value(QLatin1String("nickname")).toString();

    // A nullopt nickname means the user cancelled. A nickname that is blank after trimming answers
    // failed and is not saved.
    auto done = [this, alive = std::weak_ptr<int>(alive_), platform,
                 completion](std::optional<QString> nickname) {
        if (alive.expired()) return;
        if (!nickname) {
            finish(completion, platform, share_code::cancelled);
            return;
        }
        const QString name = nickname->trimmed();
        if (name.isEmpty()) {
            finish(completion, platform, share_code::failed);
            return;
        }
        // The accounts file is read again here instead of reusing `stored`, so entries changed
        // while the prompt was open are kept.
        QJsonObject all = readAccountsFile();
        QJsonObject entry = all.value(platform).toObject();
        QString id = entry.value(QLatin1String("id")).toString();
        // An id is made only when the entry has none, so later logins on the same platform keep
        // the first id.
        if (id.isEmpty()) id = QUuid::createUuid().toString(QUuid::Id128);
        entry.insert(QStringLiteral("id"), id);
        entry.insert(QStringLiteral("nickname"), name);
        all.insert(platform, entry);
        if (!atomic_file::write(accountsPath(), QJsonDocument(all).toJson(QJsonDocument::Compact))) {
            finish(completion, platform, share_code::failed);
            return;
        }
        SnsAccount account;
        account.platformName = platform;
        account.userId = id;
        // QQ also exposes the id as openId and WeChat session as unionId; every other platform
        // sets only userId.
        if (platform == share_platform::qq) account.openId = id;
        if (platform == share_platform::wechatSession) account.unionId = id;
        account.userName = name;
        accounts_.insert(platform, account);
        finish(completion, platform, share_code::success);
    };
    if (prompt_)
        prompt_(platform, suggested, presenter, std::move(done));
    else
        presentNicknamePrompt(platform, suggested, presenter, std::move(done));
}

namespace {

// With no presenter given, the root controller of the key window is used; the result is null when
// there is no key window or root.
std::shared_ptr<UIViewController> presenterOr(const std::shared_ptr<UIViewController>& presenter) {
    if (presenter) return presenter;
    auto window = UIWindow::keyWindow();
    return window ? window->rootViewController() : nullptr;
}

}  // namespace

void LocalShareKit::presentShareSheet(const SharePost& post,
                                      const std::shared_ptr<UIViewController>& presenter,
                                      std::function<void(bool send)> done) {
    auto from = presenterOr(presenter);
    if (!from) {
        // Nowhere to ask: nothing is sent.
        MainQueue::async([done] { done(false); });
        return;
    }
    from->present(ShareSheetViewController::create(post, std::move(done)), true);
}

// The alert shows itself, so the presenter argument is not used.
void LocalShareKit::presentNicknamePrompt(const QString& platform, const QString& suggested,
                                          const std::shared_ptr<UIViewController>&,
                                          std::function<void(std::optional<QString> nickname)> done) {
    auto alert = UIAlertView::create(
        QStringLiteral("登录%1").arg(ShareSheetViewController::platformTitle(platform)),
        QStringLiteral("请输入昵称"), {}, QStringLiteral("取消"), {QStringLiteral("登录")});
    alert->setAlertViewStyle(UIAlertViewStyle::plainTextInput);
    alert->textFieldAtIndex(0)->setPlaceholder(QStringLiteral("昵称"));
    alert->textFieldAtIndex(0)->setText(suggested);
    // The cancel button answers nullopt. The other button answers the field's text, even when
    // empty; login() then reports failed.
    alert->onClick = [done](UIAlertView& a, int index) {
        if (index == a.cancelButtonIndex())
            done(std::nullopt);
        else
            done(a.textFieldAtIndex(0)->text());
    };
    alert->show();
}
