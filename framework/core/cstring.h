// CString: an 8-bit, value-semantics string in the ANSI code page.
// An index outside the string (GetAt, operator[], SetAt) is a programming
// error and traps deterministically (FwIndexFault); the substring members
// clamp their arguments to the string as the classic class does.
#pragma once

#include "framework/core/format.h"
#include "framework/core/types.h"

#include <string>

class CString {
public:
    CString() = default;
    CString(const CString& stringSrc) = default;
    CString(LPCSTR lpsz);              // NULL gives an empty string
    CString(char ch, int nRepeat = 1); // nRepeat <= 0 gives an empty string
    CString(LPCSTR lpch, int nLength); // at most nLength chars, stops at none
    ~CString() = default;

    int GetLength() const { return static_cast<int>(m_str.size()); }
    BOOL IsEmpty() const { return m_str.empty() ? TRUE : FALSE; }
    void Empty() { m_str.clear(); }

    char GetAt(int nIndex) const;
    char operator[](int nIndex) const { return GetAt(nIndex); }
    void SetAt(int nIndex, char ch);
    operator LPCSTR() const { return m_str.c_str(); }

    CString& operator=(const CString& stringSrc) = default;
    CString& operator=(LPCSTR lpsz);
    CString& operator=(char ch);
    CString& operator+=(const CString& string);
    CString& operator+=(LPCSTR lpsz);
    CString& operator+=(char ch);

    friend CString operator+(const CString& string1, const CString& string2);
    friend CString operator+(const CString& string, LPCSTR lpsz);
    friend CString operator+(LPCSTR lpsz, const CString& string);
    friend CString operator+(const CString& string, char ch);
    friend CString operator+(char ch, const CString& string);

    // Byte-wise comparison: negative, zero or positive.
    int Compare(LPCSTR lpsz) const;
    int CompareNoCase(LPCSTR lpsz) const;

    CString Mid(int nFirst) const;
    CString Mid(int nFirst, int nCount) const;
    CString Left(int nCount) const;
    CString Right(int nCount) const;

    // Index of the first match at or after nStart, or -1.
    int Find(char ch, int nStart = 0) const;
    int Find(LPCSTR lpszSub, int nStart = 0) const;
    int ReverseFind(char ch) const;

    void MakeUpper();
    void MakeLower();
    void TrimLeft(); // blanks, tabs, line ends
    void TrimRight();

    // A writable buffer of at least nMinBufLength chars plus a terminator,
    // holding the current text. ReleaseBuffer ends the writing: the length
    // becomes nNewLength, or with -1 the length up to the first NUL, never
    // more than the buffer. Other members may not be used in between.
    LPSTR GetBuffer(int nMinBufLength);
    void ReleaseBuffer(int nNewLength = -1);
    LPSTR GetBufferSetLength(int nNewLength);

    // printf-like, see framework/format.h for the one difference (%f).
    void Format(LPCSTR lpszFormat, ...) FW_PRINTF_FORMAT(2, 3);
    void FormatV(LPCSTR lpszFormat, va_list argList);

#ifdef _WIN32
    // The string resource nID of the program's module; FALSE if it has none.
    // Both spellings of the <windows.h> name, for hosts with and without
    // UNICODE.
    BOOL LoadStringA(UINT nID);
    BOOL LoadStringW(UINT nID) {
        return LoadStringA(nID);
    }
#endif

private:
    std::string m_str;
};

bool operator==(const CString& s1, const CString& s2);
bool operator==(const CString& s1, LPCSTR s2);
bool operator==(LPCSTR s1, const CString& s2);
bool operator!=(const CString& s1, const CString& s2);
bool operator!=(const CString& s1, LPCSTR s2);
bool operator!=(LPCSTR s1, const CString& s2);
bool operator<(const CString& s1, const CString& s2);
bool operator<(const CString& s1, LPCSTR s2);
bool operator<(LPCSTR s1, const CString& s2);
bool operator>(const CString& s1, const CString& s2);
bool operator<=(const CString& s1, const CString& s2);
bool operator>=(const CString& s1, const CString& s2);
