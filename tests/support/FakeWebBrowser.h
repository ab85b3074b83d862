#pragma once
// A browser for screen tests: keeps a history list and raises the
// before-navigate event the way the real adapter does (inside Navigate and
// GoBack, and once per simulated link or frame). It finds in a page text the
// test sets, and keeps a print request until the test finishes it.
#include "toolkit/base/Exception.h"
#include "toolkit/browser/WebBrowser.h"

#include <QStringList>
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

    void SetZoomFactor(double factor) override { Zoom = factor; }
    double ZoomFactor() const override { return Zoom; }

    // Matches of `text` in PageText, regardless of case; each search moves
    // the current match on, as the engine does.
    void FindText(const QString &text, bool backward, const FoundHandler &found) override
    {
        Finds << (backward ? QStringLiteral("<") : QStringLiteral(">")) + text;
        const int matches = text.isEmpty() ? 0 : int(PageText.count(text, Qt::CaseInsensitive));
        if (text != m_found)
            m_current = backward ? matches : 1;
        else if (matches > 0)
            m_current = (m_current - 1 + (backward ? matches - 1 : 1)) % matches + 1;
        m_found = text;
        if (found)
            found(matches, matches > 0 ? m_current : 0);
    }

    void Print(QPrinter *printer, const std::function<void(bool ok)> &done) override
    {
        Printer = printer;
        m_printDone = done;
    }
    // Ends the print under way with `ok`.
    void FinishPrint(bool ok)
    {
        Printer = nullptr;
        auto done = std::move(m_printDone);
        done(ok);
    }

    QString Title() const override { return Current().fileName(); }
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
    double Zoom = 1.0;
    QString PageText;
    QStringList Finds; // each search: ">text" forwards, "<text" backwards
    QPrinter *Printer = nullptr; // while a print is under way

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
    QString m_found;
    int m_current = 0;
    std::function<void(bool)> m_printDone;
};
