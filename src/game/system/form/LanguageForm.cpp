/*
 * Opens the device's language panel, waits for its answer and carries it out. Update starts the
 * panel on its first call and polls it afterwards; ActOn then switches to a listed pack, opens the
 * help page, or pushes an HttpForm for a download or an upload. Those requests hold a reference to
 * this form, which is popped while they still run. The callback and the last download address are
 * static, so they pass from the button to the form and from one form to the next.
 */
#include "game/system/form/LanguageForm.h"

#include "framework/app/Canvas.h"
#include "framework/app/IApplication.h"
#include "framework/cfg/Config.h"
#include "framework/compat/JInteger.h"
#include "framework/graphics/GraphicsScopes.h"
#include "framework/image/ResourceManager.h"
#include "framework/image/Seb.h"
#include "framework/io/Http.h"
#include "framework/io/Storage.h"
#include "framework/native/TavroPlugin.h"
#include "framework/surface/TouchComponent.h"
#include "framework/surface/TouchEvent.h"
#include "framework/system/TavroBase.h"
#include "framework/text/Language.h"
#include "game/form/FormManager.h"
#include "game/form/sub/SubForm.h"
#include "game/surface/GameView.h"
#include "platform/Settings.h"

namespace {

constexpr int BUTTON_VALUE = 20160614;
constexpr int BUTTON_SEB = 0;
constexpr int BUTTON_INSET = 20;

constexpr int TEMPLATE_VERSION = 206;

// The panel's answers besides the number of a row.
constexpr int ANSWER_DOWNLOAD = -1;
constexpr int ANSWER_UPLOAD = -2;
constexpr int ANSWER_HELP = -3;

// None when there is no downloaded pack, or when it cannot be read any more.
std::optional<String> CustomPackName() {
    try {
        if (!Storage::Exists(Storage::MEDIA_FILES, Language::CUSTOM_PACK_FILE)) return std::nullopt;
        const Language::LanguagePackInfo info =
            Language::GetLanguagePackInfo(Storage::Read(Storage::MEDIA_FILES, false, Language::CUSTOM_PACK_FILE));
        // A pack titled "Pirate" by "Ann" becomes "Pirate@Ann"; a missing title leaves "@Ann".
        return info.Title.value_or(String()) + (info.Author ? Concat(u'@', *info.Author) : String());
    } catch (const std::exception& e) {
        Swallow(e);
        return std::nullopt;
    }
}

// Asks the service first, by name, version and hash, so that the whole text travels only when it
// is wanted. The hash takes in each UTF-16 unit as hash * 31 + unit: "ab" gives 97 * 31 + 98 =
// 3105.
void UploadIfWanted(const String& name, const String& text) {
    int hash = 0;
    for (const char16_t unit : text) hash = hash * 31 + unit;
    TavroBase& service = TavroBase::GetInstance();
    if (service.ConnectLangPackCheck(name, TEMPLATE_VERSION, hash))
        service.ConnectLangPackSet(name, TEMPLATE_VERSION, hash, text);
}

// Without a portal address nothing opens.
void OpenHelpPage() {
    const String portal = String::FromUtf8(platform::Settings::Current().portal);
    if (!portal.IsEmpty()) Canvas::OpenBrowser(portal + u"language_pack_en.html");
}

void DrawButtonPicture(Graphics& g, ResourceManager& resources, int x, int y, bool pressed) {
    // An optional, so that the blending set inside the condition lasts until the picture has been
    // drawn.
    std::optional<BlendModeScope> lit;
    if (pressed) lit.emplace(g, Graphics::BLEND_COLOR, Graphics::GetColorOfRGB(255, 255, 255, 128));
    const float scale = pressed ? 0.5f * 1.1f : 0.5f;
    const MatrixScope scaled(g, Matrix::ScaleTemporary(scale, scale, 0, 0));
    resources.DrawSeb(g, x, y, BUTTON_SEB);
}

// The centre bit wins over the end bit, and with neither the button sits at the start. For a
// length of 480 the results are 240, 460 and 20.
int Place(int anchor, int centerBit, int endBit, int length) {
    return anchor & centerBit ? length / 2 : anchor & endBit ? length - BUTTON_INSET : BUTTON_INSET;
}

}  // namespace

