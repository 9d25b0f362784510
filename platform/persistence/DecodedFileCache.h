#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>
#include <typeinfo>

// The decoded form of the last few small files read, kept while each file
// stays as it was: stores such as the account are read many times a frame.
// A file whose inode, size and times are unchanged is not decoded again, nor
// read once it has been still for a few seconds (file times move in coarse
// ticks, so until then its bytes are compared, as git does with racily clean
// files). Writers in this process call forget() after they replace a file.
// Thread-safe.
//   auto v = DecodedFileCache::read<Body>(path, [](const QByteArray& b) -> std::optional<Body> {...});
class DecodedFileCache {
public:
    enum class Outcome { read, missing, unreadable };

    // The file decoded (null when `decode` refuses it), or null with
    // `outcome` telling a missing file from one that could not be read.
    template <class T>
    static std::shared_ptr<const T> read(const QString& path,
                                         const std::function<std::optional<T>(const QByteArray&)>& decode,
                                         Outcome* outcome = nullptr) {
        return std::static_pointer_cast<const T>(readErased(
            path, typeid(T),
            [&decode](const QByteArray& bytes) -> std::shared_ptr<const void> {
                auto value = decode(bytes);
                return value ? std::make_shared<const T>(std::move(*value)) : nullptr;
            },
            outcome));
    }

    static void forget(const QString& path);

private:
    static std::shared_ptr<const void> readErased(
        const QString& path, const std::type_info& type,
        const std::function<std::shared_ptr<const void>(const QByteArray&)>& decode, Outcome* outcome);
};
