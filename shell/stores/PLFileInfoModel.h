#pragma once
#include <QtCore/QString>

#include <memory>

class ALAsset;

// One file found by a folder scan (or picked from the album), with its type
// number: 1 doc, 2 xls, 3 ppt, 4 pdf, 5 txt, 6 zip, 7 rar, 11 anything else.
class PLFileInfoModel {
public:
    static constexpr qint64 kOtherFileType = 11;

    // The type number of the name's extension: the lower-cased text after the
    // last ".", tested by prefix (so "docx" and ".PPTX" count as doc and ppt).
    qint64 attachFileType() const { return fileTypeOfName(fileName); }
    static qint64 fileTypeOfName(const QString& name);

    qint64 fileId = 0;
    QString fileName;
    quint64 type = 0;
    quint64 fileSource = 0;
    QString fileSuffix;
    QString filePath;
    QString thumbnailspath;
    quint64 fileSize = 0;  // bytes
    QString fileSizeDescription;
    bool isSelected = false;
    QString fileCreatetime;
    bool success = false;
    quint64 fileStateType = 0;
    std::shared_ptr<ALAsset> asset;
};
