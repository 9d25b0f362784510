/*
 * Registers the space screens, each under a name and a parent type name, then registers the nib
 * view makers for the space rows and popups. Each group of screens comes after the registerTypes
 * call of the base it names as parent. Table screens follow BaseTableViewController, the settings
 * screens follow HCBaseViewController, and the attend content screen follows
 * ContentViewController. Some screens are keyed by names from ScreenNames or a screen contract, so
 * other code can open them by that constant. The rest are keyed by their own class name.
 */
#include "space/SpaceRegistration.h"

#include "platform/foundation/TypeRegistry.h"
#include "platform/ui/UINib.h"
#include "shell/contracts/EditNikeNameScreen.h"
#include "shell/contracts/OtherUserInfoScreen.h"
#include "shell/contracts/ScreenNames.h"
#include "space/AnswerToMeViewController.h"
#include "space/AttendContentViewController.h"
#include "space/EditNikeNameViewController.h"
#include "space/FeedbackViewController.h"
#include "space/MineAnswerViewController.h"
#include "space/MineApprovalLetterViewController.h"
#include "space/MineAttendViewController.h"
#include "space/MineQuestionViewController.h"
#include "space/MineRoleViewController.h"
#include "space/MineSpaceViewController.h"
#include "space/OtherUserAnserViewController.h"
#include "space/OtherUserInfoViewController.h"
#include "space/OtherUserQuestionViewController.h"
#include "space/cells/AttentionCell.h"
#include "space/cells/MineLastAnswerCell.h"
#include "space/cells/MinePraiseCell.h"
#include "space/cells/MineSpaceTableViewCell.h"
#include "space/cells/QuestionsSimpleCell.h"
#include "space/earlier/AttendViewController_Back.h"
#include "space/earlier/LoveLittleFoxViewController.h"
#include "space/earlier/MineAttendViewController_Back.h"
#include "space/earlier/MinePraiseViewController.h"
#include "space/earlier/MineSpaceViewControllerBack.h"
#include "space/earlier/MineSpaceViewController_Back.h"
#include "space/views/AnswerMeOptionView.h"
#include "space/views/MineAnswerOptionView.h"
#include "space/views/MineQuestionOrAnserOptionView.h"

#include "space/MySpaceSettingViewController.h"
#include "space/SettingsViewController.h"
#include "space/SystemMessageViewController.h"
#include "space/cells/SystemMessageCell.h"
#include "space/views/UserInfoHeaderView.h"

