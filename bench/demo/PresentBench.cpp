// Benchmarks of presenting the dialog's frames on a real X server without a GPU (an Xvfb of its own),
// through each of SDL's ways to a window's pixels: X11's shared-memory images, and a texture drawn by
// OpenGL or OpenGL ES (a software rasteriser here). Each present ends with a round trip to the server,
// so that the figure holds the server's work too; CPU time counts the rasteriser's threads.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "bench/support/BenchWorld.h"
#include "demo/PellitonDlg.h"
#include "demo/res/PellitonResources.h"
#include "platform/gfx/Image.h"
#include "platform/host/SdlHost.h"
#include "platform/host/SdlX11Desktop.h"

namespace {

using pelliton::bench::BenchWorld;
using platform::gfx::Image;

// An Xvfb started for the benchmarks and stopped by its pid; DISPLAY names it while it runs.
class PrivateXServer {
public:
    PrivateXServer()
    {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0) {
            dup2(fds[1], 1);
            close(fds[0]);
            close(fds[1]);
            const int devNull = open("/dev/null", O_WRONLY);
            dup2(devNull, 2);
            execlp("Xvfb", "Xvfb", "-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp", nullptr);
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        pollfd wait{fds[0], POLLIN, 0};
        char c = 0;
        while (poll(&wait, 1, 15000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (m_pid > 0 && !number.empty())
            setenv("DISPLAY", (":" + number).c_str(), 1);
        else
            m_pid = -1;
    }
    ~PrivateXServer()
    {
        if (m_pid <= 0)
            return;
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;
    bool running() const { return m_pid > 0; }

private:
    pid_t m_pid = -1;
};

// Two frames of the dialog at one size, as it paints them headless: as it starts, and with a row
// selected, so that consecutive presents carry different pixels.
struct DialogFrames {
    Image first;
    Image second;
};

DialogFrames dialogFrames(bool maximised)
{
    BenchWorld world({100, 100});
    LoadPellitonResources();
    BenchWorld::pump();
    CPellitonDlg dlg;
    dlg.Create(IDD_PELLITON_DIALOG);
    if (maximised)
        dlg.ShowWindow(SW_SHOWMAXIMIZED);
    BenchWorld::pump();
    const auto surface = world.host().surfaces().back();
    DialogFrames frames;
    frames.first = *world.host().surfacePixels(surface);
    const HWND list = GetDlgItem(dlg.GetSafeHwnd(), IDC_LIST_FILL);
    LVITEMW item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(list, LVM_SETITEMSTATE, 3, reinterpret_cast<LPARAM>(&item));
    BenchWorld::pump();
    frames.second = *world.host().surfacePixels(surface);
    dlg.DestroyWindow();
    BenchWorld::pump();
    return frames;
}

// `path` is what SDL_FRAMEBUFFER_ACCELERATION is set to: "0" for X11's images, or a renderer's name.
void presentFrames(benchmark::State& state, const char* path, bool maximised)
{
    const DialogFrames frames = dialogFrames(maximised);
    PrivateXServer server;
    if (!server.running()) {
        state.SkipWithError("Xvfb could not be started");
        return;
    }
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", path, 1);
    std::string error;
    std::unique_ptr<platform::host::SdlHost> host = platform::host::SdlHost::create(error);
    if (!host) {
        state.SkipWithError(error.c_str());
        return;
    }
    const platform::gfx::Size size = frames.first.size();
    const auto surface = host->createSurface({0, 0, size.width, size.height}, u"Pelliton");
    SDL_Window* window = SDL_GetWindowFromID(host->windowId(surface));
    // The first present sets the path up (and may replace the window): not a step of the measure.
    host->present(surface, frames.first);
    while (host->pollEvent()) {}
    bool second = false;
    for (auto _ : state) {
        host->present(surface, second ? frames.second : frames.first);
        platform::host::x11PointerPosition(window);  // a round trip: the server has taken the pixels
        second = !second;
    }
    state.counters["pixels"] = size.width * size.height;
    host.reset();
    unsetenv("SDL_FRAMEBUFFER_ACCELERATION");
}

void BM_PresentX11Images(benchmark::State& state) { presentFrames(state, "0", state.range(0) != 0); }
void BM_PresentOpenGl(benchmark::State& state) { presentFrames(state, "opengl", state.range(0) != 0); }
void BM_PresentOpenGlEs(benchmark::State& state) { presentFrames(state, "opengles2", state.range(0) != 0); }

// Argument 0: the dialog at its start size; 1: maximised on the 1024 x 768 screen.
BENCHMARK(BM_PresentX11Images)->Arg(0)->Arg(1)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PresentOpenGl)->Arg(0)->Arg(1)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PresentOpenGlEs)->Arg(0)->Arg(1)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
