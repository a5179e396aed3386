#include "framework/panel/MainPanel.h"

#include <algorithm>

#include "framework/app/Canvas.h"
#include "framework/app/Dialog.h"
#include "framework/app/IApplication.h"
#include "framework/text/Font.h"
#include "framework/text/Language.h"
#include "framework/util/StringUtil.h"

namespace tfw {
namespace {

constexpr char16_t END_MARK = u'\b';
constexpr const char16_t* FORBIDDEN_PAIR = u"';";

String WithoutTrailingMarks(const String& text) {
    return text.Substring(0, static_cast<int>(text.View().find_last_not_of(END_MARK) + 1));
}

bool IsBlank(const String& text) {
    const size_t first = text.View().find_first_not_of(END_MARK);
    return first == std::u16string_view::npos ||
           WithoutTrailingMarks(text.Substring(static_cast<int>(first))).Trim().IsEmpty();
}

String Message(const String& pattern, const String& argument) {
    return StringUtil::Replace(Language::TranslateText(pattern, true), argument);
}

String ForbiddenMessage(const String& characters) {
    return Message(u"システムの都合上 <0> は使えません", characters);
}

String JoinWithSpaces(const Array<char16_t>& characters) {
    String list;
    for (const char16_t c : characters) list += Concat(list.IsEmpty() ? u"" : u" ", c);
    return list;
}

// A screen that asked for labels of its own while the panel was open, as the new-game window does right after
// opening it, keeps them: the labels from before the panel would leave it without its Back key.
bool StillBlank(const Canvas& canvas) {
    return canvas.GetRequestedSoftLabel(0) == u"" && canvas.GetRequestedSoftLabel(1) == u"" &&
           !canvas.GetRequestedSoftLabel(2) && !canvas.GetRequestedSoftLabel(3);
}

}  // namespace

MainPanel::MainPanel(const String& label, const String& defaultText, int maxLength, int inputMode,
                     const std::optional<String>& itemName) {
    Init(label, defaultText, maxLength, inputMode, itemName);
}

void MainPanel::Init(const String& label, const String& defaultText, int maxLength, int inputMode,
                     const std::optional<String>& itemName) {
    originalText_ = defaultText;
    maxLength_ = maxLength;
    inputMode_ = inputMode;
    if (itemName) itemName_ = *itemName;
    if (inputMode != TextBox::MODE_FULL_WIDTH) {
        endMark_ = false;
        trim_ = true;
    }

    lbl1 = New<Label>(label);
    txtBox = New<TextBox>(Language::Japanese() ? defaultText : Fit(defaultText, maxLength), 20, 1, 0);
    txtBox->SetInputMode(inputMode);
    txtBox->SetMaxLength(maxLength);
    // The box takes no more than OK accepts.
    txtBox->SetFits([maxLength](const String& text) { return Fits(text, maxLength); });
    txtBox->SetFullNote(FullNote(maxLength, inputMode));
    btn = New<Button>(u"決定");
    btn2 = New<Button>(u"戻る");
    defaultText_ = txtBox->text_;
    Add(lbl1);
    Add(txtBox);
    Add(btn);
    Add(btn2);
}

// In the words of the label and of the refusal: Japanese full-width text counts two to a letter. Elsewhere the limit is
// a width, which no count of letters says.
String MainPanel::FullNote(int maxLength, int inputMode) {
    if (!Language::Japanese()) return Language::TranslateText(u"これ以上は入りません", true);
    if (inputMode == TextBox::MODE_FULL_WIDTH) return Message(u"全角<0>文字まで入ります", Concat(maxLength / 2));
    return Message(u"<0>文字まで入ります", Concat(maxLength));
}

// In Japanese a full-width character counts two; in other languages the text may be as wide as `maxLength` letters w.
bool MainPanel::Fits(const String& text, int maxLength) {
    if (Language::Japanese()) return GetStringLength(text) <= maxLength;
    return GetStringWidth(text) <= GetStringWidth(String(std::max(maxLength, 0), u'w'));
}

String MainPanel::Fit(const String& text, int maxLength) {
    int length = 0;
    while (length < text.Length() && Fits(text.Substring(0, length + 1), maxLength)) ++length;
    return text.Substring(0, length);
}

int MainPanel::GetStringWidth(const String& str) {
    return Font().StringWidth(str);
}

std::optional<String> MainPanel::Show(Canvas& canvas) {
    bkCanvas_ = &canvas;
    blocking_ = true;
    end_ = false;
    while (!end_) {
        FepPanel::Show();
        IApplication::Sleep(1);
    }
    return result_;
}

void MainPanel::Show(Canvas& canvas, OnFinishMethod onFinishMethod) {
    bkCanvas_ = &canvas;
    for (int i = 0; i < bkSoftLabels_.Length(); ++i) bkSoftLabels_[i] = canvas.GetSoftLabel(i);
    canvas.SetSoftLabel(u"", u"", {}, {});
    canvas.UpdateSoftLabel();
    blocking_ = false;
    end_ = false;
    onFinishMethod_ = std::move(onFinishMethod);
    Start();
}

void MainPanel::ComponentAction(const Ref<Component>& c, int type, int /*param*/) {
    if (type == BUTTON_PRESSED && c == btn) {
        Submit();
    } else if (type == BUTTON_PRESSED) {
        result_.reset();
        end_ = true;
    }

    if (!end_) {
        // The blocking loop reopens its own panel.
        if (!blocking_) Start();
        return;
    }
    // The handler is let go, since it often holds the screen that holds this panel.
    if (const OnFinishMethod handler = std::exchange(onFinishMethod_, nullptr)) handler(result_);
    if (bkCanvas_ && StillBlank(*bkCanvas_)) {
        bkCanvas_->SetSoftLabel(bkSoftLabels_[0], bkSoftLabels_[1], bkSoftLabels_[2], bkSoftLabels_[3]);
    }
}

void MainPanel::Submit() {
    String text = txtBox->text_.Replace(u"\n", u" ");
    if (trim_) text = text.Trim();

    if (const std::optional<String> fault = FindFault(text)) {
        Dialog dialog(Dialog::TYPE_WARNING, u"ﾒｯｾｰｼﾞ");
        dialog.SetText(*fault);
        dialog.Show();
        return;
    }
    result_ = text == defaultText_ ? originalText_ : Concat(text, END_MARK);
    if (!endMark_) result_ = WithoutTrailingMarks(*result_);
    end_ = true;
}

std::optional<String> MainPanel::FindFault(const String& text) const {
    if (text.Contains(FORBIDDEN_PAIR)) return ForbiddenMessage(FORBIDDEN_PAIR);
    if (IsBlank(text)) return Message(u"<0>を入力して下さい", itemName_);
    if (std::ranges::any_of(prohibition_, [&](char16_t c) { return text.Contains(c); })) {
        return ForbiddenMessage(JoinWithSpaces(prohibition_));
    }
    if (!Fits(text, maxLength_)) return TooLongMessage();
    return std::nullopt;
}

String MainPanel::TooLongMessage() const {
    if (!Language::Japanese()) return Language::TranslateText(u"内容を短くして下さい", true);
    if (inputMode_ == TextBox::MODE_FULL_WIDTH) return Message(u"全角<0>文字以内にして下さい", Concat(maxLength_ / 2));
    return Message(u"<0>文字以内にして下さい", Concat(maxLength_));
}

}  // namespace tfw
