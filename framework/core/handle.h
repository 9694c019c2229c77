// One owner/view idiom for every kind of system handle the framework wraps
// (GDI objects, DCs, menus, image lists).
//
// CHandleT<Traits> owns the handle it holds: Attach takes ownership, the
// destructor (and DestroyHandle) releases it with Traits::Destroy, Detach
// gives it up without releasing. CHandleView<T> is a T that holds a foreign
// handle and never releases it; pointers to views come from FromHandle-style
// lookups (Temporary) and stay valid until the process ends. Ownership is in
// the type: only a view, or a wrapper that releases its handle its own way
// (a paint DC), holds a handle without owning it.
//
// Traits give the kind of handle, the public member the wrapper keeps it in
// and how it is released; CHandleTraits makes them from the three:
//   struct MenuFields { HMENU m_hMenu = NULL; };
//   using MenuTraits = CHandleTraits<MenuFields, &MenuFields::m_hMenu, &::DestroyMenu>;
// Each kind has its own live count: the handles its owners hold right now.
// Portable: builds natively too, so the idiom is tested with the sanitizers.
#pragma once

#include "framework/core/types.h"

#include <map>
#include <memory>
#include <type_traits>
#include <utility>

template <class FieldsT, auto kMember, auto pfnDestroy> struct CHandleTraits {
    using Fields = FieldsT;
    using Handle = std::remove_reference_t<decltype(std::declval<Fields&>().*kMember)>;
    static constexpr Handle Fields::*kHandle = kMember;
    static BOOL Destroy(Handle h) { return pfnDestroy(h); }
};

template <class Traits> class CHandleT : public Traits::Fields {
public:
    using Handle = typename Traits::Handle;

    CHandleT() = default;
    virtual ~CHandleT() { DestroyHandle(); }
    CHandleT(const CHandleT&) = delete;
    CHandleT& operator=(const CHandleT&) = delete;

    operator Handle() const { return Get(); }
    Handle GetSafeHandle() const { return Get(); }

    // Takes ownership of h; FALSE when it is null or a handle is held already.
    BOOL Attach(Handle h) {
        if (h == Handle() || Get() != Handle())
            return FALSE;
        Ref() = h;
        m_bView = false;
        ++s_nLive;
        return TRUE;
    }

    // Gives up the handle without releasing it; returns it.
    Handle Detach() {
        const Handle h = Get();
        if (h != Handle() && !m_bView)
            --s_nLive;
        Ref() = Handle();
        m_bView = false;
        return h;
    }

    // Releases an owned handle (a view only forgets its handle); FALSE when
    // none is held.
    BOOL DestroyHandle() {
        if (Get() == Handle())
            return FALSE;
        const bool bOwned = !m_bView;
        const Handle h = Detach();
        return bOwned ? Traits::Destroy(h) : TRUE;
    }

    // Number of handles of this kind currently held by owners.
    static long GetLiveCount() { return s_nLive; }

protected:
    // For views and wrappers that release their handle their own way: hold
    // h without owning or counting it.
    void InitView(Handle h) {
        Ref() = h;
        m_bView = true;
    }
    void ReleaseView() {
        Ref() = Handle();
        m_bView = false;
    }

private:
    Handle Get() const { return this->*Traits::kHandle; }
    Handle& Ref() { return this->*Traits::kHandle; }

    bool m_bView = false;
    static inline long s_nLive = 0;
};

// A T that holds a handle belonging to someone else and never releases it.
template <class T> class CHandleView final : public T {
public:
    using Handle = typename T::Handle;

    explicit CHandleView(Handle h) { this->InitView(h); }
    ~CHandleView() override { this->ReleaseView(); }

    // The view of h shared by every caller asking for it, kept until the
    // process ends (never destroyed, so that objects with static storage can
    // still use it at exit); nullptr for a null handle.
    static T* Temporary(Handle h) {
        if (h == Handle())
            return nullptr;
        static auto* s_views = new std::map<Handle, std::unique_ptr<CHandleView>>;
        auto& slot = (*s_views)[h];
        if (!slot)
            slot = std::make_unique<CHandleView>(h);
        return slot.get();
    }
};
