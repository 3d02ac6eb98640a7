// SPDX-License-Identifier: MIT

#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "tests/sound/kit/child_process.h"
#include "tests/sound/kit/temp_folder.h"

namespace zzp::testkit {

// A PulseAudio server of the test's own, in a temporary folder, with one
// null sink named "test" whose monitor "test.monitor" hears what is played.
class PrivatePulseServer {
public:
    static constexpr const char* kSink = "test";
    static constexpr const char* kMonitor = "test.monitor";

    static bool installed();

    // Busy: a silent stream of 20 ms keeps the sink playing at that latency.
    // Idle: nothing else plays, and the null sink renders two seconds ahead
    // at a time, so a sound starts and ends only at its next render.
    enum class Sink { Busy, Idle };

    // Starts the server and returns once it takes connections; throws
    // std::runtime_error (with the server's log) when it does not come up.
    explicit PrivatePulseServer(Sink sink = Sink::Busy);
    ~PrivatePulseServer();
    PrivatePulseServer(const PrivatePulseServer&) = delete;
    PrivatePulseServer& operator=(const PrivatePulseServer&) = delete;

    // Value for PULSE_SERVER; it stays the same across restart().
    std::string address() const;
    // Environment for client programs talking to this server.
    ChildProcess::Environment clientEnvironment() const;
    const std::filesystem::path& folder() const { return folder_.path(); }

    void pause() const;  // the server hangs: it keeps its sockets but answers nothing
    void resume() const;
    void stop();
    void restart();

private:
    void start();
    void awaitReady(int notifySocket) const;
    std::string log() const;

    Sink sink_;
    TempFolder folder_;
    std::unique_ptr<ChildProcess> server_;
    // An idle null sink starts new streams late; a silent stream keeps it busy.
    std::unique_ptr<ChildProcess> keepAwake_;
};

}  // namespace zzp::testkit
