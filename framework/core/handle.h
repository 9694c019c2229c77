// One owner/view idiom for every kind of system handle the framework wraps
// (GDI objects, DCs, menus, image lists).
//
// CHandleT<Traits> owns the handle it holds: Attach takes ownership, the
// destructor (and DestroyHandle) releases it with Traits::Destroy, Detach
// gives it up without releasing. CHandleView<T> is a T that holds a foreign
// handle and never releases it; pointers to views come from FromHandle-style
// lookups (Temporary). A temporary view lives while its handle does: once
// the handle is gone (Traits::IsAlive, when the kind can tell), the view is
// dropped at the next DropDeadTemporaries, which the window layer calls when
// no message is being handled; so the views do not pile up over the life of
// the program. Ownership is in
// the type: only a view, or a wrapper that releases its handle its own way
// (a paint DC), holds a handle without owning it.
//
// Traits give the kind of handle, the public member the wrapper keeps it in
// and how it is released, and optionally how to tell that a handle still
// exists; CHandleTraits makes them from those:
//   struct MenuFields { HMENU m_hMenu = NULL; };
//   using MenuTraits = CHandleTraits<MenuFields, &MenuFields::m_hMenu, &::DestroyMenu>;
// Each kind has its own live count: the handles its owners hold right now.
// Portable: builds natively too, so the idiom is tested with the sanitizers.
#pragma once

#include "framework/core/types.h"

#include <cstddef>
#include <map>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

// pfnIsAlive(h) is non-zero while h exists; without one (nullptr) a view is
// kept until the process ends.
template <class FieldsT, auto kMember, auto pfnDestroy, auto pfnIsAlive = nullptr>
struct CHandleTraits {
    using Fields = FieldsT;
    using Handle = std::remove_reference_t<decltype(std::declval<Fields&>().*kMember)>;
    static constexpr Handle Fields::*kHandle = kMember;
    static BOOL Destroy(Handle h) { return pfnDestroy(h); }
    static bool IsAlive(Handle h) {
        if constexpr (std::is_null_pointer_v<decltype(pfnIsAlive)>)
            return true;
        else
            return pfnIsAlive(h) != 0;
    }
};

namespace afx_handle {
// One entry per kind of temporary view in use: drops that kind's dead views.
inline std::vector<void (*)()>& TemporarySweepers() {
    static auto* s_sweepers = new std::vector<void (*)()>;
    return *s_sweepers;
}
} // namespace afx_handle

// Drops the temporary views of every kind whose handles are gone. Only safe
// where no caller can still hold such a pointer: between messages.
inline void DropDeadTemporaries() {
    for (void (*pfnSweep)() : afx_handle::TemporarySweepers())
        pfnSweep();
}

template <class Traits> class CHandleT : public Traits::Fields {
public:
    using Handle = typename Traits::Handle;
    using HandleTraits = Traits;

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

    // The view of h shared by every caller asking for it, kept while h
    // exists (see DropDeadTemporaries); nullptr for a null handle. The table
    // itself is never destroyed, so that objects with static storage can
    // still ask at exit.
    static T* Temporary(Handle h) {
        if (h == Handle())
            return nullptr;
        auto& slot = Views()[h];
        if (!slot)
            slot = std::make_unique<CHandleView>(h);
        return slot.get();
    }

    // The temporary views of this kind held now.
    static std::size_t GetTemporaryCount() { return Views().size(); }

private:
    using Map = std::map<Handle, std::unique_ptr<CHandleView>>;
    static Map& Views() {
        static Map* s_views = [] {
            afx_handle::TemporarySweepers().push_back(&DropDead);
            return new Map;
        }();
        return *s_views;
    }
    static void DropDead() {
        Map& views = Views();
        for (auto it = views.begin(); it != views.end();)
            it = T::HandleTraits::IsAlive(it->first) ? std::next(it) : views.erase(it);
    }
};
