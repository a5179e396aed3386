// The house banner that the store editions show below the title's logo.
#include "framework/app/Canvas.h"
#include "framework/app/IApplication.h"
#include "framework/compat/ByteArrayInputStream.h"
#include "framework/compat/ByteArrayOutputStream.h"
#include "framework/graphics/Graphics.h"
#include "framework/image/ResourceManager.h"
#include "framework/util/Log.h"
#include "framework/util/Property.h"
#include "framework/util/StreamUtil.h"
#include "game/form/TitleForm.h"
#include "game/main/AppData.h"
#include "game/main/MyConfig.h"
#include "game/surface/GameView.h"
#include "platform/Settings.h"

namespace {

// A tap count kept in the system save decides how long the store's banner goes on showing.
// LoadTvaroAdClickNum reads it into tavroAdClickNum_, DrawHouseBanner compares it with MAX_TAPS,
// and OnTapHouseBanner raises it, saves, and opens a link. The portal edition neither counts taps
// nor has a limit.
constexpr int MAX_TAPS = 2;  // after which the store's banner is gone for good

bool CountsTaps() {
    return !MyConfig::SMART_PASS && !MyConfig::AMAZON;
}

bool IsPortalEdition() {
    return MyConfig::AMAZON && !MyConfig::SMART_PASS;
}

// Returns a reference into the system save, so assigning to it replaces the stored bytes. They
// reach storage only with SaveSystem.
Bytes& GetStoredTaps() {
    return AppData::GetInstance().sysSave_->bins[AppData::SYSSAVEB_TAVROAD];
}

String MakeStoreLink(const char16_t* package, const char16_t* tag) {
    return Concat(u"market://details?id=", package, u"&referrer=utm_source%3Dappli%26utm_medium%3Dhouse_ad",
                  u"%26utm_content%3D", tag, u"%26utm_campaign%3Dbanner");
}

void DrawBanner(Graphics& g, const Ref<Image>& image, int y) {
    g.DrawImage(image, 0, y);
    GameView::AddTouch(g, GameView::ID_RECT, 0, y, 240, 63, GameView::VALUE_TAVROAD,
                       TouchOption::Create()->Margin(-15, -15, 0, 0));
}

}  // namespace

const String TitleForm::tavroAdUrl_jp = MakeStoreLink(u"tavro.android.lanternferry", u"gloamvale_ja");
const String TitleForm::tavroAdUrl_en = MakeStoreLink(u"tavro.android.mossmarket_en", u"gloamvale_en");
const String TitleForm::tavroAdAmazonUrl_jp = u"amazon/apps.html";
const String TitleForm::tavroAdAmazonUrl_en = u"amazon/en/apps.html";

void TitleForm::LoadTvaroAdClickNum() {
    if (!CountsTaps()) return;
    // Set before the early return, so that a missing or empty record counts as no taps.
    tavroAdClickNum_ = 0;
    const Bytes& stored = GetStoredTaps();
    if (!stored || stored.Length() == 0) return;
    ByteArrayInputStream stream(stored);
    tavroAdClickNum_ = StreamUtil::ReadShort(stream);
}

void TitleForm::UpdateTavroAdClickNum() {
    if (!CountsTaps()) return;
    ByteArrayOutputStream stream;
    // The member is raised first and then written, so it and the record agree. The format must
    // stay the one that LoadTvaroAdClickNum reads, a single short.
    StreamUtil::WriteShort(stream, ++tavroAdClickNum_);
    GetStoredTaps() = stream.ToByteArray();
}

void TitleForm::DrawHouseBanner(Graphics& g, int viewHeight) {
    if (Config::ADMOB_ENABLE) return;
    if (MyConfig::GOOGLE_PLAY && tavroAdClickNum_ < MAX_TAPS) {
        // Follows DrawLogo's resting place: in a view 400 high the logo's top comes to rest at 400
        // - 432 + 181 = 149.
        const int logoBottom = viewHeight - LOGO_START + LOGO_SLIDE + resTitle_->img[RESTITLE_IMG_LOGO]->GetHeight();
        DrawBanner(g, resTitle_->img[RESTITLE_IMG_TAVROAD], logoBottom - (En() ? 21 : 5));
    }
    if (IsPortalEdition() && app_->GetPackageName().IndexOf(u"gelmir_sugotoku") < 1) {
        const Ref<Image>& image = apdat_->resAmazonBnr_->img[1];
        DrawBanner(g, image, viewHeight + LOGO_SLIDE + image->GetHeight() - 387 - (En() ? 8 : 0));
    }
}

void TitleForm::OnTapHouseBanner() {
    // A failure to save must not keep the link from opening.
    try {
        UpdateTavroAdClickNum();
        apdat_->SaveSystem();
    } catch (const std::exception& e) {
        Log::Info(e);
        Swallow(e);
    }
    // The count already includes this tap. Taps one and two open the store; from two on,
    // DrawHouseBanner no longer draws the banner.
    if (CountsTaps() && tavroAdClickNum_ <= MAX_TAPS) Canvas::OpenBrowser(Jp() ? tavroAdUrl_jp : tavroAdUrl_en);
    if (IsPortalEdition()) {
        const String portal = String::FromUtf8(platform::Settings::Current().portal);
        Canvas::OpenBrowser(portal + (Jp() ? tavroAdAmazonUrl_jp : tavroAdAmazonUrl_en));
    }
}
