// Keyed archives: a damaged or foreign archive file read as every record
// class the stores keep, as the lists and strings they keep, and archived
// again. Reading gives nothing or records, never a crash or a hang; a record
// read from a file archives and reads back as the same value.

#include "api/records/DynamicModel.h"
#include "api/records/PropertyModel.h"
#include "api/records/QuestionModel.h"
#include "api/records/RoleModel.h"
#include "api/records/RoleTypeCategoryModel.h"
#include "api/records/RoleTypeModel.h"
#include "api/records/UserModel.h"
#include "fuzz/FuzzSupport.h"
#include "platform/persistence/KeyedArchiver.h"
#include "platform/persistence/KeyedUnarchiver.h"
#include "shell/stores/XiliCacheModel.h"

namespace {

// What the stores do with a value they read: keep it as a T, archive it again
// on the next save. That second archive must read back as itself.
template <class T>
void archiveFuzzAs(const ArchiveValue& value) {
    std::shared_ptr<T> object = value.toObject<T>();
    const QList<std::shared_ptr<T>> objects = value.toObjects<T>();
    if (object) {
        const ArchiveValue once(object);
        const QByteArray bytes = KeyedArchiver::archivedData(once);
        if (bytes.isEmpty())
            fuzz_support::fail("a record read from an archive cannot be archived",
                               TypeRegistry::nameOf(typeid(T)).toUtf8());
        const ArchiveValue again = KeyedUnarchiver::unarchiveObjectWithData(bytes);
        if (!(again == once)) fuzz_support::fail("an archived record reads back changed", bytes);
    }
    if (!objects.isEmpty()) {
        const ArchiveValue list(objects);
        const QByteArray bytes = KeyedArchiver::archivedData(list);
        if (bytes.isEmpty())
            fuzz_support::fail("records read from an archive cannot be archived",
                               TypeRegistry::nameOf(typeid(T)).toUtf8());
        if (!(KeyedUnarchiver::unarchiveObjectWithData(bytes) == list))
            fuzz_support::fail("an archived list reads back changed", bytes);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::startApplication();
    registerQuestionRecordTypes();
    registerRoleRecordTypes();
    registerUserRecordTypes();
    XiliCacheModel::registerType();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ArchiveValue value = KeyedUnarchiver::unarchiveObjectWithData(fuzz_support::bytesOf(data, size));
    archiveFuzzAs<QuestionModel>(value);
    archiveFuzzAs<DynamicModel>(value);
    archiveFuzzAs<RoleModel>(value);
    archiveFuzzAs<PropertyModel>(value);
    archiveFuzzAs<RoleTypeModel>(value);
    archiveFuzzAs<RoleTypeCategoryModel>(value);
    archiveFuzzAs<UserModel>(value);
    archiveFuzzAs<XiliCacheModel>(value);
    // The plain stores: id lists, string maps, dates.
    (void)value.toStringList();
    (void)value.toStringMap();
    (void)value.toDate();
    (void)value.toInt64();
    // Written again as it was read (a record of an unknown class is refused).
    (void)KeyedArchiver::archivedData(value);
    return 0;
}
