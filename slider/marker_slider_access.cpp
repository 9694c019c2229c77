#include "slider/marker_slider_ctrl.h"

#include <oleacc.h>

#include <algorithm>
#include <new>
#include <string>

// The slider's accessible object (MSAA), which screen readers in other
// processes read through WM_GETOBJECT: the control is a slider whose value
// tells the marker count and the range; each marker, in list order, is a
// simple child element (child id = index + 1) with the role of an
// indicator, the name "Marker N", its value text as the tip shows it and
// its place on the screen. Setting a child's value moves that marker.
//
// The object lives as long as a client holds it; the control lets go of it
// when it is destroyed, after which every call fails with
// RPC_E_DISCONNECTED.

namespace {

// Measures first, then converts. With length -1 both calls include the terminating zero, so "abc"
// gives n = 4, and SysAllocString then copies up to that zero, making a BSTR of 3 characters. The
// caller owns the result; null means that the allocation failed, which the getters report as
// E_OUTOFMEMORY.
BSTR ToBstr(const char* psz) {
    const int n = ::MultiByteToWideChar(CP_ACP, 0, psz, -1, nullptr, 0);
    // A failed conversion becomes an empty string, so that it is not taken for a lack of memory.
    if (n <= 0)
        return ::SysAllocString(L"");
    std::wstring text(static_cast<std::size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, psz, -1, &text[0], n);
    return ::SysAllocString(text.c_str());
}

// Narrows to the ANSI code page, where characters the page lacks are replaced by a substitute.
// Reading stops at the first zero character. A null BSTR counts as an empty string, as is usual in
// COM.
std::string FromBstr(BSTR bstr) {
    if (!bstr)
        return std::string();
    const int n = ::WideCharToMultiByte(CP_ACP, 0, bstr, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 0)
        return std::string();
    std::string text(static_cast<std::size_t>(n), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, bstr, -1, &text[0], n, nullptr, nullptr);
    // n includes the terminator, which must not stay part of the text: "12.5" gives n = 5 and is
    // cut to 4 characters.
    text.resize(static_cast<std::size_t>(n - 1));
    return text;
}

// Overwrites the variant without freeing what it held, so callers pass one that Begin has just
// initialised.
void SetI4(VARIANT* pvar, LONG n) {
    pvar->vt = VT_I4;
    pvar->lVal = n;
}

} // namespace

