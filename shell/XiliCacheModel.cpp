/*
 * Builds, archives and restores a small cache record holding an id, a flag and an optional count,
 * and registers the type by name so an archive can recreate it. A missing count is written as an
 * empty archive value. On reading, the count is restored only when the stored value is a number.
 */
#include "shell/XiliCacheModel.h"

#include "platform/foundation/TypeRegistry.h"
#include "platform/persistence/ArchiveReader.h"
#include "platform/persistence/ArchiveWriter.h"

std::shared_ptr<XiliCacheModel> XiliCacheModel::initWithId(const QString& id, bool xilied,
                                                           std::optional<qint64> xiliNum) {
    auto model = std::make_shared<XiliCacheModel>();
    model->id = id;
    model->xilied = xilied;
    model->xiliNum = xiliNum;
    return model;
}

void XiliCacheModel::encode(ArchiveWriter& archive) const {
    archive.encode("id", id);
    archive.encode("xilied", xilied);
    archive.encode("xiliNum", xiliNum ? ArchiveValue(*xiliNum) : ArchiveValue());
}

void XiliCacheModel::decode(const ArchiveReader& archive) {
    id = archive.decodeString("id");
    xilied = archive.decodeBool("xilied");
    const ArchiveValue num = archive.value("xiliNum");
    xiliNum = num.isNumber() ? std::optional<qint64>(num.toInt64()) : std::nullopt;
}

void XiliCacheModel::registerType() {
    // A function-local static runs the registration once, however often registerType is called.
    static const bool registered = [] {
        ::registerType<XiliCacheModel, XiliCacheModel>("XiliCacheModel", "XiliCacheModel");
        return true;
    }();
    (void)registered;
}
