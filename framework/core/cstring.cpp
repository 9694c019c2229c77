/*
 * Implements a byte string over one std::string, m_str. The concatenation operators build a new
 * string through Joined, which relies on the constructors and operator+=. Left and Right both come
 * down to Mid, and the relational operators all rest on Compare. Callers that write into the
 * storage directly take a pointer from GetBuffer or GetBufferSetLength; after GetBuffer,
 * ReleaseBuffer must follow to cut off the zero padding, which otherwise counts towards the size.
 * A null LPCSTR is accepted throughout, mostly as an empty string.
 */
#include "framework/core/cstring.h"

#include "framework/core/fault.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

// A fixed set of six characters, so trimming does not depend on the locale. NUL is not among them
// and stops a trim.
bool IsTrimmed(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '\v' || ch == '\f';
}

int Sign(int v) {
    return (v > 0) - (v < 0);
}

// first followed by second, as a new string.
template <class First, class Second> CString Joined(const First& first, const Second& second) {
    CString s(first);
    s += second;
    return s;
}

} // namespace

// The null test comes first because constructing a std::string from a null pointer is undefined.
CString::CString(LPCSTR lpsz) : m_str(lpsz ? lpsz : "") {}

CString::CString(char ch, int nRepeat) {
    if (nRepeat > 0)
        m_str.assign(static_cast<std::size_t>(nRepeat), ch);
}

// Takes at most nLength characters and stops early at a NUL: the bytes "ab\0cd" with nLength 5
// give "ab". A null pointer or a length of 0 or less leaves the string empty.
CString::CString(LPCSTR lpch, int nLength) {
    if (lpch && nLength > 0) {
        const void* nul = std::memchr(lpch, 0, static_cast<std::size_t>(nLength));
        const std::size_t n = nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - lpch)
                                  : static_cast<std::size_t>(nLength);
        m_str.assign(lpch, n);
    }
}

// The index of the terminator, equal to the length, traps as well.
char CString::GetAt(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetLength())
        FwIndexFault("CString::GetAt");
    return m_str[static_cast<std::size_t>(nIndex)];
}

void CString::SetAt(int nIndex, char ch) {
    if (nIndex < 0 || nIndex >= GetLength())
        FwIndexFault("CString::SetAt");
    m_str[static_cast<std::size_t>(nIndex)] = ch;
}

CString& CString::operator=(LPCSTR lpsz) {
    // lpsz may point into this string.
    std::string copy(lpsz ? lpsz : "");
    m_str.swap(copy);
    return *this;
}

CString& CString::operator=(char ch) {
    m_str.assign(1, ch);
    return *this;
}

CString& CString::operator+=(const CString& string) {
    m_str += string.m_str;
    return *this;
}

// The temporary std::string is complete before m_str grows, so lpsz may point into this very
// string. Null appends nothing.
CString& CString::operator+=(LPCSTR lpsz) {
    if (lpsz)
        m_str += std::string(lpsz);
    return *this;
}

CString& CString::operator+=(char ch) {
    m_str += ch;
    return *this;
}

CString operator+(const CString& string1, const CString& string2) {
    return Joined(string1, string2);
}

CString operator+(const CString& string, LPCSTR lpsz) {
    return Joined(string, lpsz);
}

CString operator+(LPCSTR lpsz, const CString& string) {
    return Joined(lpsz, string);
}

CString operator+(const CString& string, char ch) {
    return Joined(string, ch);
}

CString operator+(char ch, const CString& string) {
    return Joined(ch, string);
}

// strcmp stops at the first NUL, so zero padding left by GetBuffer does not affect the result,
// though it does count in m_str.size(). Sign reduces the result to -1, 0 or 1.
int CString::Compare(LPCSTR lpsz) const {
    return Sign(std::strcmp(m_str.c_str(), lpsz ? lpsz : ""));
}

// Reads the bytes as unsigned because tolower is undefined for negative values other than EOF. One
// test for zero is enough: if just one string has ended, ca and cb already differ.
int CString::CompareNoCase(LPCSTR lpsz) const {
    const unsigned char* a = reinterpret_cast<const unsigned char*>(m_str.c_str());
    const unsigned char* b = reinterpret_cast<const unsigned char*>(lpsz ? lpsz : "");
    for (;; ++a, ++b) {
        const int ca = std::tolower(*a);
        const int cb = std::tolower(*b);
        if (ca != cb || ca == 0)
            return Sign(ca - cb);
    }
}

CString CString::Mid(int nFirst) const {
    return Mid(nFirst, GetLength());
}

CString CString::Mid(int nFirst, int nCount) const {
    const int len = GetLength();
    // nFirst is clamped first so that len - nFirst cannot be negative, and no sum is formed that
    // could overflow. On "hello", Mid(3, 10) keeps nFirst at 3, cuts nCount to 2 and returns "lo".
    nFirst = std::clamp(nFirst, 0, len);
    nCount = std::clamp(nCount, 0, len - nFirst);
    CString s;
    s.m_str = m_str.substr(static_cast<std::size_t>(nFirst), static_cast<std::size_t>(nCount));
    return s;
}

CString CString::Left(int nCount) const {
    return Mid(0, nCount);
}

