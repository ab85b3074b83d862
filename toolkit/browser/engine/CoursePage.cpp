#include "toolkit/browser/engine/CoursePage.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QUuid>
#include <QVBoxLayout>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

namespace tk {

namespace {

constexpr qint64 kDialogGapMs = 1000;

// The page a link with target=_blank (or window.open) is given. It never
// shows anything: its first navigation request is handed to the course page
// as a navigation of its own, refused here, and the catcher goes away.
class NewWindowCatcher : public QWebEnginePage {
public:
    NewWindowCatcher(QWebEngineProfile *profile, CoursePage::UrlHandler onUrl, QObject *parent)
        : QWebEnginePage(profile, parent), m_onUrl(std::move(onUrl))
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool isMainFrame) override
    {
        if (isMainFrame && m_onUrl) {
            // Handed on from the event loop: no load may start from here.
            auto onUrl = std::move(m_onUrl);
            m_onUrl = nullptr;
            QTimer::singleShot(0, parent(), [onUrl, url] { onUrl(url); });
            deleteLater();
        }
        return false;
    }

private:
    CoursePage::UrlHandler m_onUrl;
};

// Runs in the scripts' isolated world of every frame, before the page's own
// scripts, where the page can neither see nor undo it:
// - the page's beforeunload handlers never run, so leaving a page neither
//   asks nor waits for a handler that takes its time;
// - every move of a frame to another address inside its document (an
//   anchor, or the page's history between anchors) is reported; the main
//   frame's are seen by its address. The tag, unknown to the page, tells
//   these reports from the page's own console output.
// A script of the page, not of the profile: the engine gives the profile's
// scripts to no renderer started again after a renderer ended, while every
// new frame gets the page's.
const char kPageScript[] = R"(
(function () {
    addEventListener('beforeunload', event => event.stopImmediatePropagation(), true);
    if (window.top === window)
        return;
    let shown = location.href;
    const moved = () => {
        if (location.href === shown)
            return;
        shown = location.href;
        console.log(%1 + shown);
    };
    addEventListener('hashchange', moved, true);
    addEventListener('popstate', moved, true);
})();
)";

// What the engine asks through javaScriptConfirm when a page wants the
// student to confirm leaving it.
QString leaveQuestion()
{
    return QCoreApplication::translate(
        "QWebEnginePage", "Are you sure you want to leave this page? Changes that you made may not be saved.");
}

} // namespace

CoursePage::CoursePage(RequestHandler onRequest, UrlHandler onNewWindow, UrlHandler onFrameAnchor, QObject *parent)
    : QWebEnginePage(QWebEngineProfile::defaultProfile(), parent), m_onRequest(std::move(onRequest)),
      m_onNewWindow(std::move(onNewWindow)), m_onFrameAnchor(std::move(onFrameAnchor)),
      m_frameAnchorTag(QUuid::createUuid().toString(QUuid::WithoutBraces) + QLatin1Char(' '))
{
    QWebEngineScript script;
    script.setName(QStringLiteral("course page"));
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setRunsOnSubFrames(true);
    script.setSourceCode(
        QString::fromLatin1(kPageScript).arg(QLatin1Char('\'') + m_frameAnchorTag + QLatin1Char('\'')));
    scripts().insert(script);

    // The shown address changes once the next page is there (not when it is
    // asked for): from then on its dialogs are the new visit's.
    connect(this, &QWebEnginePage::urlChanged, this, [this] {
        if (!m_visitAsked)
            return;
        m_visitAsked = false;
        m_dialogsInVisit = 0;
        m_dialogsInARow = 0;
        m_silenced = false;
    });
}

void CoursePage::newVisit()
{
    m_visitAsked = true;
}

bool CoursePage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    m_onRequest(url, type, isMainFrame);
    return true;
}

// The course book has one browser per screen and no tabs: a new window is
// one navigation of this browser, in its history like any followed link.
QWebEnginePage *CoursePage::createWindow(WebWindowType)
{
    return new NewWindowCatcher(profile(), m_onNewWindow, this);
}

// Pages' own console output stays out of standard error.
void CoursePage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &message, int, const QString &)
{
    if (message.startsWith(m_frameAnchorTag))
        m_onFrameAnchor(QUrl(message.mid(m_frameAnchorTag.size())));
}

