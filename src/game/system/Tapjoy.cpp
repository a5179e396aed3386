/*
 * Keeps a point balance in memory and in the preferences, and reports each offer as failed. Init
 * loads the stored balance once; AddBalance and SubBalance change it and save straight away. Init
 * therefore has to come first: a change made before it would start from zero and overwrite the
 * stored points.
 */
#include "game/system/Tapjoy.h"

#include <algorithm>

#include "framework/util/Log.h"
#include "platform/Preferences.h"

Tapjoy::Tapjoy(const String& key, const std::optional<String>& offerwallName, bool log)
    : Tapjoy(key, offerwallName, std::nullopt, log) {}

Tapjoy::Tapjoy(const String& key, const std::optional<String>& offerwallName, const std::optional<String>& movieName,
               bool log)
    : key_(key),
      offerwallName_(offerwallName),
      movieName_(movieName),
      movieOnly_(!offerwallName && movieName),
      log_(log) {
    instance_ = this;
    Print(Concat(u"[Tapjoy] Create(", offerwallName_.value_or(u"null"), u",", movieName_.value_or(u"null"),
                 u")    movieOnly_:", movieOnly_));
}

Tapjoy::~Tapjoy() {
    // A newer object may have taken over instance_, and destroying an older one must not
    // unregister it.
    if (instance_ == this) instance_ = nullptr;
}

void Tapjoy::Print(const String& s) const {
    if (log_) Log::Info(s);
}

void Tapjoy::Init() {
    if (initialize_) return;
    Print(u"[Tapjoy] Init");
    initialize_ = true;
    balance_ = platform::preferences::GetInt(PREFS_KEY);
    Print(Concat(u"[Tapjoy] Init_balance:", balance_));
}

void Tapjoy::Quit() {
    if (initialize_) Print(u"[Tapjoy] Quit");
}

void Tapjoy::CallBalance() {
    Print(u"[Tapjoy] CallBalance");
}

bool Tapjoy::ShowMovie() {
    return ShowOffers();
}

bool Tapjoy::ShowOffers() {
    offerState_ = OfferState::Failed;
    return false;
}

void Tapjoy::AddBalance(int add) {
    balance_ += add;
    Print(Concat(u"[Tapjoy] AddBalance:", balance_));
    StoreBalance();
}

void Tapjoy::SubBalance(int sub) {
    // Spending more than there is leaves zero: with 3 points, SubBalance(5) stores max(0, -2) = 0.
    balance_ = std::max(0, balance_ - sub);
    Print(Concat(u"[Tapjoy] SubBalance:", balance_));
    StoreBalance();
}

void Tapjoy::StoreBalance() const {
    platform::preferences::SetInt(PREFS_KEY, balance_);
    platform::preferences::Save();
}
