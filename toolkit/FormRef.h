#pragma once
// The global reference of a screen. The application makes the screens after
// the main window once that has first painted (or earlier, when something
// needs one): reading a reference whose screen is still waiting first makes
// every waiting screen, in creation order, each with its creation handler.
// So a handler always reaches screens that are fully built.
namespace tk {

// Makes the screens still waiting to be created, if any; does nothing while
// they are being made.
void CreatePendingForms();

template <class T> class TFormRef {
public:
    constexpr TFormRef() = default;
    TFormRef(const TFormRef &) = delete;
    TFormRef &operator=(const TFormRef &) = delete;

    TFormRef &operator=(T *form)
    {
        m_form = form;
        return *this;
    }

    T *get() const
    {
        if (!m_form)
            CreatePendingForms();
        return m_form;
    }
    T *operator->() const { return get(); }
    operator T *() const { return get(); }

private:
    T *m_form = nullptr;
};

} // namespace tk
