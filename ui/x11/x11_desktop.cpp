// SPDX-License-Identifier: MIT

#include "ui/x11/x11_desktop.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>
// The XKB header names a field "explicit", which C++ keeps for itself.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "ui/x11/x11_connection.h"

namespace zzp {
namespace {

// The window manager answers a frame request at once; one that has not
// answered by then is not going to.
constexpr auto kFrameAnswerWait = std::chrono::milliseconds(300);
constexpr auto kFramePollInterval = std::chrono::milliseconds(2);

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    const ReplyPtr<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// An atom lasts as long as the server, which outlives the game's one
// connection: each is asked once, not with a round trip at each use.
xcb_atom_t frameExtentsAtom(xcb_connection_t* c) {
    static const xcb_atom_t extents = atom(c, "_NET_FRAME_EXTENTS");
    return extents;
}

xcb_atom_t activeWindowAtom(xcb_connection_t* c) {
    static const xcb_atom_t active = atom(c, "_NET_ACTIVE_WINDOW");
    return active;
}

xcb_window_t rootOf(xcb_connection_t* c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

ReplyPtr<xcb_get_property_reply_t> property(xcb_connection_t* c, xcb_window_t window, xcb_atom_t name,
                                            xcb_atom_t type) {
    return ReplyPtr<xcb_get_property_reply_t>(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, name, type, 0, 1024), nullptr));
}

bool managerSupports(xcb_connection_t* c, xcb_atom_t feature) {
    static const xcb_atom_t supported = atom(c, "_NET_SUPPORTED");
    const auto reply = property(c, rootOf(c), supported, XCB_ATOM_ATOM);
    if (!reply || reply->format != 32) return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    return std::find(atoms, atoms + count, feature) != atoms + count;
}

// left, right, top, bottom, as the window manager wrote them.
std::optional<QMargins> writtenExtents(xcb_connection_t* c, xcb_window_t window, xcb_atom_t extents) {
    const auto reply = property(c, window, extents, XCB_ATOM_CARDINAL);
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16) return std::nullopt;
    const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
}

// A message about the window to the window manager, which listens on the root.
void sendToManager(xcb_connection_t* c, xcb_window_t window, xcb_atom_t type,
                   const std::array<std::uint32_t, 5>& data = {}) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = type;
    std::copy(data.begin(), data.end(), message.data.data32);
    xcb_send_event(c, 0, rootOf(c), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
}

QMargins inWindowPixels(const QMargins& device, double ratio) {
    auto scaled = [ratio](int v) { return static_cast<int>(std::lround(v / ratio)); };
    return {scaled(device.left()), scaled(device.top()), scaled(device.right()), scaled(device.bottom())};
}

}  // namespace

void useDetectableAutoRepeat() {
    xcb_connection_t* c = qtConnection();
    if (c == nullptr || !xcb_get_extension_data(c, &xcb_xkb_id)->present) return;
    std::free(xcb_xkb_use_extension_reply(c, xcb_xkb_use_extension(c, XCB_XKB_MAJOR_VERSION, XCB_XKB_MINOR_VERSION),
                                          nullptr));
    constexpr std::uint32_t flag = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
    const ReplyPtr<xcb_xkb_per_client_flags_reply_t> reply(xcb_xkb_per_client_flags_reply(
        c, xcb_xkb_per_client_flags(c, XCB_XKB_ID_USE_CORE_KBD, flag, flag, 0, 0, 0), nullptr));
    if (!reply || (reply->value & flag) == 0) {
        qWarning("zingzingpom: the X server keeps sending a release before each repeated key");
    }
}

