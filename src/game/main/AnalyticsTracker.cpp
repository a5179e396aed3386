/*
 * Joins the parts of a page view into one path and hands it to the framework's tracker, under
 * PROPERTY_ID unless the caller gives an id.
 */
#include "game/main/AnalyticsTracker.h"

#include "framework/system/AnalyticsTracker.h"

namespace analytics {

const String AnalyticsTracker::PROPERTY_ID = u"TV-00000000-2";

void AnalyticsTracker::TrackPageView(bool packageName, ArrayView<String> p) {
    TrackPageViewId(packageName, PROPERTY_ID, p);
}

void AnalyticsTracker::TrackPageViewId(bool packageName, const String& id, ArrayView<String> p) {
    String path;
    for (int i = 0; i < p.Length(); ++i) {
        // Slashes go only between parts: "a" and "b" give "a/b".
        if (i > 0) path += u'/';
        path += p[i];
    }
    ::AnalyticsTracker::TrackPageView(packageName, id, {path});
}

}  // namespace analytics
