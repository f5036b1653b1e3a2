// CString: construction, buffers, comparison, substrings, searching, editing and loading.
#include "platform/afx/String.h"

#include <algorithm>
#include <cwctype>
#include <vector>

namespace {

// Implements text editing and searching over one std::u16string, so lengths and indexes count
// UTF-16 units, not characters. Out-of-range positions are clamped or refused before they reach
// the standard string, and its npos is turned into -1. The case and space helpers work on single
// units and serve the case-blind comparison, MakeUpper, MakeLower and the trimming methods. Text
// written through GetBuffer needs a ReleaseBuffer afterwards to settle the length.
char16_t toLowerUnit(char16_t ch)
{
    if (ch >= 0xD800 && ch <= 0xDFFF)
        return ch;  // half of a surrogate pair: no case of its own
    return static_cast<char16_t>(std::towlower(static_cast<wint_t>(ch)));
}

char16_t toUpperUnit(char16_t ch)
{
    if (ch >= 0xD800 && ch <= 0xDFFF)
        return ch;
    return static_cast<char16_t>(std::towupper(static_cast<wint_t>(ch)));
}

// The range from tab to carriage return also covers line feed, vertical tab and form feed. Other
// Unicode spaces, such as the no-break space, are not trimmed.
bool isSpaceUnit(char16_t ch) { return ch == u' ' || (ch >= u'\t' && ch <= u'\r'); }

// The standard compare promises only the sign of its result; this reduces it to -1, 0 or 1.
int sign(int value) { return (value > 0) - (value < 0); }

}  // namespace

CString::CString(LPCTSTR pch, int nLength)
{
    // Copies exactly nLength units without looking for a NUL, so the caller must have that many
    // readable.
    if (pch != nullptr && nLength > 0)
        m_str.assign(pch, static_cast<size_t>(nLength));
}

CString& CString::operator=(LPCTSTR psz)
{
    m_str = psz ? psz : u"";
    return *this;
}

CString& CString::operator=(TCHAR ch)
{
    m_str.assign(1, ch);
    return *this;
}

TCHAR CString::GetAt(int nIndex) const noexcept
{
    return nIndex >= 0 && nIndex < GetLength() ? m_str[static_cast<size_t>(nIndex)] : u'\0';
}

void CString::SetAt(int nIndex, TCHAR ch) noexcept
{
    if (nIndex >= 0 && nIndex < GetLength())
        m_str[static_cast<size_t>(nIndex)] = ch;
}

LPTSTR CString::GetBuffer() { return m_str.data(); }

LPTSTR CString::GetBuffer(int nMinBufLength)
{
    // Only grows. The added units are NUL and count in GetLength until the buffer is released:
    // "abc" has length 10 after GetBuffer(10) and 3 again after ReleaseBuffer().
    if (nMinBufLength > GetLength())
        m_str.resize(static_cast<size_t>(nMinBufLength), u'\0');
    return m_str.data();
}

LPTSTR CString::GetBufferSetLength(int nNewLength)
{
    // Sets the length exactly: longer text is cut, and a negative length empties the string.
    m_str.resize(static_cast<size_t>(std::max(nNewLength, 0)), u'\0');
    return m_str.data();
}

void CString::ReleaseBuffer(int nNewLength)
{
    if (nNewLength < 0)
        nNewLength = static_cast<int>(std::char_traits<char16_t>::length(m_str.c_str()));
    // The length can only shrink here; a count above the current length is cut to it.
    m_str.resize(static_cast<size_t>(std::min(nNewLength, GetLength())));
}

int CString::Compare(LPCTSTR psz) const noexcept { return sign(m_str.compare(psz ? psz : u"")); }

int CString::CompareNoCase(LPCTSTR psz) const noexcept
{
    const char16_t* other = psz ? psz : u"";
    size_t i = 0;
    for (;; ++i) {
        // Past its end this string reads as NUL, so a shorter text sorts first, and the loop stops
        // at the latest at the other text's terminator.
        const char16_t a = i < m_str.size() ? toLowerUnit(m_str[i]) : u'\0';
        const char16_t b = toLowerUnit(other[i]);
        if (a != b)
            return a < b ? -1 : 1;
        if (a == u'\0')
            return 0;
    }
}

CString CString::Left(int nCount) const
{
    nCount = std::clamp(nCount, 0, GetLength());
    return CString(m_str.substr(0, static_cast<size_t>(nCount)));
}

CString CString::Right(int nCount) const
{
    nCount = std::clamp(nCount, 0, GetLength());
    return CString(m_str.substr(static_cast<size_t>(GetLength() - nCount)));
}

// The whole length is more than can remain after nFirst; the two-argument form cuts it to what is
// left.
CString CString::Mid(int nFirst) const { return Mid(nFirst, GetLength()); }

