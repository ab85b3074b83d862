// Qt's own words, as the student meets them: the menu of the find bar's
// field and the print dialog, English before the translations and Russian
// after.
#include "toolkit/Language.h"

#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QTest>

#include <memory>

namespace {

QStringList MenuTexts(QLineEdit &field)
{
    std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    QStringList texts;
    for (const QAction *action : menu->actions())
        texts << action->text();
    return texts;
}

QString PrintDialogTitle()
{
    QPrinter printer;
    QPrintDialog dialog(&printer);
    return dialog.windowTitle();
}

} // namespace

class TestLanguage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void qtWordsAreRussian()
    {
        QLineEdit field;
        QVERIFY(MenuTexts(field).join(u' ').contains(QLatin1String("&Copy")));
        QCOMPARE(PrintDialogTitle(), QStringLiteral("Print"));

        QVERIFY(tk::InstallQtTranslations());
        QVERIFY2(MenuTexts(field).join(u' ').contains(QStringLiteral("&Копировать")),
                 qPrintable(MenuTexts(field).join(u' ')));
        QCOMPARE(PrintDialogTitle(), QStringLiteral("Печать"));
    }
};

QTEST_MAIN(TestLanguage)
#include "test_language.moc"