void registerSpaceTypes() {
    // Runs ahead of every registration here that names BaseTableViewController as its parent.
    BaseTableViewController::registerTypes();
    // Keyed by ScreenNames::mineSpace() rather than a literal, so code that opens the screen by
    // that constant finds this type.
    registerType<MineSpaceViewController, BaseTableViewController>(ScreenNames::mineSpace(),
                                                                   "BaseTableViewController");
    registerType<MineSpaceViewController_Back, BaseTableViewController>("MineSpaceViewController_Back",
                                                                        "BaseTableViewController");
    registerType<OtherUserQuestionViewController, BaseTableViewController>("OtherUserQuestionViewController",
                                                                           "BaseTableViewController");
    registerType<MineApprovalLetterViewController, BaseTableViewController>(
        "MineApprovalLetterViewController", "BaseTableViewController");
    // Keyed by the info screen contract's type name, so code that knows only the contract can open
    // it.
    registerType<OtherUserInfoViewController, BaseTableViewController>(OtherUserInfoScreen::typeName(),
                                                                       "BaseTableViewController");
    registerType<OtherUserAnserViewController, BaseTableViewController>("OtherUserAnserViewController",
                                                                        "BaseTableViewController");
    registerType<AnswerToMeViewController, BaseTableViewController>("AnswerToMeViewController",
                                                                    "BaseTableViewController");
    // Runs before the two screens below that name HCBaseViewController as their parent.
    HCBaseViewController::registerTypes();
    registerType<SettingsViewController, HCBaseViewController>("SettingsViewController",
                                                               "HCBaseViewController");
    // ScreenNames::mySpaceSetting() is also the name SettingsViewController puts in its space
    // row's destVc. That row therefore opens this type.
    registerType<MySpaceSettingViewController, HCBaseViewController>(ScreenNames::mySpaceSetting(),
                                                                     "HCBaseViewController");
    // Keyed by the contract's type name. This is the contract SettingsViewController asks
    // NamedScreen to make when the nickname row opens the editor.
    registerType<EditNikeNameViewController, BaseViewController>(EditNikeNameScreen::typeName(),
                                                                 "BaseViewController");
    registerType<FeedbackViewController, BaseTableViewController>("FeedbackViewController",
                                                                  "BaseTableViewController");
    registerType<MineQuestionViewController, BaseTableViewController>("MineQuestionViewController",
                                                                      "BaseTableViewController");
    registerType<MineAnswerViewController, BaseTableViewController>("MineAnswerViewController",
                                                                    "BaseTableViewController");
    // Keyed by ScreenNames::mineAttend() so other code can open it by that constant.
    registerType<MineAttendViewController, BaseViewController>(ScreenNames::mineAttend(),
                                                               "BaseViewController");
    registerType<MineRoleViewController, BaseViewController>("MineRoleViewController", "BaseViewController");
    registerType<SystemMessageViewController, BaseTableViewController>("SystemMessageViewController",
                                                                       "BaseTableViewController");
    registerType<MinePraiseViewController, BaseTableViewController>("MinePraiseViewController",
                                                                    "BaseTableViewController");
    // Runs before AttendContentViewController, which names ContentViewController as its parent.
    ContentViewController::registerTypes();
    registerType<AttendContentViewController, ContentViewController>("AttendContentViewController",
                                                                     "ContentViewController");
    // Registered only when the name is not already present, so any existing ViewPagerController
    // entry is kept. Either way the name exists before AttendViewController_Back names it as
    // parent.
    if (!TypeRegistry::contains(QStringLiteral("ViewPagerController")))
        registerType<ViewPagerController, BaseViewController>("ViewPagerController", "BaseViewController");
    registerType<AttendViewController_Back, ViewPagerController>("AttendViewController_Back",
                                                                 "ViewPagerController");
    // Screens that no other screen opens, known by name all the same.
    registerType<LoveLittleFoxViewController, BaseViewController>("LoveLittleFoxViewController",
                                                                  "BaseViewController");
    registerType<MineAttendViewController_Back, BaseTableViewController>("MineAttendViewController_Back",
                                                                         "BaseTableViewController");
    registerType<MineSpaceViewControllerBack, BaseTableViewController>("MineSpaceViewControllerBack",
                                                                       "BaseTableViewController");
    // View resources of the space rows and popups.
    MinePraiseCell::registerNib();
    UINib::registerNib(UserInfoHeaderView::nibName(), &UserInfoHeaderView::makeNibViews);
    UINib::registerNib(MineLastAnswerCell::nibName(), &MineLastAnswerCell::makeNibViews);
    UINib::registerNib(MineQuestionOrAnserOptionView::nibName(),
                       &MineQuestionOrAnserOptionView::makeNibViews);
    UINib::registerNib(MineAnswerOptionView::nibName(), &MineAnswerOptionView::makeNibViews);
    UINib::registerNib(AnswerMeOptionView::nibName(), &AnswerMeOptionView::makeNibViews);
    // QuestionsSimpleRow's nib name is paired with QuestionsSimpleCell's maker. The same row type
    // supplies the identifier OtherUserQuestionViewController uses for rows with no question.
    UINib::registerNib(QuestionsSimpleRow::nibName(), &QuestionsSimpleCell::makeNibViews);
    SystemMessageCell::registerNib();
    UINib::registerNib(MineSpaceTableViewCell::nibName(), &MineSpaceTableViewCell::makeNibViews);
    AttentionCell::registerNib();
}
