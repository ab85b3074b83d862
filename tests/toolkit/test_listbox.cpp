// The list box scrolls by whole items: whatever moves it, the top item is
// never cut (the glossary's letter column), also under a desktop style that
// asks item views to scroll by pixels.
#include "toolkit/ListBox.h"
#include <QApplication>
#include <QProxyStyle>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

namespace {
class PixelScrollingStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_ItemView_ScrollMode)
            return QAbstractItemView::ScrollPerPixel;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};
} // namespace

class TestListBox : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QApplication::setStyle(new PixelScrollingStyle); }

    void topItemIsWhole_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("End") << QStringLiteral("End");
        QTest::newRow("wheel") << QStringLiteral("wheel");
        QTest::newRow("scroll bar step") << QStringLiteral("bar");
    }
    void topItemIsWhole()
    {
        QFETCH(QString, how);
        // The glossary's letter list: 19 items 32 high, in a height that
        // holds no whole number of them (as when the glossary is maximised).
        tk::TListBox list(nullptr);
        QStringList letters;
        for (int i = 0; i < 19; ++i)
            letters << QString(QChar(0x0410 + i));
        list.SetItems(letters);
        list.SetItemHeight(32);
        list.resize(99, 470);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        list.setFocus();

        if (how == QLatin1String("End"))
            QTest::keyClick(&list, Qt::Key_End);
        else if (how == QLatin1String("bar"))
            list.verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        else {
            const QPoint at(20, 20);
            QWheelEvent wheel(at, list.viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(list.viewport(), &wheel);
        }
        QTRY_VERIFY(list.verticalScrollBar()->value() > 0);
        QVERIFY(list.indexAt(QPoint(2, 0)).isValid());
        QCOMPARE(list.visualRect(list.indexAt(QPoint(2, 0))).top(), 0);
    }
};

QTEST_MAIN(TestListBox)
#include "test_listbox.moc"
