// The layout as the library sees it: this unit is compiled with none of the
// host settings, as the library is.
#include "layout.h"

#if defined(UNICODE) || defined(_UNICODE) || defined(WIN32_LEAN_AND_MEAN)
#error "the reference unit must be compiled as the library is"
#endif

namespace {
struct ReferenceUnit {};
} // namespace

std::vector<LayoutEntry> ReferenceLayout(const CMarkerSliderCtrl& s) {
    return SliderLayout::Layout<ReferenceUnit>(s);
}
