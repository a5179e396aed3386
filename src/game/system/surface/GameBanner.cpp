/*
 * Shows a strip of banners taken from banner.dat and answers clicks on it. Each Draw first checks
 * that the strip is visible, then lets StartAdvertOrRotate start the advert or call Load, and last
 * paints image_ at the strip's height. Load and Unload keep image_ and current_ in step, so that
 * -1 goes with no image. Draw registers the touch area with current_ as its value, and
 * OnTouchEvent reads that value to choose between the invitation and the browser.
 */
#include "game/system/surface/GameBanner.h"

#include "framework/ad/AdMobView.h"
#include "framework/app/Canvas.h"
#include "framework/app/Dialog.h"
#include "framework/app/IApplication.h"
#include "framework/cfg/Config.h"
#include "framework/compat/JMath.h"
#include "framework/compat/JSystem.h"
#include "framework/graphics/GraphicsScopes.h"
#include "framework/image/Image.h"
#include "framework/io/Storage.h"
#include "framework/surface/SurfaceManagerBase.h"
#include "framework/util/JarInflater.h"
#include "framework/util/StringUtil.h"
#include "platform/Settings.h"

namespace {

constexpr int ID_BANNER = 0;

// Milliseconds.
constexpr int ADVERT_DELAY = 10000;
constexpr int ROTATION_TIME = 20000;

}  // namespace

GameBanner::GameBanner()
    : app_(&IApplication::GetCurrentApp()),
      canvas_(&Canvas::GetInstance()),
      showBeginTime_(JSystem::CurrentTimeMillis()) {}

GameBanner& GameBanner::GetInstance() {
    if (!instance_) instance_ = new GameBanner();
    return *instance_;
}

bool GameBanner::Visible() {
    const Ref<AdMobView>& advert = canvas_->GetAdMobView();
    return y_ < app_->GetHeight() && !(advert && advert->IsLoad());
}

void GameBanner::Draw(Graphics& g) {
    if (canvas_->GetSurfaceManager()->IsRotating()) return;
    // Hiding the strip also empties image_, so the first visible frame afterwards loads again and
    // starts from the friend banner.
    if (!Visible()) return Unload();
    StartAdvertOrRotate();

    g.SetColor(Graphics::BLACK);
    g.FillRect(x_, y_, width_, height_);
    if (!image_) return;

    // The height decides the scale and the width follows. With x_ 0, width_ 240 and height_ 40, a
    // 300 by 80 image gets scale 0.5, is drawn 150 by 40, and left is 45.
    const float scale = static_cast<float>(height_) / static_cast<float>(image_->GetHeight());
    const float width = scale * image_->GetWidth();
    const float height = scale * image_->GetHeight();
    const float left = (width_ - width) * 0.5f;
    const RenderModeScope mode(g);
    if (!CheckFirstTouch(ID_BANNER)) g.SetRenderMode(Graphics::OP_ADD, 240, 15);  // a little darker until pressed
    g.DrawScaledImage(image_, left, y_, width, height, 0, 0, image_->GetWidth(), image_->GetHeight());
    AddTouchComponent(ID_BANNER, ToInt(left - x_), 0, ToInt(width), ToInt(height), current_);
}

// Once the advert has been started, the banner stays as it is until the advert covers it.
void GameBanner::StartAdvertOrRotate() {
    const int64_t now = JSystem::CurrentTimeMillis();
    const Ref<AdMobView>& advert = canvas_->GetAdMobView();
    if (advert && useAdmob_ && !advert->IsStart() && now - showBeginTime_ >= ADVERT_DELAY) advert->Start();
    if (advert && advert->IsStart()) return;
    if (!image_ || now - currentBeginTime_ > ROTATION_TIME) Load();
}

void GameBanner::Load() {
    try {
        const JarInflater pack(Storage::Read(Storage::MEDIA_ASSETS, false, u"banner.dat"));
        friendBanner_ = StringUtil::GetString(pack.GetData(u"friend_banner.txt"));
        // This must come before Unload, because GetCandidates reads image_ and current_ to learn
        // what is showing now.
        const Vector<int> candidates = GetCandidates(pack);
        Unload();
        // With nothing to change to, the strip stays black for this frame, and the next draw calls
        // Load again because image_ is null.
        if (candidates.IsEmpty()) return;

        // NextInt can be negative, so Abs is applied to the remainder: with 4 candidates, -7 % 4
        // is -3, which picks element 3.
        current_ = candidates[JMath::Abs(random_.NextInt() % candidates.Size())];
        image_ = Image::Load(pack.GetData(FILENAMES[current_]));
        currentBeginTime_ = JSystem::CurrentTimeMillis();
    } catch (const std::exception& e) {
        Swallow(e);
        Unload();
    }
}

// The friend banner comes first, and no banner follows itself.
Vector<int> GameBanner::GetCandidates(const JarInflater& pack) const {
    Vector<int> candidates;
    for (int i = 0; i < FILENAMES.Length(); ++i) {
        if ((image_ || i == FRIEND_BANNER) && i != current_ && pack.GetSize(FILENAMES[i]) != -1) candidates.Add(i);
    }
    return candidates;
}

void GameBanner::Unload() {
    if (image_) image_->Dispose();
    image_ = nullptr;
    current_ = -1;
}

void GameBanner::OnTouchEvent(TouchEvent& e) {
    if (e.type != TouchEvent::TYPE_CLICK) return;
    if (e.component->value == FRIEND_BANNER) ShowInvitation();
    else Canvas::OpenBrowser(Config::URL_SITE);
}

// The desktop has no way to share a text, so the player is shown what to pass on.
void GameBanner::ShowInvitation() const {
    const String portal = String::FromUtf8(platform::Settings::Current().portal);
    const String link = portal.IsEmpty() ? String() : Concat(portal, u"friend/?gm=", Config::PID, u"&dl=store");
    Dialog dialog(Dialog::TYPE_INFO, u"グロームヴェイル");
    dialog.SetText(Concat(friendBanner_, u"\n", link, u"\n\n"));
    dialog.Show();
}
