#pragma once
// A container widget that runs a callback the first time it is shown and
// lays out its one child over its whole area. The browsers use it to start
// their engine only when a page is first to be seen.
#include <QShowEvent>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>

namespace tk {

class FirstShowHost : public QWidget {
public:
    FirstShowHost(std::function<void()> onFirstShow, QWidget *parent)
        : QWidget(parent), m_onFirstShow(std::move(onFirstShow))
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        QWidget::showEvent(event);
        if (m_onFirstShow) {
            auto onFirstShow = std::move(m_onFirstShow);
            m_onFirstShow = nullptr;
            onFirstShow();
        }
    }

private:
    std::function<void()> m_onFirstShow;
};

} // namespace tk
