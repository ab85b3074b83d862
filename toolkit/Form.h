#pragma once
// A screen: a top-level window with the legacy form semantics the screens
// rely on (show brings to front, hide keeps state, close runs the close
// query and close handler, the centring rule of Position).
#include <QPointer>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <vector>

namespace tk {

enum TPosition { poDesigned, poScreenCenter };
enum TCloseAction { caNone, caHide, caFree, caMinimize };
// Key codes FormKeyDown receives for Enter and Escape (other keys: Qt's).
enum { VK_RETURN = 13, VK_ESCAPE = 27 };

// The display size that screens are centred on, and where that display's
// top-left corner lies among several outputs: the primary output's rectangle,
// in which every screen is placed. Default to Qt's primary screen; the
// display-mode service installs ones that read the X server, which knows a
// new mode before Qt has heard of it.
QSize ScreenSize();
void SetScreenSizeProvider(std::function<QSize()> provider);
QPoint ScreenOrigin();
void SetScreenOriginProvider(std::function<QPoint()> provider);

class TForm;

// The program a screen belongs to, which made it (the application object):
// the screens in creation order, the main window, whose close ends the
// program, and that end.
class TFormOwner {
public:
    virtual const std::vector<TForm *> &Forms() const = 0;
    virtual TForm *MainForm() const = 0;
    virtual void Terminate() = 0;

protected:
    virtual ~TFormOwner() = default;
};

class TForm : public QWidget {
    Q_OBJECT
public:
    TForm();

    // Creation handler, run by TApplication::CreateForm.
    virtual void FormCreate() { }
    void SetOwner(TFormOwner *owner) { m_owner = owner; }

    void Show();
    void Hide();
    // A close request: close query, close handler, then the main window ends
    // the program and any other screen is hidden.
    void Close();
    void Repaint();

    TPosition Position() const { return m_position; }
    void SetPosition(TPosition position);

    void SetCaption(const QString &caption) { setWindowTitle(caption); }
    QString Caption() const { return windowTitle(); }
    void SetClientSize(int width, int height);
    void SetColor(const QColor &color);
    void SetBorderless(bool borderless);
    void SetMaximized(bool maximized) { m_maximized = maximized; }

    // The controls Tab walks, in this order (Shift+Tab the other way round,
    // both wrapping). A listed control of our own takes the focus by Tab
    // only; a listed widget that takes no focus itself stands for those of
    // its children that do. Hidden and disabled controls are passed over.
    void SetTabOrder(std::initializer_list<QWidget *> controls);
    // The control the focus lands on when the screen is shown without a
    // focused control of its own.
    void SetActiveControl(QWidget *control) { m_activeControl = control; }
    // A focused control that has been hidden hands the focus to the control
    // lying most where it lay (else to the next one); runs no handler.
    void SettleFocus();
    // The control of the tab order, on view, that covers most of `control`'s place.
    QWidget *StandIn(const QWidget *control) const;
    // What a mouse move over the screen's bare background does; the
    // keyboard runs it when the focus leaves a control.
    virtual void BackgroundMouseMove() { FormMouseMove(); }

protected:
    virtual bool FormCloseQuery() { return true; }
    virtual void FormClose(TCloseAction &) { }
    virtual void FormActivate() { }
    virtual void FormKeyDown(int /*key*/, Qt::KeyboardModifiers) { }
    virtual void FormMouseMove() { }
    // A close request from the window system (close box, Alt+F4, session end).
    virtual void WindowSystemClose() { Close(); }

    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    std::vector<QWidget *> tabStops() const;
    bool canFocus(const QWidget *control) const;
    QWidget *nextStop(const QWidget *current, bool next) const;
    void landFocus();
    void centre();
    void reapplyMaximized();
    TFormOwner *m_owner = nullptr;
    TPosition m_position = poScreenCenter;
    bool m_maximized = false;
    bool m_hadNativeWindow = false;
    std::vector<QPointer<QWidget>> m_tabOrder;
    QPointer<QWidget> m_activeControl;
};

} // namespace tk
