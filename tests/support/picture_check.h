// The slider's kept picture set against a full composition of the state it
// shows now: the tests of the kept picture and the random event stream use it.
#pragma once

#include "slider/slider_paint_cache.h"

#include <cstdio>
#include <functional>
#include <string>

namespace testsupport {

// Empty when every pixel of pKept is the one compose gives on a fresh
// surface of the same size; otherwise where the first difference lies.
inline std::string PictureMismatch(const CMemorySurface* pKept,
                                   const std::function<void(CDC&)>& compose, int cx, int cy) {
    if (pKept == nullptr)
        return "no kept picture";
    if (pKept->Width() != cx || pKept->Height() != cy)
        return "the kept picture is " + std::to_string(pKept->Width()) + " x " +
               std::to_string(pKept->Height()) + ", the client " + std::to_string(cx) + " x " +
               std::to_string(cy);
    CMemorySurface fresh;
    if (!fresh.Create(cx, cy))
        return "no surface for the full composition";
    compose(fresh);
    const DWORD* pFresh = fresh.Pixels();
    const DWORD* pKeptPixels = pKept->Pixels();
    int nDiffering = 0;
    int nFirst = -1;
    for (int i = 0; i < cx * cy; ++i)
        if (pFresh[i] != pKeptPixels[i] && nDiffering++ == 0)
            nFirst = i;
    if (nDiffering == 0)
        return std::string();
    char text[160];
    std::snprintf(text, sizeof text,
                  "%d pixels differ from a full composition, the first at (%d, %d): kept %06lX, "
                  "composed %06lX",
                  nDiffering, nFirst % cx, nFirst / cx,
                  static_cast<unsigned long>(pKeptPixels[nFirst]),
                  static_cast<unsigned long>(pFresh[nFirst]));
    return text;
}

} // namespace testsupport
