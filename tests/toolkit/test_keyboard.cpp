// Keyboard use of the screens' own controls: the tab order, Enter and Space
// as clicks through the handler guard, hover shown by the focus, the hand-over
// of a control that hides itself, the focus mark only once a key has been
// pressed, Escape for the screen, and what assistive technology is told.
#include "toolkit/Accessibility.h"
#include "toolkit/Application.h"
#include "toolkit/Form.h"
#include "toolkit/Image.h"
#include "toolkit/Keyboard.h"
#include "toolkit/Label.h"
#include "toolkit/Panel.h"
#include "toolkit/SpeedButton.h"
#include "toolkit/base/Exception.h"

#include <QAccessibleInterface>
#include <QMessageBox>
#include <QTest>

namespace {

// A screen of the usual make: a background picture, a hot spot that lights
// up (hover) and opens something (click), a flat button, a pair whose plain
// half gives way to its highlighted half on hover, and a hidden control.
class Screen : public tk::TForm {
public:
    Screen()
    {
        SetBorderless(true);
        SetClientSize(400, 300);
        Background = image("Background", {0, 0, 400, 300});
        Background->OnMouseMove = [this] { BackgroundMouseMove(); };
        Spot = image("Spot", {20, 20, 100, 50});
        Spot->OnMouseMove = [this] { log << QStringLiteral("hover Spot"); };
        Spot->OnClick = [this] { log << QStringLiteral("click Spot"); };
        Button = new tk::TSpeedButton(this);
        Button->setObjectName(QStringLiteral("Button"));
        Button->SetBounds(300, 10, 80, 30);
        Button->SetCaption(QStringLiteral("Выход"));
        Button->OnClick = [this] { log << QStringLiteral("click Button"); };
        Plain = image("Plain", {20, 150, 120, 60});
        Lit = image("Lit", {18, 148, 122, 62});
        Lit->hide();
        Plain->OnMouseMove = [this] {
            log << QStringLiteral("hover Plain");
            Plain->hide();
            Lit->show();
        };
        Lit->OnClick = [this] { log << QStringLiteral("click Lit"); };
        Hidden = image("Hidden", {200, 200, 50, 50});
        Hidden->OnClick = [this] { log << QStringLiteral("click Hidden"); };
        Hidden->hide();
        SetTabOrder({Button, Spot, Plain, Lit, Hidden});
        SetActiveControl(Spot);
    }

    tk::TImage *Background, *Spot, *Plain, *Lit, *Hidden;
    tk::TSpeedButton *Button;
    QStringList log;
    QStringList keys;

    void BackgroundMouseMove() override
    {
        log << QStringLiteral("background");
        Lit->hide();
        Plain->show();
    }

protected:
    void FormKeyDown(int key, Qt::KeyboardModifiers modifiers) override
    {
        if (key != Qt::Key_Alt && key != Qt::Key_Shift)
            keys << QStringLiteral("%1/%2").arg(key).arg(int(modifiers));
    }

private:
    tk::TImage *image(const char *name, QRect bounds) { return tk::MakeControl<tk::TImage>(this, name, bounds); }
};

QString focused()
{
    QWidget *focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString();
}

} // namespace

class TestKeyboard : public QObject {
    Q_OBJECT
    std::unique_ptr<tk::TApplication> m_app;
    std::unique_ptr<Screen> m_screen;
    QStringList m_messages;

    void key(int key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(m_screen->windowHandle(), Qt::Key(key), modifiers);
    }

private Q_SLOTS:
    void init()
    {
        m_app = std::make_unique<tk::TApplication>();
        m_app->Initialize();
        m_messages.clear();
        m_app->MessageBoxHook = [this](const QString &, const QString &text) { m_messages << text; };
        m_screen = std::make_unique<Screen>();
        m_screen->Show();
        QVERIFY(QTest::qWaitForWindowActive(m_screen.get()));
    }
    void cleanup()
    {
        m_screen.reset();
        m_app.reset();
    }

