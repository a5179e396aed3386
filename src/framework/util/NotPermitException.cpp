#include "framework/util/NotPermitException.h"

#include "framework/text/Language.h"

namespace {

String Advice(NotPermitException::PermissionType type) {
    if (type == NotPermitException::PermissionType::Storage) {
        return u"権限：ストレージを許可して起動し直してください。<br>※ゲームの保存に必要となります。";
    }
    return u"アプリの設定画面から「アプリの権限」をすべてオンにして再起動して下さい。";
}

}  // namespace

NotPermitException::NotPermitException(PermissionType type, const String& message, std::exception_ptr exception)
    : TavroException(message, Concat(Language::LT(Advice(type), u""), u"<br>", message), std::move(exception)),
      type_(type) {}

String NotPermitException::ToString() const {
    if (!InnerException()) return TavroException::ToString();
    try {
        std::rethrow_exception(InnerException());
    } catch (const std::exception& inner) {
        return ExceptionText(inner);
    }
}
