#pragma once

#include "framework/compat/Types.h"
#include "framework/system/ITapjoy.h"

class TJPlacement {};

// An offer wall that talks to no service: it keeps a local balance of points, and every offer fails.
class Tapjoy : public ITapjoy {
public:
    enum class OfferState { None, Start, Failed, Disp };

    static constexpr const char* PREFS_KEY = "_Tapjoy";

    Tapjoy(const String& key, const std::optional<String>& offerwallName, bool log);
    Tapjoy(const String& key, const std::optional<String>& offerwallName, const std::optional<String>& movieName,
           bool log);
    ~Tapjoy() override;

    // The one made last; null when there is none.
    static Tapjoy* GetInstance() { return instance_; }

    void Print(const String& s) const;
    void Init();
    void Quit();
    virtual void CallBalance();
    bool ShowMovie();
    bool ShowOffers();
    OfferState GetOfferState() const { return offerState_; }
    int GetBalance() const { return balance_; }
    void AddBalance(int add);
    void SubBalance(int sub);

protected:
    static inline Tapjoy* instance_ = nullptr;

    String key_;
    std::optional<String> offerwallName_;
    std::optional<String> movieName_;
    Ref<TJPlacement> offerwallPlacement_;
    Ref<TJPlacement> moviePlacement_;
    bool contentIsReadyForPlacement_ = false;
    bool backupMute_ = false;
    bool initialize_ = false;
    int balance_ = 0;
    bool movieOnly_ = false;
    bool log_ = false;
    OfferState offerState_ = OfferState::None;

private:
    void StoreBalance() const;
};
