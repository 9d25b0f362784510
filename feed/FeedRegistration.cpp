/*
 * Registers every feed screen and row resource with the type registry and the nib table, so other
 * code can build them from a name string alone. Each screen is registered with the name of its
 * base. The bases' own registerTypes run first, so each base is known before a subclass names it.
 */
#include "feed/FeedRegistration.h"

#include "feed/AllCategoryViewController.h"
#include "feed/HomeViewController.h"
#include "feed/LatestViewController.h"
#include "feed/MoreCategoryViewController.h"
#include "feed/TopQuestionListViewController.h"
#include "feed/TopRecommendViewController.h"
#include "feed/cells/NewAnswerConditionCell.h"
#include "feed/cells/NewQuestionCell.h"
#include "feed/cells/NewQuestionNoStateAndAnswerNoConditionCell.h"
#include "feed/cells/QuestionsListCell.h"
#include "feed/cells/RecommendRoleCell.h"
#include "feed/earlier/AllCategoryViewControllerBack.h"
#include "feed/earlier/AttentionOtherUserDynamicViewController.h"
#include "feed/earlier/AttentionVirtualRoleDynamicViewController.h"
#include "feed/earlier/DynamicViewController.h"
#include "feed/earlier/HomeViewControllerback.h"
#include "feed/earlier/TopLineViewController.h"
#include "platform/foundation/TypeRegistry.h"
#include "platform/ui/UINib.h"
#include "shell/contracts/CategoryPickerScreen.h"
#include "shell/contracts/ScreenNames.h"

void registerFeedTypes() {
    BaseViewController::registerTypes();
    ContentViewController::registerTypes();
    // Checked first because ViewPagerController may already be known from elsewhere; this avoids
    // registering it twice.
    if (!TypeRegistry::contains(QStringLiteral("ViewPagerController")))
        registerType<ViewPagerController, BaseViewController>("ViewPagerController", "BaseViewController");
    // The home is built through ScreenNames::home(), so that constant and this registration must
    // match.
    registerType<HomeViewController, ViewPagerController>(ScreenNames::home(), "ViewPagerController");
    // The older home screen, which no screen opens.
    registerType<HomeViewControllerback, ViewPagerController>("HomeViewControllerback",
                                                              "ViewPagerController");
    // The category pickers, opened by the essence list as well.
    BaseTableViewController::registerTypes();
    // Registered under the picker contract's name rather than its class name, so callers in other
    // folders can open it without including this class.
    registerType<MoreCategoryViewController, BaseTableViewController>(CategoryPickerScreen::typeName(),
                                                                      "BaseTableViewController");
    registerType<AllCategoryViewController, BaseTableViewController>("AllCategoryViewController",
                                                                     "BaseTableViewController");
    // The earlier all-categories screen, which no screen opens.
    registerType<AllCategoryViewControllerBack, BaseTableViewController>("AllCategoryViewControllerBack",
                                                                         "BaseTableViewController");
    // The home builds its role-type pages by this name. If this were unregistered, those pages
    // would fall back to a plain list.
    registerType<LatestViewController, ContentViewController>(ScreenNames::latest(), "ContentViewController");
    registerType<TopQuestionListViewController, BaseTableViewController>("TopQuestionListViewController",
                                                                         "BaseTableViewController");
    // The home builds its first fixed column by this name.
    registerType<TopRecommendViewController, ContentViewController>(ScreenNames::topRecommend(),
                                                                    "ContentViewController");
    // The top-line list, which no screen opens.
    registerType<TopLineViewController, BaseTableViewController>("TopLineViewController",
                                                                 "BaseTableViewController");
    // The attention feeds, which no screen opens.
    registerType<DynamicViewController, ContentViewController>("DynamicViewController",
                                                               "ContentViewController");
    registerType<AttentionOtherUserDynamicViewController, ContentViewController>(
        "AttentionOtherUserDynamicViewController", "ContentViewController");
    registerType<AttentionVirtualRoleDynamicViewController, ContentViewController>(
        "AttentionVirtualRoleDynamicViewController", "ContentViewController");
    NewQuestionCell::registerNib();
    // Other folders' lists make the question row by this resource name.
    UINib::registerNib(QuestionsListRow::nibName(),
                       [] { return std::vector<std::shared_ptr<UIView>>{QuestionsListCell::create()}; });
    RecommendRoleCell::registerNib();
    NewQuestionNoStateAndAnswerNoConditionCell::registerNib();
    // A row of the new-question family that no list uses.
    NewAnswerConditionCell::registerNib();
}
