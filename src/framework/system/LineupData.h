#pragma once

#include "framework/compat/Types.h"

class Image;

// One recommended application: its description, link, banner and the weights by which it is picked.
class LineupData {
public:
    // `src` holds description, link, banner name part, priority and weights, separated by "@".
    void Load(int gameId, const String& src);

    const String& GetExplain() const { return explain_; }
    const String& GetURL() const { return url_; }
    int GetPriority() const { return priority_; }
    const Ref<Image>& GetImage() const { return image_; }
    String GetFileName() const;
    // False when the banner's name would lead out of the cache folder.
    bool HasSafeFileName() const;
    // The weight in this product; 0 for an entry that must not be shown.
    int GetRatio() const;

    int gameId_ = 0;
    String explain_;
    String url_;
    String file_;
    int priority_ = 0;
    Vector<Int2> ratio_;  // product id and ratio; the first pair is the default
    Ref<Image> image_;
};
