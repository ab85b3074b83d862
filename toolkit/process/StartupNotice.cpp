#include "toolkit/process/StartupNotice.h"

#include <QGuiApplication>
#include <QInputEvent>
#include <QList>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <utility>
#include <xcb/xcb.h>

namespace tk {

namespace {

// The X time of the latest mouse button or key the user pressed or
// released; 0 before the first.
quint32 g_userTime = 0;

class UserInputWatch final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            // Only the window system's own events carry its time.
            if (event->spontaneous())
                g_userTime = quint32(static_cast<const QInputEvent *>(event)->timestamp());
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};

void WatchUserInput()
{
    QCoreApplication::instance()->installEventFilter(new UserInputWatch(QCoreApplication::instance()));
}

// Qt's connection to the X server; none on other platforms.
xcb_connection_t *QtConnection()
{
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The X screen Qt shows its windows on: the one $DISPLAY names.
int ScreenNumber()
{
    char *host = nullptr;
    int display = 0;
    int screen = 0;
    if (!xcb_parse_display(qgetenv("DISPLAY").constData(), &host, &display, &screen))
        return 0;
    std::free(host);
    return screen;
}

xcb_window_t RootOf(xcb_connection_t *connection, int screen)
{
    xcb_screen_iterator_t roots = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screen && roots.rem > 1; ++i)
        xcb_screen_next(&roots);
    return roots.data->root;
}

xcb_atom_t InternAtom(xcb_connection_t *connection, const char *name)
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// Sends a message to every listener on the root window: 20 bytes per client
// message, the first of type _NET_STARTUP_INFO_BEGIN, the message ending with
// a NUL. The messages name a window of their sender, made for them.
void Broadcast(xcb_connection_t *connection, const QByteArray &message)
{
    const xcb_window_t root = RootOf(connection, ScreenNumber());
    const xcb_window_t sender = xcb_generate_id(connection);
    const uint32_t overrideRedirect = 1;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, sender, root, -100, -100, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT, &overrideRedirect);
    const xcb_atom_t begin = InternAtom(connection, "_NET_STARTUP_INFO_BEGIN");
    const xcb_atom_t more = InternAtom(connection, "_NET_STARTUP_INFO");
    const QByteArray text = message + '\0';
    for (qsizetype at = 0; at < text.size(); at += 20) {
        xcb_client_message_event_t event = {};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 8;
        event.window = sender;
        event.type = at == 0 ? begin : more;
        std::memcpy(event.data.data8, text.constData() + at, size_t(std::min<qsizetype>(20, text.size() - at)));
        xcb_send_event(connection, 0, root, XCB_EVENT_MASK_PROPERTY_CHANGE, reinterpret_cast<const char *>(&event));
    }
    xcb_destroy_window(connection, sender);
    xcb_flush(connection);
}

// Letters, digits, '.' and '-' of `text` (ASCII), anything else as '_'.
QByteArray IdPart(QByteArray text)
{
    for (char &c : text) {
        const bool kept =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
        if (!kept)
            c = '_';
    }
    return text;
}

QByteArray Quoted(const QByteArray &value)
{
    if (!value.isEmpty() && !value.contains(' ') && !value.contains('"') && !value.contains('\\'))
        return value;
    QByteArray quoted = "\"";
    for (const char c : value) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + '"';
}

// One message of the protocol: "new: ID=... NAME=...", each value quoted
// where it holds a space, a quote or a backslash.
QByteArray StartupMessage(const QByteArray &kind, const QList<std::pair<QByteArray, QByteArray>> &fields)
{
    QByteArray message = kind + ':';
    for (const auto &[key, value] : fields)
        message += ' ' + key + '=' + Quoted(value);
    return message;
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(WatchUserInput)

StartupNotice::StartupNotice(const QByteArray &name)
{
    xcb_connection_t *connection = QtConnection();
    if (!connection)
        return;
    // Unique on the display: program, process, host and a count; the time
    // after "_TIME" is what window managers compare with the user's activity.
    static int count = 0;
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    m_id = "coursebook-" + QByteArray::number(::getpid()) + '-' + IdPart(host) + '-' + IdPart(name) + '-'
        + QByteArray::number(++count);
    if (g_userTime)
        m_id += "_TIME" + QByteArray::number(g_userTime);
    Broadcast(
        connection,
        StartupMessage("new",
                       {{"ID", m_id}, {"NAME", name}, {"BIN", name}, {"SCREEN", QByteArray::number(ScreenNumber())}}));
}

QByteArray StartupNotice::EnvironmentEntry() const
{
    return m_id.isEmpty() ? QByteArray() : "DESKTOP_STARTUP_ID=" + m_id;
}

void StartupNotice::Cancel()
{
    if (xcb_connection_t *connection = m_id.isEmpty() ? nullptr : QtConnection())
        Broadcast(connection, StartupMessage("remove", {{"ID", m_id}}));
    m_id.clear();
}

} // namespace tk
