/*
 * Typing restarts a short timer; its timeout, the buttons and the field's Enter all lead to find,
 * which hands the text to the browser. Each search takes a new number in m_request, and a report
 * whose number is no longer the latest is dropped. So Close, PageChanged and newer searches void
 * the answers to older ones. An answer of no matches is asked for once more after a pause before
 * it is shown, and showResult writes the count and tints the field.
 */
#include "toolkit/FindBar.h"
#include "toolkit/Fonts.h"
#include "toolkit/HandlerGuard.h"

#include <QKeyEvent>
#include <QPointer>

namespace tk {

namespace {

// Background of the field while the last search found nothing.
const QColor kNotFound(255, 204, 204);
// A pause in typing this long starts the search.
constexpr int kTypingPauseMs = 150;
// The engine may find nothing in a page it has only just shown: a search
// without matches is made once more after this long before it is told.
constexpr int kNothingFoundRecheckMs = 300;

// The bar's text field: Enter, Shift+Enter and Escape are the bar's.
class FindField : public QLineEdit {
public:
    FindField(QWidget *parent, std::function<void(bool backward)> onEnter, std::function<void()> onEscape)
        : QLineEdit(parent), m_onEnter(std::move(onEnter)), m_onEscape(std::move(onEscape))
    {
    }

protected:
    bool event(QEvent *event) override
    {
        // Accepting ShortcutOverride for the bar's keys stops a window shortcut on Enter or Escape
        // from taking the key before keyPressEvent gets it.
        if (event->type() == QEvent::ShortcutOverride && isBarKey(static_cast<QKeyEvent *>(event))) {
            event->accept();
            return true;
        }
        return QLineEdit::event(event);
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        if (!isBarKey(event)) {
            QLineEdit::keyPressEvent(event);
            return;
        }
        event->accept();
        // Both handlers run through RunHandler, so a failure inside them is reported like that of
        // any other event handler.
        if (event->key() == Qt::Key_Escape)
            RunHandler(m_onEscape);
        else
            RunHandler([&] { m_onEnter(event->modifiers() & Qt::ShiftModifier); });
    }

private:
    static bool isBarKey(const QKeyEvent *event)
    {
        // Shift and the keypad flag are masked out, so Shift+Enter and keypad Enter count as bar
        // keys; with Ctrl or Alt held they do not.
        const Qt::KeyboardModifiers mods = event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
        const int key = event->key();
        return mods == Qt::NoModifier && (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter);
    }

