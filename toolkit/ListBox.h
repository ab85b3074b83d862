#pragma once
// List box: a column of text items of one fixed height with a single
// selection. Its click event runs for every selection the user makes: a
// click on an item (the selected one too), or a keyboard move that changes
// the selection. Selecting from code raises nothing.
#include <QListWidget>
#include <functional>

namespace tk {

class TListBox : public QListWidget {
    Q_OBJECT
public:
    explicit TListBox(QWidget *parent);

    void SetItems(const QStringList &items);
    QStringList Items() const;
    // The selected item, -1 when none.
    int ItemIndex() const;
    void SetItemIndex(int index);
    void SetItemHeight(int height);
    int ItemHeight() const { return m_itemHeight; }
    void SetColor(const QColor &color);
    void SetFontColor(const QColor &color);

    std::function<void()> OnClick;
    // Runs the click handler as a user's selection would.
    void Click();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    int m_itemHeight = 16;
    bool m_pressedOnItem = false;
};

} // namespace tk
