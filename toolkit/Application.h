#pragma once
// The application object: creates the screens, runs the message loop, ends
// the program, and guards every event handler (HandlerGuard.h) so that a
// failure inside one is shown in the standard error box while the program
// goes on.
#include "toolkit/Form.h"
#include "toolkit/FormRef.h"

#include <QString>
#include <functional>
#include <vector>

class QApplication;
class QMessageBox;
class QWidget;

namespace tk {

// The text and caption of the standard error box.
QString ErrorBoxText(const QString &message);     // period appended unless empty or ending at or below "."
QString ApplicationTitle(const QString &exePath); // file name cut at the first ".", rest lower case

class TApplication : public TFormOwner {
public:
    TApplication();
    ~TApplication() override;

    void Initialize();

    // Makes the screen, stores it in its global reference, then runs its
    // creation handler (FormCreate). A failure in the handler is reported and
    // the screen is still created. The first screen becomes the main window.
    template <class T> void CreateForm(T *&reference)
    {
        CreatePendingForms();
        create<T>(reference);
    }

    // The same for a screen behind a TFormRef. Screens after the main window
    // wait, in order, until the main window has first painted or until one of
    // their references is read (CreatePendingForms); so they cost nothing
    // before the first screen is on view, and are seen by each other and by
    // their handlers as if made one after another here.
    template <class T> void CreateForm(TFormRef<T> &reference)
    {
        if (!m_mainForm) {
            create<T>(reference);
            return;
        }
        reference = nullptr;
        m_pending.push_back([this, &reference] { create<T>(reference); });
    }

    // Makes every waiting screen in creation order. Failures of their creation
    // handlers are shown once all of them exist, in the same order: a message
    // box between two of them would let the main window's handlers run while
    // a screen is half made.
    void CreatePendingForms();

    // Shows the main window and runs the message loop until Terminate.
    int Run();
    // Asks the message loop to end and returns at once.
    void Terminate() override;
    // Minimises every screen of the program.
    void Minimize();

    TForm *MainForm() const override { return m_mainForm; }
    const std::vector<TForm *> &Forms() const override { return m_forms; }
    QString Title() const;

    // Runs one event handler; a failure inside it is shown by ShowException.
    void guard(const std::function<void()> &handler);
    // The default exception handler: the standard error box and one line on
    // standard error.
    void ShowException(const QString &message);

    // Tests replace the modal box by a hook that receives (caption, text).
    std::function<void(const QString &caption, const QString &text)> MessageBoxHook;

private:
    template <class T, class Reference> void create(Reference &reference)
    {
        auto *form = new T();
        reference = form;
        adoptForm(form);
        guard([form] { form->FormCreate(); });
    }
    void adoptForm(TForm *form);
    TForm *m_mainForm = nullptr;
    std::vector<TForm *> m_forms;
    std::vector<std::function<void()>> m_pending;
    bool m_creatingPending = false;
    std::vector<QString> *m_heldMessages = nullptr;
    bool m_terminated = false;
};

// The standard error box belongs to the screen on view (a dialog of it, with
// neither minimise nor maximise button) and is wide enough for its caption.
QWidget *ErrorBoxOwner();
void FitCaption(QMessageBox &box);

// The one application object of the process.
extern TApplication *Application;

} // namespace tk