CString CString::Right(int nCount) const {
    // Clamped before the subtraction, so a count above the length yields the whole string rather
    // than a negative start.
    nCount = std::clamp(nCount, 0, GetLength());
    return Mid(GetLength() - nCount, nCount);
}

int CString::Find(char ch, int nStart) const {
    if (nStart < 0 || nStart >= GetLength())
        return -1;
    const std::size_t at = m_str.find(ch, static_cast<std::size_t>(nStart));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

// Unlike the search for a character, nStart may equal the length; an empty lpszSub then matches
// there.
int CString::Find(LPCSTR lpszSub, int nStart) const {
    if (!lpszSub || nStart < 0 || nStart > GetLength())
        return -1;
    const std::size_t at = m_str.find(lpszSub, static_cast<std::size_t>(nStart));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(char ch) const {
    const std::size_t at = m_str.rfind(ch);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

void CString::MakeUpper() {
    for (char& c : m_str)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

void CString::MakeLower() {
    for (char& c : m_str)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

void CString::TrimLeft() {
    const auto first = std::find_if_not(m_str.begin(), m_str.end(), IsTrimmed);
    m_str.erase(m_str.begin(), first);
}

void CString::TrimRight() {
    // The empty test must precede back(), which is undefined on an empty string; an all-blank
    // string ends up empty.
    while (!m_str.empty() && IsTrimmed(m_str.back()))
        m_str.pop_back();
}

// Grows but never shrinks the string. The pointer holds until the next operation that reallocates
// m_str.
LPSTR CString::GetBuffer(int nMinBufLength) {
    if (nMinBufLength > GetLength())
        m_str.resize(static_cast<std::size_t>(nMinBufLength), '\0');
    // The terminator after size() is part of std::string's storage.
    return &m_str[0];
}

// A negative length cuts at the first NUL: after GetBuffer(10) on an empty string and writing
// "abc", the size drops from 10 to 3. A length above the current size is capped, so this cannot
// grow the string.
void CString::ReleaseBuffer(int nNewLength) {
    const std::size_t size = m_str.size();
    std::size_t len;
    if (nNewLength < 0) {
        const void* nul = std::memchr(m_str.data(), 0, size);
        len = nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - m_str.data()) : size;
    } else {
        len = std::min(static_cast<std::size_t>(nNewLength), size);
    }
    m_str.resize(len);
}

LPSTR CString::GetBufferSetLength(int nNewLength) {
    m_str.resize(static_cast<std::size_t>(std::max(nNewLength, 0)), '\0');
    return &m_str[0];
}

void CString::Format(LPCSTR lpszFormat, ...) {
    va_list args;
    va_start(args, lpszFormat);
    FormatV(lpszFormat, args);
    va_end(args);
}

void CString::FormatV(LPCSTR lpszFormat, va_list argList) {
    // The :: is needed, as the member of the same name hides the free function. m_str is replaced
    // after formatting is done.
    m_str = ::FormatV(lpszFormat ? lpszFormat : "", argList);
}

#ifdef _WIN32
// Leaves the string unchanged on failure; an empty resource counts as failure too.
BOOL CString::LoadStringA(UINT nID) {
    // LoadStringA with a zero length would hand back a read-only pointer; ask
    // with a growing buffer instead until the text fits.
    HINSTANCE hInstance = ::GetModuleHandleA(nullptr);
    for (int size = 256; size <= (1 << 16); size *= 2) {
        std::string buf(static_cast<std::size_t>(size), '\0');
        const int n = ::LoadStringA(hInstance, nID, &buf[0], size);
        if (n <= 0)
            return FALSE;
        // A result of size - 1 may be a truncated text, so it is retried with double the buffer:
        // 255 characters in 256 bytes lead to a second call with 512. The loop gives up after
        // 65536.
        if (n < size - 1) {
            buf.resize(static_cast<std::size_t>(n));
            m_str.swap(buf);
            return TRUE;
        }
    }
    return FALSE;
}
#endif

bool operator==(const CString& s1, const CString& s2) {
    return s1.Compare(s2) == 0;
}
bool operator==(const CString& s1, LPCSTR s2) {
    return s1.Compare(s2) == 0;
}
bool operator==(LPCSTR s1, const CString& s2) {
    return s2.Compare(s1) == 0;
}
bool operator!=(const CString& s1, const CString& s2) {
    return !(s1 == s2);
}
bool operator!=(const CString& s1, LPCSTR s2) {
    return !(s1 == s2);
}
bool operator!=(LPCSTR s1, const CString& s2) {
    return !(s1 == s2);
}
bool operator<(const CString& s1, const CString& s2) {
    return s1.Compare(s2) < 0;
}
bool operator<(const CString& s1, LPCSTR s2) {
    return s1.Compare(s2) < 0;
}
// The operands are swapped to reach Compare, so the test flips from < to >.
bool operator<(LPCSTR s1, const CString& s2) {
    return s2.Compare(s1) > 0;
}
bool operator>(const CString& s1, const CString& s2) {
    return s1.Compare(s2) > 0;
}
bool operator<=(const CString& s1, const CString& s2) {
    return s1.Compare(s2) <= 0;
}
bool operator>=(const CString& s1, const CString& s2) {
    return s1.Compare(s2) >= 0;
}
