/*
 * Maps a file name's extension to the type numbers listed in the header.
 */
#include "shell/stores/PLFileInfoModel.h"

#include <array>

qint64 PLFileInfoModel::fileTypeOfName(const QString& name) {
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0) return kOtherFileType;
    const QString extension = name.mid(dot + 1).toLower();
    static const std::array<const char*, 7> prefixes = {"doc", "xls", "ppt", "pdf", "txt", "zip", "rar"};
    for (std::size_t i = 0; i < prefixes.size(); ++i) {
        // The first matching prefix wins and index 0 gives 1, so "xlsm" gives 2, while "a.tar.gz"
        // tests only "gz" and gives 11.
        if (extension.startsWith(QLatin1String(prefixes[i]))) return qint64(i) + 1;
    }
    return kOtherFileType;
}