CString CString::Mid(int nFirst, int nCount) const
{
    nFirst = std::clamp(nFirst, 0, GetLength());
    // nFirst is clamped first, so the upper limit here cannot be negative. For "abcdef", Mid(4,
    // 99) starts at 4, keeps 2 units and gives "ef".
    nCount = std::clamp(nCount, 0, GetLength() - nFirst);
    return CString(m_str.substr(static_cast<size_t>(nFirst), static_cast<size_t>(nCount)));
}

int CString::Find(TCHAR ch, int nStart) const noexcept
{
    // A start equal to the length is allowed: it finds no unit, but an empty substring matches
    // there.
    if (nStart < 0 || nStart > GetLength())
        return -1;
    const size_t at = m_str.find(ch, static_cast<size_t>(nStart));
    return at == std::u16string::npos ? -1 : static_cast<int>(at);
}

int CString::Find(LPCTSTR pszSub, int nStart) const noexcept
{
    if (pszSub == nullptr || nStart < 0 || nStart > GetLength())
        return -1;
    const size_t at = m_str.find(pszSub, static_cast<size_t>(nStart));
    return at == std::u16string::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(TCHAR ch) const noexcept
{
    const size_t at = m_str.rfind(ch);
    return at == std::u16string::npos ? -1 : static_cast<int>(at);
}

int CString::FindOneOf(LPCTSTR pszCharSet) const noexcept
{
    if (pszCharSet == nullptr)
        return -1;
    const size_t at = m_str.find_first_of(pszCharSet);
    return at == std::u16string::npos ? -1 : static_cast<int>(at);
}

CString& CString::MakeUpper()
{
    // One unit is replaced by one unit, so the length stays the same and no letter expands into
    // two.
    std::transform(m_str.begin(), m_str.end(), m_str.begin(), toUpperUnit);
    return *this;
}

CString& CString::MakeLower()
{
    std::transform(m_str.begin(), m_str.end(), m_str.begin(), toLowerUnit);
    return *this;
}

CString& CString::Trim() { return TrimRight().TrimLeft(); }

CString& CString::TrimLeft()
{
    m_str.erase(m_str.begin(), std::find_if_not(m_str.begin(), m_str.end(), isSpaceUnit));
    return *this;
}

CString& CString::TrimRight()
{
    // base() points just behind the last unit that is kept; when all are spaces it is the
    // beginning, and the string becomes empty.
    m_str.erase(std::find_if_not(m_str.rbegin(), m_str.rend(), isSpaceUnit).base(), m_str.end());
    return *this;
}

int CString::Replace(TCHAR chOld, TCHAR chNew)
{
    int count = 0;
    for (char16_t& ch : m_str) {
        if (ch == chOld) {
            ch = chNew;
            ++count;
        }
    }
    return count;
}

int CString::Replace(LPCTSTR pszOld, LPCTSTR pszNew)
{
    // An empty search text would match at every position, so it is refused.
    if (pszOld == nullptr || *pszOld == u'\0')
        return 0;
    // Copies, because either argument may point into this string, whose buffer changes in the
    // loop.
    const std::u16string from(pszOld);
    const std::u16string to(pszNew ? pszNew : u"");
    int count = 0;
    // The search resumes behind the inserted text, so a replacement containing the search text is
    // not replaced again: "a" to "aa" turns "aba" into "aabaa" and counts 2.
    for (size_t at = m_str.find(from); at != std::u16string::npos; at = m_str.find(from, at + to.size())) {
        m_str.replace(at, from.size(), to);
        ++count;
    }
    return count;
}

int CString::Insert(int nIndex, LPCTSTR psz)
{
    // An index past the end appends, and a negative one inserts at the front.
    nIndex = std::clamp(nIndex, 0, GetLength());
    if (psz != nullptr)
        m_str.insert(static_cast<size_t>(nIndex), psz);
    return GetLength();
}

int CString::Delete(int nIndex, int nCount)
{
    // A count reaching past the end deletes up to the end; a bad index or count changes nothing.
    if (nIndex >= 0 && nIndex < GetLength() && nCount > 0)
        m_str.erase(static_cast<size_t>(nIndex), static_cast<size_t>(nCount));
    return GetLength();
}

BOOL CString::LoadString(UINT nID)
{
    // The buffer form of LoadStringW cannot say how long a string is: grow until it fits.
    HINSTANCE hInstance = GetModuleHandleW(nullptr);
    std::vector<char16_t> buffer(256);
    for (;;) {
        const int length = LoadStringW(hInstance, nID, buffer.data(), static_cast<int>(buffer.size()));
        if (length <= 0)
            return FALSE;
        // Text that was cut fills the buffer up to its NUL, so a length of 255 in 256 units is
        // ambiguous and is read again with 512. The limit of 65536 units ends the growth.
        if (length < static_cast<int>(buffer.size()) - 1 || buffer.size() >= (1u << 16)) {
            m_str.assign(buffer.data(), static_cast<size_t>(length));
            return TRUE;
        }
        buffer.resize(buffer.size() * 2);
    }
}
