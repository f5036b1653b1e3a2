// CString: UTF-16 text with the framework's string operations, printf-style formatting and
// loading from string resources.
#pragma once

#include <array>
#include <string>

#include "platform/afx/StringFormat.h"
#include "platform/win32/Win32.h"

class CString {
public:
    CString() = default;
    CString(const CString&) = default;
    CString(CString&&) noexcept = default;
    CString(LPCTSTR psz) : m_str(psz ? psz : u"") {}
    CString(LPCTSTR pch, int nLength);
    CString(TCHAR ch, int nRepeat = 1) : m_str(nRepeat > 0 ? static_cast<size_t>(nRepeat) : 0, ch) {}
    // Narrow text is read as UTF-8.
    explicit CString(LPCSTR psz) : m_str(AfxWidenUtf8(psz)) {}
    explicit CString(const std::u16string& str) : m_str(str) {}

    CString& operator=(const CString&) = default;
    CString& operator=(CString&&) noexcept = default;
    CString& operator=(LPCTSTR psz);
    CString& operator=(TCHAR ch);

    operator LPCTSTR() const noexcept { return m_str.c_str(); }
    LPCTSTR GetString() const noexcept { return m_str.c_str(); }

    int GetLength() const noexcept { return static_cast<int>(m_str.size()); }
    BOOL IsEmpty() const noexcept { return m_str.empty(); }
    void Empty() noexcept { m_str.clear(); }
    // The unit at nIndex; 0 outside the string.
    TCHAR GetAt(int nIndex) const noexcept;
    TCHAR operator[](int nIndex) const noexcept { return GetAt(nIndex); }
    void SetAt(int nIndex, TCHAR ch) noexcept;

    // A writable buffer of at least nMinBufLength units plus a terminating NUL; the text stays
    // in it. ReleaseBuffer(-1) takes the length up to the first NUL.
    LPTSTR GetBuffer();
    LPTSTR GetBuffer(int nMinBufLength);
    LPTSTR GetBufferSetLength(int nNewLength);
    void ReleaseBuffer(int nNewLength = -1);

    CString& operator+=(const CString& str)
    {
        m_str += str.m_str;
        return *this;
    }
    CString& operator+=(LPCTSTR psz)
    {
        if (psz)
            m_str += psz;
        return *this;
    }
    CString& operator+=(TCHAR ch)
    {
        m_str.push_back(ch);
        return *this;
    }
    void Append(LPCTSTR psz) { *this += psz; }
    void AppendChar(TCHAR ch) { *this += ch; }

    friend CString operator+(const CString& a, const CString& b)
    {
        CString r(a);
        r += b;
        return r;
    }
    friend CString operator+(const CString& a, LPCTSTR b)
    {
        CString r(a);
        r += b;
        return r;
    }
    friend CString operator+(LPCTSTR a, const CString& b)
    {
        CString r(a);
        r += b;
        return r;
    }
    friend CString operator+(const CString& a, TCHAR b)
    {
        CString r(a);
        r += b;
        return r;
    }
    friend CString operator+(TCHAR a, const CString& b)
    {
        CString r(a);
        r += b;
        return r;
    }

    friend bool operator==(const CString& a, const CString& b) noexcept { return a.m_str == b.m_str; }
    friend bool operator==(const CString& a, LPCTSTR b) noexcept { return a.Compare(b) == 0; }
    friend bool operator==(LPCTSTR a, const CString& b) noexcept { return b.Compare(a) == 0; }
    friend bool operator!=(const CString& a, const CString& b) noexcept { return !(a == b); }
    friend bool operator!=(const CString& a, LPCTSTR b) noexcept { return !(a == b); }
    friend bool operator!=(LPCTSTR a, const CString& b) noexcept { return !(a == b); }
    friend bool operator<(const CString& a, const CString& b) noexcept { return a.m_str < b.m_str; }

    // Negative, zero or positive, by UTF-16 unit values; a null text compares as empty.
    int Compare(LPCTSTR psz) const noexcept;
    // As Compare, with letters compared without case.
    int CompareNoCase(LPCTSTR psz) const noexcept;

    // Substrings clamp their counts to the string: Left(-1) is empty, Mid(99) is empty.
    CString Left(int nCount) const;
    CString Right(int nCount) const;
    CString Mid(int nFirst) const;
    CString Mid(int nFirst, int nCount) const;

    // The index of the first match at or after nStart, or -1.
    int Find(TCHAR ch, int nStart = 0) const noexcept;
    int Find(LPCTSTR pszSub, int nStart = 0) const noexcept;
    int ReverseFind(TCHAR ch) const noexcept;
    int FindOneOf(LPCTSTR pszCharSet) const noexcept;

    CString& MakeUpper();
    CString& MakeLower();
    CString& Trim();
    CString& TrimLeft();
    CString& TrimRight();
    int Replace(TCHAR chOld, TCHAR chNew);
    int Replace(LPCTSTR pszOld, LPCTSTR pszNew);
    int Insert(int nIndex, LPCTSTR psz);
    int Delete(int nIndex, int nCount = 1);

    // printf-style formatting (see AfxFormatInto for the conversions). Pass strings as
    // LPCTSTR, CString or const char*; a CString argument is taken as its text.
    template <class... Args>
    void Format(LPCTSTR pszFormat, const Args&... args)
    {
        std::u16string out;
        formatInto(out, pszFormat, args...);
        m_str = std::move(out);
    }
    // Formats with the string resource nFormatID as format; the result is empty when it is missing.
    template <class... Args>
    void Format(UINT nFormatID, const Args&... args)
    {
        CString format;
        if (!format.LoadString(nFormatID)) {
            Empty();
            return;
        }
        Format(static_cast<LPCTSTR>(format), args...);
    }
    template <class... Args>
    void AppendFormat(LPCTSTR pszFormat, const Args&... args)
    {
        formatInto(m_str, pszFormat, args...);
    }

    // Loads string resource nID of the current module; FALSE (and the text unchanged) when the
    // string is missing or empty.
    BOOL LoadString(UINT nID);

private:
    template <class... Args>
    static void formatInto(std::u16string& out, LPCTSTR pszFormat, const Args&... args)
    {
        const std::array<AfxFormatArg, sizeof...(Args)> captured{makeArg(args)...};
        AfxFormatInto(out, pszFormat, captured);
    }
    template <class T>
    static AfxFormatArg makeArg(const T& value)
    {
        return AfxMakeFormatArg(value);
    }
    static AfxFormatArg makeArg(const CString& value) { return AfxMakeFormatArg(value.GetString()); }

    std::u16string m_str;
};
