#pragma once

class ArchiveWriter;
class ArchiveReader;

// A record that writes itself to a keyed archive and reads itself back.
// A class that is archived must be registered with the type registry
// (ZEPH_REGISTER_TYPE(Class, Base); a root class names itself) so that the
// archive can store its class name and recreate it, subclasses included.
// A subclass calls its base's encode/decode first and adds its own keys.
// decode() should assign through the record's own setters, so derived fields
// are rebuilt the same way whatever filled the record.
class Archivable {
public:
    virtual ~Archivable() = default;
    virtual void encode(ArchiveWriter& archive) const = 0;
    virtual void decode(const ArchiveReader& archive) = 0;
};
