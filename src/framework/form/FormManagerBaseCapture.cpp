// Screen captures at given sizes, taken by a worker while the paused game keeps drawing.
#include "framework/app/Canvas.h"
#include "framework/app/IApplication.h"
#include "framework/cfg/Config.h"
#include "framework/compat/JInteger.h"
#include "framework/compat/JThread.h"
#include "framework/compat/ScopeExit.h"
#include "framework/form/FormManagerBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/image/Image.h"
#include "framework/native/TavroPlugin.h"
#include "framework/surface/SurfaceBase.h"
#include "framework/util/Log.h"
#include "framework/util/StringUtil.h"
#include "platform/Files.h"
#include "platform/Texture.h"

namespace {

// Counted in the application's total frames, from the last step or conversion to the next step.
constexpr int SETTLE_FRAMES = 10;
constexpr int MIN_SCREENSHOT_SIZE = 100;
constexpr int MAX_ATTEMPTS = 5;
// The file is looked for every 10 ms and given up after 30 seconds, which ends the whole capture
// with an exception.
constexpr int FILE_POLL_MILLIS = 10;
constexpr int FILE_TIMEOUT_MILLIS = 30'000;

// A width of 0 asks for the surface's own rectangle at game size.
struct CaptureEntry {
    int width = 0;
    int height = 0;
    String suffix;
};

// "2208:1242,_2208_1242_55inch" gives width 2208, height 1242 and the suffix after the comma. With
// nothing before the comma, the width stays 0; with no comma, the suffix stays empty.
CaptureEntry ParseEntry(const String& text) {
    const Array<String> parts = StringUtil::Split(text.Trim(), u",");
    CaptureEntry entry;
    if (parts.Length() > 0 && !parts[0].IsEmpty()) {
        const Array<String> size = StringUtil::Split(parts[0], u":");
        entry.width = JInteger::ParseInt(size[0]);
        entry.height = JInteger::ParseInt(size[1]);
    }
    if (parts.Length() > 1) entry.suffix = parts[1];
    return entry;
}

Array<String> DefaultTable() {
    if (Config::LANDSCAPE_GAME) return {u"2208:1242,_2208_1242_55inch", u"2732:2048,_2732_2048_129inch"};
    return {u"1242:2208,_1242_2208_55inch", u"2048:2732,_2048_2732_129inch"};
}

// The ratio is a percentage: at 200, a surface 480 by 640 becomes 240 by 319, cut from its upper
// 639 rows. The added 0.1 keeps a quotient that float rounding left just under a whole number from
// losing one.
void CropToSurface(Image& image, const SurfaceBase& view, float scaleRatio) {
    const int width = ToInt(static_cast<float>(view.GetWidth() * 100) / scaleRatio + 0.1f);
    const int height = ToInt(static_cast<float>(view.GetHeight() * 100) / scaleRatio - 1 + 0.1f);
    image.Resize(width, height, view.GetX(), view.GetY(), view.GetWidth(), view.GetHeight() - 1);
}

// Replaces the image by a taller one whose added rows are black.
void PadToHeight(Ref<Image>& image, int height) {
    const int width = image->GetWidth();
    const Array<int> pixels(width * height);
    // The fill comes first; the old pixels then overwrite the upper rows, so the black remains
    // only below them.
    pixels.Fill(Graphics::GetColorOfRGB(0, 0, 0));
    image->GetARGBPixels(0, 0, width, image->GetHeight(), pixels, 0);
    // The pixels have been copied out by now. The caller's reference moves to the new image, which
    // the caller then has to dispose of.
    image->Dispose();
    image = Image::CreateImage(width, height, Image::Format::ARGB32, Image::Filter::Trilinear);
    image->SetARGBPixels(0, 0, width, height, pixels, 0);
}

// Keeps the full width and works out the height that has the entry's proportions. A screenshot of
// 1080 by 1920 for 2048:2732 gives 1440, so the top 1440 rows are scaled to 2048 by 2732. One with
// too few rows is padded first, so that the source rectangle stays inside the image.
void FitToEntry(Ref<Image>& image, const CaptureEntry& entry) {
    const int width = image->GetWidth();
    const int height = ToInt(static_cast<float>(width * entry.height) / static_cast<float>(entry.width) + 0.1f);
    if (height > image->GetHeight()) PadToHeight(image, height);
    image->Resize(entry.width, entry.height, 0, 0, width, height);
}

}  // namespace

// Runs on a thread of its own and goes to the UI thread to change the canvas, take the screenshot,
// convert it and restore the state. It holds the stack and the view by reference, so both have to
// outlive it.
class FormManagerBase::CaptureJob : public JRunnable {
public:
    // Notes the state that the end of the capture restores.
    CaptureJob(FormManagerBase& stack, SurfaceBase& view, Array<String> table, OnCaptureCompleted onCompleted,
               bool saveToTmpDirectory)
        : stack_(stack),
          view_(view),
          table_(std::move(table)),
          onCompleted_(std::move(onCompleted)),
          saveToTmpDirectory_(saveToTmpDirectory) {}

