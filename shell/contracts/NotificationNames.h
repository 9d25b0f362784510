#pragma once

// Every broadcast the screens post or observe through
// NotificationCenter::defaultCenter(), each named here once. The texts are
// the app's own message names (their odd spellings included) and must not
// change.

// userInfo {kLoginStateChangeNotificationKey: 0 anonymous, 1 logged in,
// 2 logged out}; see login_state.
inline constexpr char kLoginStateChangeNotification[] = "KLoginStateChangeNotification";
inline constexpr char kLoginStateChangeNotificationKey[] = "KLoginStateChangeNotificationKey";

// A reply carried an honor popup; the object is the reply's honor record.
inline constexpr char kPostHonorDataNotification[] = "KPostHonorDataNotification";
// The user's honors changed (edited, claimed, signed in).
inline constexpr char kUpdateHonorDataNotification[] = "KUpdateHonorDataNotification";

inline constexpr char kSendAnswerSusccessNotification[] = "KSendAnswerSusccessNotification";
inline constexpr char kSendQuestionSusccessNotification[] = "KSendQuestionSusccessNotification";
inline constexpr char kUpdatequestionDataNotification[] = "KUpdatequestionDataNotification";

// A picker chose, removed or reordered a category; userInfo carries the action
// and the category store's key. The store's owner applies it and answers with
// kUpdateSelectedRoleTypeNotification.
inline constexpr char kSelectedRoleTypeNotification[] = "KSelectedRoleTypeNotification";
inline constexpr char kUpdateSelectedRoleTypeNotification[] = "KUpdateSelectedRoleTypeNotification";
inline constexpr char kSelectedRoleTypeNotificationActionKey[] = "KSelectedRoleTypeNotificationActionKey";
inline constexpr char kSelectedRoleTypeNotificationCategoryKey[] = "KSelectedRoleTypeNotificationCategoryKey";

inline constexpr char kUpdateEssencePictureListNotification[] = "KUpdateEssencePictureListNotification";
inline constexpr char kChangeUserInfoNotification[] = "ChangeUserInfoNotification";
// Posted by the navigation's back button before it pops.
inline constexpr char kBackNotification[] = "BackNotification";
// A pager page's list moved; its object carries the direction, so that a host
// can slide its header away.
inline constexpr char kScrollViewDistanceChange[] = "ScrollViewDistanceChange";
// The key of that distance in the notification's object map.
inline constexpr char kScrollViewDistanceChangeValueKey[] = "ScrollViewDistanceChangeValue";