// COM objects end through Release, never through a pointer to the
// interface, which has no virtual destructor by design.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class CMarkerSliderAccessible final : public IAccessible {
public:
    explicit CMarkerSliderAccessible(CMarkerSliderCtrl* pCtrl) : m_pCtrl(pCtrl) {}
    CMarkerSliderAccessible(const CMarkerSliderAccessible&) = delete;
    CMarkerSliderAccessible& operator=(const CMarkerSliderAccessible&) = delete;

    // The control is going: every later call fails.
    void Detach() { m_pCtrl = nullptr; }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
        if (!ppv)
            return E_POINTER;
        // The three interfaces form one inheritance chain, so the same pointer serves each of
        // them. The pointer handed out carries its own reference, which the client gives back
        // through Release.
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) ||
            IsEqualIID(riid, IID_IAccessible)) {
            *ppv = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    // The count is a plain integer, not an interlocked one, so AddRef and Release have to run on
    // one thread.
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_nRefs; }
    ULONG STDMETHODCALLTYPE Release() override {
        // The new count is kept in a local because m_nRefs no longer exists once the object has
        // deleted itself.
        const ULONG n = --m_nRefs;
        if (n == 0)
            delete this;
        return n;
    }

    // IDispatch: no type information; clients use the IAccessible methods.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* pctinfo) override {
        if (!pctinfo)
            return E_POINTER;
        *pctinfo = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo) override {
        if (ppTInfo)
            *ppTInfo = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) override {
        return E_NOTIMPL;
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** ppdispParent) override {
        const HRESULT hr = Begin(ppdispParent);
        if (FAILED(hr))
            return hr;
        return ::AccessibleObjectFromWindow(m_pCtrl->m_hWnd, static_cast<DWORD>(OBJID_WINDOW),
                                            IID_IDispatch, reinterpret_cast<void**>(ppdispParent));
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* pcountChildren) override {
        const HRESULT hr = Begin(pcountChildren);
        if (FAILED(hr))
            return hr;
        *pcountChildren = m_pCtrl->GetMarkerCount();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT varChild, IDispatch** ppdispChild) override {
        const HRESULT hr = Begin(ppdispChild, varChild);
        // Markers are simple elements: no object of their own.
        return FAILED(hr) ? hr : (IsSelf(varChild) ? E_INVALIDARG : S_FALSE);
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT varChild, BSTR* pszName) override {
        const HRESULT hr = Begin(pszName, varChild);
        if (FAILED(hr))
            return hr;
        if (IsSelf(varChild)) {
            *pszName = ::SysAllocString(m_pCtrl->GetAccessibleNameW().c_str());
        } else {
            const std::string name = "Marker " + std::to_string(varChild.lVal);
            *pszName = ToBstr(name.c_str());
        }
        return *pszName ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT varChild, BSTR* pszValue) override {
        const HRESULT hr = Begin(pszValue, varChild);
        if (FAILED(hr))
            return hr;
        if (IsSelf(varChild)) {
            *pszValue = ToBstr(m_pCtrl->GetAccessibleValue());
            return *pszValue ? S_OK : E_OUTOFMEMORY;
        }
        // A marker's value in the host's text, which the parent may give
        // (and may destroy the slider while it does).
        const CSliderMarker* pMarker = Marker(varChild);
        CString own;
        m_pCtrl->FormatMarkerValue(pMarker, own);
        std::wstring text;
        if (!pMarker || !m_pCtrl->AskValueText(static_cast<int>(varChild.lVal) - 1,
                                               pMarker->m_fValue, own, text))
            return RPC_E_DISCONNECTED;
        *pszValue = ::SysAllocString(text.c_str());
        return *pszValue ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT varChild, BSTR* psz) override {
        // The keys, for a user who cannot see the markers.
        if (psz && Alive() && varChild.vt == VT_I4 && IsSelf(varChild) &&
            m_pCtrl->IsKeyboardEnabled()) {
            // A vertical slider names its own arrows (Left and Right work too).
            *psz = ToBstr(m_pCtrl->GetFrame().bVertical
                              ? "Up and Down move the current marker, Page Up and Page Down by a "
                                "scale step, Home and End to the ends; Ctrl+Up and Ctrl+Down "
                                "choose a marker; Insert adds one, Delete removes it, F2 types "
                                "its value."
                              : "Left and Right move the current marker, Page Up and Page Down by "
                                "a scale step, Home and End to the ends; Ctrl+Left and Ctrl+Right "
                                "choose a marker; Insert adds one, Delete removes it, F2 types its "
                                "value.");
            return *psz ? S_OK : E_OUTOFMEMORY;
        }
        return NoText(varChild, psz);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT varChild, VARIANT* pvarRole) override {
        const HRESULT hr = Begin(pvarRole, varChild);
        if (FAILED(hr))
            return hr;
        SetI4(pvarRole, IsSelf(varChild) ? ROLE_SYSTEM_SLIDER : ROLE_SYSTEM_INDICATOR);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT varChild, VARIANT* pvarState) override {
        const HRESULT hr = Begin(pvarState, varChild);
        if (FAILED(hr))
            return hr;
        const HWND hWnd = m_pCtrl->m_hWnd;
        LONG state = STATE_SYSTEM_FOCUSABLE;
        if (!::IsWindowVisible(hWnd))
            state |= STATE_SYSTEM_INVISIBLE;
        if (!::IsWindowEnabled(hWnd))
            state |= STATE_SYSTEM_UNAVAILABLE;
        const bool bFocus = ::GetFocus() == hWnd;
        if (IsSelf(varChild)) {
            if (bFocus)
                state |= STATE_SYSTEM_FOCUSED;
        } else if (bFocus && varChild.lVal - 1 == m_pCtrl->GetCurrentIndex()) {
            state |= STATE_SYSTEM_FOCUSED;
        }
        SetI4(pvarState, state);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT varChild, BSTR* psz) override {
        return NoText(varChild, psz);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* pszHelpFile, VARIANT varChild,
                                               long* pidTopic) override {
        if (pszHelpFile)
            *pszHelpFile = nullptr;
        if (pidTopic)
            *pidTopic = 0;
        const HRESULT hr = Check(varChild);
        return FAILED(hr) ? hr : DISP_E_MEMBERNOTFOUND;
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT varChild, BSTR* psz) override {
        return NoText(varChild, psz);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* pvarChild) override {
        const HRESULT hr = Begin(pvarChild);
        if (FAILED(hr))
            return hr;
        if (::GetFocus() != m_pCtrl->m_hWnd)
            return S_FALSE; // VT_EMPTY: the focus is elsewhere
        const int nCurrent = m_pCtrl->GetCurrentIndex();
        SetI4(pvarChild, nCurrent >= 0 ? nCurrent + 1 : CHILDID_SELF);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* pvarChildren) override {
        const HRESULT hr = Begin(pvarChildren);
        return FAILED(hr) ? hr : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT varChild, BSTR* psz) override {
        return NoText(varChild, psz);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flagsSelect, VARIANT varChild) override {
        const HRESULT hr = Check(varChild);
        if (FAILED(hr))
            return hr;
        // Taking the focus on a marker makes it the current one.
        if (flagsSelect != SELFLAG_TAKEFOCUS)
            return E_INVALIDARG;
        if (!IsSelf(varChild))
            m_pCtrl->SetCurrentMarker(Marker(varChild));
        m_pCtrl->SetFocus();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* pxLeft, long* pyTop, long* pcxWidth,
                                          long* pcyHeight, VARIANT varChild) override {
        if (!pxLeft || !pyTop || !pcxWidth || !pcyHeight)
            return E_POINTER;
        *pxLeft = *pyTop = *pcxWidth = *pcyHeight = 0;
        const HRESULT hr = Check(varChild);
        if (FAILED(hr))
            return hr;
        CRect rc;
        if (IsSelf(varChild)) {
            m_pCtrl->GetClientRect(&rc);
            m_pCtrl->ClientToScreen(&rc);
        } else {
            rc = m_pCtrl->GetMarkerScreenRect(Marker(varChild));
        }
        *pxLeft = rc.left;
        *pyTop = rc.top;
        *pcxWidth = rc.Width();
        *pcyHeight = rc.Height();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long navDir, VARIANT varStart,
                                          VARIANT* pvarEndUpAt) override {
        const HRESULT hr = Begin(pvarEndUpAt, varStart);
        if (FAILED(hr))
            return hr;
        const LONG nCount = m_pCtrl->GetMarkerCount();
        LONG nTo = 0;
        if (IsSelf(varStart)) {
            if (navDir == NAVDIR_FIRSTCHILD)
                nTo = nCount > 0 ? 1 : 0;
            else if (navDir == NAVDIR_LASTCHILD)
                nTo = nCount;
            else
                return S_FALSE; // siblings of the control: its window's business
        } else if (navDir == NAVDIR_NEXT || navDir == NAVDIR_RIGHT) {
            nTo = varStart.lVal < nCount ? varStart.lVal + 1 : 0;
        } else if (navDir == NAVDIR_PREVIOUS || navDir == NAVDIR_LEFT) {
            nTo = varStart.lVal - 1;
        }
        if (nTo <= 0)
            return S_FALSE;
        SetI4(pvarEndUpAt, nTo);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long xLeft, long yTop, VARIANT* pvarChild) override {
        const HRESULT hr = Begin(pvarChild);
        if (FAILED(hr))
            return hr;
        CPoint pt(xLeft, yTop);
        m_pCtrl->ScreenToClient(&pt);
        CRect rcClient;
        m_pCtrl->GetClientRect(&rcClient);
        if (!rcClient.PtInRect(pt))
            return S_FALSE;
        const int nIndex = m_pCtrl->IndexOf(m_pCtrl->HitTest(m_pCtrl->FrameOf(pt)));
        SetI4(pvarChild, nIndex >= 0 ? nIndex + 1 : CHILDID_SELF);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT varChild) override {
        const HRESULT hr = Check(varChild);
        return FAILED(hr) ? hr : DISP_E_MEMBERNOTFOUND;
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT varChild, BSTR) override {
        const HRESULT hr = Check(varChild);
        return FAILED(hr) ? hr : E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT varChild, BSTR szValue) override {
        const HRESULT hr = Check(varChild);
        if (FAILED(hr))
            return hr;
        if (IsSelf(varChild))
            return E_INVALIDARG; // the count and the range are not typed
        const std::string text = FromBstr(szValue);
        return m_pCtrl->SetMarkerText(varChild.lVal - 1, text.c_str()) ? S_OK : E_INVALIDARG;
    }

