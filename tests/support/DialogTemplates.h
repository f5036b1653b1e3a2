// Dialog templates and resource files written by tests, and an owner window that drives a modal
// dialog: each time the dialog's loop falls idle, the owner runs the next step of a script.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "platform/win32/Win32.h"

namespace dialog_test {

using Bytes = std::vector<std::byte>;
// An atom or ordinal, or a string.
using NameOrNumber = std::variant<WORD, std::u16string>;

inline constexpr WORD kButtonAtom = 0x0080;
inline constexpr WORD kStaticAtom = 0x0082;

struct ItemShape {
    NameOrNumber windowClass;
    NameOrNumber text;
    DWORD style = WS_CHILD | WS_VISIBLE;
    short x = 0, y = 0, cx = 0, cy = 0;
    DWORD id = 0xFFFFFFFF;
    DWORD exStyle = 0;
};

struct DialogShape {
    DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT | DS_FIXEDSYS;
    DWORD exStyle = 0;
    short x = 0, y = 0, cx = 200, cy = 100;
    std::u16string title = u"Dialog";
    std::u16string windowClass;  // empty for the dialog class
    WORD pointSize = 8;
    WORD weight = 0;
    BYTE italic = 0;
    BYTE charset = 1;
    std::u16string typeface = u"MS Shell Dlg";
    std::vector<ItemShape> items;
};

// The extended form (DLGTEMPLATEEX), laid out as the resource compiler writes it.
Bytes extendedTemplate(const DialogShape& shape);

// A template kept where LPCDLGTEMPLATE can point at it, DWORD-aligned.
class TemplateBuffer {
public:
    explicit TemplateBuffer(const Bytes& bytes);
    LPCDLGTEMPLATE get() const { return reinterpret_cast<LPCDLGTEMPLATE>(m_words.data()); }

private:
    std::vector<DWORD> m_words;
};

// A .res file: the leading empty record and then each resource under language 0x0409.
class ResFile {
public:
    ResFile();
    ResFile& add(WORD type, WORD name, const Bytes& data);
    // An icon group `name` with one 32x32 image of one opaque colour (0xRRGGBB), stored as RT_ICON `imageId`.
    ResFile& addSolidIcon(WORD name, WORD imageId, unsigned rgb);
    const Bytes& bytes() const { return m_bytes; }

private:
    Bytes m_bytes;
};

// Loads the file as the program's resources for the life of this object.
class LoadedResources {
public:
    explicit LoadedResources(const ResFile& file);
    ~LoadedResources();
    LoadedResources(const LoadedResources&) = delete;
    LoadedResources& operator=(const LoadedResources&) = delete;

private:
    Bytes m_bytes;
};

// A top-level window that owns modal dialogs in tests. Every WM_ENTERIDLE runs the next step of the
// script; a step injects input into the host (without pumping: the dialog's loop takes it). With the
// script done and no input left, the loop meets the headless host's end of input (WM_QUIT).
class ModalOwner {
public:
    using Step = std::function<void()>;

    ModalOwner(int x, int y, int width, int height);
    ~ModalOwner();
    ModalOwner(const ModalOwner&) = delete;
    ModalOwner& operator=(const ModalOwner&) = delete;

    HWND hwnd() const { return m_hwnd; }
    void script(std::vector<Step> steps);
    int idleCount() const { return m_idles; }

    // What reached the owner's procedure.
    int mousePresses() const { return m_presses; }
    int keyMessages() const { return m_keys; }

private:
    static LRESULT procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_hwnd = nullptr;
    std::vector<Step> m_steps;
    std::size_t m_next = 0;
    int m_idles = 0;
    int m_presses = 0;
    int m_keys = 0;
};

}  // namespace dialog_test
