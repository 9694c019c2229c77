// How the slider's messages read and write a float that lParam points at;
// included by the slider's sources only.
#ifndef TAVRELO_SLIDER_MESSAGE_PARAMS_H
#define TAVRELO_SLIDER_MESSAGE_PARAMS_H

#include <windows.h>

namespace msgparam {

// The float lParam points at, given to set: its answer, FALSE for a NULL
// lParam.
template <class Set> LRESULT SetFloat(LPARAM lParam, Set set) {
    const auto* pValue = reinterpret_cast<const float*>(lParam);
    return pValue && set(*pValue) ? TRUE : FALSE;
}

// fValue written where lParam points: TRUE, FALSE (nothing written) for a
// NULL lParam.
inline LRESULT GetFloat(LPARAM lParam, float fValue) {
    auto* pValue = reinterpret_cast<float*>(lParam);
    if (!pValue)
        return FALSE;
    *pValue = fValue;
    return TRUE;
}

} // namespace msgparam

#endif // TAVRELO_SLIDER_MESSAGE_PARAMS_H
