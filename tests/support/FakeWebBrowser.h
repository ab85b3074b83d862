#pragma once
// A browser for screen tests: keeps a history list and raises the
// before-navigate event the way the real adapter does (inside Navigate and
// GoBack, and once per simulated link or frame).
#include "toolkit/base/Exception.h"
#include "toolkit/browser/WebBrowser.h"

#include <QWidget>
#include <vector>

class FakeWebBrowser : public tk::IWebBrowser {
public:
    // Its widget takes the keyboard, as the real page does.
    explicit FakeWebBrowser(QWidget *parent) : m_widget(new QWidget(parent)) { m_widget->setFocusPolicy(Qt::StrongFocus); }

    void Navigate(const QUrl &url) override
    {
        raise(url);
        m_history.resize(m_index + 1);
        m_history.push_back(url);
        ++m_index;
    }

    void GoBack() override
    {
        if (m_index <= 0)
            throw tk::Exception(QStringLiteral("Unspecified error"));
        raise(m_history[m_index - 1]);
        --m_index;
    }

    QWidget *widget() override { return m_widget; }

    // A link followed inside the page: one event, then the new page.
    void FollowLink(const QUrl &url) { Navigate(url); }
    // A frame loaded by the current page: one event, the page stays.
    void LoadFrame(const QUrl &url) { raise(url); }

    // Makes the next GoBack refuse, as a browser without earlier pages does.
    void ForgetHistory()
    {
        m_history.clear();
        m_index = -1;
    }

    QUrl Current() const { return m_index >= 0 ? m_history[m_index] : QUrl(); }
    int Events = 0;

private:
    void raise(const QUrl &url)
    {
        ++Events;
        if (OnBeforeNavigate2)
            OnBeforeNavigate2(url.toString());
    }

    QWidget *m_widget;
    std::vector<QUrl> m_history;
    int m_index = -1;
};
