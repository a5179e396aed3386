#pragma once

#include "framework/compat/JRandom.h"
#include "framework/compat/Types.h"
#include "framework/surface/SurfaceBase.h"

class Canvas;
class Graphics;
class IApplication;
class Image;
class JarInflater;
class TouchEvent;

// The strip below the game that shows the maker's own banners in turn, for as long as no advert covers it.
class GameBanner : public SurfaceBase {
public:
    // The first invites friends, and the others lead to the portal. The pack need not hold them all.
    static constexpr FixedArray<const char16_t*, 6> FILENAMES = {u"friend_banner_00.png", u"park_banner_00.png",
                                                                 u"park_banner_01.png",   u"park_banner_02.png",
                                                                 u"park_banner_03.png",   u"park_banner_04.png"};
    static constexpr int FRIEND_BANNER = 0;

    GameBanner();
    static GameBanner& GetInstance();

    void OnTouchEvent(TouchEvent& e) override;
    void Draw(Graphics& g) override;
    bool IsGameSurface() override { return false; }
    void RotateClear() override {}

    bool Visible();
    void Load();  // changes to another banner
    void Unload();

    int current_ = -1;  // an index of FILENAMES; -1 for none

private:
    void StartAdvertOrRotate();
    Vector<int> GetCandidates(const JarInflater& pack) const;
    void ShowInvitation() const;

    inline static GameBanner* instance_ = nullptr;
    inline static Ref<Image> image_;

    IApplication* app_ = nullptr;
    Canvas* canvas_ = nullptr;
    JRandom random_;
    int64_t showBeginTime_ = 0;     // when the surface was made
    int64_t currentBeginTime_ = 0;  // when its banner was loaded
    bool useAdmob_ = true;
    String friendBanner_;  // the text of the invitation
};
