// Startup notification on a real X server (Xvfb): a start is announced on the
// root window under an id that carries the time of the user's latest click,
// the real stand-in program receives the id and ends the notification when
// its window shows, and a start that fails is ended by the course book.
#include "toolkit/process/ProgramStart.h"

#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace {

// Asks with only_if_exists set to 0, so the server creates the atom if needed; a failed request
// yields XCB_ATOM_NONE. The reply is allocated by xcb, hence std::free.
xcb_atom_t InternAtom(xcb_connection_t *connection, const char *name)
{
    auto *reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// What a desktop listening on the root window reads: the messages put
// together from their 20-byte pieces.
class Listener {
public:
    // Uses its own connection to the default display. A client message sent to the root with a
    // property-change event mask is delivered only to clients that selected that mask there, which
    // is why it is selected.
    Listener() : m_connection(xcb_connect(nullptr, nullptr))
    {
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
        m_begin = InternAtom(m_connection, "_NET_STARTUP_INFO_BEGIN");
        m_more = InternAtom(m_connection, "_NET_STARTUP_INFO");
    }
    ~Listener() { xcb_disconnect(m_connection); }

    const QList<QByteArray> &messages()
    {
        // Drains queued events without blocking, so each call folds in whatever has arrived.
        // Nothing else reads this connection, so callers poll it repeatedly, as the QTRY macros
        // do.
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
            // The top bit marks events sent by another client, which is how these messages arrive,
            // so it is masked off before comparing.
            if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
                const auto *message = reinterpret_cast<xcb_client_message_event_t *>(event);
                // A BEGIN piece starts a fresh message for its sender window and drops any
                // unfinished one. Pieces are kept per window, so messages from different senders
                // never mix.
                if (message->type == m_begin)
                    m_partial[message->window].clear();
                if (message->type == m_begin || message->type == m_more) {
                    QByteArray &text = m_partial[message->window];
                    const char *data = reinterpret_cast<const char *>(message->data.data8);
                    // A piece with a NUL within its 20 bytes is the last. For example, a 45-byte
                    // text arrives as 20 + 20 + 5 bytes and completes on the third piece.
                    const qsizetype length = qstrnlen(data, 20);
                    text.append(data, length);
                    if (length < 20)
                        m_complete.append(m_partial.take(message->window));
                }
            }
            std::free(event);
        }
        return m_complete;
    }

    // The process of the top-level window of class `windowClass`, 0 if none.
    pid_t processOf(const QByteArray &windowClass)
    {
        pid_t pid = 0;
        // Only direct children of the root are searched. A null tree reply ends the loop before
        // any child is read.
        auto *tree = xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, m_root), nullptr);
        const xcb_atom_t pidAtom = InternAtom(m_connection, "_NET_WM_PID");
        const xcb_window_t *children = xcb_query_tree_children(tree);
        for (int i = 0; tree && i < xcb_query_tree_children_length(tree) && !pid; ++i) {
            auto *cls = xcb_get_property_reply(
                m_connection, xcb_get_property(m_connection, 0, children[i], XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 64),
                nullptr);
            // WM_CLASS holds NUL-separated names, and contains() matches a substring of either. At
            // most 64 32-bit units are read.
            if (cls
                && QByteArray(static_cast<const char *>(xcb_get_property_value(cls)),
                              xcb_get_property_value_length(cls))
                       .contains(windowClass)) {
                auto *value = xcb_get_property_reply(
                    m_connection, xcb_get_property(m_connection, 0, children[i], pidAtom, XCB_ATOM_CARDINAL, 0, 1),
                    nullptr);
                // Anything but a single 32-bit value leaves pid at 0.
                if (value && xcb_get_property_value_length(value) == 4)
                    pid = pid_t(*static_cast<const uint32_t *>(xcb_get_property_value(value)));
                std::free(value);
            }
            std::free(cls);
        }
        std::free(tree);
        return pid;
    }

private:
    xcb_connection_t *m_connection;
    xcb_window_t m_root = 0;
    xcb_atom_t m_begin = 0;
    xcb_atom_t m_more = 0;
    QHash<xcb_window_t, QByteArray> m_partial;
    QList<QByteArray> m_complete;
};

// The time the window system gave the latest mouse button release.
class ClickTime : public QObject {
public:
    quint64 time = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only releases delivered from the window system are recorded; their timestamp is what the
        // id must carry after _TIME.
        if (event->type() == QEvent::MouseButtonRelease && event->spontaneous())
            time = static_cast<QMouseEvent *>(event)->timestamp();
        // Never swallows the event, so the window still gets the click.
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

class TestStartupNotice : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startAnnouncedWithClickTimeAndEndedByTheProgram();
    void failedStartEndsTheNotification();
};

void TestStartupNotice::startAnnouncedWithClickTimeAndEndedByTheProgram()
{
    Listener desktop;
    ClickTime click;
    // Installed on the application, so a release on any object is seen.
    qApp->installEventFilter(&click);
    QWindow menu;
    menu.resize(200, 100);
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QTest::mouseClick(&menu, Qt::LeftButton, {}, QPoint(50, 50));
    QVERIFY(click.time != 0);

    QTemporaryDir folder;
    QVERIFY(tk::StartDetached({tk::Path(STAND_IN), {}}, tk::Path::FromText(folder.path())));
    // At first only the "new:" announcement is expected, before the program has shown a window.
    QTRY_COMPARE(desktop.messages().size(), 1);
    const QList<QByteArray> fields = desktop.messages().first().split(' ');
    QCOMPARE(fields.value(0), QByteArray("new:"));
    QVERIFY2(fields.value(1).startsWith("ID=coursebook-"), fields.value(1));
    // A click stamped 12345 must give an id ending in "_TIME12345".
    QVERIFY2(fields.value(1).endsWith(QByteArray("_TIME" + QByteArray::number(click.time))), fields.value(1));
    // value() and mid() yield empty results on a short message, so it fails the comparison rather
    // than reading out of range.
    QCOMPARE(fields.mid(2), (QList<QByteArray>{"NAME=ATest", "BIN=ATest", "SCREEN=0"}));

    // The stand-in ends it under the id it was given, once its window shows.
    QTRY_COMPARE_WITH_TIMEOUT(desktop.messages().size(), 2, 20000);
    QCOMPARE(desktop.messages().at(1), "remove: " + fields.value(1));
    // The program is found by its window class and then terminated, so it does not outlive the
    // test.
    const pid_t standIn = desktop.processOf("ATest");
    QVERIFY(standIn > 0);
    ::kill(standIn, SIGTERM);
}

void TestStartupNotice::failedStartEndsTheNotification()
{
    Listener desktop;
    QTemporaryDir folder;
    // The file does not exist; its name has a space and quotes to exercise quoting in the
    // announcement.
    const tk::Path program = tk::Path::FromText(folder.filePath(QStringLiteral("no such \"program\"")));
    QVERIFY(!tk::StartDetached({program, {}}, {}));
    // Both the announcement and the removal come from the starting side, since no program ever
    // runs.
    QTRY_COMPARE(desktop.messages().size(), 2);
    const QByteArray id = desktop.messages().first().split(' ').value(1);
    // A value with spaces or quotes is wrapped in quotes with inner quotes backslash-escaped. Only
    // the file name appears, not its folder.
    QCOMPARE(desktop.messages().first(),
             "new: " + id + " NAME=\"no such \\\"program\\\"\" BIN=\"no such \\\"program\\\"\" SCREEN=0");
    QCOMPARE(desktop.messages().at(1), "remove: " + id);
}

QTEST_MAIN(TestStartupNotice)
#include "test_startup_notice.moc"
