#pragma once
#include "content/ContentFiles.h"
#include "toolkit/Form.h"
#include "toolkit/FormRef.h"
#include "toolkit/Image.h"
#include "toolkit/Panel.h"
#include "toolkit/media/MediaDeviceFactory.h"
#include "toolkit/paths/Path.h"

// The current directory when the player was created (the content root).
extern tk::Path StartDir;

// Video player: the course video in a small skinned window, with play,
// rewind, close and full-screen hot spots over the skin's drawn symbols.
class Tplayer : public tk::TForm {
    Q_OBJECT
public:
    Tplayer();

    tk::TImage *Image1;       // receives \Web\panel.bmp; lies under the skin
    tk::TImage *Image2;       // the skin
    tk::TImage *Image3;       // play
    tk::TImage *Image4;       // rewind
    tk::TImage *Image6;       // close
    tk::TImage *Image5;       // full screen
    tk::TPanel *Panel1;       // the video display; Tag 0 windowed, 1 full screen
    QWidget *MediaPlayer1;    // the device's button bar, hidden until the title screen shows it
    tk::IMediaDevice *Device; // the media device behind MediaPlayer1

    void FormCreate() override;
    void Image3Click();
    void Image4Click();
    void Image5Click();
    void Panel1Click();
    void Image6Click();

protected:
    void FormActivate() override;
    void FormKeyDown(int key, Qt::KeyboardModifiers modifiers) override;
    void FormClose(tk::TCloseAction &action) override;
    void WindowSystemClose() override;

private:
    void placePanel(int left, int top, int width, int height);
};

extern tk::TFormRef<Tplayer> player;