    void Run() override {
        try {
            // Entries are taken strictly in turn. An exception here abandons the remaining ones
            // and skips the callback; otherwise the callback runs on this worker thread while the
            // game is still paused.
            for (const String& entry : table_) CaptureWithRetries(ParseEntry(entry));
            if (onCompleted_) onCompleted_(Array<String>::CopyOf(savedNames_));
        } catch (const std::exception& e) {
            TavroPlugin::ShowToast(ExceptionText(e), 0);
        }
        // Placed after the try block, so that a capture that failed with an exception also gives
        // back the pause state and the canvas.
        app_.RunOnUiThread([this] { Restore(); });
    }

private:
    void CaptureWithRetries(const CaptureEntry& entry) {
        for (int attempt = 0; attempt < MAX_ATTEMPTS; ++attempt) {
            const std::string path = TakeScreenshot(entry);
            const bool usable = app_.RunOnUiThread([&] { return Convert(path, entry); });
            // The next settling period counts from the end of the conversion, whether it leads to
            // another attempt or to the next entry.
            stopFrame_ = app_.GetTotalFrames();
            if (usable) return;
        }
        throw IOException(u"the screenshot is too small");
    }

    std::string TakeScreenshot(const CaptureEntry& entry) {
        // The counter belongs to the stack and grows with each attempt, so a retry does not wait
        // on the name of the screenshot before it.
        const String name = Concat(u"temporary_screenshot", stack_.captureCount_++, u".png");
        const std::string path = (app_.GetDataPath() + u"/" + name).ToUtf8();
        // One left by an earlier run would be taken for the new one.
        platform::files::RemoveFile(path);
        // Two settling periods in a row: the new aspect ratio gets ten frames to reach the screens
        // before the screenshot is requested. An entry of width 0 leaves the ratio alone.
        AfterSettling([&] {
            if (entry.width != 0) canvas_.SetAspectRatio(entry.width, entry.height);
        });
        AfterSettling([&] { platform::Engine::Current().CaptureScreenshot(path); });
        if (!app_.Wait([&] { return platform::files::IsFile(path); }, FILE_POLL_MILLIS, FILE_TIMEOUT_MILLIS)) {
            throw IOException(u"no screenshot was written");
        }
        return path;
    }

    // Runs a step on the UI thread once the screens have had time to follow the last one.
    void AfterSettling(const std::function<void()>& step) {
        // The test and the step share one call on the UI thread, so no frame passes between them.
        // With stopFrame_ at 100, the step runs at frame 110 or later, and that frame becomes the
        // new start.
        const auto tryStep = [&] {
            if (app_.GetTotalFrames() - stopFrame_ < SETTLE_FRAMES) return false;
            stopFrame_ = app_.GetTotalFrames();
            step();
            return true;
        };
        while (!app_.RunOnUiThread(tryStep)) {
        }
    }

    // False when the screenshot has to be taken again.
    bool Convert(const std::string& path, const CaptureEntry& entry) {
        const Bytes file = Bytes::CopyOf(platform::files::Read(path).value());
        platform::files::RemoveFile(path);
        Ref<Image> image = Image::Load(file, Image::Format::ARGB32, Image::Filter::Trilinear);
        // Captures the reference itself, so it disposes of whichever image is held at the end,
        // including one that padding put in place.
        const ScopeExit dispose([&] { image->Dispose(); });
        // Both sides have to be under 100 for a retry; 90 by 200 is accepted.
        if (image->GetWidth() < MIN_SCREENSHOT_SIZE && image->GetHeight() < MIN_SCREENSHOT_SIZE) return false;

        // A failure to resize, encode or save is logged and still counts as done: taking the
        // screenshot again is reserved for undersized ones.
        try {
            if (entry.width == 0) CropToSurface(*image, view_, app_.GetScaleRatio(false));
            else FitToEntry(image, entry);
            Save(Concat(u"{date}", entry.suffix, u".png"), Bytes::CopyOf(image->GetImage()->EncodePng()));
        } catch (const std::exception& e) {
            Log::Info(e);
            Swallow(e);
        }
        return true;
    }

    void Save(const String& name, const Bytes& png) {
        std::optional<String> saved;
        if (saveToTmpDirectory_) TavroPlugin::SaveToTmpCaptureDirectory(name, png, saved);
        else TavroPlugin::SaveToSd(name, png, saved);
        // Only names the plugin reported reach the callback, so its list can be shorter than the
        // table.
        if (saved) savedNames_.AddElement(*saved);
    }

    void Restore() {
        if (!wasPaused_) stack_.SetPause(false);
        // Cleared before the call to Fullscreen, which the canvas refuses during a capture.
        stack_.capturing_ = false;
        canvas_.Fullscreen(wasFullscreen_);
        canvas_.SetAspectRatio();
    }

    FormManagerBase& stack_;
    SurfaceBase& view_;
    Array<String> table_;
    OnCaptureCompleted onCompleted_;
    bool saveToTmpDirectory_;
    IApplication& app_ = IApplication::GetCurrentApp();
    Canvas& canvas_ = Canvas::GetInstance();
    // Initialised in declaration order, so stack_ and canvas_ have to stay above these.
    bool wasPaused_ = stack_.IsPause();
    bool wasFullscreen_ = canvas_.IsFullscreen();
    int stopFrame_ = app_.GetTotalFrames();
    Vector<String> savedNames_;
};

void FormManagerBase::Capture(SurfaceBase& view, Array<String> captureTables, OnCaptureCompleted method,
                              bool saveToTmpDirectory, bool fullscreen) {
    // Built before the pause and the switch to fullscreen, because its constructor records the
    // state to return to.
    const Ref<JRunnable> job = New<CaptureJob>(*this, view, captureTables ? std::move(captureTables) : DefaultTable(),
                                               std::move(method), saveToTmpDirectory);
    if (!pause_) SetPause(true);
    // The canvas refuses this once the capture has begun.
    if (fullscreen) Canvas::GetInstance().Fullscreen(true);
    // Set before the thread starts; set later, it could overwrite the false written by a job that
    // had already ended.
    capturing_ = true;
    New<JThread>(job)->Start();
}