private:
    // Needs both the back pointer, which Detach clears, and an existing window, since the methods
    // pass its handle to system calls.
    bool Alive() const { return m_pCtrl && m_pCtrl->m_hWnd; }

    // Reads lVal without looking at the type, so the variant must already be known to be VT_I4.
    static bool IsSelf(const VARIANT& var) { return var.lVal == CHILDID_SELF; }

    // S_OK for the control itself or a marker's child id; else the error.
    HRESULT Check(const VARIANT& var) const {
        // This test comes first because the count below is read through m_pCtrl. With 3 markers
        // the ids 0 to 3 pass, while -1 and 4 are refused.
        if (!Alive())
            return RPC_E_DISCONNECTED;
        if (var.vt != VT_I4)
            return E_INVALIDARG;
        if (var.lVal == CHILDID_SELF)
            return S_OK;
        return var.lVal >= 1 && var.lVal <= m_pCtrl->GetMarkerCount() ? S_OK : E_INVALIDARG;
    }

    // Expects an id that has passed Check and is not CHILDID_SELF, which would ask for index -1.
    CSliderMarker* Marker(const VARIANT& var) const {
        return m_pCtrl->GetMarkerAt(static_cast<int>(var.lVal) - 1);
    }

    // The opening of every getter: E_POINTER for a null out-parameter,
    // else the out-parameter cleared and whether the control is there
    // (and, with varChild, names itself or a marker: Check).
    template <class Out> HRESULT Begin(Out* pOut) const {
        if (!pOut)
            return E_POINTER;
        // Cleared before the control is tested, so a disconnected client still receives a defined
        // empty value.
        Clear(pOut);
        return Alive() ? S_OK : RPC_E_DISCONNECTED;
    }
    template <class Out> HRESULT Begin(Out* pOut, const VARIANT& varChild) const {
        const HRESULT hr = Begin(pOut);
        return FAILED(hr) ? hr : Check(varChild);
    }
    // An out-parameter arrives with undefined contents, so it is initialised; VariantClear would
    // try to free whatever the garbage seems to hold. The overload for pointers serves both
    // strings and interfaces.
    static void Clear(VARIANT* pvar) { ::VariantInit(pvar); }
    static void Clear(long* pn) { *pn = 0; }
    template <class T> static void Clear(T** pp) { *pp = nullptr; }

    // Serves the texts the slider does not have: a valid child gets a null string and S_FALSE,
    // others the error from Begin.
    HRESULT NoText(const VARIANT& varChild, BSTR* psz) const {
        const HRESULT hr = Begin(psz, varChild);
        return FAILED(hr) ? hr : S_FALSE;
    }

    // Private, so the object can be neither placed on the stack nor deleted from outside.
    ~CMarkerSliderAccessible() = default;

    // Not owned, and null once the control has let go.
    CMarkerSliderCtrl* m_pCtrl;
    // Starts at 1, the reference of the control that creates the object.
    ULONG m_nRefs = 1;
};
#pragma GCC diagnostic pop

