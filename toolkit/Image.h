#pragma once
// Picture control: shows one picture (or none) at its natural size, centred
// or stretched; loads files chosen by extension; an animated GIF plays by
// itself. A failed load leaves the previous picture in place.
#include "toolkit/ControlEvents.h"
#include "toolkit/paths/Path.h"

#include <QBuffer>
#include <QImage>
#include <QMovie>
#include <memory>

namespace tk {

class TImage : public TControlEvents<QWidget> {
    Q_OBJECT
public:
    explicit TImage(QWidget *parent);

    // Loads the content file `literal` names below `folder`: the folder
    // followed by the literal, as in StartDir + "\Web\panel.bmp", which is
    // also what messages show. Without a folder the literal is relative, such
    // as "picture\t1.jpg": the current directory is where it is looked for,
    // and messages show the literal alone.
    void LoadFromFile(const Path &folder, const QString &literal);
    void LoadFromFile(const QString &literal) { LoadFromFile(Path(), literal); }
    // Loads a built-in picture (a Qt resource). A still picture is decoded
    // when it is first needed, so hidden screens cost nothing at start-up.
    void LoadFromResource(const QString &resource);
    void Clear();
    bool HasPicture() const { return !m_image.isNull() || m_movie || !m_pendingResource.isEmpty(); }
    QImage Picture() const;

    void SetCenter(bool on)
    {
        m_center = on;
        update();
    }
    void SetStretch(bool on)
    {
        m_stretch = on;
        update();
    }
    void SetAutoSize(bool on) { m_autoSize = on; }
    void SetBounds(int left, int top, int width, int height) { setGeometry(left, top, width, height); }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    void setStill(const QImage &image);
    void setAnimated(const QByteArray &gifData);
    void fitToPicture(const QSize &size);

    mutable QImage m_image;
    mutable QString m_pendingResource; // built-in picture not decoded yet
    std::unique_ptr<QBuffer> m_movieData;
    std::unique_ptr<QMovie> m_movie;
    bool m_center = false;
    bool m_stretch = false;
    bool m_autoSize = false;
};

} // namespace tk