bool LanguageForm::Init() {
    MyFormBase::Init();
    // Only the plain list is narrowed; a form made for a retry keeps MODE_DOWNLOAD.
    if (mode_ == MODE_LIST && !Language::IsLanguageCreate()) mode_ = MODE_LIST_ONLY;
    return true;
}

bool LanguageForm::Update() {
    // start_ turns true on the first call, so the panel is started once and every later call only
    // polls it.
    if (!std::exchange(start_, true)) {
        StartPanel();
        return true;
    }
    if (!TavroPlugin::IsLanguagePanelFinish()) return true;
    ActOn(TavroPlugin::GetLanguagePanelResult());
    return Pop();
}

// The panel answers with a row's number, so names must keep the order of languages_.
void LanguageForm::StartPanel() {
    for (const Array<String>& row : Language::GetSystemLanguagePackFiles()) {
        languages_.AddElement({row[Language::ROW_TITLE], row[Language::ROW_FILES]});
    }
    const std::optional<String> customLocation = Language::GetCustomLanguagePackLocation();
    // The downloaded pack gets a row only if it has both a location and a readable name.
    if (const std::optional<String> name = customLocation ? CustomPackName() : std::nullopt) {
        languages_.AddElement({*name, *customLocation});
    }

    Array<String> names(languages_.Size());
    // Row 0 stays marked when no row has the current pack's file.
    int active = 0;
    for (int i = 0; i < languages_.Size(); ++i) {
        names[i] = languages_[i].name;
        if (languages_[i].file == Language::GetLanguagePackFile()) active = i;
    }
    // An address entered earlier is kept; only without one does the installed pack's own location
    // fill the field.
    if (!langDownloadUrl_) langDownloadUrl_ = customLocation;
    TavroPlugin::StartLanguagePanel(names, active, langDownloadUrl_, mode_);
}

// The first element is the choice, and without it nothing is done. The second is the address for a
// download and the template's language for an upload.
void LanguageForm::ActOn(const Array<std::optional<String>>& answer) {
    if (!answer[0]) return;
    const int choice = JInteger::ParseInt(*answer[0]);
    if (choice == ANSWER_DOWNLOAD) return StartDownload(answer[1]);
    if (choice == ANSWER_UPLOAD) return StartUpload(answer[1] == u"ja");
    if (choice == ANSWER_HELP) return OpenHelpPage();
    // Picking the pack already in use changes nothing, so the callback doesn't run either.
    if (IsIndexOf(choice, languages_.Size()) && languages_[choice].file != Language::GetLanguagePackFile()) {
        SwitchTo(languages_[choice].file, nullptr);
    }
}

// A listed pack comes with null data, a download with its bytes. The callback runs only if
// SetLanguagePack reports success.
void LanguageForm::SwitchTo(const std::optional<String>& file, const Bytes& data) {
    if (Language::SetLanguagePack(file, data, true) && callback_) callback_();
}

// The template is made and sent on the worker, and the web page is opened on the screen thread.
// ProcessError stays true, so the second method runs only after success, when "orgFile" has been
// added.
void LanguageForm::StartUpload(bool japanese) {
    langPackJapanese_ = japanese;
    Push(New<HttpForm>([self = RefOf(*this)](HttpForm&, HttpForm::ResultData& result) { self->UploadTemplate(result); },
                       [](HttpForm&, HttpForm::ResultData& result) {
                           TavroBase::GetInstance().ConnectLangPackWeb(result.Get(u"orgFile").value(),
                                                                       result.Get(u"copyFile"));
                       }));
}

void LanguageForm::UploadTemplate(HttpForm::ResultData& result) {
    String text;
    std::optional<String> copyText;
    Language::MakeLangPackTemplate(langPackJapanese_, TEMPLATE_VERSION, langPackFile_, text, copyText, true);

    // With a copy text, "game.csv" is sent as "game(org).csv" and "game(cpy).csv"; without one it
    // goes under its own name. A name without a dot is its own stem.
    const int extension = langPackFile_.LastIndexOf(u'.');
    const String stem = extension < 0 ? langPackFile_ : langPackFile_.Substring(0, extension);
    const String name = copyText ? stem + u"(org).csv" : langPackFile_;
    UploadIfWanted(name, text);
    result.Add(u"orgFile", name);
    // "copyFile" is then left out, and the result method passes on an empty optional.
    if (!copyText) return;
    const String copyName = stem + u"(cpy).csv";
    UploadIfWanted(copyName, *copyText);
    result.Add(u"copyFile", copyName);
}

