#pragma once

#include "framework/compat/Types.h"
#include "framework/native/util/StringUtil.h"

namespace native {

// Stands in for the device's dialogs in editor builds: a separate program shows the dialog and prints the answer.
class Dialog {
public:
    // The first argument names the kind of dialog. Null outside the editor, and when the program gives no answer.
    static StringList ShowMobileDialog(const Vector<String>& args);
};

}  // namespace native
