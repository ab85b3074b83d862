#pragma once
// Tool bar: a coloured strip with edge lines that lays its items out in rows,
// left to right in the order they were added. Buttons show a picture from the
// bar's picture list above their caption; separators only pad a row, and an
// item marked Wrap ends its row. Other controls (a title text) take their own
// width and the buttons' height.
#include "toolkit/ControlEvents.h"

#include <QPixmap>
#include <vector>

namespace tk {

// A list of equally sized pictures, addressed by index.
class TImageList {
public:
    // `count` blank (fully transparent) pictures of width x height.
    TImageList(int width, int height, int count);

    int Height() const { return m_height; }
    int Count() const { return int(m_pictures.size()); }
    // Puts a built-in picture at `index`, scaled to the list's size if needed.
    void LoadFromResource(int index, const QString &resource);
    // The picture at `index`; a null pixmap outside the list.
    QPixmap Picture(int index) const;

private:
    int m_width;
    int m_height;
    std::vector<QPixmap> m_pictures;
};

enum TToolButtonStyle { tbsButton, tbsSeparator };

class TToolBar;

class TToolButton : public TControlEvents<QWidget> {
    Q_OBJECT
public:
    // The button joins its bar's row layout at the end.
    TToolButton(TToolBar *bar, TToolButtonStyle style = tbsButton);

    TToolButtonStyle Style() const { return m_style; }
    void SetCaption(const QString &caption)
    {
        m_caption = caption;
        update();
    }
    QString Caption() const override { return m_caption; }
    void SetImageIndex(int index)
    {
        m_imageIndex = index;
        update();
    }
    int ImageIndex() const { return m_imageIndex; }
    // Width of a separator (buttons take the bar's button width).
    void SetSeparatorWidth(int width);
    int SeparatorWidth() const { return m_separatorWidth; }
    // Ends the row after this item.
    void SetWrap(bool wrap);
    bool Wrap() const { return m_wrap; }

    int Tag = 0;

protected:
    void paintEvent(QPaintEvent *) override;
    void enterEvent(QEnterEvent *) override { update(); }
    void leaveEvent(QEvent *) override { update(); }

private:
    TToolBar *m_bar;
    TToolButtonStyle m_style;
    QString m_caption;
    int m_imageIndex = -1;
    int m_separatorWidth = 8;
    bool m_wrap = false;
};

class TToolBar : public QWidget {
    Q_OBJECT
public:
    explicit TToolBar(QWidget *parent);

    void SetColor(const QColor &color);
    // Edge lines on all four sides (an etched groove, two pixels) and a plain
    // border inside them; together they inset the client area.
    void SetEdges(bool on)
    {
        m_edges = on;
        relayout();
        update();
    }
    void SetBorderWidth(int width)
    {
        m_borderWidth = width;
        relayout();
        update();
    }
    void SetButtonSize(int width, int height)
    {
        m_buttonSize = QSize(width, height);
        relayout();
    }
    void SetImages(const TImageList *images)
    {
        m_images = images;
        update();
    }
    const TImageList *Images() const { return m_images; }

    // Appends a control other than a tool button (it keeps its own width).
    void AddControl(QWidget *control);
    // The client area's top-left corner inside the bar.
    QPoint ClientOrigin() const;
    // An item's place relative to the client area.
    QRect ItemRect(const QWidget *item) const;

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override { relayout(); }

private:
    friend class TToolButton;
    void addItem(QWidget *item);
    void relayout();

    QColor m_color = QColor(240, 240, 240);
    bool m_edges = false;
    int m_borderWidth = 0;
    QSize m_buttonSize = QSize(23, 22);
    const TImageList *m_images = nullptr;
    std::vector<QWidget *> m_items;
};

} // namespace tk