void LanguageForm::StartDownload(const std::optional<String>& url) {
    // Remembered before the request, so that the panel offers the same address again after a
    // failure.
    langDownloadUrl_ = url;
    langDownloadData_ = nullptr;
    // The request outlives this screen's place on the stack.
    const Ref<LanguageForm> self = RefOf(*this);
    const Ref<HttpForm> request = New<HttpForm>(
        [self, address = url.value_or(String())](HttpForm&, HttpForm::ResultData&) {
            self->langDownloadData_ =
                Http::Connect(address, nullptr, false, false, HttpObject::MAX_REPLY_LANGUAGE_PACK)[0];
        },
        [self](HttpForm&, HttpForm::ResultData& result) { self->FinishDownload(result); });
    // Failures have to reach FinishDownload, which puts a new panel beneath the error dialog.
    request->ProcessError = false;
    Push(request);
}

void LanguageForm::FinishDownload(const HttpForm::ResultData& result) {
    if (result.Succeed) return SwitchTo(langDownloadUrl_, langDownloadData_);
    const Ref<LanguageForm> retry = New<LanguageForm>();
    // Set before the push, because Init and StartPanel go by the mode.
    retry->mode_ = MODE_DOWNLOAD;
    formMan_->Push(retry);
    // Pushed last so that it lies on top; the download panel comes up once it is closed.
    formMan_->Push(SubForm::MakeDialog(result.Error));
}

void LanguageForm::DrawButton(Graphics& g, const Callback& callback, int anchor) {
    const GameView& view = GameView::GetInstance();
    DrawButton(g, Place(anchor, Graphics::ANCHOR_CENTER, Graphics::ANCHOR_RIGHT, view.GetGameWidth()),
               Place(anchor, Graphics::ANCHOR_MIDDLE, Graphics::ANCHOR_BOTTOM, view.GetGameHeight()), callback);
}

void LanguageForm::DrawButton(Graphics& g, int x, int y, const Callback& callback) {
    const Ref<ResourceManager> resources = IApplication::GetCurrentApp().GetResource();
    if (!Language::IsLanguageSwitch() || !resources) return;
    // One callback serves all buttons, so the one drawn last decides what runs after a change.
    callback_ = callback;

    const OriginScope origin(g, 0, 0);
    DrawButtonPicture(g, *resources, x, y, GameView::GetInstance().CheckTouch(GameView::ID_DLGSEL, BUTTON_VALUE));
    // The picture is drawn at half size, so the touch area halves the sprite's offset and size.
    // With an offset of -100 and a width of 200, a button at x 240 takes touches from 190 to 290.
    // The growth while pressed doesn't change the area.
    const Seb::Sprite sprite = resources->seb[BUTTON_SEB]->GetSprite(0, 0);
    GameView::AddTouch(g, GameView::ID_DLGSEL, x + sprite[Seb::SP_TRANS_X] / 2, y + sprite[Seb::SP_TRANS_Y] / 2,
                       sprite[Seb::SP_W] / 2, sprite[Seb::SP_H] / 2, BUTTON_VALUE);

    // The flag is set at the first debug draw whatever the layout setting, so the check is made
    // once per run.
    if (Config::DEBUG && !std::exchange(warningTextLayout_, true) && !Graphics::IsAutoTextLayout()) {
        TavroPlugin::ShowToast(
            u"自動テキストレイアウトが無効になっています。\nGraphics.SetAutoTextLayout() "
            u"を使って有効にする事を推奨します。",
            0);
    }
}

// Every touch on the button is consumed, but only the release opens the form.
bool LanguageForm::OnButtonTouchEvent(const TouchEvent& e) {
    if (!e.component || e.component->id != GameView::ID_DLGSEL || e.component->value != BUTTON_VALUE) return true;
    if (e.type == TouchEvent::TYPE_UP) FormManager::GetInstance().Push(New<LanguageForm>());
    return false;
}
