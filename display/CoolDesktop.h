#pragma once
// The desktop resolution component: reads the screen's resolution and sets a
// resolution by applying it and keeping it as the mode of the system settings,
// where it outlives the program. Works through display::displayModes().
#include <QObject>
#include <QSize>

// The resolutions the component knows, in this order (stored in one byte).
enum TDisplayResolution : unsigned char {
    dr640x480 = 0,
    dr800x600,
    dr1024x768,
    dr1152x864,
    dr1280x960,
    dr1280x1024,
    drError // never read; when set, the current screen size
};

// Width and height of a known resolution; empty for drError.
QSize ResolutionSize(TDisplayResolution resolution);

class TCoolDesktop : public QObject {
    Q_OBJECT
public:
    explicit TCoolDesktop(QObject *owner = nullptr);

    // The first known resolution that matches the primary screen's size;
    // throws tk::EDisplayError("Running with unknown display resolution")
    // for any other size.
    TDisplayResolution DisplayResolution() const;
    // Tests the resolution at the current colour depth and DisplayFrequency,
    // and applies and keeps it when offered. When refused, sets one step below
    // the resolution the screen has now (below dr640x480: the screen's own
    // size), tried once; if that is refused too the display stays as it is.
    void setDisplayResolution(TDisplayResolution resolution);

    int DisplayFrequency() const { return m_displayFrequency; }
    void setDisplayFrequency(int hertz) { m_displayFrequency = hertz; }

Q_SIGNALS:
    // Before each change of the display.
    void OnDisplaySettingsChange();

private:
    bool applyIfOffered(TDisplayResolution resolution);

    int m_displayFrequency = 75;
};
