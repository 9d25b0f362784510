/*
 * Archives one praise record under the keys "id", "xilied" and "xiliNum"; encode and decode must
 * agree on these keys. The count keeps its integer or floating kind through a round trip, and an
 * absent count stays absent. registerType announces the class to archives once per process.
 */
#include "shell/stores/XiliCacheModel.h"

#include "platform/foundation/TypeRegistry.h"
#include "platform/persistence/ArchiveReader.h"
#include "platform/persistence/ArchiveWriter.h"

std::shared_ptr<XiliCacheModel> XiliCacheModel::initWithId(const QString& id, bool xilied,
                                                           const Number& xiliNum) {
    auto model = std::make_shared<XiliCacheModel>();
    model->id = id;
    model->xilied = xilied;
    model->xiliNum = xiliNum;
    return model;
}

void XiliCacheModel::encode(ArchiveWriter& archive) const {
    archive.encode("id", id);
    archive.encode("xilied", xilied);
    // A boxed number keeps its kind; absent stays absent.
    ArchiveValue num;
    // Integer is tested first, so an integral count of 12 is stored as the integer 12, not as
    // 12.0.
    if (xiliNum.isInteger())
        num = ArchiveValue::integer(xiliNum.toInt64());
    else if (!xiliNum.isNull())
        num = ArchiveValue(xiliNum.toDouble());
    // A null Number leaves num default-constructed, and that empty value is what gets written.
    archive.encode("xiliNum", num);
}

void XiliCacheModel::decode(const ArchiveReader& archive) {
    id = archive.decodeString("id");
    xilied = archive.decodeBool("xilied");
    const ArchiveValue num = archive.value("xiliNum");
    switch (num.kind()) {
        case ArchiveValue::Kind::Integer:
        // Bool-kind values are read through toInt64, just like integers.
        case ArchiveValue::Kind::Bool:
            xiliNum = Number(num.toInt64());
            break;
        case ArchiveValue::Kind::Double:
        case ArchiveValue::Kind::Float:
            xiliNum = Number(num.toDouble());
            break;
        // Any other kind, including the empty value written for a null count, decodes to a null
        // Number.
        default:
            xiliNum = Number();
            break;
    }
}

void XiliCacheModel::registerType() {
    // A function-local static initialiser runs once, even with concurrent callers, so repeated
    // calls from the stores register only once.
    static const bool registered = [] {
        ::registerType<XiliCacheModel, XiliCacheModel>("XiliCacheModel", "XiliCacheModel");
        return true;
    }();
    (void)registered;
}
