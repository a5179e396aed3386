#pragma once

#include "framework/compat/Types.h"

class Storage;

// Numbered records in the stores 0 to 9, each kept behind its checksum and scrambled, as a file or as a device
// preference. An object is only a handle to one store.
class RecordStore {
public:
    // As stored, checksum included. A village at the end of its fifteen years is a record of some 46 kB, and the
    // support service takes one in a field of 56,320 bytes: a file more than seventy times that is no record that the
    // game wrote. It is refused as damaged before a byte of it is read, and costs no memory whatever its size.
    static constexpr int64_t MAX_RECORD_SIZE = 4 << 20;

    explicit RecordStore(int rsId) : rsId_(rsId) {}

    // Opens the folder of the records; needed before any use outside preference mode.
    static bool Setup();
    static void CreateRecordStore() { Setup(); }
    // Takes effect only on the device.
    static void SetPreferenceMode(bool use);
    // Makes store 1 a read-only view of these packaged ".dat" files.
    static void SetResourceFiles(const Array<String>& files) { resourceFiles_ = files; }
    // Outside preference mode, moves records that an earlier run left in the preferences into files.
    static void PreferencesToFile();

    static Ref<RecordStore> OpenRecordStore(int rsId) { return New<RecordStore>(rsId); }
    void CloseRecordStore() const {}
    // "0005" for record 5 of store 0.
    static String GetFileName(int rsId, int rcId);
    static void WriteRecord(int rsId, int rcId, const Bytes& data) { RecordStore(rsId).WriteRecord(rcId, data); }
    static Bytes ReadRecord(int rsId, int rcId) { return RecordStore(rsId).ReadRecord(rcId); }

    // One more than the highest number present.
    int GetNumRecords() const;
    bool ExistRecord(int rcId) const;
    // As stored, checksum included; -1 when absent. The largest int stands for a size beyond it.
    int GetRecordSize(int rcId) const;

    // Both return the new record's number. The first adds an empty record, whatever `size` is.
    int AddRecord(int size) const;
    int AddRecord(const Bytes& data) const;
    void WriteRecord(int rcId, const Bytes& data) const;
    // Takes the payload out of data[0].
    void WriteRecord(int rcId, const Array<Bytes>& data) const;
    // Empty for a missing record, but null for a missing packaged file. A damaged one, or one larger than
    // MAX_RECORD_SIZE, throws IllegalFileException.
    Bytes ReadRecord(int rcId) const;

    void RemoveLastRecord() const;
    // Empties every store, not only this one. Files that are not records stay.
    void RemoveAllRecord() const;

    // Whether the name is one that GetFileName gives: a player's "0003-old" or "0003.bak" is not.
    static bool IsRecordName(const String& name);
    // Gives a record that cannot be used a name that is no record's, "0003-damaged" or with another label, so that
    // nothing overwrites it: "0003-damaged-2" and on, numbered above the copies there. Every copy stays: they are the
    // player's, and the oldest is the likeliest to hold the village. Returns that name; throws IOException when the
    // names are taken as fast as it tries.
    String SetAside(int rcId, const String& label = u"damaged") const;
    // Removes the record, when it is there.
    void RemoveRecord(int rcId) const;
    // Where the player finds a record, or what SetAside named.
    static String GetLocation(const String& name);

private:
    bool IsResourceView() const { return rsId_ == 1 && resourceFiles_; }

    static Array<String> StoredNames();
    static int64_t StoredSize(const String& name);
    static Bytes Fetch(const String& name);
    static void Store(const String& name, const Bytes& content);
    static void Remove(const String& name);

    static inline Ref<Storage> storage_;
    static inline bool usePreference_ = false;
    static inline Array<String> resourceFiles_;

    int rsId_ = 0;
};
