// Every screen without a mouse: what each control tells assistive technology
// (name, role) and where Tab takes the focus, then a walk through the
// screens with keys alone, checking which screen is shown and what the
// focused hot spot shows.
#include "app/startup/Startup.h"
#include "screens/UBrouser.h"
#include "screens/Unit1.h"
#include "screens/Unit2.h"
#include "screens/Unit3.h"
#include "screens/Unit4.h"
#include "screens/Unit5.h"
#include "tests/support/FakeMediaDevice.h"
#include "tests/support/TestApp.h"
#include "toolkit/Keyboard.h"
#include "toolkit/media/MediaPlayer.h"

#include <QAccessibleInterface>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Only the roles that the expected strings use get a word. Any other role comes back as its enum
// value in hexadecimal, so an unexpected role fails a comparison with a visible number instead of
// matching by accident.
QString roleName(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton:
        return QStringLiteral("button");
    case QAccessible::Link:
        return QStringLiteral("link");
    case QAccessible::Graphic:
        return QStringLiteral("picture");
    case QAccessible::RadioButton:
        return QStringLiteral("radio");
    case QAccessible::List:
        return QStringLiteral("list");
    case QAccessible::Client:
        return QStringLiteral("client");
    default:
        return QString::number(role, 16);
    }
}

// "objectName|accessible name|role" of the focused control.
QString focusedControl()
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus)
        return QStringLiteral("(none)");
    // Name and role are read through the accessibility interface, which is what a screen reader is
    // given, not from widget properties; so "Image3|Далее|button" means the Image3 widget
    // announces itself as a button named "Далее".
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(focus);
    return focus->objectName() + QLatin1Char('|') + iface->text(QAccessible::Name) + QLatin1Char('|')
        + roleName(iface->role());
}

// Turns the short screen names used by the data rows into the global form pointers. Any name not
// listed, "album" included, falls through to Form5.
tk::TForm *screenNamed(const QString &name)
{
    if (name == QLatin1String("title"))
        return Form3;
    if (name == QLatin1String("menu"))
        return Form1;
    if (name == QLatin1String("glossary"))
        return Form2;
    if (name == QLatin1String("page"))
        return frmBrowser;
    if (name == QLatin1String("player"))
        return player;
    return Form5;
}

// The screens on view, by name.
QString shownScreens()
{
    // The names are checked in a fixed list order, so the result does not depend on which screen
    // opened first: the menu and a course page together always give "menu page". With nothing
    // visible the result is an empty string.
    QStringList shown;
    for (const QString name : {"title", "menu", "glossary", "page", "player", "album"})
        if (screenNamed(name)->isVisible())
            shown << name;
    return shown.join(QLatin1Char(' '));
}

} // namespace

// Each test function gets a fresh TestApp with every screen created in init. cleanup fails the
// function if anything was reported. The content folder, working directory and media factory last
// for the whole test case.
class TestScreenAccess : public QObject {
    Q_OBJECT
    QTemporaryDir m_content;
    QString m_oldDir;
    std::unique_ptr<TestApp> m_app;
    // Set by the media factory each time a device is created, so it points at the most recent one;
    // it stays null until something asks the factory for a device.
    FakeMediaDevice *m_device = nullptr;

