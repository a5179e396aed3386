#pragma once

#include "framework/compat/Types.h"
#include "framework/system/LineupData.h"

class JarInflater;

// Picks recommended applications by weight, favouring those never shown, and fetches their banners.
// The game creates the one instance.
class LineupManager {
public:
    virtual ~LineupManager() = default;

    void Init() {}
    // The show counters, as they travel in the system save.
    void Load(const Bytes& data);
    Bytes Write() const;
    // As a new player's: nothing shown yet.
    void ForgetShowCounts() { showCount_ = Array<int>(0); }

    // Refreshes the list and picks `num` entries, or none. It blocks on the network and never fails.
    void Start(int num);
    // A list that does not parse changes nothing.
    void LoadLineupList(const Bytes& data);
    void UnloadImage();
    bool CheckShowableLineup() const { return showLineups_.Length() > 0; }
    Array<Ref<LineupData>> GetShowableLineups() const { return showLineups_; }

    // The cache of downloads. A missing key gives null.
    static Bytes GetPreferences(const String& key);
    static void PutPreferences(const String& key, const Bytes& data);
    static bool ExistPreferences(const String& key);

protected:
    static inline LineupManager* instance_ = nullptr;

    String appliLinkUrl_;
    Array<Ref<LineupData>> lineupList_ = Array<Ref<LineupData>>(0);
    Array<int> showCount_ = Array<int>(0);  // by product id
    Array<Ref<LineupData>> showLineups_ = Array<Ref<LineupData>>(0);

private:
    Ref<LineupData> ParseEntry(int gameId, const String& field) const;
    void GrowShowCount();
    Array<int> MakeWeights() const;
    Vector<Ref<LineupData>> Pick(int num, JarInflater& archive);
};