    // The focus lands on the screen's chosen control without a sign of it:
    // no handler runs and no pixel changes until a key is pressed.
    void landingIsInvisible()
    {
        QCOMPARE(focused(), QStringLiteral("Spot"));
        QVERIFY(m_screen->log.isEmpty());
        const QImage landed = m_screen->grab().toImage();
        m_screen->setFocus();
        QCOMPARE(m_screen->grab().toImage(), landed);
        m_screen->Spot->setFocus();
        key(Qt::Key_Shift);
        QVERIFY(m_screen->grab().toImage() != landed); // the mark, now
    }

    // A click never moves the focus; Tab walks the order, passing over what
    // is hidden, both ways round.
    void tabOrder()
    {
        QTest::mouseClick(m_screen->windowHandle(), Qt::LeftButton, {}, QPoint(320, 20));
        QCOMPARE(m_screen->log, QStringList{QStringLiteral("click Button")});
        QCOMPARE(focused(), QStringLiteral("Spot"));
        m_screen->log.clear();

        QStringList walk;
        key(Qt::Key_Tab); // the first Tab shows where the focus is
        walk << focused();
        for (int i = 0; i < 3; ++i) {
            key(Qt::Key_Tab);
            walk << focused();
        }
        key(Qt::Key_Tab, Qt::ShiftModifier);
        walk << focused();
        QCOMPARE(walk, (QStringList{"Spot", "Lit", "Button", "Spot", "Button"}));
        // Hover follows the focus; leaving a control is a move over the background.
        QCOMPARE(m_screen->log,
                 (QStringList{"hover Spot", "background", "hover Plain", "background", "background", "hover Spot",
                              "background"}));
    }