std::optional<QMargins> frameExtents(QWidget& window) {
    xcb_connection_t* c = qtConnection();
    if (c == nullptr) return std::nullopt;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_atom_t extents = frameExtentsAtom(c);
    std::optional<QMargins> frame = writtenExtents(c, id, extents);
    static const xcb_atom_t request = atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    if (!frame && !window.isVisible() && managerSupports(c, request)) {
        sendToManager(c, id, request);
        xcb_flush(c);
        const auto deadline = std::chrono::steady_clock::now() + kFrameAnswerWait;
        while (!frame && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(kFramePollInterval);
            frame = writtenExtents(c, id, extents);
        }
    }
    // mutter 48 answers a request with no frame at all and writes the real
    // one only once the window is shown; a frameless window's zeros are real.
    const bool decorated = !window.windowFlags().testFlag(Qt::FramelessWindowHint);
    if (!frame || (decorated && frame->isNull())) return std::nullopt;
    return inWindowPixels(*frame, window.devicePixelRatioF());
}

bool isFrameExtentsChange(const void* xcbEvent, const QWidget& window) {
    const auto* event = static_cast<const xcb_generic_event_t*>(xcbEvent);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
    const auto* change = static_cast<const xcb_property_notify_event_t*>(xcbEvent);
    xcb_connection_t* c = qtConnection();
    return c != nullptr && change->window == static_cast<xcb_window_t>(window.internalWinId()) &&
           change->atom == frameExtentsAtom(c);
}

bool activateAt(QWidget& window, std::uint32_t time) {
    xcb_connection_t* c = qtConnection();
    if (c == nullptr) return false;
    // From an application, with no window of its own active.
    constexpr std::uint32_t kFromApplication = 1;
    sendToManager(c, static_cast<xcb_window_t>(window.winId()), activeWindowAtom(c),
                  {kFromApplication, time, XCB_NONE});
    xcb_flush(c);
    return true;
}

bool isActiveOnDesktop(const QWidget& window) {
    xcb_connection_t* c = qtConnection();
    if (c == nullptr) return true;
    const auto reply = property(c, rootOf(c), activeWindowAtom(c), XCB_ATOM_WINDOW);
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 4) return false;
    return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get())) ==
           static_cast<xcb_window_t>(window.internalWinId());
}

bool isActiveWindowChange(const void* xcbEvent) {
    const auto* event = static_cast<const xcb_generic_event_t*>(xcbEvent);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
    const auto* change = static_cast<const xcb_property_notify_event_t*>(xcbEvent);
    xcb_connection_t* c = qtConnection();
    return c != nullptr && change->window == rootOf(c) && change->atom == activeWindowAtom(c);
}

void endStartup(QWidget& window, const std::string& startupId) {
    xcb_connection_t* c = qtConnection();
    if (c == nullptr || startupId.empty()) return;
    // The id quoted, as the startup notification protocol reads a value.
    std::string text = "remove: ID=\"";
    for (const char ch : startupId) {
        if (ch == '"' || ch == '\\') text += '\\';
        text += ch;
    }
    text += '"';
    text += '\0';
    // The text goes in pieces of 20 bytes, the first marked as the beginning.
    constexpr std::size_t kPiece = 20;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 8;
    message.window = static_cast<xcb_window_t>(window.winId());
    for (std::size_t at = 0; at < text.size(); at += kPiece) {
        message.type = atom(c, at == 0 ? "_NET_STARTUP_INFO_BEGIN" : "_NET_STARTUP_INFO");
        std::memset(message.data.data8, 0, kPiece);
        text.copy(reinterpret_cast<char*>(message.data.data8), kPiece, at);
        xcb_send_event(c, 0, rootOf(c), XCB_EVENT_MASK_PROPERTY_CHANGE, reinterpret_cast<const char*>(&message));
    }
    xcb_flush(c);
}

void keepOffTaskbarAndPager(QWidget& window) {
    xcb_connection_t* c = qtConnection();
    if (c == nullptr) return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const std::array<xcb_atom_t, 2> states{atom(c, "_NET_WM_STATE_SKIP_TASKBAR"), atom(c, "_NET_WM_STATE_SKIP_PAGER")};
    xcb_change_property(c, XCB_PROP_MODE_APPEND, id, atom(c, "_NET_WM_STATE"), XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(states.size()), states.data());
    xcb_flush(c);
}

}  // namespace zzp