CoursePage::Dialog CoursePage::nextDialog()
{
    if (m_silenced || (isOnScreen && !isOnScreen()))
        return Dialog::Refused;
    if (!m_sinceLastDialog.isValid() || m_sinceLastDialog.elapsed() > kDialogGapMs)
        m_dialogsInARow = 0;
    if (m_dialogsInARow >= DialogsInARow) {
        m_silenced = true;
        return Dialog::Refused;
    }
    ++m_dialogsInARow;
    return ++m_dialogsInVisit > DialogsPerVisit ? Dialog::ShownWithOffer : Dialog::Shown;
}

// The engine's own dialog for `kind` ("Alert", "Confirm", "Prompt"), with
// the offer below it: a student who sees the same page ask again and again
// ends it with one tick, while a page that asks for good reasons (answers to
// its questions, say) goes on working. A prompt takes its first value from
// `promptValue` and leaves the typed one there.
bool CoursePage::showWithOffer(const QString &kind, const QString &text, QString *promptValue)
{
    QWidget *parent = QWebEngineView::forPage(this);
    const QString title = QStringLiteral("Javascript %1 - %2").arg(kind, url().toString());
    const QString offer = QString::fromUtf8(StopDialogsText);
    bool agreed = false;
    bool stop = false;
    if (promptValue) {
        QDialog dialog(parent);
        dialog.setWindowTitle(title);
        auto *input = new QLineEdit(*promptValue);
        auto *stopBox = new QCheckBox(offer);
        auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
        QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
        auto *layout = new QVBoxLayout(&dialog);
        layout->addWidget(new QLabel(text));
        layout->addWidget(input);
        layout->addWidget(stopBox);
        layout->addWidget(buttons);
        agreed = dialog.exec() == QDialog::Accepted;
        *promptValue = input->text();
        stop = stopBox->isChecked();
    } else {
        const auto buttons = kind == QLatin1String("Alert") ? QMessageBox::Ok : QMessageBox::Ok | QMessageBox::Cancel;
        QMessageBox box(QMessageBox::Information, title, text, buttons, parent);
        box.setCheckBox(new QCheckBox(offer));
        agreed = box.exec() == QMessageBox::Ok;
        stop = box.checkBox()->isChecked();
    }
    m_silenced = stop;
    return agreed;
}

void CoursePage::dialogClosed()
{
    m_sinceLastDialog.start();
}

void CoursePage::javaScriptAlert(const QUrl &origin, const QString &text)
{
    const Dialog dialog = nextDialog();
    if (dialog == Dialog::Refused)
        return;
    if (dialog == Dialog::Shown)
        QWebEnginePage::javaScriptAlert(origin, text);
    else
        showWithOffer(QStringLiteral("Alert"), text, nullptr);
    dialogClosed();
}

bool CoursePage::javaScriptConfirm(const QUrl &origin, const QString &text)
{
    // A page is always left without asking: the box would stand between the
    // student and the screens' own buttons, and a page that has used up its
    // dialogs would otherwise keep the student for good. (Our script keeps
    // the page's handlers from asking; this is for documents it never
    // reached.)
    if (text == leaveQuestion())
        return true;
    const Dialog dialog = nextDialog();
    if (dialog == Dialog::Refused)
        return false;
    const bool answer = dialog == Dialog::Shown ? QWebEnginePage::javaScriptConfirm(origin, text)
                                                : showWithOffer(QStringLiteral("Confirm"), text, nullptr);
    dialogClosed();
    return answer;
}

bool CoursePage::javaScriptPrompt(const QUrl &origin, const QString &text, const QString &value, QString *result)
{
    const Dialog dialog = nextDialog();
    if (dialog == Dialog::Refused)
        return false;
    bool answer = false;
    if (dialog == Dialog::Shown) {
        answer = QWebEnginePage::javaScriptPrompt(origin, text, value, result);
    } else {
        QString typed = value;
        answer = showWithOffer(QStringLiteral("Prompt"), text, &typed);
        if (result)
            *result = typed;
    }
    dialogClosed();
    return answer;
}

} // namespace tk