    void clickKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QStringList>("log");
        QTest::addColumn<QStringList>("formKeys");
        const QStringList click{"hover Spot", "click Spot"};
        QTest::newRow("Enter") << int(Qt::Key_Return) << 0 << click << QStringList();
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << click << QStringList();
        QTest::newRow("Space") << int(Qt::Key_Space) << 0 << click << QStringList();
        QTest::newRow("Alt+Enter is the screen's") << int(Qt::Key_Return) << int(Qt::AltModifier) << QStringList()
                                                   << QStringList{QStringLiteral("13/%1").arg(int(Qt::AltModifier))};
        QTest::newRow("Escape is the screen's") << int(Qt::Key_Escape) << 0 << QStringList() << QStringList{"27/0"};
    }
    // Enter and Space point at the focused control and click it (its hover
    // first, as the mouse's move before a click); other keys go on to the screen.
    void clickKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QStringList, log);
        QFETCH(QStringList, formKeys);
        tk::SetKeyboardCues(true);
        this->key(key, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(m_screen->log, log);
        QCOMPARE(m_screen->keys, formKeys);
    }

    void autoRepeatClicksOnce()
    {
        QTest::simulateEvent(m_screen->windowHandle(), true, Qt::Key_Return, {}, QString(), true);
        QVERIFY(m_screen->log.isEmpty());
    }

    // A failing click is reported by the guard and the program goes on.
    void failingClickIsReported()
    {
        m_screen->Spot->OnClick = [] { throw tk::Exception(QStringLiteral("Cannot open file x")); };
        key(Qt::Key_Space);
        QCOMPARE(m_messages, QStringList{QStringLiteral("Cannot open file x.")});
        key(Qt::Key_Tab);
        QCOMPARE(focused(), QStringLiteral("Lit"));
    }

    // The plain half hides itself on hover: its highlighted half takes the
    // focus, and Enter clicks it. A mouse move over the background hides the
    // highlight again and the plain half gets the focus back, running nothing.
    void handOver()
    {
        tk::SetKeyboardCues(true);
        m_screen->Plain->setFocus(Qt::TabFocusReason);
        QCOMPARE(focused(), QStringLiteral("Lit"));
        m_screen->log.clear();
        key(Qt::Key_Return);
        QCOMPARE(m_screen->log, QStringList{QStringLiteral("click Lit")});
        m_screen->log.clear();
        QTest::mouseMove(m_screen->windowHandle(), QPoint(300, 250));
        QTRY_COMPARE(focused(), QStringLiteral("Plain"));
        QCOMPARE(m_screen->log, QStringList{QStringLiteral("background")});
        // Enter on the plain half, as a mouse user: move onto it, click what lies there.
        key(Qt::Key_Return);
        QCOMPARE(m_screen->log, (QStringList{"background", "hover Plain", "click Lit"}));
    }

    // Escape from inside a container that keeps it (an embedded page) is
    // passed on to the screen.
    void escapeFromEmbeddedPage()
    {
        class KeySink : public QWidget {
        public:
            using QWidget::QWidget;

        protected:
            void keyPressEvent(QKeyEvent *event) override { event->accept(); }
        };
        auto *page = new QWidget(m_screen.get());
        auto *view = new KeySink(page);
        view->setFocusPolicy(Qt::StrongFocus);
        page->show();
        view->show();
        view->setFocus();
        key(Qt::Key_Escape);
        QVERIFY(m_screen->keys.isEmpty());
        tk::PassEscapeFrom(page);
        key(Qt::Key_A);
        key(Qt::Key_Escape);
        QCOMPARE(m_screen->keys, QStringList{"27/0"});
    }

    // Names, roles, states and the press action of controls that paint
    // themselves, and the error box as an alert.
    void accessibleControls()
    {
        auto *label = new tk::TLabel(m_screen.get());
        label->SetCaption(QStringLiteral("Природные"));
        label->AccessibleRole = QAccessible::RadioButton;
        label->Checked = [label] { return label->Tag == 1; };
        auto *frame = new tk::TPanel(m_screen.get());
        frame->SetCaption(QStringLiteral("Panel1"));
        m_screen->Spot->setAccessibleName(QStringLiteral("О курсе"));

        QAccessibleInterface *button = QAccessible::queryAccessibleInterface(m_screen->Button);
        QCOMPARE(button->role(), QAccessible::PushButton);
        QCOMPARE(button->text(QAccessible::Name), QStringLiteral("Выход"));
        QVERIFY(button->state().focusable);
        QAccessibleInterface *spot = QAccessible::queryAccessibleInterface(m_screen->Spot);
        QCOMPARE(spot->text(QAccessible::Name), QStringLiteral("О курсе"));
        QVERIFY(spot->state().focused);
        QCOMPARE(QAccessible::queryAccessibleInterface(m_screen->Background)->role(), QAccessible::Graphic);
        QAccessibleInterface *frameIface = QAccessible::queryAccessibleInterface(frame);
        QCOMPARE(frameIface->role(), QAccessible::Pane);
        QCOMPARE(frameIface->text(QAccessible::Name), QString());
        QAccessibleInterface *choice = QAccessible::queryAccessibleInterface(label);
        QVERIFY(choice->state().checkable && !choice->state().checked);
        label->Tag = 1;
        QVERIFY(choice->state().checked);

        button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(m_screen->log, QStringList{QStringLiteral("click Button")});

        QMessageBox box(QMessageBox::Critical, QStringLiteral("Coursebook"), QStringLiteral("Cannot open file x."));
        QAccessibleInterface *alert = QAccessible::queryAccessibleInterface(&box);
        QCOMPARE(alert->role(), QAccessible::AlertMessage);
        QCOMPARE(alert->text(QAccessible::Name), QStringLiteral("Cannot open file x."));
        QCOMPARE(QAccessible::queryAccessibleInterface(m_screen.get())->role(), QAccessible::Window);
    }
};

QTEST_MAIN(TestKeyboard)
#include "test_keyboard.moc"
