// What a person and a caller can do to the Pelliton dialog, decoded one step at a time from the
// harness's bytes: the pointer over the parts of both lists and both dialogs and of an open menu,
// keys, resizes and show states, rows and columns coming and going, a capture lost, time passing, and
// the ways to close the About box or a menu.
//
// A step only injects input into the host, or makes requests that cannot start a modal loop of their
// own (a system command is posted): every loop runs after the step has returned.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tests/dialoginput/DialogInputHost.h"
#include "tests/dialoginput/DialogScene.h"
#include "tests/dialoginput/InputBytes.h"

class DialogInputActions {
public:
    DialogInputActions(DialogInputHost& host, InputBytes& in) : m_host(host), m_in(in) {}

    // Decodes one step, performs it on the scene and says what it did.
    std::string step(const DialogScene& scene);

    // The buttons the person holds down now.
    bool buttonHeld() const { return m_leftDown || m_rightDown; }
    bool leftHeld() const { return m_leftDown; }
    bool rightHeld() const { return m_rightDown; }
    // The last step moved the pointer with no button held before or after.
    bool lastStepHovered() const { return m_hovered; }

    // The kinds of steps, by the first byte of a step modulo kStepKinds.
    enum StepKind {
        kMouse,
        kMouseAgain,
        kDrag,
        kKey,
        kKeyAgain,
        kResize,
        kShowState,
        kRows,
        kColumns,
        kLoseCapture,
        kTimePasses,
        kClose,
        kWheel,
        kAboutByCommand,
        kStepKinds
    };

    // The byte that decodes to a size, a column width or a key, for inputs written by hand; none when
    // the value is not one the bytes can give.
    static std::optional<std::uint8_t> sizeByte(int size);
    static std::optional<std::uint8_t> widthByte(int width);
    static std::optional<std::uint8_t> keyByte(std::string_view name);

private:
    std::string mouse(const DialogScene& scene);
    std::string drag(const DialogScene& scene);
    std::string key();
    std::string resize(const DialogScene& scene);
    std::string showState(const DialogScene& scene);
    std::string rows(const DialogScene& scene);
    std::string columns(const DialogScene& scene);
    std::string loseCapture(const DialogScene& scene);
    std::string timePasses();
    std::string close(const DialogScene& scene);
    std::string wheel(const DialogScene& scene);
    std::string aboutByCommand(const DialogScene& scene);

    void press(platform::host::MouseButton button);
    void release(platform::host::MouseButton button);
    void tap(unsigned vk);

    DialogInputHost& m_host;
    InputBytes& m_in;
    bool m_leftDown = false;
    bool m_rightDown = false;
    bool m_hovered = false;
};
