// Framework exceptions. They are thrown as pointers to heap objects and the
// catcher releases them with Delete():
//   try { ... } catch (CResourceException* e) { e->Delete(); }
#pragma once

class CException {
public:
    virtual ~CException() = default;
    CException(const CException&) = delete;
    CException& operator=(const CException&) = delete;

    // Releases an exception caught by pointer.
    void Delete() { delete this; }

protected:
    CException() = default;
};

// A Windows resource (window class, GDI object, DC) could not be created.
class CResourceException : public CException {};

// An operation stopped after telling the user why (a data exchange that
// failed validation); the catcher only unwinds.
class CUserException : public CException {};

[[noreturn]] inline void AfxThrowResourceException() {
    throw new CResourceException;
}
[[noreturn]] inline void AfxThrowUserException() {
    throw new CUserException;
}
