#include "feed/FeedRegistration.h"
#include "feed/QuestionsListCell.h"

#include "feed/AllCategoryViewController.h"
#include "feed/HomeViewController.h"
#include "feed/MoreCategoryViewController.h"
#include "feed/LatestViewController.h"
#include "feed/NewQuestionCell.h"
#include "feed/NewQuestionNoStateAndAnswerNoConditionCell.h"
#include "feed/RecommendRoleCell.h"
#include "feed/TopQuestionListViewController.h"
#include "feed/TopRecommendViewController.h"
#include "platform/foundation/TypeRegistry.h"

void registerFeedTypes() {
    // The question row, which the search lists make by name.
    if (!TypeRegistry::contains(QStringLiteral("UIView"))) registerType<UIView, UIView>("UIView", "UIView");
    registerType<QuestionsListCell, UIView>("QuestionsListCell", "UIView");
    BaseViewController::registerTypes();
    ContentViewController::registerTypes();
    if (!TypeRegistry::contains(QStringLiteral("ViewPagerController")))
        registerType<ViewPagerController, BaseViewController>("ViewPagerController", "BaseViewController");
    registerType<HomeViewController, ViewPagerController>("HomeViewController", "ViewPagerController");
    // The category pickers, opened by the essence list as well.
    BaseTableViewController::registerTypes();
    registerType<MoreCategoryViewController, BaseTableViewController>("MoreCategoryViewController",
                                                                       "BaseTableViewController");
    registerType<AllCategoryViewController, BaseTableViewController>("AllCategoryViewController",
                                                                      "BaseTableViewController");
    registerType<LatestViewController, ContentViewController>("LatestViewController", "ContentViewController");
    registerType<TopQuestionListViewController, BaseTableViewController>("TopQuestionListViewController",
                                                                         "BaseTableViewController");
    registerType<TopRecommendViewController, ContentViewController>("TopRecommendViewController",
                                                                    "ContentViewController");
    NewQuestionCell::registerNib();
    RecommendRoleCell::registerNib();
    NewQuestionNoStateAndAnswerNoConditionCell::registerNib();
}