void CMarkerSliderCtrl::SetAccessibleName(const CString& strName) {
    const int n = ::MultiByteToWideChar(CP_ACP, 0, strName, strName.GetLength(), nullptr, 0);
    std::wstring name(static_cast<size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0)
        ::MultiByteToWideChar(CP_ACP, 0, strName, strName.GetLength(), &name[0], n);
    SetAccessibleName(name.c_str());
}

void CMarkerSliderCtrl::SetAccessibleName(const wchar_t* pszName) {
    m_strAccName = pszName != nullptr ? pszName : L"";
    m_bAccNameSet = true;
    if (m_hWnd)
        ::NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, m_hWnd, OBJID_CLIENT, CHILDID_SELF);
}

std::wstring CMarkerSliderCtrl::GetAccessibleNameW() const {
    if (m_bAccNameSet || !m_hWnd)
        return m_strAccName;
    // The text is read wide: a window of the class keeps it so.
    const int nLength = ::GetWindowTextLengthW(m_hWnd);
    std::vector<wchar_t> buffer(static_cast<size_t>(nLength > 0 ? nLength : 0) + 1, L'\0');
    const int nRead = ::GetWindowTextW(m_hWnd, buffer.data(), static_cast<int>(buffer.size()));
    return std::wstring(buffer.data(), static_cast<size_t>(nRead > 0 ? nRead : 0));
}

