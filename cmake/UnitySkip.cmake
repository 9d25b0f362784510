# Sources left out of unity batches: their file-local helpers share names
# with another file's. A unity build (ZEPH_UNITY=ON, used by the sanitizer
# pass of scripts/test.sh) that fails on a redefinition gets the newer file
# added here.
set(ZEPH_UNITY_SKIP
  api/client/SystemNetWorkTools.cpp
  api/records/AnswerMarksStore.cpp
  platform/foundation/MainScheduler.cpp
  platform/kits/Analytics.cpp
  platform/kits/ConversationViewController.cpp
  platform/kits/HotPatch.cpp
  platform/kits/ImageLoader.cpp
  platform/kits/MessageComposer.cpp
  platform/kits/Push.cpp
  platform/kits/ShareKit.cpp
  platform/persistence/Settings.cpp
  platform/persistence/UserDefaults.cpp
  platform/ui/UINavigationBar.cpp
  platform/ui/UITableViewCell.cpp
  tests/api/HttpTransportTest.cpp
  tests/api/QuestionUploadTest.cpp
  tests/api/RecordByteDecoderTest.cpp
  tests/api/records/EssenceNewsMessageRecordsTest.cpp
  tests/api/records/QuestionRecordsTest.cpp
  tests/api/requests/RequestRecordsTest.cpp
  tests/platform/DateFormatterTest.cpp
  tests/platform/TypeRegistryTest.cpp
  tests/platform/kits/UIWebViewTest.cpp
  tests/platform/layout/LayoutSolverTest.cpp
  tests/platform/persistence/ArchiveTestRecords.cpp
  tests/platform/persistence/KeyValueCacheTest.cpp
  tests/platform/persistence/KeyedArchiveTest.cpp
  tests/platform/ui/TextImageRenderTest.cpp
  tests/platform/ui/TextStyleRenderTest.cpp
  tests/platform/ui/UIAlertViewTest.cpp
  tests/platform/ui/UICollectionViewRenderTest.cpp
  tests/platform/ui/UITableViewTest.cpp
  tests/platform/ui/ViewSnapshotTest.cpp
)
