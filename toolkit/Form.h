#pragma once
// A screen: a top-level window with the legacy form semantics the screens
// rely on (show brings to front, hide keeps state, close runs the close
// query and close handler, the centring rule of Position).
#include <QWidget>
#include <functional>

namespace tk {

enum TPosition { poDesigned, poScreenCenter };
enum TCloseAction { caNone, caHide, caFree, caMinimize };

// The display size that screens are centred on, and where that display's
// top-left corner lies among several outputs: the primary output's rectangle,
// in which every screen is placed. Default to Qt's primary screen; the
// display-mode service installs ones that read the X server, which knows a
// new mode before Qt has heard of it.
QSize ScreenSize();
void SetScreenSizeProvider(std::function<QSize()> provider);
QPoint ScreenOrigin();
void SetScreenOriginProvider(std::function<QPoint()> provider);

class TForm : public QWidget {
    Q_OBJECT
public:
    TForm();

    // Creation handler, run by TApplication::CreateForm.
    virtual void FormCreate() { }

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

private:
    void centre();
    void reapplyMaximized();
    TPosition m_position = poScreenCenter;
    bool m_maximized = false;
    bool m_hadNativeWindow = false;
};

} // namespace tk
