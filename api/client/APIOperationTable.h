#pragma once

// The server's operations of one shape, in one list: selector name, path
// under the API server's base address (sent letter for letter, odd
// spellings included), request record class and reply record class.
//
// Expand it with two macros:
//   OP(name, path, ParamClass, ResultClass)  sends the record's fields
//   NOBODY(name, path, ResultClass)          always called without a record:
//                                            the request has no body at all
// Several operations share a path or a reply class; a plain BaseParam or
// PageParam carries only the common (and paging) fields.
// clang-format off
#define ZEPH_API_OPERATIONS(OP, NOBODY) \
    OP(RegisterUnitUserWithParam, "unituser/registerUnitUser.htm", RegisterUnitUserParam, RegisterUnitUserResult) \
    OP(UnitUserLoginWithParam, "unituser/unitUserLogin.htm", UnitUserLoginParam, UnitUserLoginResult) \
    OP(ThirdPartyLoginWithParam, "unituser/thirdPartyLogin.htm", ThirdPartyLoginParam, ThirdPartyLoginResult) \
    OP(GetAttentionWithParam, "v145/unituser/getAttention.htm", GetAttentionParam, GetAttentionResult) \
    OP(SearchTitleWithParam, "question/searchTitle.htm", SearchTitleParam, SearchTitleResult) \
    OP(QuestionSaveWithParam, "v163/question/questionSaveNoFile.htm", QuestionSaveParam, QuestionSaveResult) \
    OP(QuestionListWithParam, "v159/question/questionList.htm", QuestionListParam, QuestionListResult) \
    OP(RoleTypeListWithParam, "v145/roleType/roleTypeList.htm", BaseParam, RoleTypeListResult) \
    OP(LoginDynamicListWithParam, "v163/question/dynamicList.htm", DynamicListParam, LoginDynamicListResult) \
    OP(LogoutDynamicListWithParam, "v163/question/dynamicList.htm", DynamicListParam, LogoutDynamicListResult) \
    OP(AnswerListWithParam, "v160/answer/answerList.htm", AnswerListParam, AnswerListResult) \
    OP(QuestionDetailWithParam, "v163/answer/answerList.htm", QuestionDetailParam, QuestionDetailResult) \
    OP(SaveAnswerWithParam, "v163/answer/saveAnswer.htm", SaveAnswerParam, SaveAnswerResult) \
    OP(MyQuestionCountWithParam, "count/myQuestionCount.htm", MyQuestionCountParam, MyQuestionCountResult) \
    OP(MyQuestionListWithParam, "v159/question/myQuestionList.htm", MyQuestionListParam, QuestionListResult) \
    OP(MyAttentionCountWithParam, "count/myAttentionCount.htm", MyAttentionCountParam, MyQuestionCountResult) \
    OP(VirtualRoleListWithParam, "virtualrole/virtualRoleList.htm", VirtualRoleListParam, VirtualRoleListResult) \
    OP(AttentionVirtualRoleWithParam, "virtualrole/attentionVirtualRole.htm", AttentionVirtualRoleParam, AttentionVirtualRoleResult) \
    OP(AddVirtualRoleWithParam, "virtualrole/addVirtualRole.htm", AddVirtualRoleParam, AddVirtualRoleResult) \
    OP(AttentionUserListWithParam, "unituser/attentionUserList.htm", AttentionUserListParam, AttentionUserListResult) \
    OP(AttentionUserWithParam, "unituser/attentionUser.htm", AttentionUserParam, AttentionUserResult) \
    OP(InvitationListWithParam, "invitation/invitationList.htm", InvitationListParam, InvitationListResult) \
    OP(IquestionListWithParam, "question/iquestionList.htm", IquestionListParam, IquestionListResult) \
    OP(saveXiLiWithParam, "v163/answer/saveXiLi.htm", SaveXiLiParam, SaveXiLiResult) \
    OP(FeedbackListWithParam, "v154/feedback/feedbackList.htm", FeedbackListParam, FeedbackListResult) \
    OP(FeedbackAddWithParam, "feedback/feedbackAdd.htm", FeedbackAddParam, FeedbackAddResult) \
    OP(ReportAddWithParam, "feedback/feedbackAdd.htm", ReportAddParam, FeedbackAddResult) \
    OP(UpdateUserNameWithParam, "unituser/updateUserName.htm", UpdateUserNameParam, UpdateUserNameResult) \
    OP(SaveLogWithParam, "appLog/saveLog.htm", SaveLogParam, MessageResult) \
    OP(QuestionMergerWithParam, "question/questionMerger.htm", MergerParam, MessageResult) \
    OP(AnswerMergerWithParam, "answer/answerMerger.htm", MergerParam, MessageResult) \
    OP(GetTheUserInfoWithParam, "v153/unituser/getUserInfo.htm", GetUserInfoParam, GetUserInfoResult) \
    NOBODY(VirtualRoleRankingWithParam, "virtualrole/virtualRoleRanking.htm", VirtualRoleRankingResult) \
    OP(AnswerPraiseRankingWithParam, "answer/answerPraiseRanking.htm", AnswerPraiseRankingParam, VirtualRoleRankingResult) \
    OP(MyHonorListWithParam, "v145/answer/answerImitation.htm", MyHonorListParam, MyHonorListResult) \
    OP(BadgeSynthesisWithParam, "honor/badgeSynthesis.htm", BadgeSynthesisParam, MessageResult) \
    OP(ShareHonorWithParam, "honor/shareHonor.htm", ShareHonorParam, ShareHonorResult) \
    OP(GetVirtualRoleInfoWithParam, "v159/virtualrole/getVirtualRoleInfo.htm", GetVirtualRoleParam, GetVirtualRoleResult) \
    OP(GetTopRecommendQuestionWithParam, "question/top.htm", GetTopRecommendQuestionParam, QuestionListResult) \
    OP(SaveImpressionWithParam, "impression/save.htm", ImpressionSaveParam, ImpressionSaveResult) \
    OP(SupportImpressionWithParam, "impression/support.htm", ImpressionSupportParam, MessageResult) \
    OP(GetImpressionListWithParam, "impression/list.htm", ImpressionListParam, ImpressionListResult) \
    OP(SignInWithParam, "honor/sign.htm", SignInParam, MessageResult) \
    OP(QuestionDeleteWithParam, "v144/question/delQuestion.htm", QuestionDeleteParam, MessageResult) \
    OP(AnswerDeleteWithParam, "answer/answerDelete.htm", AnswerDeleteParam, MessageResult) \
    OP(UserRankSevenDaysWithParam, "v141/userrank/rankSenvenDays.htm", UserRankParam, UserRankResult) \
    NOBODY(UserTotalRankingWithParam, "unituser/unitUserRanking.htm", UserRankResult) \
    OP(VirtualRoleSevenDaysWithParam, "v141/virtualrole/rankSenvenDays.htm", VirtualRoleInfoRankParam, VirtualRoleRankResult) \
    OP(GetVirtualRoleIconAndBadgeWithParam, "virtualrole/setVirtualRoleUrl.htm", GetVirtualRoleIconAndBadgeParam, GetVirtualRoleIconAndBadgeResult) \
    OP(BatchCancelAttentionUserWithParam, "v144/unituser/cancelAttentionUser.htm", BatchCancelAttentionUserParam, MessageResult) \
    OP(HotSearchWithParam, "hotkey/list.htm", BaseParam, SearchTitleResult) \
    OP(ShareHonourMoneyWithParam, "honor/honourMoney.htm", HonourMoneyParam, MessageResult) \
    OP(LoginApprovWithParam, "version/approved.htm", LoginApprovParam, LoginApprovResult) \
    OP(SignByOneClickWithParam, "v145/honor/signByOneClick.htm", SignByOneClickParam, SignByOneClickResult) \
    OP(IntimacyListWithParam, "v154/score/list.htm", IntimacyListParam, IntimacyListResult) \
    OP(DeleteHonorWithParam, "v144/honor/delHonor.htm", DeleteHonorParam, IntimacyListResult) \
    OP(UpdateIntimacyWithParam, "score/update.htm", UpdateIntimacyParam, IntimacyListResult) \
    OP(InviteReplayWithParam, "invite/inviteReplay.htm", InviteReplayParam, MessageResult) \
    OP(AuditWithParam, "audit/audit.htm", AuditParam, MessageResult) \
    OP(LastestScoreWithParam, "score/lastestScore.htm", LastestScoreParam, LastestScoreResult) \
    OP(SaveQuestionGoodWithParam, "questionGood/saveQuestionGood.htm", SaveQuestionGoodParam, MessageResult) \
    OP(QuestionGoodListWithParam, "questionGood/questionGoodList.htm", QuestionGoodListParam, QuestionGoodListResult) \
    OP(ShareQuestionGoodWithParam, "questionGood/sharQuestionGood.htm", ShareQuestionGoodParam, MessageResult) \
    OP(QuestionCategoryListWithParam, "questioncategory/list.htm", BaseParam, QuestionCategoryListResult) \
    OP(AuditListWithParam, "audit/list.htm", AuditListParam, AuditListResult) \
    OP(AddQuestionBadWithParam, "v155/questionBad/addQuestionBad.htm", AddQuestionBadParam, MessageResult) \
    OP(AddAnswerBadWithParam, "v155/answerBad/addAnswerBad.htm", AddAnswerBadParam, MessageResult) \
    OP(InviteReplayListWithParam, "v145/question/inviteReplay.htm", InviteReplayListParam, InviteReplayListResult) \
    OP(UpdateLevel2WithParam, "v155/score/updateLevel2.htm", UpdateLevel2Param, UpdateLevelResult) \
    OP(UpdateLevel3WithParam, "v155/score/updateLevel3.htm", UpdateLevel3Param, UpdateLevelResult) \
    OP(GetRongcloudTokenWithParam, "v155/unituser/getRongcloudToken.htm", GetRongcloudTokenParam, GetRongcloudTokenResult) \
    OP(GetOtherUserInfoWithParam, "v154/unituser/getOtherUserInfo.htm", GetOtherUserInfoParam, GetOtherUserInfoResult) \
    OP(GetOtherUserIntimacyListWithParam, "v154/score/otherList.htm", GetOtherUserIntimacyListParam, GetOtherUserIntimacyListResult) \
    OP(GetOtherUserHonorListWithParam, "v155/answer/otherAnswerImitation.htm", GetOtherUserHonorListParam, GetOtherUserHonorListResult) \
    OP(GetAttentionOtherUserQuestionListWithParam, "attention/list.htm", GetAttentionOtherUserQuestionListParam, GetAttentionOtherUserQuestionListResult) \
    OP(GetSystemMessageListWithParam, "v154/feedback/systemNewsList.htm", GetSystemMessageListParam, GetSystemMessageListResult) \
    OP(SettingMySpaceWithParam, "v154/unituser/update.htm", SettingMySpaceParam, MessageResult) \
    OP(GetOtherQuestionListWithParam, "v154/question/otherQuestionList.htm", GetOtherQuestionListParam, GetOtherQuestionListResult) \
    OP(MineAttentionInfoWithParam, "v161/unituser/myQuestionInfo.htm", MineAttentionInfoParam, MineAttentionInfoResult) \
    OP(SearchFriendWithParam, "v160/unituser/userList.htm", SearchFriendParam, SearchFriendResult) \
    OP(PraiseListWithParam, "v161/answer/userSimulati.htm", PraiseListParam, PraiseListResult) \
    OP(MineAnswerWithParam, "v161/answer/userAnswer.htm", MineAnswerParam, MineAnswerResult) \
    OP(AnswerToMeWithParam, "v161/answer/userByAnswer.htm", AnswerToMeParam, AnswerToMeResult) \
    OP(newsListWithParam, "news/newsList.htm", PageParam, NewsListResult) \
    OP(newsDetailWithParam, "news/newsShow.htm", NewsDetailParam, NewsDetailResult) \
    OP(answerStickWithParam, "answer/stick.htm", AnswerStickParam, MessageResult) \
    OP(errorPhotoWithParam, "errorphoto/addErrorPhoto.htm", ErrorPhotoParam, ErrorPhotoResult) \
    OP(deleteQuestionGoodWithParam, "questionGood/deleteQuestionGood.htm", DeleteQuestionGoodParam, MessageResult) \
    OP(listByInvitionWithParam, "invite/listByInvition.htm", ListByInvitionParam, ListByInvitionResult) \
    OP(adminListWithParam, "unituser/superman.htm", BaseParam, AdminListResult) \
    OP(topRecommentQuestionListWithParam, "v163/question/getListForIndex.htm", TopRecommentQuestionListParam, TopRecommentQuestionListResult) \
    OP(newsRoleCorrelationQuestionListWithParam, "news/newsQuestionShow.htm", NewsRoleCorrelationQuestionListParam, NewsRoleCorrelationQuestionListResult) \
    OP(recommendAttentionVirtualRoleListWithParam, "v163/virtualrole/getNeedAttentionVirtualRoleList.htm", RecommendAttentionVirtualRoleListParam, RecommendAttentionVirtualRoleListResult) \
    OP(topQuestionListWithParam, "v163/question/getJingList.htm", TopQuestionListParam, TopQuestionListResult) \
    OP(getCosplayerListByRoleWithParam, "v163/answer/getUserListByRole.htm", GetCosplayerListByRoleParam, GetCosplayerListByRoleResult) \
    OP(getCosplayRoleInfoListWithParam, "v163/unituser/getRoleCountListByIdOrName.htm", GetCosplayRoleInfoListParam, GetCosplayRoleInfoListResult) \
    OP(getUserListByRoleWithParam, "v163/virtualrole/getUserListByRole.htm", GetUserListByRoleParam, GetUserListByRoleResult) \
    OP(getCosplayRoleListByUserWithParam, "v163/answer/getRoleCountListByUser.htm", GetCosplayRoleListByUserParam, GetCosplayRoleListByUserResult) \
    OP(getCosplayRoleListByOtherUserWithParam, "v163/virtualrole/getRoleListByUser.htm", GetCosplayRoleListByOtherUserParam, GetCosplayRoleListByOtherUserResult) \
    OP(getRoleListByTypeWithParam, "v163/roleType/getRoleListByType.htm", GetRoleListByTypeParam, GetRoleListByTypeResult) \
    OP(searchQuestionWithParam, "v164/search/index.htm", SearchQuestionParam, SearchQuestionResult) \
    OP(getUserListByRoleNameWithParam, "v163/answer/getUserListByRoleName.htm", GetUserListByRoleNameParam, GetUserListByRoleNameResult) \
    OP(getQuestionGoodListByRoleWithParam, "v163/question/getQuestionGoodListByRole.htm", GetQuestionGoodListByRoleParam, QuestionGoodListResult) \
    OP(getQuestionGoodListByUserWithParam, "v163/question/myQuestionGoodList.htm", GetQuestionGoodListByUserParam, QuestionGoodListResult) \
    OP(getQuestionGoodCountByUserWithParam, "v163/answer/getCountByQuestionGood.htm", GetQuestionGoodListByUserParam, GetQuestionGoodCountByUserResult) \
    OP(approveLetterListByUserWithParam, "v163/approve/getListByDate.htm", ApproveLetterListByUserParam, ApproveLetterListByUserResult) \
    OP(getRoleListByAnswerPageWithParam, "v163/answer/getRoleListByAnswerPage.htm", GetRoleListByAnswerPageParam, GetRoleListByAnswerPageResult)
// clang-format on
