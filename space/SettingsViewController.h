#pragma once
#include "platform/foundation/Lifetime.h"
#include "platform/ui/SharedSelf.h"
#include "platform/ui/UIAlertView.h"
#include "widgets/screens/HCBaseViewController.h"

class HCCommonItem;
class UIButton;
class UIView;

// The own space's settings: the nickname, the Wi-Fi-only picture switch, the
// public space's settings, inviting friends, the picture cache, rating and
// the version, with a logout button under the table.
class SettingsViewController : public HCBaseViewController,
                               public UIAlertViewDelegate,
                               public SharedSelf<SettingsViewController> {
public:
    static std::shared_ptr<SettingsViewController> create();
    ~SettingsViewController() override;

    static QString placeholderName();  // "您的昵称"
    // Bytes to the cache row's text ("%.2fM" of mebibytes).
    static QString cacheSizeText(qint64 bytes);
    // The store page the rating row opens (scheme, the configured host and id).
    static QUrl ratingURL();
    // The same page on the web, shown in the app's web page screen when no
    // store on the device takes the link.
    static QUrl storeWebURL();
    static QString storePageTitle() { return QStringLiteral("应用商店"); }
    // What the rating row says when this build has no store page, or when
    // the device has nothing that opens it.
    static QString noStorePageText() { return QStringLiteral("暂未上架应用商店"); }
    static QString storeUnavailableText() { return QStringLiteral("无法打开应用商店"); }

    std::shared_ptr<HCCommonItem> yourNikeName() const { return yourNikeName_; }
    std::shared_ptr<HCCommonItem> clearCache() const { return clearCache_; }
    std::shared_ptr<UIView> footerView() const { return footerView_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void setupItems();
    void setupGroup0();
    void setupGroup1();
    void setupGroup2();
    void setupGroup3();
    void layoutTableFooterView();

    // Clears the account, shows the signed-out state, broadcasts the logout
    // and closes the screen when it was presented.
    void logout();
    void loginStateChange();
    void back();

    Implemented alertView(UIAlertView& alert, int clickedButtonAtIndex) override;

protected:
    SettingsViewController();

private:
    void changeNikeName();
    void pushNikeNameEditor();
    void askToClearCache();
    void rate();
    void reloadTable();

    std::shared_ptr<HCCommonItem> yourNikeName_;
    std::shared_ptr<HCCommonItem> clearCache_;
    std::shared_ptr<UIView> footerView_;
    Lifetime observers_;
};