    // A key to whatever window has the keyboard, as the window system sends it.
    void key(int key, Qt::KeyboardModifiers modifiers = {})
    {
        QWidget *active = QApplication::activeWindow();
        // QVERIFY only returns from this helper, but the failure is already recorded, so the
        // calling test is marked failed even though it goes on.
        QVERIFY(active);
        // The key goes to the window handle rather than to a widget, so Qt delivers it to
        // whichever control has the focus and applies Tab and shortcut handling as for a real key
        // press.
        QTest::keyClick(active->windowHandle(), Qt::Key(key), modifiers);
    }
    void keys(int key, int times)
    {
        for (int i = 0; i < times; ++i)
            this->key(key);
    }
    // Which title hot spots are lit, as "13".
    QString lit() const
    {
        // Spot i counts as lit when it holds a picture and adds the digit '1' + i; spots 1 and 3
        // lit give "13", none gives "".
        QString s;
        const TQalixImage *spots[] = {Form3->QalixImage1, Form3->QalixImage2, Form3->QalixImage3, Form3->QalixImage4};
        for (int i = 0; i < 4; ++i)
            if (spots[i]->HasPicture())
                s += QChar('1' + i);
        return s;
    }
    // Which menu modules are highlighted.
    QString highlighted() const
    {
        QString s;
        // The odd-numbered images Image3 to Image13 are the highlights of modules 1 to 6, so a
        // visible Image7 adds "3".
        const tk::TImage *highlights[] = {Form1->Image3, Form1->Image5,  Form1->Image7,
                                          Form1->Image9, Form1->Image11, Form1->Image13};
        for (int i = 0; i < 6; ++i)
            if (highlights[i]->isVisible())
                s += QChar('1' + i);
        return s;
    }
    // The static_cast relies on the page browser being a FakeWebBrowser in this test setup;
    // Current and FollowLink come from that type.
    FakeWebBrowser *pageBrowser() const { return static_cast<FakeWebBrowser *>(frmBrowser->WebBrowser1); }

private Q_SLOTS:
    // Builds the files the screens read by relative path: title hot-spot pictures t1 to t4, album
    // pictures 1 to 15, and Web/panel.bmp. Then it makes that folder the working directory.
    void initTestCase()
    {
        m_oldDir = QDir::currentPath();
        QDir content(m_content.path());
        QVERIFY(content.mkpath(QStringLiteral("picture")) && content.mkpath(QStringLiteral("Web")));
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::red);
        for (int i = 1; i <= 4; ++i)
            QVERIFY(picture.save(content.filePath(QStringLiteral("picture/t%1.jpg").arg(i)), "JPEG"));
        for (int i = 1; i <= 15; ++i)
            QVERIFY(picture.save(content.filePath(QStringLiteral("picture/%1.bmp").arg(i)), "BMP"));
        QVERIFY(picture.save(content.filePath(QStringLiteral("Web/panel.bmp")), "BMP"));
        QDir::setCurrent(m_content.path());
        // Every player created during the case gets a FakeMediaDevice. The same object fills both
        // members of the returned control pair, so m_device sees everything the player does to it.
        tk::SetMediaDeviceFactory([this](QWidget *parent) {
            m_device = new FakeMediaDevice(parent);
            return tk::MediaDeviceControl{m_device, m_device};
        });
    }
    void cleanupTestCase()
    {
        // The factory is cleared before the directory is restored, so later code does not create
        // devices through a lambda that captures this object.
        tk::SetMediaDeviceFactory(nullptr);
        QDir::setCurrent(m_oldDir);
    }
    void init()
    {
        m_app = std::make_unique<TestApp>();
        CreateScreens(m_app->app);
        m_app->app.CreatePendingForms();
    }
    void cleanup()
    {
        // The failure text lists every reported message, one per line. The check runs before
        // reset, so it covers only what happened during the test function itself.
        QVERIFY2(m_app->Messages.isEmpty(), qPrintable(m_app->Messages.join(QLatin1Char('\n'))));
        m_app.reset();
    }

    void tabOrder_data()
    {
        // Each row gives a screen name, its expected window name, and its controls as
        // "objectName|accessible name|role". The list starts with the control that has the focus
        // when the window becomes active.
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("order"); // from where the focus lands, once round
        QTest::newRow("title") << "title"
                               << "География туризма — титульный экран"
                               << QStringList{"QalixImage1|О курсе|link",
                                              "QalixImage2|Цели и задачи|link",
                                              "Image4|Видео|button",
                                              "Panel1|Видео с кнопками проигрывателя|button",
                                              "QalixImage3|Приобретаемые навыки|link",
                                              "Panel2|Фотоальбом|button",
                                              "QalixImage4|Использованные литературы|link",
                                              "Image3|Далее|button",
                                              "SpeedButton1|Выход|button"};
        // The hot spot of each module gives the focus to its highlight.
        QTest::newRow("modules menu") << "menu"
                                      << "География туризма — модули курса"
                                      << QStringList{"Image3|Рекреационная география|link",
                                                     "Image5|Теоретические основы географии туризма|link",
                                                     "Image7|Предпосылки формирования туристских районов|link",
                                                     "Image9|Методика рекреационной оценки территории|link",
                                                     "Image11|Туризм как отрасль народного хозяйства|link",
                                                     "Image13|Туристская индустрия|link",
                                                     "SpeedButton7|Авторский коллектив|button",
                                                     "SpeedButton6|Инструкция|button",
                                                     "SpeedButton3|Основные термины|button",
                                                     "SpeedButton4|Тест|button",
                                                     "SpeedButton5|Задания|button",
                                                     "SpeedButton2|Свернуть|button",
                                                     "SpeedButton8|Разрешение экрана|button",
                                                     "SpeedButton1|Закрыть|button"};
        QTest::newRow("glossary") << "glossary"
                                  << "География туризма — основные понятия и термины"
                                  << QStringList{"ListBox1|Буквы|list", "WebBrowser1||client",
                                                 "ToolButton16|Вскрыть|button", "ToolButton13|Выход|button"};
        QTest::newRow("page window") << "page"
                                     << "География туризма — страница курса"
                                     << QStringList{"WebBrowser1||client", "SpeedButton1|НАЗАД|button",
                                                    "SpeedButton2|МОДУЛЬ|button"};
        QTest::newRow("video player") << "player"
                                      << "География туризма — видео"
                                      << QStringList{"Image3|Воспроизвести|button", "Image4|В начало|button",
                                                     "Image6|Закрыть|button", "Image5|Во весь экран|button",
                                                     "Panel1|Видео|picture"};
        QTest::newRow("photo album") << "album"
                                     << "География туризма — фотоальбом"
                                     << QStringList{
                                            "Label1|Исторические|radio",    "Label2|Природные|radio",
                                            "Label3|Культурные|radio",      "Label4|Спортивно - рекреационные|radio",
                                            "Label5|Развлекательные|radio", "Image4|Крупный снимок|picture",
                                            "Image1|Снимок 1|picture",      "Image2|Снимок 2|picture",
                                            "Image3|Снимок 3|picture",      "SpeedButton1|Назад|button"};
    }
    // Each screen's window name, and its controls' names and roles in the
    // order Tab visits them, from where the focus lands.
    void tabOrder()
    {
        QFETCH(QString, screen);
        QFETCH(QString, window);
        QFETCH(QStringList, order);
        tk::SetKeyboardCues(true);
        tk::TForm *form = screenNamed(screen);
        // The course page is not opened with Show. Following one link adds a history step, which
        // enables "НАЗАД"; a disabled button does not take the focus, so without this step it
        // would be missing from the Tab chain.
        if (screen == QLatin1String("page")) {
            OpenCoursePage(QStringLiteral("\\Task\\m2.htm"));
            pageBrowser()->FollowLink(QStringLiteral("course://r0/a.htm")); // "НАЗАД" enabled
        } else {
            form->Show();
        }
        QVERIFY(QTest::qWaitForWindowActive(form));
        // The window's accessible name must equal the expected text, and its window title must
        // equal its Caption.
        QCOMPARE(QAccessible::queryAccessibleInterface(form)->text(QAccessible::Name), window);
        QCOMPARE(form->windowTitle(), form->Caption());

        // One entry is recorded for the landing control and one per Tab, order.size() + 1 in all.
        // For the title screen, 9 controls give 10 entries, and the last must equal the first,
        // which shows the chain wraps around.
        QStringList visited{focusedControl()};
        for (int i = 0; i < order.size(); ++i) {
            key(Qt::Key_Tab);
            visited << focusedControl();
        }
        QCOMPARE(visited, order + QStringList{order.first()}); // once round
        // After a full round the focus is back on order[0]. Going back n − 1 steps from index 0
        // lands on index 1: for 9 controls, 8 Backtabs end on "QalixImage2".
        keys(Qt::Key_Backtab, order.size() - 1);
        QCOMPARE(focusedControl(), order.at(1));
    }

    // What the words alone do not say, the few states, and the controls
    // Tab does not reach here.
    void descriptionsAndStates()
    {
        auto iface = [](QWidget *w) { return QAccessible::queryAccessibleInterface(w); };
        QCOMPARE(iface(Form3->Image4)->text(QAccessible::Description), QStringLiteral("Видео курса"));
        QCOMPARE(iface(Form3->Image1)->text(QAccessible::Name),
                 QStringLiteral("Электронный учебник «География туризма»"));
        QCOMPARE(iface(Form5->LMDGraphicLabel1)->text(QAccessible::Name),
                 QStringLiteral("Туристские достопримечательности"));
        // In a fresh app the course page has no history yet, so "НАЗАД" reports itself as
        // disabled.
        QVERIFY(iface(frmBrowser->SpeedButton1)->state().disabled);

        // Album: the chosen category is checked; pictures are named by category and number.
        Form5->Label2Click();
        Form5->Image2Click();
        QVERIFY(iface(Form5->Label2)->state().checked);
        QVERIFY(!iface(Form5->Label1)->state().checked);
        QCOMPARE(iface(Form5->Image3)->text(QAccessible::Name), QStringLiteral("Природные, снимок 3"));
        QCOMPARE(iface(Form5->Image4)->text(QAccessible::Name), QStringLiteral("Крупный снимок: Природные, снимок 2"));
        Form5->Image4Click();
        QCOMPARE(iface(Form5->Image4)->text(QAccessible::Name), QStringLiteral("Крупный снимок"));

        // Glossary letters by letter.
        QAccessibleInterface *letters = iface(Form2->ListBox1);
        // Each letter is its own accessible child of the list, so a screen reader announces
        // letters one by one with a description.
        QAccessibleInterface *first = letters->child(0);
        QVERIFY(first);
        QCOMPARE(first->text(QAccessible::Name), QStringLiteral("А"));
        QCOMPARE(first->text(QAccessible::Description), QStringLiteral("Термины на букву А"));

        // The player's own button bar, by action (the real one).
        tk::TMediaPlayer bar;
        QStringList actions;
        for (QObject *child : bar.children())
            if (auto *button = qobject_cast<QWidget *>(child))
                actions << iface(button)->text(QAccessible::Name);
        QCOMPARE(actions,
                 (QStringList{"Воспроизведение", "Пауза", "Стоп", "Следующий", "Предыдущий", "Шаг вперёд", "Шаг назад",
                              "Запись", "Извлечь"}));
    }

    // Title, modules menu, a module page and back, keys alone; the focused
    // hot spot shows what hovering shows.
    void walkTitleMenuPage()
    {
        Form3->Show();
        QVERIFY(QTest::qWaitForWindowActive(Form3));
        QCOMPARE(lit(), QString()); // nothing shows before a key
        key(Qt::Key_Tab);
        QCOMPARE(lit(), QStringLiteral("1"));
        key(Qt::Key_Tab);
        QCOMPARE(lit(), QStringLiteral("2"));
        // From spot 2, Backtab visits spot 1, then wraps to "Выход", then reaches the arrow
        // "Далее"; the arrow lights no spot.
        keys(Qt::Key_Backtab, 3); // "О курсе", "Выход", the arrow
        QCOMPARE(lit(), QString());
        QCOMPARE(focusedControl(), QStringLiteral("Image3|Далее|button"));
        key(Qt::Key_Return);
        QCOMPARE(shownScreens(), QStringLiteral("menu"));
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        QCOMPARE(highlighted(), QStringLiteral("1")); // the focus landed on module 1
        key(Qt::Key_Tab);
        QCOMPARE(highlighted(), QStringLiteral("2"));
        // Space on module 2 opens its page, and the menu stays visible behind it. The expected
        // path is the working directory joined to a backslash path.
        key(Qt::Key_Space);
        QCOMPARE(shownScreens(), QStringLiteral("menu page"));
        QCOMPARE(pageBrowser()->Current(), QDir::currentPath() + "\\Task\\m2.htm");
        QVERIFY(QTest::qWaitForWindowActive(frmBrowser));
        QCOMPARE(QApplication::focusWidget(), frmBrowser->WebBrowser1->widget());
        key(Qt::Key_Escape); // "МОДУЛЬ"
        QCOMPARE(shownScreens(), QStringLiteral("menu"));
        // Activation after the page hides is asynchronous, so the test polls instead of comparing
        // once.
        QTRY_COMPARE(QApplication::activeWindow(), Form1);
        QCOMPARE(highlighted(), QStringLiteral("2")); // as after a click
        key(Qt::Key_Escape);
        QCOMPARE(shownScreens(), QStringLiteral("title"));
    }

    // The photo album, choosing a category and a picture; "Назад" turns
    // white while it has the focus, as under the pointer.
    void walkAlbum()
    {
        Form3->Show();
        QVERIFY(QTest::qWaitForWindowActive(Form3));
        // The first Tab only shows the focus on index 0; the next five reach index 5,
        // "Panel2|Фотоальбом".
        keys(Qt::Key_Tab, 6); // the first shows "О курсе", then on to "Фотоальбом"
        key(Qt::Key_Return);
        QCOMPARE(shownScreens(), QStringLiteral("album"));
        QVERIFY(QTest::qWaitForWindowActive(Form5));
        // The focus lands on "Исторические", the first album control. Choosing it sets its Tag to
        // 1 and fills the first thumbnail, while the large picture stays empty.
        key(Qt::Key_Return); // "Исторические"
        QCOMPARE(Form5->Label1->Tag, 1);
        QVERIFY(Form5->Image1->HasPicture() && !Form5->Image4->HasPicture());
        // Backtab from the first category wraps to "Назад", which turns white like under the
        // pointer; Tab away returns it to yellow.
        key(Qt::Key_Backtab);
        QCOMPARE(Form5->SpeedButton1->FontColor(), QColor(Qt::white));
        key(Qt::Key_Tab);
        QCOMPARE(Form5->SpeedButton1->FontColor(), QColor(Qt::yellow));
        // Six Tabs from the first category pass the other four categories and the large picture,
        // then land on the first thumbnail.
        keys(Qt::Key_Tab, 6);
        QCOMPARE(focusedControl(), QStringLiteral("Image1|Исторические, снимок 1|picture"));
        key(Qt::Key_Space);
        QVERIFY(Form5->Image4->HasPicture());
        key(Qt::Key_Escape);
        QCOMPARE(shownScreens(), QStringLiteral("title"));
    }

    // The glossary keeps its letter list's keys; Escape leaves as "Выход".
    void walkGlossary()
    {
        Form1->Show();
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        // The first Tab shows module 1, and eight more reach index 8 of the menu order,
        // "SpeedButton3|Основные термины|button".
        keys(Qt::Key_Tab, 9); // the first shows module 1; on to "Основные термины"
        key(Qt::Key_Return);
        QCOMPARE(shownScreens(), QStringLiteral("glossary"));
        QVERIFY(QTest::qWaitForWindowActive(Form2));
        QCOMPARE(QApplication::focusWidget(), Form2->ListBox1);
        // End selects the last letter. The glossary caption follows the selected letter, and the
        // list still reports the accessible focus.
        key(Qt::Key_End);
        QCOMPARE(Form2->Caption(), QStringLiteral("Ш"));
        QVERIFY(QAccessible::queryAccessibleInterface(Form2->ListBox1)->state().focused);
        key(Qt::Key_Escape);
        QCOMPARE(shownScreens(), QStringLiteral("menu"));
    }

    // The video player: full screen and back by keys, Alt+Enter kept as it
    // was (Shift+Alt+Enter does nothing), Escape closes it.
    void walkPlayer()
    {
        Form3->Show();
        QVERIFY(QTest::qWaitForWindowActive(Form3));
        keys(Qt::Key_Tab, 3); // "О курсе", "Цели и задачи", the video
        key(Qt::Key_Return);
        QCOMPARE(shownScreens(), QStringLiteral("player"));
        // Opening the player screen opens the fake device; Escape at the end must close it again.
        QVERIFY(m_device->IsOpen);
        QVERIFY(QTest::qWaitForWindowActive(player));
        QCOMPARE(focusedControl(), QStringLiteral("Image3|Воспроизвести|button"));
        // Three Tabs from "Воспроизвести" pass "В начало" and "Закрыть" and reach "Во весь экран".
        keys(Qt::Key_Tab, 3);
        key(Qt::Key_Return); // "Во весь экран": it hides, the video takes its place
        // A Tag of 1 on the panel marks the full-screen layout; 0 means the windowed one.
        QCOMPARE(player->Panel1->Tag, 1);
        QTRY_COMPARE(focusedControl(), QStringLiteral("Panel1|Видео|picture"));
        key(Qt::Key_Tab); // the covered close symbol is passed over
        QCOMPARE(focusedControl(), QStringLiteral("Panel1|Видео|picture"));
        key(Qt::Key_Return);
        QCOMPARE(player->Panel1->Tag, 0);
        // Return on the video goes back to the window at its windowed size of 499×416.
        QCOMPARE(player->size(), QSize(499, 416));
        key(Qt::Key_Return, Qt::ShiftModifier | Qt::AltModifier);
        QCOMPARE(player->size(), QSize(499, 416));
        key(Qt::Key_Return, Qt::AltModifier);
        // Alt+Enter enlarges the window to 800×600 but leaves the Tag at 0, so it is a separate
        // state from the full-screen layout that "Во весь экран" gives.
        QCOMPARE(player->size(), QSize(800, 600));
        QCOMPARE(player->Panel1->Tag, 0);
        key(Qt::Key_Escape);
        QCOMPARE(shownScreens(), QStringLiteral("title"));
        QVERIFY(!m_device->IsOpen);
    }
};

QTEST_MAIN(TestScreenAccess)
#include "test_screen_access.moc"
