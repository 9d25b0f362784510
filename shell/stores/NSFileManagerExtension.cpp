/*
 * Measures files and folders and collects file records from a folder tree. A folder's size is
 * bytesBelow's sum of every file under it, either scaled by a chosen unit or given a unit picked
 * by its magnitude. FilesAtPath starts a recursive scan that types each file by name, keeps it
 * when selectorTakes agrees and builds its record through setFileInfoWith.
 */
#include "shell/stores/NSFileManagerExtension.h"

#include "shell/stores/PLFileInfoModel.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFileInfo>

#include <algorithm>
#include <cmath>

quint64 NSFileManagerExtension::FileSizeAtPath(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() ? quint64(info.size()) : 0;
}

quint64 NSFileManagerExtension::bytesBelow(const QString& folder) {
    quint64 total = 0;
    // No link is followed, so a link back up cannot make the walk endless.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) total += quint64(it.nextFileInfo().size());
    return total;
}

double NSFileManagerExtension::FolderSizeAtPath(const QString& path, int unit) {
    const QFileInfo info(path);
    if (!info.isDir()) return 0;
    // The unit is clamped to byte..tb and used as a power of 1024: unit 2 turns 3145728 bytes into
    // 3.0, and unit 9 is treated as tb.
    return double(bytesBelow(path)) / std::pow(1024.0, std::clamp(unit, int(byte), int(tb)));
}

QString NSFileManagerExtension::FolderSizeAtPathAutoCalculateUnit(const QString& path) {
    const QFileInfo info(path);
    // A path that is neither folder nor file gives 0 and so "0.00 Byte".
    double value = double(info.isDir() ? bytesBelow(path) : FileSizeAtPath(path));
    static const char* const units[] = {"Byte", "KB", "MB", "GB"};
    int unit = 0;
    // Divides by 1024 until the value is under 1024 or GB is reached: 1536 bytes give "1.50 KB",
    // while 2048 GB stay "2048.00 GB" as no larger unit is listed.
    while (unit < 3 && value >= 1024) {
        value /= 1024;
        ++unit;
    }
    return QString::asprintf("%0.2f %s", value, units[unit]);
}

std::shared_ptr<PLFileInfoModel> NSFileManagerExtension::setFileInfoWith(const QString& name,
                                                                         const QString& path,
                                                                         const QString& suffix,
                                                                         qint64 fileType) {
    auto model = std::make_shared<PLFileInfoModel>();
    model->fileName = name;
    model->filePath = path;
    model->fileSize = FileSizeAtPath(path);
    model->fileSizeDescription = FolderSizeAtPathAutoCalculateUnit(path);
    model->type = quint64(fileType);
    model->fileSuffix = suffix;
    model->fileSource = 2;
    model->fileStateType = 5;
    return model;
}

bool NSFileManagerExtension::selectorTakes(qint64 selector, qint64 fileType) {
    // Selector 11 keeps every file before any type check; every other selector first rejects types
    // outside 1 to 7, so "other" files (type 11) pass only with kEveryFile.
    if (selector == kEveryFile) return true;
    if (fileType < 1 || fileType > 7) return false;
    if (selector == kDocuments) return fileType <= 5;
    if (selector == kArchives) return fileType == 6 || fileType == 7;
    if (selector == kAllKnownTypes) return true;
    // A single-type selector keeps only that type; an unknown selector such as 12 keeps nothing.
    return selector == fileType;
}

void NSFileManagerExtension::scan(const QString& folder, qint64 selector,
                                  std::vector<std::shared_ptr<PLFileInfoModel>>& into) {
    const QDir dir(folder);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& entry : entries) {
        const QString name = entry.fileName();
        // Hidden names are skipped for folders as well, so a dot-folder is never entered.
        if (name.startsWith(QLatin1Char('.'))) continue;
        if (entry.isDir()) {
            // A link to a folder may lead back up or out: only real folders are entered.
            if (!entry.isSymLink()) scan(entry.filePath(), selector, into);
            continue;
        }
        if (!entry.isFile() || entry.size() == 0) continue;
        // With kEveryFile each file is recorded as type 11, whatever its extension.
        const qint64 type =
            selector == kEveryFile ? PLFileInfoModel::kOtherFileType : PLFileInfoModel::fileTypeOfName(name);
        if (!selectorTakes(selector, type)) continue;
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        // The suffix is the text after the last dot, as typed: "Report.v2.PDF" gives "PDF", and a
        // name with no dot gives an empty suffix.
        const QString suffix = dot < 0 ? QString() : name.mid(dot + 1);
        into.push_back(setFileInfoWith(name, entry.filePath(), suffix, type));
    }
}

std::vector<std::shared_ptr<PLFileInfoModel>> NSFileManagerExtension::FilesAtPath(const QString& path,
                                                                                  qint64 fileType) {
    std::vector<std::shared_ptr<PLFileInfoModel>> files;
    if (QFileInfo(path).isDir()) scan(path, fileType, files);
    return files;
}
