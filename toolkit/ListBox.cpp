#include "toolkit/ListBox.h"
#include "toolkit/HandlerGuard.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace tk {

namespace {

// Draws an item as the list box always has: the text two pixels in from the
// left at the item's top, the selected item in the highlight colours, and a
// dotted focus frame round the current item while the list has the focus.
class ItemDrawer : public QStyledItemDelegate {
public:
    explicit ItemDrawer(TListBox *list) : QStyledItemDelegate(list), m_list(list) { }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return QSize(m_list->viewport()->width(), m_list->ItemHeight());
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QPalette &pal = m_list->palette();
        const bool selected = option.state & QStyle::State_Selected;
        painter->save();
        painter->fillRect(option.rect, pal.color(selected ? QPalette::Highlight : QPalette::Base));
        painter->setFont(m_list->font());
        painter->setPen(pal.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(option.rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                          index.data(Qt::DisplayRole).toString());
        if (m_list->hasFocus() && m_list->currentIndex() == index) {
            QPen dotted(pal.color(selected ? QPalette::HighlightedText : QPalette::Text), 1, Qt::DotLine);
            painter->setPen(dotted);
            painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        }
        painter->restore();
    }

private:
    TListBox *m_list;
};

} // namespace

TListBox::TListBox(QWidget *parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    // By whole items, whatever the desktop's style prefers: the top item is
    // never cut.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setItemDelegate(new ItemDrawer(this));
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    pal.setColor(QPalette::Highlight, QColor(0, 0, 128));
    pal.setColor(QPalette::HighlightedText, Qt::white);
    setPalette(pal);
}

void TListBox::SetItems(const QStringList &items)
{
    clear();
    addItems(items);
}

QStringList TListBox::Items() const
{
    QStringList items;
    for (int i = 0; i < count(); ++i)
        items << item(i)->text();
    return items;
}

int TListBox::ItemIndex() const
{
    // The selection, not Qt's current item: the view makes the first item
    // current on focus without selecting it.
    const QList<QListWidgetItem *> selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.first());
}

void TListBox::SetItemIndex(int index)
{
    if (index < 0 || index >= count()) {
        clearSelection();
        return;
    }
    setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
}

void TListBox::SetItemHeight(int height)
{
    m_itemHeight = height;
    doItemsLayout();
}

void TListBox::SetColor(const QColor &color)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Base, color);
    setPalette(pal);
}

void TListBox::SetFontColor(const QColor &color)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Text, color);
    setPalette(pal);
}

void TListBox::Click()
{
    if (OnClick)
        RunHandler(OnClick);
}

void TListBox::mousePressEvent(QMouseEvent *event)
{
    // Only the left button selects, and only on an item: a press on the empty
    // space below the items keeps the selection.
    m_pressedOnItem = event->button() == Qt::LeftButton && itemAt(event->position().toPoint());
    if (!m_pressedOnItem) {
        event->accept();
        if (event->button() == Qt::LeftButton)
            setFocus(Qt::MouseFocusReason);
        return;
    }
    QListWidget::mousePressEvent(event);
}

void TListBox::mouseReleaseEvent(QMouseEvent *event)
{
    // The selection follows the mouse while the button is down; the event
    // runs once, when it is let go.
    QListWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && m_pressedOnItem) {
        m_pressedOnItem = false;
        if (ItemIndex() >= 0)
            Click();
    }
}

void TListBox::keyPressEvent(QKeyEvent *event)
{
    const int before = ItemIndex();
    QListWidget::keyPressEvent(event);
    if (ItemIndex() != before && ItemIndex() >= 0)
        Click();
}

} // namespace tk