    std::function<void(bool)> m_onEnter;
    std::function<void()> m_onEscape;
};

// A flat button of the bar: a symbol caption in white bold, with the same name for assistive
// technology and the tooltip.
TSpeedButton *flatButton(QWidget *parent, const QString &caption, const QString &name, QRect bounds)
{
    auto *button = new TSpeedButton(parent);
    button->SetCaption(caption);
    button->setAccessibleName(name);
    button->setToolTip(name);
    button->setFont(MakeFont(QStringLiteral("DejaVu Sans"), 12, true));
    button->SetFontColor(Qt::white);
    button->setCursor(Qt::PointingHandCursor);
    button->setGeometry(bounds);
    return button;
}

} // namespace

// Laid out for the 300 x 27 strip between the page window's buttons.
TFindBar::TFindBar(QWidget *parent, IWebBrowser *browser) : QWidget(parent), m_browser(browser)
{
    setAccessibleName(QStringLiteral("Поиск на странице"));

    Field = new FindField(
        this, [this](bool backward) { FindNext(backward); }, [this] { Close(); });
    Field->setObjectName(QStringLiteral("FindField"));
    Field->setAccessibleName(QStringLiteral("Найти на странице"));
    Field->setPlaceholderText(QStringLiteral("Найти на странице"));
    Field->setFont(MakeFont(QStringLiteral("Times New Roman"), 15));
    Field->setGeometry(0, 3, 136, 21);
    m_typed.setSingleShot(true);
    m_typed.setInterval(kTypingPauseMs);
    connect(&m_typed, &QTimer::timeout, this, [this] { find(false); });
    // Each edit restarts the single-shot timer, so only a pause of kTypingPauseMs after the last
    // keystroke searches; five quick letters send one search.
    connect(Field, &QLineEdit::textEdited, &m_typed, qOverload<>(&QTimer::start));

    PreviousButton = flatButton(this, QStringLiteral("▲"), QStringLiteral("Предыдущее совпадение"), {139, 1, 23, 25});
    PreviousButton->OnClick = [this] { FindNext(true); };
    NextButton = flatButton(this, QStringLiteral("▼"), QStringLiteral("Следующее совпадение"), {163, 1, 23, 25});
    NextButton->OnClick = [this] { FindNext(false); };

    Status = new QLabel(this);
    Status->setObjectName(QStringLiteral("FindStatus"));
    Status->setFont(MakeFont(QStringLiteral("Times New Roman"), 14, true));
    QPalette palette = Status->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    Status->setPalette(palette);
    Status->setGeometry(190, 0, 86, 27);

    CloseButton = flatButton(this, QStringLiteral("✕"), QStringLiteral("Закрыть поиск"), {277, 1, 23, 25});
    CloseButton->OnClick = [this] { Close(); };

    hide();
}

void TFindBar::Open()
{
    // Only a bar that was hidden searches again; opening an open bar just refocuses the field and
    // selects its text.
    if (isHidden()) {
        show();
        raise();
        if (!Field->text().isEmpty())
            find(false);
    }
    Field->setFocus(Qt::ShortcutFocusReason);
    Field->selectAll();
}

void TFindBar::Close()
{
    if (isHidden())
        return;
    hide();
    m_typed.stop();
    // Raising the request number voids any answer still on its way, so it cannot redraw the status
    // after closing.
    ++m_request;
    // An empty text clears the page's highlight.
    m_browser->FindText(QString(), false, nullptr);
    showResult(-1, 0);
    m_browser->widget()->setFocus(Qt::OtherFocusReason);
}

void TFindBar::FindNext(bool backward)
{
    if (!Field->text().isEmpty())
        find(backward);
}

void TFindBar::PageChanged()
{
    // Voids pending answers and clears the count, as Close does, but keeps the bar open.
    ++m_request;
    showResult(-1, 0);
}

void TFindBar::find(bool backward, bool again)
{
    // A direct search stops the typing timer, so the same text is not searched a second time when
    // it fires.
    m_typed.stop();
    const int request = ++m_request;
    const QString text = Field->text();
    if (text.isEmpty()) {
        m_browser->FindText(QString(), false, nullptr);
        showResult(-1, 0);
        return;
    }
    // Clearing first makes the engine start afresh instead of moving to the next match.
    if (again)
        m_browser->FindText(QString(), false, nullptr); // a new search, not the next match
    // The bar may be destroyed before the browser answers; the QPointer then makes the callback do
    // nothing.
    QPointer<TFindBar> self(this);
    m_browser->FindText(text, backward, [self, request, backward, again](int matches, int current) {
        if (!self || request != self->m_request)
            return;
        // The first empty answer triggers one retry with again set, and the retry's empty answer
        // is shown. The retry runs only if no newer search began meanwhile.
        if (matches == 0 && !again) {
            QTimer::singleShot(kNothingFoundRecheckMs, self, [self, request, backward] {
                if (self && request == self->m_request)
                    self->find(backward, true);
            });
            return;
        }
        self->showResult(matches, current);
    });
}

// `matches` < 0: nothing to tell.
void TFindBar::showResult(int matches, int current)
{
    // Example: matches 5, current 2 gives «2 из 5»; 0 gives «Не найдено»; -1 clears the label.
    if (matches < 0)
        Status->clear();
    else if (matches == 0)
        Status->setText(QStringLiteral("Не найдено"));
    else
        Status->setText(QStringLiteral("%1 из %2").arg(current).arg(matches));
    QPalette palette = Field->palette();
    // Only zero matches tints the field; a cleared or positive result turns it white again.
    palette.setColor(QPalette::Base, matches == 0 ? kNotFound : QColor(Qt::white));
    Field->setPalette(palette);
}

} // namespace tk
