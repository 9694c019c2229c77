// AfxPerThread<T>(): the calling thread's own T, made at its first use on
// the thread and destroyed when the thread ends. For the framework's state
// that belongs to a user-interface thread (its current message, its window
// objects and views), so that threads never see each other's.
//
// Thread-specific data with a destructor rather than a C++ thread_local
// object: the runtime keeps a module that registered a thread_local
// destructor loaded until every such thread has ended, so a DLL built on the
// framework could not be unloaded. The destructor runs when the thread ends
// (not for the thread that ends the process, whose state lives on until
// exit); an object asked for again from another destructor of that thread's
// end is made anew and released in a further round. The destructor of a T
// must not call back into code that asks for a T.
//
// Portable: builds natively too, for the sanitizer builds of its users.
#pragma once

#include <pthread.h>

#include <cstdlib>

namespace afx_thread {
template <class T> void DeletePerThread(void* p) {
    delete static_cast<T*>(p);
}

template <class T> pthread_key_t PerThreadKey() {
    // Made once per process (a function's static is initialised once);
    // never deleted, as values may be asked for until exit.
    static const pthread_key_t s_key = [] {
        pthread_key_t key;
        if (pthread_key_create(&key, &DeletePerThread<T>) != 0)
            std::abort(); // no thread-specific slot left: nothing can work
        return key;
    }();
    return s_key;
}
} // namespace afx_thread

template <class T> T& AfxPerThread() {
    const pthread_key_t key = afx_thread::PerThreadKey<T>();
    if (void* p = pthread_getspecific(key))
        return *static_cast<T*>(p);
    T* pNew = new T;
    if (pthread_setspecific(key, pNew) != 0)
        std::abort(); // out of memory for the slot
    return *pNew;
}
