// The fixture every end-to-end test starts from: a private X server, with a window manager when the
// test asks for one, running the real program, whose window has been painted once.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/XSession.h"

namespace pelliton::e2e {

class ProgramTest : public ::testing::Test {
protected:
    virtual bool withWindowManager() const { return false; }
    // Runs once the server is up, before the program starts: for what the desktop should say to it.
    virtual void beforeProgram() {}
    // How the program is started: its arguments, environment and where its standard error goes.
    virtual Launch launch() const { return {}; }

    void SetUp() override;
    // The program must still run at the end, unless the test has set m_programMayEnd.
    void TearDown() override;

    // A file for this test's output, named after it, in the tests' output folder.
    std::string output(const std::string& file) const;
    // A drag at screen coordinates: the window moves under the pointer, window-relative ones would chase it.
    bool dragOnScreen(int fromX, int fromY, int dx, int dy, int steps) const;

    XSession m_session;
    platform::gfx::Image m_startShot;
    XSession::Geometry m_startGeometry;
    bool m_programMayEnd = false;
};

}  // namespace pelliton::e2e
