/*
 * Holds a bar's picture list, its buttons and its row layout. Each button joins its bar on
 * construction, and every setting that changes sizes, edges, border, wrap or separator width calls
 * relayout, which places the items in order from the client origin. Buttons read the bar's picture
 * list when they paint. The bar paints only its fill and edge groove, and separators paint
 * nothing.
 */
#include "toolkit/ToolBar.h"
#include "toolkit/Bevel.h"

#include <QPainter>

namespace tk {

namespace {
// The first row starts this far below the client area's top edge.
const int kFirstRowTop = 2;
// The groove of the edge lines: one lowered and one raised ring.
const int kEdgeWidth = 2;
} // namespace

TImageList::TImageList(int width, int height, int count) : m_width(width), m_height(height)
{
    // Each slot starts as a transparent picture of the list's size, so Picture gives a non-null
    // pixmap for every index in range even before anything is loaded.
    for (int i = 0; i < count; ++i) {
        QPixmap blank(width, height);
        blank.fill(Qt::transparent);
        m_pictures.push_back(blank);
    }
}

void TImageList::LoadFromResource(int index, const QString &resource)
{
    // An index out of range or an unreadable resource leaves the slot as it was.
    if (index < 0 || index >= Count())
        return;
    QPixmap picture(resource);
    if (picture.isNull())
        return;
    // Stretched to the exact size, aspect ignored, so every slot keeps the list's dimensions.
    if (picture.size() != QSize(m_width, m_height))
        picture = picture.scaled(m_width, m_height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    m_pictures[size_t(index)] = picture;
}

QPixmap TImageList::Picture(int index) const
{
    if (index < 0 || index >= Count())
        return QPixmap();
    return m_pictures[size_t(index)];
}

TToolButton::TToolButton(TToolBar *bar, TToolButtonStyle style)
    : TControlEvents<QWidget>(bar), m_bar(bar), m_style(style)
{
    bar->addItem(this);
}

void TToolButton::SetSeparatorWidth(int width)
{
    m_separatorWidth = width;
    m_bar->relayout();
}

void TToolButton::SetWrap(bool wrap)
{
    m_wrap = wrap;
    m_bar->relayout();
}

void TToolButton::paintEvent(QPaintEvent *)
{
    if (m_style == tbsSeparator)
        return; // blank: the bar shows through
    QPainter painter(this);
    const bool down = IsPressed() && underMouse();
    DrawBevel(painter, rect(), down ? BevelStyle::Lowered : BevelStyle::Raised, 1);

    // Picture above caption, the pair centred; a pressed button shifts it.
    const QFontMetrics metrics(font());
    // Without a picture list there is no picture and no picture height, and only the caption is
    // centred.
    const QPixmap picture = m_bar->Images() ? m_bar->Images()->Picture(m_imageIndex) : QPixmap();
    const int pictureHeight = m_bar->Images() ? m_bar->Images()->Height() : 0;
    const int blockHeight = pictureHeight + 1 + metrics.height();
    const int shift = down ? 1 : 0;
    // Example: 16-pixel pictures, a 13-pixel font height and a 22-pixel button give a block of 16
    // + 1 + 13 = 30 and top = (22 - 30) / 2 = -4, so the block spills evenly over both edges.
    const int top = (height() - blockHeight) / 2 + shift;
    if (!picture.isNull())
        painter.drawPixmap((width() - picture.width()) / 2 + shift, top, picture);
    painter.setFont(font());
    painter.setPen(isEnabled() ? QColor(Qt::black) : QColor(128, 128, 128));
    painter.drawText(QRect(shift, top + pictureHeight + 1, width(), metrics.height()), Qt::AlignHCenter | Qt::AlignTop,
                     m_caption);
}

TToolBar::TToolBar(QWidget *parent) : QWidget(parent)
{
}

void TToolBar::SetColor(const QColor &color)
{
    m_color = color;
    update();
}

void TToolBar::AddControl(QWidget *control)
{
    control->setParent(this);
    addItem(control);
}

void TToolBar::addItem(QWidget *item)
{
    m_items.push_back(item);
    relayout();
}

QPoint TToolBar::ClientOrigin() const
{
    // Edges add 2 and the border its width: with edges on and a border of 3 the origin is (5, 5).
    const int inset = (m_edges ? kEdgeWidth : 0) + m_borderWidth;
    return QPoint(inset, inset);
}

QRect TToolBar::ItemRect(const QWidget *item) const
{
    // Geometry is in bar coordinates; subtracting the origin gives the place within the client
    // area.
    return item->geometry().translated(-ClientOrigin());
}

void TToolBar::relayout()
{
    // Rows fill left to right without wrapping by themselves; an item marked
    // Wrap ends its row, and a wrapping separator adds two thirds of its width
    // between the rows.
    const QPoint origin = ClientOrigin();
    int x = 0;
    int y = kFirstRowTop;
    for (QWidget *item : m_items) {
        auto *button = qobject_cast<TToolButton *>(item);
        const bool separator = button && button->Style() == tbsSeparator;
        // Separators take their own width, tool buttons the bar's button width, and other controls
        // keep their current width; every item gets the button height.
        const int width = separator ? button->SeparatorWidth() : button ? m_buttonSize.width() : item->width();
        item->setGeometry(origin.x() + x, origin.y() + y, width, m_buttonSize.height());
        x += width;
        if (button && button->Wrap()) {
            x = 0;
            // Example: a wrapping separator of width 8 with the default height moves the next row
            // down by 22 + 8 * 2 / 3 = 22 + 5 = 27.
            y += m_buttonSize.height() + (separator ? button->SeparatorWidth() * 2 / 3 : 0);
        }
    }
}

void TToolBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_color);
    if (m_edges) {
        // A lowered ring, then a raised one inside it, form the two-pixel groove that kEdgeWidth
        // accounts for in ClientOrigin.
        const QRect inside = DrawBevel(painter, rect(), BevelStyle::Lowered, 1);
        DrawBevel(painter, inside, BevelStyle::Raised, 1);
    }
}

} // namespace tk
