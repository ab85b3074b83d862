#pragma once
// A browser for screen tests: keeps a history list and raises the
// before-navigate event the way the real adapter does (inside Navigate and
// GoBack, and once per simulated link or frame). A page is kept as its page
// path's text (the folder, then the literal; empty for a blank page), a link
// as its address. It finds in a page text the test sets, and keeps a print
// request until the test finishes it.
#include "toolkit/base/Exception.h"
#include "toolkit/browser/WebBrowser.h"

#include <QStringList>
#include <QWidget>
#include <vector>

class FakeWebBrowser : public tk::IWebBrowser {
public:
    // Its widget takes the keyboard, as the real page does.
    explicit FakeWebBrowser(QWidget *parent) : m_widget(new QWidget(parent))
    {
        m_widget->setFocusPolicy(Qt::StrongFocus);
    }

    void Navigate(const tk::Path &folder, const QString &pageLiteral) override
    {
        Folder = folder;
        open(pageLiteral.isEmpty() ? QString() : folder.Text() + pageLiteral);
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

    QString Title() const override { return Current().section(u'\\', -1).section(u'/', -1); }
    QWidget *widget() override { return m_widget; }

    // A link followed inside the page: one event, then the new page.
    void FollowLink(const QString &address) { open(address); }
    // A frame loaded by the current page: one event, the page stays.
    void LoadFrame(const QString &address) { raise(address); }

    // Makes the next GoBack refuse, as a browser without earlier pages does.
    void ForgetHistory()
    {
        m_history.clear();
        m_index = -1;
    }

    QString Current() const { return m_index >= 0 ? m_history[m_index] : QString(); }
    tk::Path Folder; // of the last page asked for, as the file system's bytes
    int Events = 0;
    double Zoom = 1.0;
    QString PageText;
    QStringList Finds;           // each search: ">text" forwards, "<text" backwards
    QPrinter *Printer = nullptr; // while a print is under way

private:
    void open(const QString &address)
    {
        raise(address);
        m_history.resize(m_index + 1);
        m_history.push_back(address);
        ++m_index;
    }
    void raise(const QString &address)
    {
        ++Events;
        if (OnBeforeNavigate2)
            OnBeforeNavigate2(address);
    }

    QWidget *m_widget;
    std::vector<QString> m_history;
    int m_index = -1;
    QString m_found;
    int m_current = 0;
    std::function<void(bool)> m_printDone;
};