CString CMarkerSliderCtrl::GetAccessibleName() const {
    const std::wstring name = GetAccessibleNameW();
    const int nWide = static_cast<int>(name.size());
    const int n =
        ::WideCharToMultiByte(CP_ACP, 0, name.c_str(), nWide, nullptr, 0, nullptr, nullptr);
    if (n <= 0)
        return CString();
    std::string text(static_cast<size_t>(n), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, name.c_str(), nWide, &text[0], n, nullptr, nullptr);
    return CString(text.c_str(), n);
}

CString CMarkerSliderCtrl::GetAccessibleValue() const {
    const int nCount = GetMarkerCount();
    CString strValue;
    strValue.Format("%d %s, ", nCount, nCount == 1 ? "marker" : "markers");
    strValue += FormatValue(m_fMin);
    strValue += " to ";
    strValue += FormatValue(m_fMax);
    return strValue;
}

CRect CMarkerSliderCtrl::GetMarkerScreenRect(const CSliderMarker* pMarker) const {
    if (!pMarker)
        return CRect();
    // The box and the point below it.
    CRect rc =
        ClientOf(CRect(pMarker->m_rcBody.left, pMarker->m_rcBody.top, pMarker->m_rcBody.right,
                       std::max(pMarker->m_rcLeftPoint.bottom, pMarker->m_rcBody.bottom)));
    ClientToScreen(&rc);
    return rc;
}

// Calling it again does nothing. Clients may still hold references, so the object can outlive this
// call.
void CMarkerSliderCtrl::ReleaseAccessible() {
    if (!m_pAccessible)
        return;
    // Must come before the references are dropped, so that a surviving object no longer points to
    // the control. CoDisconnectObject then cuts the connections of clients in other processes.
    m_pAccessible->Detach();
    ::CoDisconnectObject(m_pAccessible, 0);
    // Gives back the reference from creation; the object deletes itself here if no one else holds
    // it.
    m_pAccessible->Release();
    m_pAccessible = nullptr;
}

// The object is kept for later requests, also when handing it out fails, and the next request
// tries again with the same one.
LRESULT CMarkerSliderCtrl::OnGetObject(DWORD dwFlags, LONG lObjId) {
    if (lObjId != OBJID_CLIENT)
        return Default();
    if (!m_pAccessible) {
        // Without an exception, a failed allocation simply leads to the standard answer.
        m_pAccessible = new (std::nothrow) CMarkerSliderAccessible(this);
        if (!m_pAccessible)
            return Default();
    }
    // LresultFromObject takes the references it needs for the client, so the control's own
    // reference stays untouched.
    const LRESULT lr = ::LresultFromObject(IID_IAccessible, dwFlags, m_pAccessible);
    // Without COM on this thread the object cannot be handed out: the
    // trackbar's standard one answers instead.
    return lr > 0 ? lr : Default();
}
