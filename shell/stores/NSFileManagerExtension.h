#pragma once
#include <QtCore/QString>

#include <memory>
#include <vector>

class PLFileInfoModel;

// Sizes of files and folders, and a scan of a folder for files by type.
// Nothing here leaves the folder asked: links to folders are not followed.
class NSFileManagerExtension {
public:
    // Units of FolderSizeAtPath.
    enum Unit : int { byte = 0, kb = 1, mb = 2, gb = 3, tb = 4 };
    // Scan selectors beyond the single types 1 to 7 and 11 (every file).
    static constexpr qint64 kDocuments = 8;
    static constexpr qint64 kArchives = 9;
    static constexpr qint64 kAllKnownTypes = 10;
    static constexpr qint64 kEveryFile = 11;

    // Bytes of the file; 0 when there is no file.
    static quint64 FileSizeAtPath(const QString& path);
    // The bytes of every file below, in the unit; 0 for a missing folder.
    static double FolderSizeAtPath(const QString& path, int unit);
    // "%0.2f Byte", "KB", "MB" or "GB": the largest unit keeping the value
    // at least 1. A file gives its own size, a folder that of its contents.
    static QString FolderSizeAtPathAutoCalculateUnit(const QString& path);

    // A record of the file: name, path, size and its text, the type and suffix
    // given; file source 2, state 5.
    static std::shared_ptr<PLFileInfoModel> setFileInfoWith(const QString& name, const QString& path,
                                                            const QString& suffix, qint64 fileType);
    // Every non-empty file below the folder (subfolders included, names
    // starting with "." skipped) whose type the selector takes, by name.
    static std::vector<std::shared_ptr<PLFileInfoModel>> FilesAtPath(const QString& path, qint64 fileType);
    // Whether the selector takes a file of that type number.
    static bool selectorTakes(qint64 selector, qint64 fileType);

private:
    static quint64 bytesBelow(const QString& folder);
    static void scan(const QString& folder, qint64 selector,
                     std::vector<std::shared_ptr<PLFileInfoModel>>& into);
};
