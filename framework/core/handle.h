// One owner/view idiom for every kind of system handle the framework wraps
// (GDI objects, DCs, menus, image lists).
//
// CHandleT<Traits> owns the handle it holds: Attach takes ownership, the
// destructor (and DestroyHandle) releases it with Traits::Destroy, Detach
// gives it up without releasing. CHandleView<T> is a T that holds a foreign
// handle and never releases it; pointers to views come from FromHandle-style
// lookups (Temporary), one view per handle and thread: each thread has its
// own tables, so one thread never drops or hands out a view another holds. A
// temporary view lives while its handle does: once the handle is gone
// (Traits::IsAlive, for kinds that can tell), DropDeadTemporaries drops it.
// The window layer calls that at the end of each outermost dispatch of the
// thread, when no handler of the thread can hold a view, and a table is
// looked through only once it has doubled (CSweepPacer), so the views of
// handles that come and go do not pile up and a message costs a comparison.
// A thread's tables go when the thread ends.
// Ownership is in the type: only a view, or a wrapper that releases its
// handle its own way (a paint DC), holds a handle without owning it.
//
// Traits give the kind of handle, the public member the wrapper keeps it in,
// how it is released and, optionally, how to tell that it still exists;
// CHandleTraits makes them from those:
//   struct MenuFields { HMENU m_hMenu = NULL; };
//   using MenuTraits = CHandleTraits<MenuFields, &MenuFields::m_hMenu, &::DestroyMenu, &::IsMenu>;
// Each kind has its own live count: the handles its owners, on every thread,
// hold right now.
// Portable: builds natively too, so the idiom is tested with the sanitizers.
#pragma once

#include "framework/core/per_thread.h"
#include "framework/core/types.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <iterator>
#include <map>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

// pfnIsAlive(h) is non-zero while h exists; without one (nullptr) the views
// of the kind are kept until the process ends.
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
// When a table of temporary views is next looked through for dead ones: once
// it holds more than twice the views it kept at the last look, or more than
// kFloor. So it never holds more than that, plus what one message adds.
class CSweepPacer {
public:
    static constexpr std::size_t kFloor = 32;
    bool Due(std::size_t nHeld) const { return nHeld > m_nAbove; }
    void Swept(std::size_t nKept) { m_nAbove = std::max(kFloor, 2 * nKept); }
    // Once due, drops the entries of views (a map by handle) whose handle
    // isAlive says is gone.
    template <class Map, class IsAlive> void Sweep(Map& views, IsAlive isAlive) {
        if (!Due(views.size()))
            return;
        for (auto it = views.begin(); it != views.end();)
            it = isAlive(it->first) ? std::next(it) : views.erase(it);
        Swept(views.size());
    }

private:
    std::size_t m_nAbove = kFloor;
};

// One entry per kind of temporary view the thread has used: drops that
// kind's dead views of the thread.
struct CThreadSweepers {
    std::vector<void (*)()> sweepers;
};
} // namespace afx_handle

// Drops the calling thread's temporary views, of every kind, whose handles
// are gone (each table once it is due). Only where no caller on the thread
// can still hold one: between its messages.
inline void DropDeadTemporaries() {
    // By index: a sweep adds no kind, but nothing here relies on that.
    auto& sweepers = AfxPerThread<afx_handle::CThreadSweepers>().sweepers;
    for (std::size_t i = 0; i < sweepers.size(); ++i)
        sweepers[i]();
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
        ++s_nMade;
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
    static long GetLiveCount() { return s_nLive.load(std::memory_order_relaxed); }
    // Number of handles of this kind owners have taken so far (a count that
    // shows what a piece of work makes, even when it releases it again).
    static long GetMadeCount() { return s_nMade.load(std::memory_order_relaxed); }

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
    static inline std::atomic<long> s_nLive{0};
    static inline std::atomic<long> s_nMade{0};
};

// A T that holds a handle belonging to someone else and never releases it.
template <class T> class CHandleView final : public T {
public:
    using Handle = typename T::Handle;

    explicit CHandleView(Handle h) { this->InitView(h); }
    ~CHandleView() override { this->ReleaseView(); }

    // The view of h shared by every caller on this thread asking for it,
    // kept while h exists (see DropDeadTemporaries); nullptr for a null
    // handle. The thread's table lives until the thread ends (that of the
    // thread that ends the process until exit), so that objects with static
    // storage can still ask at exit.
    static T* Temporary(Handle h) {
        if (h == Handle())
            return nullptr;
        auto& slot = Table().views[h];
        if (!slot)
            slot = std::make_unique<CHandleView>(h);
        return slot.get();
    }

    // The temporary views of this kind the thread holds now.
    static std::size_t GetTemporaryCount() { return Table().views.size(); }

private:
    struct ViewTable {
        // The thread sweeps the kind from its first use on.
        ViewTable() { AfxPerThread<afx_handle::CThreadSweepers>().sweepers.push_back(&DropDead); }
        std::map<Handle, std::unique_ptr<CHandleView>> views;
        afx_handle::CSweepPacer pacer;
    };
    static ViewTable& Table() { return AfxPerThread<ViewTable>(); }
    static void DropDead() {
        ViewTable& table = Table();
        table.pacer.Sweep(table.views, &T::HandleTraits::IsAlive);
    }
};
